#include "engine/render/Canvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/render/Texture2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelOps.h"
#include "engine/render/ScanConvert.h"
#include "engine/render/Spans.h"
#include "engine/render/SpansAvx2.h"
#include "engine/render/RasterOptions.h"

namespace engine {

using namespace raster;

namespace {

enum class SamplerKind { Bilinear, Nearest, Solid };
enum class ColourKind { None, Tint, Varying };
enum class BlendKind { Over, Alpha, Erase, EraseWhole, Add, Any };

BlendKind blendKind(BlendFunc b) {
    if (b == kBlendNormal) return BlendKind::Over;
    if (b == kBlendAlpha) return BlendKind::Alpha;
    if (b == kBlendErase) return BlendKind::Erase;
    if (b == kBlendAdditive) return BlendKind::Add;
    return BlendKind::Any;
}

// True when a fully clear source leaves the target as it is, so an invisible draw can be skipped.
bool clearKeepsTarget(BlendKind k) { return k != BlendKind::Any; }

// True when an opaque source simply replaces the target.
bool opaqueReplaces(BlendFunc b) {
    return (b.src == BlendFactor::One || b.src == BlendFactor::SrcAlpha) &&
           (b.dst == BlendFactor::Zero || b.dst == BlendFactor::OneMinusSrcAlpha);
}

int64_t floorToInt(double v) {
    int64_t i = int64_t(v);
    return i - (double(i) > v);
}

int64_t toFixed(double v) {
    // Sample positions beyond this are clamped to the texture anyway.
    constexpr double kLimit = 1073741824.0;
    return floorToInt(std::clamp(v, -kLimit, kLimit) * kFixOne + 0.5);
}

int32_t toColourFixed(double v) { return int32_t(floorToInt(std::clamp(v, -512.0, 512.0) * 65536.0 + 0.5)); }

// An attribute that is linear over the target: value = x*dx + y*dy + c at device (x, y).
struct Plane {
    double dx = 0, dy = 0, c = 0;
    double at(double x, double y) const { return x * dx + y * dy + c; }
};

// Sample positions, in texels, at which both bilinear neighbours are inside the texture rect.
struct Bounds {
    double lo = 0, hi = 0;
    double perStep = 0;  // pixels per texel along a run (1 / the texel step)
    int64_t loFix = 0, hiFix = 0;
};

Bounds texelBounds(int first, int last) {
    return {double(first), double(last), 0, int64_t(first) << kFracBits, int64_t(last) << kFracBits};
}

// Everything a polygon draw needs besides its outline.
struct Setup {
    DrawContext ctx;
    Plane u, v;                 // sample position in texels (texel centres at integers)
    Plane r, g, b, a;           // varying colour, 0..255
    SamplerKind sampler = SamplerKind::Bilinear;
    // Texels advance by one along each row and stay in their texture row: 1 when they run
    // left to right, -1 when right to left (turned half round or mirrored), 0 otherwise.
    int across = 0;
    Bounds insideU, insideV;
    // The texture's clear margins per row (null: not known), for skipping pixels that would
    // only blend a zero source, which leaves the target as it is under every blend but `Any`.
    const Texture2D::RowCoverage* coverage = nullptr;
    int firstCol = 0;
    ColourKind colour = ColourKind::None;
    BlendKind blend = BlendKind::Over;
};

struct Target {
    uint8_t* pixels;
    int width, height;
    PixelRect clip;
};

// A run cut to the clip's columns. Its first pixel keeps the sample position it has as part
// of the whole run (stepped, not worked out afresh), so the pixels kept are exactly those of
// the unclipped run.
struct ClippedRun {
    int first, end, skipped;
};
inline ClippedRun clipRun(const Target& t, int first, int end) {
    int from = std::max(first, t.clip.x0), to = std::min(end, t.clip.x1);
    return {from, to, from - first};
}

struct Interval {
    int begin = 0, end = 0;
    Interval intersect(Interval o) const { return {std::max(begin, o.begin), std::min(end, o.end)}; }
};

// Pixels i of a run, with sample position x0 + i dx (fixed point), whose position lies in
// [lo, hi), estimated in floating point (it may be a pixel off either way).
Interval estimateInside(const Bounds& b, int64_t x0, int64_t dx, int count) {
    if (!(b.hi > b.lo)) return {};
    double x = double(x0) * (1.0 / kFixOne);
    if (dx == 0) return x >= b.lo && x < b.hi ? Interval{0, count} : Interval{};
    double e0 = (b.lo - x) * b.perStep, e1 = (b.hi - x) * b.perStep;
    if (dx < 0) std::swap(e0, e1);
    return {ceilClamped(e0, 0, count), ceilClamped(e1, 0, count)};
}

bool insideAt(const Bounds& b, int64_t x0, int64_t dx, int i) {
    int64_t x = x0 + dx * i;
    return x >= b.loFix && x < b.hiFix;
}

// The pixels of a run whose bilinear neighbours are all inside the texture rect. The estimate
// is settled on the exact fixed-point positions at its ends; positions are linear along the
// run, so everything between the ends is inside too.
Interval insideRun(const Setup& s, const RunStart& r, int count) {
    const DrawContext& c = s.ctx;
    Interval in = estimateInside(s.insideU, r.u, c.dudx, count)
                      .intersect(estimateInside(s.insideV, r.v, c.dvdx, count));
    auto inside = [&](int i) {
        return insideAt(s.insideU, r.u, c.dudx, i) && insideAt(s.insideV, r.v, c.dvdx, i);
    };
    while (in.begin < in.end && !inside(in.begin)) ++in.begin;
    while (in.begin < in.end && !inside(in.end - 1)) --in.end;
    return in;
}

// The first i in [0, count] at which `reached(i)` holds, for a test that once true stays true
// along the run, starting the search at the estimate `guess`.
template <class Reached>
int firstReached(Reached reached, int guess, int count) {
    int i = guess;
    if (i < count && reached(i)) {
        while (i > 0 && reached(i - 1)) --i;
    } else {
        while (i < count && !reached(i)) ++i;
    }
    return i;
}

// Pixels i in [0, count) whose position x0 + i dx (fixed point) lies in [lo, hi), exactly: each
// end is estimated in floating point and settled on the exact positions. `perStep` is the
// run's pixels per texel.
Interval runWithin(int64_t lo, int64_t hi, int64_t x0, int64_t dx, double perStep, int count) {
    if (dx == 0) return x0 >= lo && x0 < hi ? Interval{0, count} : Interval{};
    if (dx == int64_t(1) << kFracBits) {
        // One texel a pixel (an unturned image at scale 1, a brush stamp): each end is a
        // whole-texel division, no estimate to settle.
        auto firstAtOrPast = [&](int64_t bound) {
            const int64_t d = bound - x0;
            return d <= 0 ? 0 : int(std::min<int64_t>((d + dx - 1) >> kFracBits, count));
        };
        const int b = lo == INT64_MIN ? 0 : firstAtOrPast(lo);
        const int e = hi == INT64_MAX ? count : firstAtOrPast(hi);
        return {b, std::max(b, e)};
    }
    const double x = double(x0), scale = perStep * (1.0 / kFixOne);
    auto guess = [&](int64_t bound) { return ceilClamped((double(bound) - x) * scale, 0, count); };
    auto position = [&](int i) { return x0 + dx * i; };
    int b, e;
    if (dx > 0) {
        b = lo == INT64_MIN ? 0 : firstReached([&](int i) { return position(i) >= lo; }, guess(lo), count);
        e = hi == INT64_MAX ? count : firstReached([&](int i) { return position(i) >= hi; }, guess(hi), count);
    } else {
        b = hi == INT64_MAX ? 0 : firstReached([&](int i) { return position(i) < hi; }, guess(hi), count);
        e = lo == INT64_MIN ? count : firstReached([&](int i) { return position(i) < lo; }, guess(lo), count);
    }
    return {b, std::max(b, e)};
}

// The pixels of a run that may read a texel that is not zero; the others need not be drawn.
// A bilinear sample reads texel rows y and y + 1 and columns x and x + 1 of its clamped
// position; on the clamped edges the weight of the second row or column is zero.
Interval visibleRun(const Setup& s, const RunStart& r, int count) {
    const DrawContext& c = s.ctx;
    int64_t vEnd = r.v + c.dvdx * (count - 1);
    int64_t vLo = std::clamp(std::min(r.v, vEnd), c.minV, c.maxV);
    int64_t vHi = std::clamp(std::max(r.v, vEnd), c.minV, c.maxV);
    int rowA = int(vLo >> kFracBits), rowB = std::min(int(vHi >> kFracBits) + 1, c.lastRow);
    Texture2D::RowSpan span = s.coverage->rows(rowA, rowB);
    int lo = std::max(span.begin, s.firstCol), hi = std::min(span.end, c.lastCol + 1);
    if (lo >= hi) return {};
    // Left of column lo - 1 both columns read are clear, and so is the clamped left edge when
    // it is; the same on the right from column hi.
    int64_t left = lo > s.firstCol ? int64_t(lo - 1) << kFracBits : INT64_MIN;
    int64_t right = hi <= c.lastCol ? int64_t(hi) << kFracBits : INT64_MAX;
    if (left == INT64_MIN && right == INT64_MAX) return {0, count};
    return runWithin(left, right, r.u, c.dudx, s.insideU.perStep, count);
}

void setSteps(Setup& s) {
    s.insideU.perStep = s.ctx.dudx ? kFixOne / double(s.ctx.dudx) : 0;
    s.insideV.perStep = s.ctx.dvdx ? kFixOne / double(s.ctx.dvdx) : 0;
}

template <class C>
RunStart advanced(const Setup& s, RunStart r, int pixels) {
    r.u += s.ctx.dudx * pixels;
    r.v += s.ctx.dvdx * pixels;
    if constexpr (std::is_same_v<C, ColourVarying>)
        for (int i = 0; i < 4; ++i) r.colour[i] += s.ctx.colourStep[i] * pixels;
    return r;
}

bool useAvx2() {
#if defined(RASTER_HAVE_AVX2)
    static const bool present = __builtin_cpu_supports("avx2");
    return present && raster::wideVectorsAllowed();
#else
    return false;
#endif
}

template <class C, class B>
void fillInside(bool avx2, uint8_t* dst, int count, const DrawContext& c, const RunStart& start) {
#if defined(RASTER_HAVE_AVX2)
    if (avx2) return fillInsideRunAvx2<C, B>(dst, count, c, start);
#else
    (void)avx2;
#endif
    fillInsideRun<C, B>(dst, count, c, start);
}

// A run of one texel a pixel along a texture row, left to right or (`Reverse`) right to left;
// false when it reaches past the texture rect, where the clamping sampler must draw it.
// The row's clear margins are skipped; where a plain "over" meets opaque texels it simply
// copies them.
template <class C, class B, bool Reverse>
bool drawAcross(const Setup& s, const RunStart& start, uint8_t* dst, int count) {
    const DrawContext& c = s.ctx;
    const int64_t lastU = start.u + int64_t(count - 1) * c.dudx;
    // Each pixel reads the texel its position falls in: positions up to the end of the last
    // texel are inside.
    const int64_t endU = c.maxU + (int64_t(1) << kFracBits), endV = c.maxV + (int64_t(1) << kFracBits);
    if (std::min(start.u, lastU) < c.minU || std::max(start.u, lastU) >= endU || start.v < c.minV ||
        start.v >= endV)
        return false;
    const int texRow = int(start.v >> kFracBits), col = int(start.u >> kFracBits);
    const uint8_t* src = c.texels + ptrdiff_t(texRow) * c.texStride + ptrdiff_t(col) * 4;
    if (!s.coverage) {
        fillContiguousRun<C, B, Reverse>(dst, src, count, c);
        return true;
    }
    // Pixels i of the run whose column col +- i lies in [begin, end).
    auto pixelsOf = [&](Texture2D::RowSpan columns, int lo, int hi) {
        int from = Reverse ? col - columns.end + 1 : columns.begin - col;
        int to = Reverse ? col - columns.begin + 1 : columns.end - col;
        from = std::clamp(from, lo, hi);
        return Interval{from, std::clamp(to, from, hi)};
    };
    const Interval seen = pixelsOf(s.coverage->levels[size_t(texRow)], 0, count);
    constexpr int step = Texels<Reverse>::kStep;
    auto fill = [&](int from, int to) {
        fillContiguousRun<C, B, Reverse>(dst + from * 4, src + from * step, to - from, c);
    };
    if constexpr (std::is_same_v<C, ColourNone> && (std::is_same_v<B, BlendOver> || std::is_same_v<B, BlendAlpha>)) {
        const Interval solid = pixelsOf(s.coverage->opaque[size_t(texRow)], seen.begin, seen.end);
        // A short opaque stretch costs less blended with the rest than copied on its own.
        constexpr int kWorthCopying = 16;
        if (solid.end - solid.begin >= kWorthCopying) {
            fill(seen.begin, solid.begin);
            Texels<Reverse>::copy(dst + solid.begin * 4, src + solid.begin * step, solid.end - solid.begin);
            fill(solid.end, seen.end);
            return true;
        }
    }
    fill(seen.begin, seen.end);
    return true;
}

template <class S, class C, class B>
void rasterize(const Target& t, const DevicePoint* pts, int n, const Setup& s) {
    [[maybe_unused]] const bool avx2 = useAvx2();
    scanConvex(pts, n, t.width, t.height, t.clip.y0, t.clip.y1, [&](int row, int whole, int wholeEnd) {
        const ClippedRun cut = clipRun(t, whole, wholeEnd);
        if (cut.first >= cut.end) return;
        double x = whole + 0.5, y = row + 0.5;
        RunStart start;
        if constexpr (!std::is_same_v<S, SampleSolid>) {
            start.u = toFixed(s.u.at(x, y));
            start.v = toFixed(s.v.at(x, y));
        }
        if constexpr (std::is_same_v<C, ColourVarying>) {
            start.colour[0] = toColourFixed(s.r.at(x, y));
            start.colour[1] = toColourFixed(s.g.at(x, y));
            start.colour[2] = toColourFixed(s.b.at(x, y));
            start.colour[3] = toColourFixed(s.a.at(x, y));
        }
        if (cut.skipped > 0) start = advanced<C>(s, start, cut.skipped);
        const int first = cut.first, end = cut.end;
        uint8_t* dst = t.pixels + (size_t(row) * t.width + first) * 4;
        int count = end - first;
        if constexpr (std::is_same_v<S, SampleNearest> && !std::is_same_v<C, ColourVarying> &&
                      kHasBlend4<B>) {
            if (s.across == 1 && drawAcross<C, B, false>(s, start, dst, count)) return;
            if (s.across == -1 && drawAcross<C, B, true>(s, start, dst, count)) return;
        }
        if constexpr (std::is_same_v<S, SampleBilinear>) {
            if constexpr (B::kClearKeepsTarget) {
                if (s.coverage) {
                    Interval visible = visibleRun(s, start, count);
                    if (visible.begin >= visible.end) return;
                    if (visible.begin > 0) {
                        dst += visible.begin * 4;
                        start = advanced<C>(s, start, visible.begin);
                    }
                    count = visible.end - visible.begin;
                }
            }
            // Positions are linear along the run: both ends inside means all of it is.
            auto insideAtPixel = [&](int i) {
                return insideAt(s.insideU, start.u, s.ctx.dudx, i) && insideAt(s.insideV, start.v, s.ctx.dvdx, i);
            };
            if (insideAtPixel(0) && insideAtPixel(count - 1)) {
                fillInside<C, B>(avx2, dst, count, s.ctx, start);
                return;
            }
            Interval inside = insideRun(s, start, count);
            if (inside.begin < inside.end) {
                if (inside.begin > 0) fillRun<S, C, B>(dst, inside.begin, s.ctx, start);
                fillInside<C, B>(avx2, dst + inside.begin * 4, inside.end - inside.begin, s.ctx,
                                 advanced<C>(s, start, inside.begin));
                if (inside.end < count)
                    fillRun<S, C, B>(dst + inside.end * 4, count - inside.end, s.ctx, advanced<C>(s, start, inside.end));
                return;
            }
        }
        fillRun<S, C, B>(dst, count, s.ctx, start);
    });
}

template <class S, class C>
void pickBlend(const Target& t, const DevicePoint* pts, int n, const Setup& s) {
    switch (s.blend) {
        case BlendKind::Over: return rasterize<S, C, BlendOver>(t, pts, n, s);
        case BlendKind::Alpha: return rasterize<S, C, BlendAlpha>(t, pts, n, s);
        case BlendKind::Erase: return rasterize<S, C, BlendErase>(t, pts, n, s);
        case BlendKind::EraseWhole: return rasterize<S, C, BlendEraseWhole>(t, pts, n, s);
        case BlendKind::Add: return rasterize<S, C, BlendAdd>(t, pts, n, s);
        case BlendKind::Any: return rasterize<S, C, BlendAny>(t, pts, n, s);
    }
}

template <class S>
void pickColour(const Target& t, const DevicePoint* pts, int n, const Setup& s) {
    switch (s.colour) {
        case ColourKind::None: return pickBlend<S, ColourNone>(t, pts, n, s);
        case ColourKind::Tint: return pickBlend<S, ColourTint>(t, pts, n, s);
        case ColourKind::Varying: return pickBlend<S, ColourVarying>(t, pts, n, s);
    }
}

void draw(const Target& t, const DevicePoint* pts, int n, const Setup& s) {
    switch (s.sampler) {
        case SamplerKind::Bilinear: return pickColour<SampleBilinear>(t, pts, n, s);
        case SamplerKind::Nearest: return pickColour<SampleNearest>(t, pts, n, s);
        case SamplerKind::Solid:
            // A uniform colour is worked out once; only a varying one is applied per pixel.
            if (s.colour == ColourKind::Varying) return pickBlend<SampleSolid, ColourVarying>(t, pts, n, s);
            return pickBlend<SampleSolid, ColourNone>(t, pts, n, s);
    }
}

// Straight tint and opacity as premultiplied per-channel factors.
void setUniformColour(Setup& s, Color4B c) {
    s.colour = c == Color4B{255, 255, 255, 255} ? ColourKind::None : ColourKind::Tint;
    s.ctx.tint[0] = mul255(c.r, c.a);
    s.ctx.tint[1] = mul255(c.g, c.a);
    s.ctx.tint[2] = mul255(c.b, c.a);
    s.ctx.tint[3] = c.a;
    s.ctx.solid = s.ctx.tint[0] | s.ctx.tint[1] << 8 | s.ctx.tint[2] << 16 | s.ctx.tint[3] << 24;
}

// A texture squeezed this much along a row or column is a sliver nothing can be seen of; past
// it the fixed-point positions would no longer be safe to step.
bool sensibleSteps(const Plane& u, const Plane& v) {
    constexpr double kMaxTexelsPerPixel = 65536;
    return std::fabs(u.dx) < kMaxTexelsPerPixel && std::fabs(u.dy) < kMaxTexelsPerPixel &&
           std::fabs(v.dx) < kMaxTexelsPerPixel && std::fabs(v.dy) < kMaxTexelsPerPixel;
}

bool nearInteger(double v, double tolerance) { return std::fabs(v - std::nearbyint(v)) <= tolerance; }

// Texel steps of exactly -1, 0 or 1 per pixel with pixel centres on texel centres: each pixel
// is one texel, and bilinear filtering would only cost time.
bool snapToTexels(Plane& p) {
    constexpr double kStepTolerance = 1e-6, kOffsetTolerance = 1.0 / 512;
    if (!nearInteger(p.dx, kStepTolerance) || !nearInteger(p.dy, kStepTolerance)) return false;
    if (std::fabs(p.dx) > 1 || std::fabs(p.dy) > 1) return false;
    double centre = p.at(0.5, 0.5);
    if (!nearInteger(centre, kOffsetTolerance)) return false;
    p.dx = std::nearbyint(p.dx);
    p.dy = std::nearbyint(p.dy);
    p.c = std::nearbyint(centre) - 0.5 * (p.dx + p.dy);
    return true;
}

// Untransformed opaque image in plain "over": rows are copied as they are.
void copyRows(const Target& t, const DevicePoint* pts, const Setup& s) {
    scanConvex(pts, 4, t.width, t.height, t.clip.y0, t.clip.y1, [&](int row, int whole, int wholeEnd) {
        const ClippedRun cut = clipRun(t, whole, wholeEnd);
        if (cut.first >= cut.end) return;
        double x = whole + 0.5, y = row + 0.5;
        int64_t u = toFixed(s.u.at(x, y)), v = toFixed(s.v.at(x, y));
        u += s.ctx.dudx * cut.skipped;
        v += s.ctx.dvdx * cut.skipped;
        const int first = cut.first;
        int count = cut.end - cut.first;
        uint8_t* dst = t.pixels + (size_t(row) * t.width + first) * 4;
        const DrawContext& c = s.ctx;
        int64_t lastU = u + int64_t(count - 1) * c.dudx;
        if (u < c.minU || lastU > c.maxU || v < c.minV || v > c.maxV) {
            RunStart start;
            start.u = u;
            start.v = v;
            fillRun<SampleNearest, ColourNone, BlendOver>(dst, count, c, start);
            return;
        }
        std::memcpy(dst, c.texels + (v >> kFracBits) * c.texStride + (u >> kFracBits) * 4,
                    size_t(count) * 4);
    });
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(size_t(width_) * size_t(height_) * 4, 0), clip_(bounds()) {}

Canvas::Canvas(int width, int height, uint8_t* externalPixels)
    : width_(externalPixels ? std::max(width, 0) : 0),
      height_(externalPixels ? std::max(height, 0) : 0),
      external_(externalPixels), clip_(bounds()) {}

Canvas Canvas::recorder(int width, int height, DrawList& list) {
    Canvas c(0, 0);
    c.width_ = std::max(width, 0);
    c.height_ = std::max(height, 0);
    c.clip_ = c.bounds();
    c.recording_ = &list;
    return c;
}

void Canvas::setClip(const PixelRect& clip) { clip_ = clip.intersect(bounds()); }

void Canvas::clear(Color4B c) {
    if (recording_ || clip_.empty()) return;
    if (changed_) changed_->markChanged();
    uint8_t px[4] = {uint8_t(mul255(c.r, c.a)), uint8_t(mul255(c.g, c.a)),
                     uint8_t(mul255(c.b, c.a)), c.a};
    uint8_t* p = pixels();
    const size_t row = size_t(width_) * 4, span = size_t(clip_.x1 - clip_.x0) * 4;
    uint8_t* first = p + size_t(clip_.y0) * row + size_t(clip_.x0) * 4;
    if (px[0] == px[1] && px[0] == px[2] && px[0] == px[3]) {
        if (span == row) {
            std::memset(first, px[0], span * size_t(clip_.y1 - clip_.y0));
            return;
        }
        for (int y = clip_.y0; y < clip_.y1; ++y) std::memset(first + (y - clip_.y0) * row, px[0], span);
        return;
    }
    for (int x = clip_.x0; x < clip_.x1; ++x) std::memcpy(first + (x - clip_.x0) * 4, px, 4);
    for (int y = clip_.y0 + 1; y < clip_.y1; ++y) std::memcpy(first + (y - clip_.y0) * row, first, span);
}

void Canvas::drawQuad(const QuadDraw& q) {
    const double w = q.size.width, h = q.size.height;
    if (!(w > 0 && h > 0) || width_ == 0 || height_ == 0 || clip_.empty()) return;
    if (recording_) {
        recording_->addQuad(q, width_, height_);
        return;
    }
    if (changed_) changed_->markChanged();

    Setup s;
    s.blend = blendKind(q.blend);
    if (q.hardStamp && s.blend == BlendKind::Erase) s.blend = BlendKind::EraseWhole;
    s.ctx.blend = q.blend;
    // Groups of pixels may be read and written back whole up to the end of the clip's last
    // row: rows below it may belong to another band, drawn at the same time.
    s.ctx.targetEnd = pixels() + size_t(width_) * size_t(clip_.y1) * 4;
    if (q.color.a == 0 && clearKeepsTarget(s.blend)) return;

    // Corners in device space: target x, y flipped so that row 0 is on top.
    const AffineTransform& m = q.toTarget;
    const double H = height_;
    auto device = [&](double nx, double ny) {
        return DevicePoint{snap(m.a * nx + m.c * ny + m.tx), snap(H - (m.b * nx + m.d * ny + m.ty))};
    };
    DevicePoint pts[4] = {device(0, 0), device(w, 0), device(w, h), device(0, h)};

    // Device to node space: the inverse of (nx, ny) -> (a nx + c ny + tx, H - (b nx + d ny + ty)).
    double det = -(double(m.a) * m.d - double(m.b) * m.c);
    if (!(std::fabs(det) > 1e-12)) return;
    double ox = m.tx, oy = H - m.ty;
    Plane nx{-m.d / det, -m.c / det, 0}, ny{m.b / det, m.a / det, 0};
    nx.c = -(nx.dx * ox + nx.dy * oy);
    ny.c = -(ny.dx * ox + ny.dy * oy);

    setUniformColour(s, q.color);
    const Texture2D* tex = q.texture;
    if (!tex || tex->width() <= 0 || tex->height() <= 0) {
        s.sampler = SamplerKind::Solid;
        draw({pixels(), width_, height_, clip_}, pts, 4, s);
        return;
    }

    const Rect& rect = q.textureRect;
    int firstCol = std::max(0, int(std::floor(rect.minX())));
    int lastCol = std::min(tex->width() - 1, int(std::ceil(rect.maxX())) - 1);
    int firstRow = std::max(0, int(std::floor(rect.minY())));
    int lastRow = std::min(tex->height() - 1, int(std::ceil(rect.maxY())) - 1);
    if (!(rect.size.width > 0 && rect.size.height > 0) || lastCol < firstCol || lastRow < firstRow)
        return;

    // Node space to texels; the texture's rows run down while node y runs up.
    double su = rect.size.width / w, sv = rect.size.height / h;
    double uScale = q.flipX ? -su : su, uOffset = q.flipX ? rect.maxX() : rect.minX();
    double vScale = q.flipY ? sv : -sv, vOffset = q.flipY ? rect.minY() : rect.maxY();
    s.u = {uScale * nx.dx, uScale * nx.dy, uScale * nx.c + uOffset - 0.5};
    s.v = {vScale * ny.dx, vScale * ny.dy, vScale * ny.c + vOffset - 0.5};
    if (!sensibleSteps(s.u, s.v)) return;

    s.ctx.texels = tex->pixels();
    s.ctx.texStride = tex->width() * 4;
    s.ctx.minU = int64_t(firstCol) << kFracBits;
    s.ctx.maxU = int64_t(lastCol) << kFracBits;
    s.ctx.minV = int64_t(firstRow) << kFracBits;
    s.ctx.maxV = int64_t(lastRow) << kFracBits;
    s.ctx.lastCol = lastCol;
    s.ctx.lastRow = lastRow;
    s.insideU = texelBounds(firstCol, lastCol);
    s.insideV = texelBounds(firstRow, lastRow);
    s.firstCol = firstCol;

    Plane u = s.u, v = s.v;
    bool aligned = snapToTexels(u) && snapToTexels(v);
    if (aligned) {
        s.u = u;
        s.v = v;
        s.sampler = SamplerKind::Nearest;
    } else if (q.hardStamp) {
        // The nearest sampler reads the texel its position falls in; positions count from
        // texel centres, so half a texel on picks the texel whose centre is closest.
        s.u.c += 0.5;
        s.v.c += 0.5;
        s.sampler = SamplerKind::Nearest;
        // Unturned at one texel a pixel: the texels of a row lie side by side at any offset.
        constexpr double kStepTolerance = 1e-6;
        if (nearInteger(s.u.dx, kStepTolerance) && std::fabs(std::nearbyint(s.u.dx)) == 1 &&
            std::fabs(s.v.dx) <= kStepTolerance) {
            s.u.dx = std::nearbyint(s.u.dx);
            s.v.dx = 0;
            s.across = int(s.u.dx);
        }
    }
    s.ctx.dudx = toFixed(s.u.dx);
    s.ctx.dvdx = toFixed(s.v.dx);
    setSteps(s);

    if (aligned && s.v.dx == 0 && (s.u.dx == 1 || s.u.dx == -1)) s.across = int(s.u.dx);
    if (s.across == 1 && s.u.dy == 0 && tex->isOpaque() &&
        s.colour == ColourKind::None && opaqueReplaces(q.blend)) {
        copyRows({pixels(), width_, height_, clip_}, pts, s);
        return;
    }
    if (!tex->isOpaque()) s.coverage = tex->rowCoverage();
    draw({pixels(), width_, height_, clip_}, pts, 4, s);
}

void Canvas::drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t count,
                           BlendFunc blend) {
    if (!vertices || width_ == 0 || height_ == 0 || clip_.empty()) return;
    if (texture && (texture->width() <= 0 || texture->height() <= 0)) return;
    if (recording_) {
        recording_->addTriangles(texture, vertices, count, blend, width_, height_);
        return;
    }
    if (changed_) changed_->markChanged();
    const double H = height_;
    const Target target{pixels(), width_, height_, clip_};

    for (size_t t = 0; t + 3 <= count; t += 3) {
        const Vertex* tri = vertices + t;
        Setup s;
        s.blend = blendKind(blend);
        s.ctx.blend = blend;
        s.ctx.targetEnd = target.pixels + size_t(width_) * size_t(clip_.y1) * 4;
        DevicePoint pts[3];
        for (int i = 0; i < 3; ++i) pts[i] = {snap(tri[i].position.x), snap(H - tri[i].position.y)};

        double x1 = pts[1].x - pts[0].x, y1 = pts[1].y - pts[0].y;
        double x2 = pts[2].x - pts[0].x, y2 = pts[2].y - pts[0].y;
        double det = x1 * y2 - x2 * y1;
        if (!(std::fabs(det) > 1e-12)) continue;
        // The plane through the three vertex values of one attribute.
        auto plane = [&](double f0, double f1, double f2) {
            Plane p;
            p.dx = ((f1 - f0) * y2 - (f2 - f0) * y1) / det;
            p.dy = ((f2 - f0) * x1 - (f1 - f0) * x2) / det;
            p.c = f0 - p.dx * pts[0].x - p.dy * pts[0].y;
            return p;
        };

        bool sameColour = tri[0].color == tri[1].color && tri[0].color == tri[2].color;
        if (sameColour) {
            if (tri[0].color.a == 0 && clearKeepsTarget(s.blend)) continue;
            setUniformColour(s, tri[0].color);
        } else {
            s.colour = ColourKind::Varying;
            s.r = plane(tri[0].color.r, tri[1].color.r, tri[2].color.r);
            s.g = plane(tri[0].color.g, tri[1].color.g, tri[2].color.g);
            s.b = plane(tri[0].color.b, tri[1].color.b, tri[2].color.b);
            s.a = plane(tri[0].color.a, tri[1].color.a, tri[2].color.a);
            s.ctx.colourStep[0] = toColourFixed(s.r.dx);
            s.ctx.colourStep[1] = toColourFixed(s.g.dx);
            s.ctx.colourStep[2] = toColourFixed(s.b.dx);
            s.ctx.colourStep[3] = toColourFixed(s.a.dx);
        }

        if (!texture) {
            s.sampler = SamplerKind::Solid;
        } else {
            double tw = texture->width(), th = texture->height();
            s.u = plane(tri[0].texCoord.x * tw - 0.5, tri[1].texCoord.x * tw - 0.5,
                        tri[2].texCoord.x * tw - 0.5);
            s.v = plane(tri[0].texCoord.y * th - 0.5, tri[1].texCoord.y * th - 0.5,
                        tri[2].texCoord.y * th - 0.5);
            if (!sensibleSteps(s.u, s.v)) continue;
            s.ctx.texels = texture->pixels();
            s.ctx.texStride = texture->width() * 4;
            s.ctx.maxU = int64_t(texture->width() - 1) << kFracBits;
            s.ctx.maxV = int64_t(texture->height() - 1) << kFracBits;
            s.ctx.lastCol = texture->width() - 1;
            s.ctx.lastRow = texture->height() - 1;
            s.insideU = texelBounds(0, s.ctx.lastCol);
            s.insideV = texelBounds(0, s.ctx.lastRow);
            if (!texture->isOpaque()) s.coverage = texture->rowCoverage();
            s.ctx.dudx = toFixed(s.u.dx);
            s.ctx.dvdx = toFixed(s.v.dx);
            setSteps(s);
        }
        draw(target, pts, 3, s);
    }
}

}  // namespace engine

namespace engine::raster {

namespace {
std::atomic<bool> gWideVectors{true};
}

void allowWideVectors(bool allow) { gWideVectors = allow; }
bool wideVectorsAllowed() { return gWideVectors; }

}  // namespace engine::raster
