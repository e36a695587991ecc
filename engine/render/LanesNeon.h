#pragma once
// NEON lanes (AArch64): a pixel in the low half of a 128-bit register, two pixels in a whole
// one, four as a pair; the same arithmetic as the SSE2 lanes. Part of PixelOps.h.

inline constexpr bool kHasGroups = true;

using Px = uint16x8_t;

RASTER_INLINE Px pxFromWord(uint32_t p) { return vmovl_u8(vcreate_u8(uint64_t(p))); }
// Every result of the loops lies in 0 .. 510, where this narrowing saturates as SSE2's packing.
RASTER_INLINE uint32_t pxToWord(Px x) { return vget_lane_u32(vreinterpret_u32_u8(vqmovn_u16(x)), 0); }
RASTER_INLINE uint32_t pxAlpha(Px x) { return vgetq_lane_u16(x, 3); }
RASTER_INLINE Px pxChannels(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const uint16_t lanes[8] = {uint16_t(r), uint16_t(g), uint16_t(b), uint16_t(a), 0, 0, 0, 0};
    return vld1q_u16(lanes);
}
RASTER_INLINE bool pxIsZero(Px x) { return vget_lane_u64(vreinterpret_u64_u16(vget_low_u16(x)), 0) == 0; }

RASTER_INLINE uint16x8_t pxAlphaSplat(uint16x8_t x) {
    static constexpr uint8_t kAlphaBytes[16] = {6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15};
    return vreinterpretq_u16_u8(vqtbl1q_u8(vreinterpretq_u8_u16(x), vld1q_u8(kAlphaBytes)));
}
RASTER_INLINE uint16x8_t pxAdd(uint16x8_t a, uint16x8_t b) { return vaddq_u16(a, b); }
RASTER_INLINE uint16x8_t pxInverse(uint16x8_t x) { return vsubq_u16(vdupq_n_u16(255), x); }
// mul255 lane by lane: t = x f + 128, then (t + (t >> 8)) >> 8, which stays below 65536.
RASTER_INLINE uint16x8_t pxMul255(uint16x8_t x, uint16x8_t f) {
    const uint16x8_t t = vmlaq_u16(vdupq_n_u16(128), x, f);
    return vshrq_n_u16(vsraq_n_u16(t, t, 8), 8);
}
RASTER_INLINE uint16x8_t pxKeepWhereClear(uint16x8_t d, uint16x8_t s) {
    return vandq_u16(d, vceqzq_u16(pxAlphaSplat(s)));
}

// a + (b - a) f >> 7 per lane, f a 7-bit weight, in signed 16-bit lanes as SSE2 does it.
RASTER_INLINE uint16x8_t lerp16(uint16x8_t a, uint16x8_t b, int16x8_t f) {
    const int16x8_t sa = vreinterpretq_s16_u16(a), sb = vreinterpretq_s16_u16(b);
    return vreinterpretq_u16_s16(vaddq_s16(sa, vshrq_n_s16(vmulq_s16(vsubq_s16(sb, sa), f), kLerpBits)));
}
// Two side-by-side texels spread to 16 bits.
RASTER_INLINE uint16x8_t neonSpread2(uint64_t texels) { return vmovl_u8(vcreate_u8(texels)); }

RASTER_INLINE Px pxBilinear(uint64_t top, uint64_t bottom, int fx, int fy) {
    const uint16x8_t v = lerp16(neonSpread2(top), neonSpread2(bottom), vdupq_n_s16(int16_t(fy)));
    return lerp16(v, vcombine_u16(vget_high_u16(v), vget_high_u16(v)), vdupq_n_s16(int16_t(fx)));
}

RASTER_INLINE uint16x8_t neonFactors(const uint32_t tint[4]) {
    const uint16_t lanes[8] = {uint16_t(tint[0]), uint16_t(tint[1]), uint16_t(tint[2]), uint16_t(tint[3]),
                               uint16_t(tint[0]), uint16_t(tint[1]), uint16_t(tint[2]), uint16_t(tint[3])};
    return vld1q_u16(lanes);
}

struct NeonHalves {
    uint16x8_t lo, hi;
};

struct NeonGroup4 {
    using Raw = uint8x16_t;
    using V = NeonHalves;
    RASTER_INLINE static Raw load(const uint8_t* p) { return vld1q_u8(p); }
    // The texels at p, p - 4, p - 8 and p - 12, in that order.
    RASTER_INLINE static Raw loadReversed(const uint8_t* p) {
        const uint32x4_t r = vrev64q_u32(vreinterpretq_u32_u8(vld1q_u8(p - 12)));
        return vreinterpretq_u8_u32(vextq_u32(r, r, 2));
    }
    RASTER_INLINE static void store(uint8_t* p, Raw v) { vst1q_u8(p, v); }
    RASTER_INLINE static bool allZero(Raw v) { return vmaxvq_u32(vreinterpretq_u32_u8(v)) == 0; }
    RASTER_INLINE static bool allOpaque(Raw v) {
        return vminvq_u32(vorrq_u32(vreinterpretq_u32_u8(v), vdupq_n_u32(0x00FFFFFFu))) == 0xFFFFFFFFu;
    }
    RASTER_INLINE static V spread(Raw v) { return {vmovl_u8(vget_low_u8(v)), vmovl_high_u8(v)}; }
    RASTER_INLINE static Raw pack(V x) { return vcombine_u8(vqmovn_u16(x.lo), vqmovn_u16(x.hi)); }
    RASTER_INLINE static V factors(const uint32_t tint[4]) { return {neonFactors(tint), neonFactors(tint)}; }
};

// Two filtered pixels at a time, as the SSE2 walk.
class NeonInsideWalk {
public:
    static constexpr int kPixels = 2;
    using V = uint16x8_t;

    RASTER_INLINE NeonInsideWalk(const DrawContext& c, const RunStart& start)
        : u_(start.u), v_(start.v), du_(c.dudx), dv_(c.dvdx) {}

    RASTER_INLINE bool filter(const DrawContext& c, V& out) const {
        const int64_t u1 = u_ + du_, v1 = v_ + dv_;
        const uint8_t* p0 = c.texels + (v_ >> kFracBits) * c.texStride + (u_ >> kFracBits) * 4;
        const uint8_t* p1 = c.texels + (v1 >> kFracBits) * c.texStride + (u1 >> kFracBits) * 4;
        const uint64_t top0 = load2(p0), bottom0 = load2(p0 + c.texStride);
        const uint64_t top1 = load2(p1), bottom1 = load2(p1 + c.texStride);
        if ((top0 | bottom0 | top1 | bottom1) == 0) return false;
        const uint16x8_t m0 = lerp16(neonSpread2(top0), neonSpread2(bottom0), vdupq_n_s16(weight(v_)));
        const uint16x8_t m1 = lerp16(neonSpread2(top1), neonSpread2(bottom1), vdupq_n_s16(weight(v1)));
        const int16x8_t fx = vcombine_s16(vdup_n_s16(weight(u_)), vdup_n_s16(weight(u1)));
        out = lerp16(vcombine_u16(vget_low_u16(m0), vget_low_u16(m1)), vcombine_u16(vget_high_u16(m0), vget_high_u16(m1)), fx);
        return true;
    }
    RASTER_INLINE void step() {
        u_ += 2 * du_;
        v_ += 2 * dv_;
    }
    RASTER_INLINE static V load(const uint8_t* p) { return vmovl_u8(vld1_u8(p)); }
    RASTER_INLINE static void store(uint8_t* p, V x) { vst1_u8(p, vqmovn_u16(x)); }
    RASTER_INLINE static V factors(const uint32_t tint[4]) { return neonFactors(tint); }

private:
    // The 7-bit weight towards the next texel of a fixed-point position.
    RASTER_INLINE static int16_t weight(int64_t p) {
        return int16_t(int(p >> (kFracBits - kLerpBits)) & ((1 << kLerpBits) - 1));
    }
    int64_t u_, v_, du_, dv_;
};

using Group4 = NeonGroup4;
using InsideWalk = NeonInsideWalk;
inline constexpr bool kHasAcrossWalk = false;
using AcrossWalk = InsideWalk;
