#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/DrawList.h"
#include "engine/render/LoopSet.h"
#include "engine/render/ScanConvert.h"
#include "engine/render/Texture2D.h"

namespace engine {

using namespace raster;

namespace {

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

Bounds texelBounds(int first, int last) {
    return {double(first), double(last), 0, int64_t(first) << kFracBits, int64_t(last) << kFracBits};
}

void setSteps(Setup& s) {
    s.insideU.perStep = s.ctx.dudx ? kFixOne / double(s.ctx.dudx) : 0;
    s.insideV.perStep = s.ctx.dvdx ? kFixOne / double(s.ctx.dvdx) : 0;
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

// What a quad asks of the loops, worked out before any pixel is touched.
struct QuadPlan {
    enum Kind { Nothing, CopyRows, Polygon } kind = Nothing;
    DevicePoint corners[4];
    Setup setup;
};

// The corners of a quad in device space (target x, y flipped so that row 0 is on top), and
// node space as planes over the device: false for a quad squashed flat.
bool placeQuad(const QuadDraw& q, double targetHeight, DevicePoint* corners, Plane& nx, Plane& ny) {
    const double w = q.size.width, h = q.size.height, H = targetHeight;
    const AffineTransform& m = q.toTarget;
    auto device = [&](double x, double y) {
        return DevicePoint{snap(m.a * x + m.c * y + m.tx), snap(H - (m.b * x + m.d * y + m.ty))};
    };
    corners[0] = device(0, 0);
    corners[1] = device(w, 0);
    corners[2] = device(w, h);
    corners[3] = device(0, h);
    // Device to node space: the inverse of (nx, ny) -> (a nx + c ny + tx, H - (b nx + d ny + ty)).
    const double det = -(double(m.a) * m.d - double(m.b) * m.c);
    if (!(std::fabs(det) > 1e-12)) return false;
    const double ox = m.tx, oy = H - m.ty;
    nx = {-m.d / det, -m.c / det, 0};
    ny = {m.b / det, m.a / det, 0};
    nx.c = -(nx.dx * ox + nx.dy * oy);
    ny.c = -(ny.dx * ox + ny.dy * oy);
    return true;
}

// The texture rect mapped over the device: sample positions, their clamps and steps; false
// when nothing of the texture can be seen.
bool mapTexture(Setup& s, const QuadDraw& q, const Plane& nx, const Plane& ny) {
    const Texture2D* tex = q.texture;
    const Rect& rect = q.textureRect;
    const int firstCol = std::max(0, int(std::floor(rect.minX())));
    const int lastCol = std::min(tex->width() - 1, int(std::ceil(rect.maxX())) - 1);
    const int firstRow = std::max(0, int(std::floor(rect.minY())));
    const int lastRow = std::min(tex->height() - 1, int(std::ceil(rect.maxY())) - 1);
    if (!(rect.size.width > 0 && rect.size.height > 0) || lastCol < firstCol || lastRow < firstRow)
        return false;

    // Node space to texels; the texture's rows run down while node y runs up.
    const double su = rect.size.width / q.size.width, sv = rect.size.height / q.size.height;
    const double uScale = q.flipX ? -su : su, uOffset = q.flipX ? rect.maxX() : rect.minX();
    const double vScale = q.flipY ? sv : -sv, vOffset = q.flipY ? rect.minY() : rect.maxY();
    s.u = {uScale * nx.dx, uScale * nx.dy, uScale * nx.c + uOffset - 0.5};
    s.v = {vScale * ny.dx, vScale * ny.dy, vScale * ny.c + vOffset - 0.5};
    if (!sensibleSteps(s.u, s.v)) return false;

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
    return true;
}

// Filtered, or one texel a pixel where pixel centres land on texel centres or a hard stamp
// asks for it, and whether the texels of a row lie side by side.
void chooseSampler(Setup& s, bool hardStamp) {
    Plane u = s.u, v = s.v;
    const bool aligned = snapToTexels(u) && snapToTexels(v);
    if (aligned) {
        s.u = u;
        s.v = v;
        s.sampler = SamplerKind::Nearest;
    } else if (hardStamp) {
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
}

// Everything about a quad the loops need, on a target of width x height whose clipped pixels
// end at `targetEnd`.
QuadPlan planQuad(const QuadDraw& q, int height, const uint8_t* targetEnd) {
    QuadPlan plan;
    Setup& s = plan.setup;
    s.blend = blendKind(q.blend);
    if (q.hardStamp && s.blend == BlendKind::Erase) s.blend = BlendKind::EraseWhole;
    s.ctx.blend = q.blend;
    s.ctx.targetEnd = targetEnd;
    if (q.color.a == 0 && clearKeepsTarget(s.blend)) return plan;

    Plane nx, ny;
    if (!placeQuad(q, height, plan.corners, nx, ny)) return plan;
    setUniformColour(s, q.color);
    const Texture2D* tex = q.texture;
    if (!tex || tex->width() <= 0 || tex->height() <= 0) {
        s.sampler = SamplerKind::Solid;
        plan.kind = QuadPlan::Polygon;
        return plan;
    }
    if (!mapTexture(s, q, nx, ny)) return plan;
    chooseSampler(s, q.hardStamp);
    if (s.across == 1 && s.u.dy == 0 && tex->isOpaque() && s.colour == ColourKind::None &&
        opaqueReplaces(q.blend)) {
        plan.kind = QuadPlan::CopyRows;
        return plan;
    }
    if (!tex->isOpaque()) s.coverage = tex->rowCoverage();
    plan.kind = QuadPlan::Polygon;
    return plan;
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
    if (!(q.size.width > 0 && q.size.height > 0) || width_ == 0 || height_ == 0 || clip_.empty()) return;
    if (recording_) {
        recording_->addQuad(q, width_, height_);
        return;
    }
    if (changed_) changed_->markChanged();
    // Groups of pixels may be read and written back whole up to the end of the clip's last
    // row: rows below it may belong to another band, drawn at the same time.
    const uint8_t* targetEnd = pixels() + size_t(width_) * size_t(clip_.y1) * 4;
    const QuadPlan plan = planQuad(q, height_, targetEnd);
    const Target target{pixels(), width_, height_, clip_};
    switch (plan.kind) {
        case QuadPlan::Nothing: return;
        case QuadPlan::CopyRows: return activeLoopSet().copyRows(target, plan.corners, plan.setup);
        case QuadPlan::Polygon: return activeLoopSet().drawPolygon(target, plan.corners, 4, plan.setup);
    }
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
    const LoopSet& loops = activeLoopSet();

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
        loops.drawPolygon(target, pts, 3, s);
    }
}

}  // namespace engine
