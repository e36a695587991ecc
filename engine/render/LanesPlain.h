/*
 * Spreads a packed RGBA pixel into four int32_t channels, works on them one by one and packs them
 * again. Sums may pass 255 on the way, since only pxToWord clamps. The integer steps match those
 * of the vector lanes, so the pixels agree.
 */
#pragma once
// Plain C++ lanes: one pixel in a small array, nothing wider. Part of PixelOps.h.

inline constexpr bool kHasGroups = false;
inline constexpr bool kHasAcrossWalk = false;
struct Group4;
struct InsideWalk;
using AcrossWalk = InsideWalk;

struct Px {
    int32_t c[4];
};

RASTER_INLINE Px pxFromWord(uint32_t p) {
    return {{int32_t(p & 0xFF), int32_t((p >> 8) & 0xFF), int32_t((p >> 16) & 0xFF), int32_t(p >> 24)}};
}
RASTER_INLINE uint32_t pxToWord(Px x) {
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        // Clamping before the shift keeps a sum of 300 at 255, so it cannot spill into the next
        // channel's byte.
        int32_t v = x.c[i] < 0 ? 0 : (x.c[i] > 255 ? 255 : x.c[i]);
        out |= uint32_t(v) << (8 * i);
    }
    return out;
}
RASTER_INLINE uint32_t pxAlpha(Px x) { return uint32_t(x.c[3]); }
RASTER_INLINE Px pxChannels(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return {{int32_t(r), int32_t(g), int32_t(b), int32_t(a)}};
}
RASTER_INLINE Px pxAlphaSplat(Px x) { return {{x.c[3], x.c[3], x.c[3], x.c[3]}}; }
RASTER_INLINE Px pxAdd(Px a, Px b) {
    for (int i = 0; i < 4; ++i) a.c[i] += b.c[i];
    return a;
}
RASTER_INLINE Px pxInverse(Px x) {
    for (int i = 0; i < 4; ++i) x.c[i] = 255 - x.c[i];
    return x;
}
RASTER_INLINE bool pxIsZero(Px x) { return (x.c[0] | x.c[1] | x.c[2] | x.c[3]) == 0; }
RASTER_INLINE Px pxMul255(Px x, Px f) {
    for (int i = 0; i < 4; ++i) x.c[i] = int32_t(mul255(uint32_t(x.c[i]), uint32_t(f.c[i])));
    return x;
}
RASTER_INLINE Px pxKeepWhereClear(Px d, Px s) { return s.c[3] == 0 ? d : Px{{0, 0, 0, 0}}; }
RASTER_INLINE Px pxBilinear(uint64_t top, uint64_t bottom, int fx, int fy) {
    Px out;
    for (int i = 0; i < 4; ++i) {
        // The low 32 bits hold the left texel, the high 32 the right one.
        int32_t t0 = int32_t((top >> (8 * i)) & 0xFF), t1 = int32_t((top >> (32 + 8 * i)) & 0xFF);
        int32_t b0 = int32_t((bottom >> (8 * i)) & 0xFF), b1 = int32_t((bottom >> (32 + 8 * i)) & 0xFF);
        // The shift rounds down, also for negative differences: from 10 to 5 at fy 64, -320 >> 7
        // is -3, giving 7.
        int32_t left = t0 + (((b0 - t0) * fy) >> kLerpBits);
        int32_t right = t1 + (((b1 - t1) * fy) >> kLerpBits);
        out.c[i] = left + (((right - left) * fx) >> kLerpBits);
    }
    return out;
}
