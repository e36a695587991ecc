#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/ScanConvert.h"

namespace engine {

namespace {

// The pixels a shape with these device corners (x right, y down) may cover, on a
// width x height target: one pixel of margin round the corners' extent.
struct Extent {
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    bool finite = true;
    void add(double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) finite = false;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    PixelRect pixels(int width, int height) const {
        if (!finite || !(x1 >= x0) || !(y1 >= y0)) return {};
        auto lo = [](double v, int limit) { return int(std::clamp(std::floor(v) - 1, 0.0, double(limit))); };
        auto hi = [](double v, int limit) { return int(std::clamp(std::ceil(v) + 1, 0.0, double(limit))); };
        return PixelRect{lo(x0, width), lo(y0, height), hi(x1, width), hi(y1, height)};
    }
};

bool sameTransform(const AffineTransform& a, const AffineTransform& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool sameVertex(const Vertex& a, const Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.texCoord.x == b.texCoord.x &&
           a.texCoord.y == b.texCoord.y && a.color == b.color;
}

bool touching(const PixelRect& a, const PixelRect& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Rectangles that overlap or touch are merged, and at most `maxRects` are kept: a rectangle
// that would be one too many joins the one it enlarges least. Linear in the number of
// rectangles, so a frame with hundreds of changed draws (particles) costs little to sort out.
std::vector<PixelRect> mergeRects(const std::vector<PixelRect>& rects, size_t maxRects) {
    maxRects = std::max<size_t>(maxRects, 1);
    std::vector<PixelRect> out;
    for (const PixelRect& r : rects) {
        if (r.empty()) continue;
        auto joined = std::find_if(out.begin(), out.end(), [&](const PixelRect& o) { return touching(o, r); });
        if (joined == out.end() && out.size() < maxRects) {
            out.push_back(r);
            continue;
        }
        if (joined == out.end()) {
            int64_t best = INT64_MAX;
            for (auto it = out.begin(); it != out.end(); ++it) {
                int64_t growth = it->unite(r).area() - it->area();
                if (growth < best) {
                    best = growth;
                    joined = it;
                }
            }
        }
        *joined = joined->unite(r);
    }
    // A rectangle that grew may now reach others.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < out.size() && !merged; ++i)
            for (size_t j = i + 1; j < out.size() && !merged; ++j)
                if (touching(out[i], out[j])) {
                    out[i] = out[i].unite(out[j]);
                    out.erase(out.begin() + ptrdiff_t(j));
                    merged = true;
                }
    }
    return out;
}

// True when a quad shows its texels one to a pixel, upright (at most mirrored or turned half
// round) and on whole pixels: the rasterizer then takes its rows as they are, four texels at a
// time, or copies them, and skips their clear margins.
bool oneTexelAPixel(const QuadDraw& q) {
    const AffineTransform& m = q.toTarget;
    auto near = [](double a, double b) { return std::fabs(a - b) < 1.0 / 512; };
    return m.b == 0 && m.c == 0 && near(std::fabs(double(m.a) * q.size.width), q.textureRect.size.width) &&
           near(std::fabs(double(m.d) * q.size.height), q.textureRect.size.height) &&
           near(m.tx, std::nearbyint(m.tx)) && near(m.ty, std::nearbyint(m.ty));
}

}  // namespace

void DrawList::clear() {
    commands_.clear();
    vertices_.clear();
}

void DrawList::addQuad(const QuadDraw& q, int width, int height) {
    const AffineTransform& m = q.toTarget;
    const double w = q.size.width, h = q.size.height, H = height;
    Extent e;
    for (auto [nx, ny] : {std::pair{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}})
        e.add(m.a * nx + m.c * ny + m.tx, H - (m.b * nx + m.d * ny + m.ty));
    PixelRect box = e.pixels(width, height);
    if (box.empty()) return;
    Command c;
    c.quad = q;
    c.keep = const_cast<Texture2D*>(q.texture);
    c.textureVersion = q.texture ? q.texture->version() : 0;
    // Worked out here, on one thread, before bands may draw with it at the same time.
    if (q.texture) q.texture->rowCoverage();
    c.box = box;
    const double area = std::fabs(double(m.a) * m.d - double(m.b) * m.c) * w * h;
    const bool filtered = q.texture && !oneTexelAPixel(q);
    setCosts(c, area, filtered);
    commands_.push_back(std::move(c));
}

void DrawList::addTriangles(const Texture2D* texture, const Vertex* vertices, size_t count,
                            BlendFunc blend, int width, int height) {
    count -= count % 3;
    if (count == 0) return;
    Extent e;
    for (size_t i = 0; i < count; ++i) e.add(vertices[i].position.x, double(height) - vertices[i].position.y);
    PixelRect box = e.pixels(width, height);
    if (box.empty()) return;
    Command c;
    c.quad.texture = texture;
    c.quad.blend = blend;
    c.keep = const_cast<Texture2D*>(texture);
    c.textureVersion = texture ? texture->version() : 0;
    if (texture) texture->rowCoverage();
    c.firstVertex = uint32_t(vertices_.size());
    c.vertexCount = uint32_t(count);
    c.box = box;
    double area = 0;
    for (size_t i = 0; i + 3 <= count; i += 3) {
        const Vec2 a = vertices[i].position, b = vertices[i + 1].position, d = vertices[i + 2].position;
        area += std::fabs(double(b.x - a.x) * (d.y - a.y) - double(d.x - a.x) * (b.y - a.y)) / 2;
    }
    setCosts(c, area, texture != nullptr);
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    commands_.push_back(std::move(c));
}

void DrawList::replay(Canvas& target, const PixelRect& clip) const {
    const PixelRect saved = target.clip();
    target.setClip(clip);
    const PixelRect cut = target.clip();
    if (!cut.empty()) {
        for (const Command& c : commands_) {
            if (!c.box.intersects(cut)) continue;
            if (c.vertexCount > 0)
                target.drawTriangles(c.quad.texture, vertices_.data() + c.firstVertex, c.vertexCount, c.quad.blend);
            else
                target.drawQuad(c.quad);
        }
    }
    target.setClip(saved);
}

// Measured on the salon's frames: a filtered run costs several times a row of texels taken
// as they are, most of it in working out where the run starts and which of it is inside.
void DrawList::setCosts(Command& c, double coveredArea, bool filtered) {
    const int64_t boxArea = c.box.area();
    c.coverage = boxArea > 0 ? float(std::clamp(coveredArea / double(boxArea), 0.0, 1.0)) : 0.0f;
    c.pixelCost = filtered ? 1.5f : 0.3f;
    c.runCost = filtered ? 60.0f : 10.0f;
}

std::vector<int> DrawList::bandEdges(const std::vector<PixelRect>& rects, int count) const {
    int top = INT32_MAX, bottom = INT32_MIN;
    for (const PixelRect& r : rects)
        if (!r.empty()) {
            top = std::min(top, r.y0);
            bottom = std::max(bottom, r.y1);
        }
    count = std::max(count, 1);
    if (top >= bottom) return std::vector<int>(size_t(count) + 1, 0);
    const int rows = bottom - top;
    // The work of each row: each draw's spread evenly over the rows of its box (setCosts), and
    // the clearing, a little a pixel.
    constexpr double kClearCost = 0.05;
    std::vector<double> step(size_t(rows) + 1, 0.0);
    auto add = [&](const PixelRect& part, double perRow) {
        step[size_t(part.y0 - top)] += perRow;
        step[size_t(part.y1 - top)] -= perRow;
    };
    for (const PixelRect& r : rects) {
        if (r.empty()) continue;
        add(r, kClearCost * (r.x1 - r.x0));
        for (const Command& c : commands_) {
            const PixelRect part = c.box.intersect(r);
            if (!part.empty()) add(part, c.runCost + double(c.coverage) * c.pixelCost * (part.x1 - part.x0));
        }
    }
    // Each edge where the work done above it reaches its share of the whole.
    std::vector<double> above(size_t(rows) + 1, 0.0);
    double perRow = 0;
    for (int y = 0; y < rows; ++y) {
        perRow += step[size_t(y)];
        above[size_t(y) + 1] = above[size_t(y)] + std::max(perRow, 0.0);
    }
    const double total = above.back();
    std::vector<int> edges(size_t(count) + 1, bottom);
    edges[0] = top;
    int y = 0;
    for (int band = 1; band < count; ++band) {
        const double share = total * band / count;
        while (y < rows && above[size_t(y) + 1] <= share) ++y;
        edges[size_t(band)] = top + y;
    }
    return edges;
}

bool DrawList::sameDraw(const DrawList& a, const Command& x, const DrawList& b, const Command& y) {
    const QuadDraw &p = x.quad, &q = y.quad;
    if (p.texture != q.texture || x.textureVersion != y.textureVersion || !(p.blend == q.blend) ||
        x.vertexCount != y.vertexCount || !(x.box == y.box))
        return false;
    if (x.vertexCount > 0) {
        const Vertex* u = a.vertices_.data() + x.firstVertex;
        const Vertex* v = b.vertices_.data() + y.firstVertex;
        for (uint32_t i = 0; i < x.vertexCount; ++i)
            if (!sameVertex(u[i], v[i])) return false;
        return true;
    }
    return p.textureRect.origin.x == q.textureRect.origin.x && p.textureRect.origin.y == q.textureRect.origin.y &&
           p.textureRect.size.width == q.textureRect.size.width &&
           p.textureRect.size.height == q.textureRect.size.height && p.size.width == q.size.width &&
           p.size.height == q.size.height && sameTransform(p.toTarget, q.toTarget) && p.color == q.color &&
           p.flipX == q.flipX && p.flipY == q.flipY && p.hardStamp == q.hardStamp;
}

std::vector<PixelRect> DrawList::damage(const DrawList& before, const DrawList& after, size_t maxRects) {
    // A pixel keeps its colour when the draws that touch it are the same, in the same order.
    // The draws of both lists are matched to each other in order: alike at the start and at the
    // end, and between them one to one, a draw that was added or taken away skipped over when
    // the next few draws find their match past it. Only the draws left unmatched may have
    // changed the pixels under them: a pixel outside all of them is touched by the same draws in
    // the same order in both lists.
    const auto& a = before.commands_;
    const auto& b = after.commands_;
    size_t head = 0;
    while (head < a.size() && head < b.size() && sameDraw(before, a[head], after, b[head])) ++head;
    size_t tailA = a.size(), tailB = b.size();
    while (tailA > head && tailB > head && sameDraw(before, a[tailA - 1], after, b[tailB - 1])) {
        --tailA;
        --tailB;
    }
    constexpr size_t kLookAhead = 8;
    std::vector<PixelRect> rects;
    size_t i = head, j = head;
    while (i < tailA && j < tailB) {
        if (sameDraw(before, a[i], after, b[j])) {
            ++i;
            ++j;
            continue;
        }
        size_t added = 0, removed = 0;
        for (size_t d = 1; d <= kLookAhead && !added && !removed; ++d) {
            if (j + d < tailB && sameDraw(before, a[i], after, b[j + d])) added = d;
            else if (i + d < tailA && sameDraw(before, a[i + d], after, b[j])) removed = d;
        }
        if (!added && !removed) added = removed = 1;  // a draw that changed
        for (; added > 0; --added) rects.push_back(b[j++].box);
        for (; removed > 0; --removed) rects.push_back(a[i++].box);
    }
    for (; i < tailA; ++i) rects.push_back(a[i].box);
    for (; j < tailB; ++j) rects.push_back(b[j].box);
    return mergeRects(rects, maxRects);
}

}  // namespace engine
