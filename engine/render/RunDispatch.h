#pragma once
// From a draw's setup to its runs: the rows of the polygon, each cut to the clip, to the
// texels that can show and to the part that samples inside the texture rect, and handed to the
// loops of Spans.h chosen for the draw's sampler, colour and blend. Included after Spans.h
// inside the namespace of one set of loops (LoopSet.h); `kLoopSet` is that set.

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

template <class C>
RunStart advanced(const Setup& s, RunStart r, int pixels) {
    r.u += s.ctx.dudx * pixels;
    r.v += s.ctx.dvdx * pixels;
    if constexpr (std::is_same_v<C, ColourVarying>)
        for (int i = 0; i < 4; ++i) r.colour[i] += s.ctx.colourStep[i] * pixels;
    return r;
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
    if constexpr (kOpaqueCopies<C, B>) {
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
                      kHasLanes<B>) {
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
                fillInsideRun<C, B>(dst, count, s.ctx, start);
                return;
            }
            Interval inside = insideRun(s, start, count);
            if (inside.begin < inside.end) {
                if (inside.begin > 0) fillRun<S, C, B>(dst, inside.begin, s.ctx, start);
                fillInsideRun<C, B>(dst + inside.begin * 4, inside.end - inside.begin, s.ctx,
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

void drawPolygon(const Target& t, const DevicePoint* pts, int n, const Setup& s) {
    switch (s.sampler) {
        case SamplerKind::Bilinear: return pickColour<SampleBilinear>(t, pts, n, s);
        case SamplerKind::Nearest: return pickColour<SampleNearest>(t, pts, n, s);
        case SamplerKind::Solid:
            // A uniform colour is worked out once; only a varying one is applied per pixel.
            if (s.colour == ColourKind::Varying) return pickBlend<SampleSolid, ColourVarying>(t, pts, n, s);
            return pickBlend<SampleSolid, ColourNone>(t, pts, n, s);
    }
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


inline constexpr LoopSet kLoopSet{RASTER_LOOPS_NAME, drawPolygon, copyRows};
