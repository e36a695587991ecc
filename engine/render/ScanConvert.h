#pragma once
// Turns a convex polygon into runs of covered pixels, row by row, clipped to the target.
// Works in device space: pixels, y down, pixel (i, r) has its centre at (i + 0.5, r + 0.5).
// A centre is covered when it is on or right of a left edge, strictly left of a right edge,
// on or below the top and strictly above the bottom; every edge is evaluated from its upper
// end, so two polygons sharing an edge split the pixels along it exactly.
#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::raster {

struct DevicePoint {
    double x = 0, y = 0;
};

// Vertices are snapped to 1/256 pixel so that corners computed through different transforms
// (the shared edge of two neighbouring quads) meet exactly.
inline double snap(double v) { return std::nearbyint(v * 256.0) / 256.0; }

inline int ceilClamped(double v, int lo, int hi) {
    if (!(v > lo)) return lo;
    if (!(v < hi)) return hi;
    int i = int(v);  // v > lo >= 0 here, so this is the floor
    return i + (i < v);
}

// True for four corners, in order round the outline, of a rectangle with horizontal and
// vertical sides.
inline bool isUpright(const DevicePoint* p) {
    return (p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x) ||
           (p[0].x == p[1].x && p[2].x == p[3].x && p[0].y == p[3].y && p[1].y == p[2].y);
}

// Calls run(row, firstPixel, endPixel) for every row in [rowLo, rowHi) with at least one
// covered pixel. Each row is worked out on its own, so limiting the rows changes none of them.
// Always inlined, so that `run` is inlined in turn, also into loops built for a wider
// processor than this file is.
template <class RunFn>
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline void scanConvex(const DevicePoint* pts, int n, int width, int height, int rowLo, int rowHi, RunFn&& run) {
    struct Edge {
        double yTop, yBottom, xTop, slope;
    };
    // The left and the right chain of the outline, each from the top down.
    Edge left[8], right[8];
    int leftCount = 0, rightCount = 0;

    double area = 0, yMin = pts[0].y, yMax = pts[0].y, xMin = pts[0].x, xMax = pts[0].x;
    for (int i = 0; i < n; ++i) {
        const DevicePoint& a = pts[i];
        const DevicePoint& b = pts[(i + 1) % n];
        if (!std::isfinite(a.x) || !std::isfinite(a.y)) return;
        area += a.x * b.y - b.x * a.y;
        yMin = std::min(yMin, a.y);
        yMax = std::max(yMax, a.y);
        xMin = std::min(xMin, a.x);
        xMax = std::max(xMax, a.x);
    }
    if (area == 0 || n > 8 || xMax <= 0 || yMax <= 0 || xMin >= width || yMin >= height) return;

    int rowBegin = std::max(ceilClamped(yMin - 0.5, 0, height), rowLo);
    int rowEnd = std::min(ceilClamped(yMax - 0.5, 0, height), rowHi);
    if (n == 4 && isUpright(pts)) {
        // Every row has the same two vertical edges: the most common quad (an unturned image)
        // needs no edge walking.
        int first = ceilClamped(xMin - 0.5, 0, width), end = ceilClamped(xMax - 0.5, 0, width);
        if (first < end)
            for (int row = rowBegin; row < rowEnd; ++row) run(row, first, end);
        return;
    }

    for (int i = 0; i < n; ++i) {
        const DevicePoint& a = pts[i];
        const DevicePoint& b = pts[(i + 1) % n];
        if (a.y == b.y) continue;
        bool down = a.y < b.y;
        const DevicePoint& top = down ? a : b;
        const DevicePoint& bottom = down ? b : a;
        Edge e{top.y, bottom.y, top.x, (bottom.x - top.x) / (bottom.y - top.y)};
        // With positive area (clockwise on screen) the edges that run down are on the right.
        Edge* chain = down == (area > 0) ? right : left;
        int& count = down == (area > 0) ? rightCount : leftCount;
        int at = count++;
        for (; at > 0 && chain[at - 1].yTop > e.yTop; --at) chain[at] = chain[at - 1];
        chain[at] = e;
    }
    if (leftCount == 0 || rightCount == 0) return;

    int li = 0, ri = 0;
    for (int row = rowBegin; row < rowEnd; ++row) {
        double yc = row + 0.5;
        while (li < leftCount - 1 && yc >= left[li].yBottom) ++li;
        while (ri < rightCount - 1 && yc >= right[ri].yBottom) ++ri;
        const Edge& l = left[li];
        const Edge& r = right[ri];
        if (yc < l.yTop || yc >= l.yBottom || yc < r.yTop || yc >= r.yBottom) continue;
        int first = ceilClamped(l.xTop + (yc - l.yTop) * l.slope - 0.5, 0, width);
        int end = ceilClamped(r.xTop + (yc - r.yTop) * r.slope - 0.5, 0, width);
        if (first < end) run(row, first, end);
    }
}

template <class RunFn>
void scanConvex(const DevicePoint* pts, int n, int width, int height, RunFn&& run) {
    scanConvex(pts, n, width, height, 0, height, std::forward<RunFn>(run));
}

}  // namespace engine::raster
