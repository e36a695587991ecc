#pragma once
// A rectangle of whole pixels of a target: columns [x0, x1), rows [y0, y1), row 0 on top.
#include <algorithm>
#include <cstdint>

namespace engine {

struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t area() const { return empty() ? 0 : int64_t(x1 - x0) * (y1 - y0); }
    PixelRect intersect(const PixelRect& o) const {
        PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        return r.empty() ? PixelRect{} : r;
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect unite(const PixelRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool intersects(const PixelRect& o) const { return !intersect(o).empty(); }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
