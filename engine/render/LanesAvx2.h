#pragma once
// AVX2 lanes: four pixels in one 256-bit register, beside the SSE2 ones (which this width
// uses for one pixel). Part of PixelOps.h; only the AVX2 set of loops is built with them.

RASTER_INLINE __m256i pxAlphaSplat(__m256i x) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, 0xFF), 0xFF);
}
RASTER_INLINE __m256i pxAdd(__m256i a, __m256i b) { return _mm256_add_epi16(a, b); }
RASTER_INLINE __m256i pxInverse(__m256i x) { return _mm256_sub_epi16(_mm256_set1_epi16(255), x); }
RASTER_INLINE __m256i pxMul255(__m256i x, __m256i f) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(x, f), _mm256_set1_epi16(128)),
                              _mm256_set1_epi16(257));
}
RASTER_INLINE __m256i pxKeepWhereClear(__m256i d, __m256i s) {
    return _mm256_and_si256(d, _mm256_cmpeq_epi16(pxAlphaSplat(s), _mm256_setzero_si256()));
}

RASTER_INLINE __m256i lerp16(__m256i a, __m256i b, __m256i f) {
    return _mm256_add_epi16(a, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(b, a), f), kLerpBits));
}

// Four pixels spread to 16 bits and back.
RASTER_INLINE __m256i avx2Spread(__m128i v) { return _mm256_cvtepu8_epi16(v); }
RASTER_INLINE __m128i avx2Pack(__m256i x) {
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(x, x), 0x08));
}
RASTER_INLINE __m256i avx2Factors(const uint32_t tint[4]) {
    return _mm256_broadcastsi128_si256(sse2Factors(tint));
}

// Four filtered pixels at a time, at any steps: positions in 64-bit lanes, 32.32 fixed point.
class Avx2InsideWalk {
public:
    static constexpr int kPixels = 4;
    using V = __m256i;

    RASTER_INLINE Avx2InsideWalk(const DrawContext& c, const RunStart& start)
        : u_(_mm256_setr_epi64x(start.u, start.u + c.dudx, start.u + 2 * c.dudx, start.u + 3 * c.dudx)),
          v_(_mm256_setr_epi64x(start.v, start.v + c.dvdx, start.v + 2 * c.dvdx, start.v + 3 * c.dvdx)),
          stepU_(_mm256_set1_epi64x(4 * c.dudx)), stepV_(_mm256_set1_epi64x(4 * c.dvdx)) {}

    // False when every texel read is zero, which leaves the target as it is.
    RASTER_INLINE bool filter(const DrawContext& c, V& out) const {
        const __m256i zero = _mm256_setzero_si256();
        const __m256i stride = _mm256_set1_epi64x(c.texStride);
        // Byte offsets of each pixel's upper-left texel.
        const __m256i offsets = _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(v_, kFracBits), stride),
                                                 _mm256_slli_epi64(_mm256_srli_epi64(u_, kFracBits), 2));
        const __m128i offLo = _mm256_castsi256_si128(offsets), offHi = _mm256_extracti128_si256(offsets, 1);
        const uint8_t* p0 = c.texels + _mm_cvtsi128_si64(offLo);
        const uint8_t* p1 = c.texels + _mm_extract_epi64(offLo, 1);
        const uint8_t* p2 = c.texels + _mm_cvtsi128_si64(offHi);
        const uint8_t* p3 = c.texels + _mm_extract_epi64(offHi, 1);
        const int s = c.texStride;
        const __m256i top = _mm256_setr_epi64x(int64_t(load2(p0)), int64_t(load2(p1)), int64_t(load2(p2)),
                                               int64_t(load2(p3)));
        const __m256i bottom = _mm256_setr_epi64x(int64_t(load2(p0 + s)), int64_t(load2(p1 + s)),
                                                  int64_t(load2(p2 + s)), int64_t(load2(p3 + s)));
        const __m256i any = _mm256_or_si256(top, bottom);
        if (_mm256_testz_si256(any, any)) return false;
        // Fraction bits, dwords (u0, v0, u1, v1 | u2, v2, u3, v3), as 7-bit weights.
        const __m256i f = _mm256_srli_epi32(_mm256_blend_epi32(u_, _mm256_slli_epi64(v_, 32), 0xAA), kFracBits - kLerpBits);
        __m256i fyEven = _mm256_shufflelo_epi16(f, 0xAA), fyOdd = _mm256_shufflehi_epi16(f, 0xAA);
        fyEven = _mm256_unpacklo_epi64(fyEven, fyEven);
        fyOdd = _mm256_unpackhi_epi64(fyOdd, fyOdd);
        const __m256i fx = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(f, 0x00), 0x00);
        // Pixels 0 and 2 in the low halves of each 128-bit lane, 1 and 3 in the high ones.
        const __m256i mEven = lerp16(_mm256_unpacklo_epi8(top, zero), _mm256_unpacklo_epi8(bottom, zero), fyEven);
        const __m256i mOdd = lerp16(_mm256_unpackhi_epi8(top, zero), _mm256_unpackhi_epi8(bottom, zero), fyOdd);
        out = lerp16(_mm256_unpacklo_epi64(mEven, mOdd), _mm256_unpackhi_epi64(mEven, mOdd), fx);
        return true;
    }
    RASTER_INLINE void step() {
        u_ = _mm256_add_epi64(u_, stepU_);
        v_ = _mm256_add_epi64(v_, stepV_);
    }
    RASTER_INLINE static V load(const uint8_t* p) { return avx2Spread(Sse2Group4::load(p)); }
    RASTER_INLINE static void store(uint8_t* p, V x) { Sse2Group4::store(p, avx2Pack(x)); }
    RASTER_INLINE static V factors(const uint32_t tint[4]) { return avx2Factors(tint); }

private:
    __m256i u_, v_, stepU_, stepV_;
};

// A run that steps exactly one texel across and none down (an unturned image at scale 1, at
// any sub-pixel offset): one fraction for the whole run, and the four pixels' texels lie side
// by side, so two plain loads per row replace the eight gathers. The run lies inside, so the
// texel right of each pixel's is there.
class Avx2AcrossWalk {
public:
    static constexpr int kPixels = 4;
    using V = __m256i;

    RASTER_INLINE Avx2AcrossWalk(const DrawContext& c, const RunStart& start)
        : p_(c.texels + (start.v >> kFracBits) * c.texStride + (start.u >> kFracBits) * 4),
          fx_(_mm256_set1_epi16(short(int(start.u >> (kFracBits - kLerpBits)) & ((1 << kLerpBits) - 1)))),
          fy_(_mm256_set1_epi16(short(int(start.v >> (kFracBits - kLerpBits)) & ((1 << kLerpBits) - 1)))) {}

    RASTER_INLINE bool filter(const DrawContext& c, V& out) const {
        const __m128i rawTopL = Sse2Group4::load(p_), rawTopR = Sse2Group4::load(p_ + 4);
        const __m128i rawBotL = Sse2Group4::load(p_ + c.texStride), rawBotR = Sse2Group4::load(p_ + c.texStride + 4);
        const __m128i any = _mm_or_si128(_mm_or_si128(rawTopL, rawTopR), _mm_or_si128(rawBotL, rawBotR));
        if (_mm_testz_si128(any, any)) return false;
        const __m256i left = lerp16(avx2Spread(rawTopL), avx2Spread(rawBotL), fy_);
        const __m256i right = lerp16(avx2Spread(rawTopR), avx2Spread(rawBotR), fy_);
        out = lerp16(left, right, fx_);
        return true;
    }
    RASTER_INLINE void step() { p_ += 16; }
    RASTER_INLINE static V load(const uint8_t* p) { return Avx2InsideWalk::load(p); }
    RASTER_INLINE static void store(uint8_t* p, V x) { Avx2InsideWalk::store(p, x); }
    RASTER_INLINE static V factors(const uint32_t tint[4]) { return avx2Factors(tint); }

private:
    const uint8_t* p_;
    __m256i fx_, fy_;
};

// Rows of texels taken as they are stay in SSE2's two halves: measured on the salon's upright
// sprites, widening four pixels into one register and packing them back across its halves
// costs more than it saves. The filtered runs, whose texels are gathered, gain from the width.
using Group4 = Sse2Group4;
using InsideWalk = Avx2InsideWalk;
inline constexpr bool kHasAcrossWalk = true;
using AcrossWalk = Avx2AcrossWalk;
