#pragma once
// The filtered run inside a texture rect, four pixels at a time with AVX2, for machines that
// have it (chosen at run time). The arithmetic is exactly that of fillInsideRun, so both give
// the same pixels.
#include "engine/render/Spans.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

#define RASTER_HAVE_AVX2 1
#define RASTER_AVX2 __attribute__((target("avx2")))

namespace engine::raster {

RASTER_AVX2 inline __m256i mul255x16(__m256i x, __m256i f) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(x, f), _mm256_set1_epi16(128)),
                              _mm256_set1_epi16(257));
}

// Four pixels' worth of the blends (16 lanes of spread source and target).
template <class Blend>
RASTER_AVX2 inline __m256i blend16(__m256i d, __m256i s) {
    const __m256i k255 = _mm256_set1_epi16(255);
    auto mul255 = mul255x16;
    __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    if constexpr (std::is_same_v<Blend, BlendOver>) {
        return _mm256_add_epi16(s, mul255(d, _mm256_sub_epi16(k255, alpha)));
    } else if constexpr (std::is_same_v<Blend, BlendAlpha>) {
        return _mm256_add_epi16(mul255(s, alpha), mul255(d, _mm256_sub_epi16(k255, alpha)));
    } else if constexpr (std::is_same_v<Blend, BlendErase>) {
        return mul255(d, _mm256_sub_epi16(k255, alpha));
    } else if constexpr (std::is_same_v<Blend, BlendEraseWhole>) {
        return _mm256_and_si256(d, _mm256_cmpeq_epi16(alpha, _mm256_setzero_si256()));
    } else {
        static_assert(std::is_same_v<Blend, BlendAdd>);
        return _mm256_add_epi16(s, d);
    }
}

// Four filtered and tinted pixels at positions U, V (32.32 fixed point, one per 64-bit lane),
// spread to 16 bits; false when every texel read is zero, which leaves the target as it is.
template <class Colour>
RASTER_AVX2 inline bool filter4(const DrawContext& c, __m256i U, __m256i V, __m256i factors, __m256i& out) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i stride = _mm256_set1_epi64x(c.texStride);
    // Byte offsets of each pixel's upper-left texel.
    __m256i offsets = _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(V, kFracBits), stride),
                                       _mm256_slli_epi64(_mm256_srli_epi64(U, kFracBits), 2));
    __m128i offLo = _mm256_castsi256_si128(offsets), offHi = _mm256_extracti128_si256(offsets, 1);
    const uint8_t* p0 = c.texels + _mm_cvtsi128_si64(offLo);
    const uint8_t* p1 = c.texels + _mm_extract_epi64(offLo, 1);
    const uint8_t* p2 = c.texels + _mm_cvtsi128_si64(offHi);
    const uint8_t* p3 = c.texels + _mm_extract_epi64(offHi, 1);
    const int s = c.texStride;
    __m256i top = _mm256_setr_epi64x(int64_t(load2(p0)), int64_t(load2(p1)), int64_t(load2(p2)), int64_t(load2(p3)));
    __m256i bottom = _mm256_setr_epi64x(int64_t(load2(p0 + s)), int64_t(load2(p1 + s)),
                                        int64_t(load2(p2 + s)), int64_t(load2(p3 + s)));
    __m256i any = _mm256_or_si256(top, bottom);
    if (_mm256_testz_si256(any, any)) return false;
    // Fraction bits, dwords (u0, v0, u1, v1 | u2, v2, u3, v3), as 7-bit weights.
    __m256i f = _mm256_srli_epi32(_mm256_blend_epi32(U, _mm256_slli_epi64(V, 32), 0xAA), kFracBits - kLerpBits);
    __m256i fyEven = _mm256_shufflelo_epi16(f, 0xAA), fyOdd = _mm256_shufflehi_epi16(f, 0xAA);
    fyEven = _mm256_unpacklo_epi64(fyEven, fyEven);
    fyOdd = _mm256_unpackhi_epi64(fyOdd, fyOdd);
    __m256i fx = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(f, 0x00), 0x00);
    // Pixels 0 and 2 in the low halves of each 128-bit lane, 1 and 3 in the high ones.
    __m256i tEven = _mm256_unpacklo_epi8(top, zero), tOdd = _mm256_unpackhi_epi8(top, zero);
    __m256i bEven = _mm256_unpacklo_epi8(bottom, zero), bOdd = _mm256_unpackhi_epi8(bottom, zero);
    __m256i mEven = _mm256_add_epi16(tEven, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(bEven, tEven), fyEven), kLerpBits));
    __m256i mOdd = _mm256_add_epi16(tOdd, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(bOdd, tOdd), fyOdd), kLerpBits));
    __m256i left = _mm256_unpacklo_epi64(mEven, mOdd), right = _mm256_unpackhi_epi64(mEven, mOdd);
    __m256i src = _mm256_add_epi16(left, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(right, left), fx), kLerpBits));
    if constexpr (!std::is_same_v<Colour, ColourNone>) src = mul255x16(src, factors);
    out = src;
    return true;
}

// The same four pixels for a run that steps exactly one texel across and none down (an
// unturned image at scale 1, at any sub-pixel offset): one fraction for the whole run, and the
// four pixels' texels lie side by side, so two plain loads per row replace the eight gathers.
// `p` is the first pixel's upper-left texel; the run lies inside, so p + 4 texels is there.
template <class Colour>
RASTER_AVX2 inline bool filter4Across(const DrawContext& c, const uint8_t* p, __m256i fx, __m256i fy,
                                      __m256i factors, __m256i& out) {
    const __m128i rawTopL = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i rawTopR = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4));
    const __m128i rawBotL = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + c.texStride));
    const __m128i rawBotR = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + c.texStride + 4));
    const __m128i any = _mm_or_si128(_mm_or_si128(rawTopL, rawTopR), _mm_or_si128(rawBotL, rawBotR));
    if (_mm_testz_si128(any, any)) return false;
    const __m256i tL = _mm256_cvtepu8_epi16(rawTopL), tR = _mm256_cvtepu8_epi16(rawTopR);
    const __m256i bL = _mm256_cvtepu8_epi16(rawBotL), bR = _mm256_cvtepu8_epi16(rawBotR);
    const __m256i left = _mm256_add_epi16(tL, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(bL, tL), fy), kLerpBits));
    const __m256i right = _mm256_add_epi16(tR, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(bR, tR), fy), kLerpBits));
    __m256i src = _mm256_add_epi16(left, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(right, left), fx), kLerpBits));
    if constexpr (!std::is_same_v<Colour, ColourNone>) src = mul255x16(src, factors);
    out = src;
    return true;
}

template <class Colour, class Blend>
RASTER_AVX2 void fillInsideRunAvx2(uint8_t* dst, int count, const DrawContext& context, const RunStart& start) {
    const DrawContext c = context;
    if constexpr (kHasBlend4<Blend> && !std::is_same_v<Colour, ColourVarying>) {
        const __m256i factors = _mm256_setr_epi16(
            short(c.tint[0]), short(c.tint[1]), short(c.tint[2]), short(c.tint[3]), short(c.tint[0]),
            short(c.tint[1]), short(c.tint[2]), short(c.tint[3]), short(c.tint[0]), short(c.tint[1]),
            short(c.tint[2]), short(c.tint[3]), short(c.tint[0]), short(c.tint[1]), short(c.tint[2]),
            short(c.tint[3]));
        const int64_t u = start.u, v = start.v;
        // Positions of the four pixels, 32.32 fixed point, and their step.
        __m256i U = _mm256_setr_epi64x(u, u + c.dudx, u + 2 * c.dudx, u + 3 * c.dudx);
        __m256i V = _mm256_setr_epi64x(v, v + c.dvdx, v + 2 * c.dvdx, v + 3 * c.dvdx);
        const __m256i stepU = _mm256_set1_epi64x(4 * c.dudx), stepV = _mm256_set1_epi64x(4 * c.dvdx);
        int i = 0;
        if (c.dudx == int64_t(1) << kFracBits && c.dvdx == 0) {
            const uint8_t* p = c.texels + (v >> kFracBits) * c.texStride + (u >> kFracBits) * 4;
            const __m256i fx = _mm256_set1_epi16(short(int(u >> (kFracBits - kLerpBits)) & ((1 << kLerpBits) - 1)));
            const __m256i fy = _mm256_set1_epi16(short(int(v >> (kFracBits - kLerpBits)) & ((1 << kLerpBits) - 1)));
            for (; i + 4 <= count; i += 4, dst += 16, p += 16) {
                __m256i src;
                if (!filter4Across<Colour>(c, p, fx, fy, factors, src)) continue;
                __m256i d = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dst)));
                d = blend16<Blend>(d, src);
                __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(d, d), 0x08);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm256_castsi256_si128(packed));
            }
            // The last one to three pixels below, from where the groups stopped.
            U = _mm256_add_epi64(U, _mm256_set1_epi64x(int64_t(i) * c.dudx));
        }
        for (; i + 4 <= count; i += 4, dst += 16, U = _mm256_add_epi64(U, stepU), V = _mm256_add_epi64(V, stepV)) {
            __m256i src;
            if (!filter4<Colour>(c, U, V, factors, src)) continue;
            __m256i d = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dst)));
            d = blend16<Blend>(d, src);
            __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(d, d), 0x08);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm256_castsi256_si128(packed));
        }
        const int rest = count - i;
        if (rest == 0) return;
        // The last one to three pixels as a group of four: the missing ones repeat the last
        // pixel's position (inside the texture), and only the real ones are read and written.
        __m256i lane = _mm256_setr_epi64x(0, 1, 2, 3);
        __m256i last = _mm256_set1_epi64x(rest - 1);
        __m256i take = _mm256_cmpgt_epi64(last, _mm256_sub_epi64(lane, _mm256_set1_epi64x(1)));  // lane <= rest - 1
        __m256i lastU = _mm256_set1_epi64x(u + int64_t(count - 1) * c.dudx);
        __m256i lastV = _mm256_set1_epi64x(v + int64_t(count - 1) * c.dvdx);
        U = _mm256_blendv_epi8(lastU, U, take);
        V = _mm256_blendv_epi8(lastV, V, take);
        __m256i src;
        if (!filter4<Colour>(c, U, V, factors, src)) return;
        const __m128i mask = _mm_cmpgt_epi32(_mm_set1_epi32(rest), _mm_setr_epi32(0, 1, 2, 3));
        // Masked stores are slow on some processors: where the whole group lies in the target,
        // the pixels past the run are written back as they were.
        const bool whole = c.targetEnd - dst >= 16;
        __m128i target = whole ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst))
                               : _mm_maskload_epi32(reinterpret_cast<const int*>(dst), mask);
        __m256i d = blend16<Blend>(_mm256_cvtepu8_epi16(target), src);
        __m128i packed = _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(d, d), 0x08));
        if (whole)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_blendv_epi8(target, packed, mask));
        else
            _mm_maskstore_epi32(reinterpret_cast<int*>(dst), mask, packed);
        return;
    }
    fillInsideRun<Colour, Blend>(dst, count, c, start);
}

}  // namespace engine::raster

#endif
