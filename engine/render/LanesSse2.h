#pragma once
// SSE2 lanes: a pixel in the low half of a vector register, two pixels in a whole one, four
// as a pair. Part of PixelOps.h.

inline constexpr bool kHasGroups = true;

using Px = __m128i;

RASTER_INLINE Px pxFromWord(uint32_t p) {
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p)), _mm_setzero_si128());
}
RASTER_INLINE uint32_t pxToWord(Px x) { return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(x, x))); }
RASTER_INLINE uint32_t pxAlpha(Px x) { return uint32_t(_mm_extract_epi16(x, 3)); }
RASTER_INLINE Px pxChannels(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return _mm_setr_epi16(short(r), short(g), short(b), short(a), 0, 0, 0, 0);
}
RASTER_INLINE bool pxIsZero(Px x) {
    return (_mm_movemask_epi8(_mm_cmpeq_epi16(x, _mm_setzero_si128())) & 0xFF) == 0xFF;
}

RASTER_INLINE __m128i pxAlphaSplat(__m128i x) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF); }
RASTER_INLINE __m128i pxAdd(__m128i a, __m128i b) { return _mm_add_epi16(a, b); }
RASTER_INLINE __m128i pxInverse(__m128i x) { return _mm_sub_epi16(_mm_set1_epi16(255), x); }
// With t = x f + 128, (t * 257) >> 16 is exactly mul255's (t + (t >> 8)) >> 8 for every t
// below 65281.
RASTER_INLINE __m128i pxMul255(__m128i x, __m128i f) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, f), _mm_set1_epi16(128));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}
RASTER_INLINE __m128i pxKeepWhereClear(__m128i d, __m128i s) {
    return _mm_and_si128(d, _mm_cmpeq_epi16(pxAlphaSplat(s), _mm_setzero_si128()));
}

// a + (b - a) f >> 7 per lane, f a 7-bit weight.
RASTER_INLINE __m128i lerp16(__m128i a, __m128i b, __m128i f) {
    return _mm_add_epi16(a, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(b, a), f), kLerpBits));
}

// `top` holds the two upper texels side by side, `bottom` the two below them; fx, fy are
// 7-bit fractions towards the right and the lower texels.
RASTER_INLINE Px pxBilinear(uint64_t top, uint64_t bottom, int fx, int fy) {
    const __m128i zero = _mm_setzero_si128();
    __m128i t = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(top)), zero);
    __m128i b = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(bottom)), zero);
    __m128i v = lerp16(t, b, _mm_set1_epi16(short(fy)));
    return lerp16(v, _mm_unpackhi_epi64(v, v), _mm_set1_epi16(short(fx)));
}

RASTER_INLINE __m128i sse2Factors(const uint32_t tint[4]) {
    return _mm_setr_epi16(short(tint[0]), short(tint[1]), short(tint[2]), short(tint[3]), short(tint[0]),
                          short(tint[1]), short(tint[2]), short(tint[3]));
}

struct Sse2Halves {
    __m128i lo, hi;
};

// Four pixels of a row: 16 packed bytes, spread as two halves.
struct Sse2Group4 {
    using Raw = __m128i;
    using V = Sse2Halves;
    RASTER_INLINE static Raw load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    // The texels at p, p - 4, p - 8 and p - 12, in that order.
    RASTER_INLINE static Raw loadReversed(const uint8_t* p) { return _mm_shuffle_epi32(load(p - 12), 0x1B); }
    RASTER_INLINE static void store(uint8_t* p, Raw v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    RASTER_INLINE static bool allZero(Raw v) {
        return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) == 0xFFFF;
    }
    RASTER_INLINE static bool allOpaque(Raw v) {
        const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
        return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, alpha), alpha)) == 0xFFFF;
    }
    RASTER_INLINE static V spread(Raw v) {
        return {_mm_unpacklo_epi8(v, _mm_setzero_si128()), _mm_unpackhi_epi8(v, _mm_setzero_si128())};
    }
    RASTER_INLINE static Raw pack(V x) { return _mm_packus_epi16(x.lo, x.hi); }
    RASTER_INLINE static V factors(const uint32_t tint[4]) { return {sse2Factors(tint), sse2Factors(tint)}; }
};

// Two filtered pixels at a time: they share the horizontal mix, the tint and the blend.
class Sse2InsideWalk {
public:
    static constexpr int kPixels = 2;
    using V = __m128i;

    RASTER_INLINE Sse2InsideWalk(const DrawContext& c, const RunStart& start)
        : u_(start.u), v_(start.v), du2_(2 * c.dudx), dv2_(2 * c.dvdx),
          // The fraction bits of both pixels' positions, (u0, v0, u1, v1): the low 32 bits of
          // the fixed-point positions, which step on their own (carries only reach the whole part).
          frac_(_mm_setr_epi32(int(uint32_t(u_)), int(uint32_t(v_)), int(uint32_t(u_ + c.dudx)),
                               int(uint32_t(v_ + c.dvdx)))),
          fracStep_(_mm_setr_epi32(int(uint32_t(du2_)), int(uint32_t(dv2_)), int(uint32_t(du2_)),
                                   int(uint32_t(dv2_)))) {}

    RASTER_INLINE bool filter(const DrawContext& c, V& out) const {
        const int64_t u1 = u_ + c.dudx, v1 = v_ + c.dvdx;
        const uint8_t* p0 = c.texels + (v_ >> kFracBits) * c.texStride + (u_ >> kFracBits) * 4;
        const uint8_t* p1 = c.texels + (v1 >> kFracBits) * c.texStride + (u1 >> kFracBits) * 4;
        const uint64_t top0 = load2(p0), bottom0 = load2(p0 + c.texStride);
        const uint64_t top1 = load2(p1), bottom1 = load2(p1 + c.texStride);
        if ((top0 | bottom0 | top1 | bottom1) == 0) return false;
        const __m128i zero = _mm_setzero_si128();
        // 7-bit fractions in the 16-bit lanes 0 (u0), 2 (v0), 4 (u1) and 6 (v1).
        const __m128i f = _mm_srli_epi32(frac_, kFracBits - kLerpBits);
        __m128i fy0 = _mm_shufflelo_epi16(f, 0xAA), fy1 = _mm_shufflehi_epi16(f, 0xAA);
        fy0 = _mm_unpacklo_epi64(fy0, fy0);
        fy1 = _mm_unpackhi_epi64(fy1, fy1);
        const __m128i fx = _mm_shufflehi_epi16(_mm_shufflelo_epi16(f, 0x00), 0x00);
        // Each pixel's two columns mixed down the rows, then both pixels across.
        const __m128i t0 = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(top0)), zero);
        const __m128i b0 = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(bottom0)), zero);
        const __m128i t1 = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(top1)), zero);
        const __m128i b1 = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(bottom1)), zero);
        const __m128i m0 = lerp16(t0, b0, fy0), m1 = lerp16(t1, b1, fy1);
        out = lerp16(_mm_unpacklo_epi64(m0, m1), _mm_unpackhi_epi64(m0, m1), fx);
        return true;
    }
    RASTER_INLINE void step() {
        u_ += du2_;
        v_ += dv2_;
        frac_ = _mm_add_epi32(frac_, fracStep_);
    }
    RASTER_INLINE static V load(const uint8_t* p) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
    }
    RASTER_INLINE static void store(uint8_t* p, V x) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(x, x));
    }
    RASTER_INLINE static V factors(const uint32_t tint[4]) { return sse2Factors(tint); }

private:
    int64_t u_, v_, du2_, dv2_;
    __m128i frac_, fracStep_;
};

#if !defined(RASTER_LANES_AVX2)
using Group4 = Sse2Group4;
using InsideWalk = Sse2InsideWalk;
inline constexpr bool kHasAcrossWalk = false;
using AcrossWalk = InsideWalk;
#endif
