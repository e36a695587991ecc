#pragma once
// Pixel arithmetic of the rasterizer. A premultiplied RGBA8 pixel is worked on as four 16-bit
// channels (`Px`): with SSE2 in the low half of one vector register, elsewhere in a small
// array. Both forms do exactly the same integer arithmetic, so they give the same pixels.
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The inner loops depend on these being inlined, also where the compiler would not bother.
#if defined(__GNUC__)
#define RASTER_INLINE inline __attribute__((always_inline))
#else
#define RASTER_INLINE inline
#endif

namespace engine::raster {

static_assert(std::endian::native == std::endian::little,
              "pixels are read as little-endian words (r in the low byte)");

// Bilinear weights have 7 fraction bits: the weighted difference of two channels then fits
// in 16 signed bits.
inline constexpr int kLerpBits = 7;

RASTER_INLINE uint32_t load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
RASTER_INLINE uint64_t load2(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
RASTER_INLINE void store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

RASTER_INLINE uint32_t mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

#if defined(__SSE2__)

using Px = __m128i;

RASTER_INLINE Px pxFromWord(uint32_t p) {
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p)), _mm_setzero_si128());
}
// Channels above 255 saturate.
RASTER_INLINE uint32_t pxToWord(Px x) { return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(x, x))); }
RASTER_INLINE uint32_t pxAlpha(Px x) { return uint32_t(_mm_extract_epi16(x, 3)); }
RASTER_INLINE Px pxChannels(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return _mm_setr_epi16(short(r), short(g), short(b), short(a), 0, 0, 0, 0);
}
RASTER_INLINE Px pxAlphaSplat(Px x) { return _mm_shufflelo_epi16(x, 0xFF); }
RASTER_INLINE Px pxAdd(Px a, Px b) { return _mm_add_epi16(a, b); }
RASTER_INLINE Px pxInverse(Px x) { return _mm_sub_epi16(_mm_set1_epi16(255), x); }
RASTER_INLINE bool pxIsZero(Px x) {
    return (_mm_movemask_epi8(_mm_cmpeq_epi16(x, _mm_setzero_si128())) & 0xFF) == 0xFF;
}
// x * f / 255 per channel, rounded; channels and factors at most 255. With t = x f + 128,
// (t * 257) >> 16 is exactly mul255's (t + (t >> 8)) >> 8 for every t below 65281.
RASTER_INLINE Px pxMul255(Px x, Px f) {
    Px t = _mm_add_epi16(_mm_mullo_epi16(x, f), _mm_set1_epi16(128));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}
// `top` holds the two upper texels side by side, `bottom` the two below them; fx, fy are
// 7-bit fractions towards the right and the lower texels.
RASTER_INLINE Px pxBilinear(uint64_t top, uint64_t bottom, int fx, int fy) {
    const Px zero = _mm_setzero_si128();
    Px t = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(top)), zero);
    Px b = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(bottom)), zero);
    Px v = _mm_add_epi16(t, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(b, t), _mm_set1_epi16(short(fy))), kLerpBits));
    Px right = _mm_unpackhi_epi64(v, v);
    return _mm_add_epi16(v, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(right, v), _mm_set1_epi16(short(fx))), kLerpBits));
}

// Four pixels at once, as two halves of 8 lanes: the same arithmetic as one `Px` per pixel.
struct Px4 {
    __m128i lo, hi;
};
RASTER_INLINE __m128i load4(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
RASTER_INLINE void store4(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
RASTER_INLINE Px4 px4Spread(__m128i v) {
    return {_mm_unpacklo_epi8(v, _mm_setzero_si128()), _mm_unpackhi_epi8(v, _mm_setzero_si128())};
}
RASTER_INLINE __m128i px4Pack(Px4 x) { return _mm_packus_epi16(x.lo, x.hi); }
RASTER_INLINE __m128i px4AlphaSplat(__m128i x) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF); }
RASTER_INLINE bool px4AllZero(__m128i v) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) == 0xFFFF;
}
RASTER_INLINE bool px4AllOpaque(__m128i v) {
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, alpha), alpha)) == 0xFFFF;
}

#else

struct Px {
    int32_t c[4];
};

RASTER_INLINE Px pxFromWord(uint32_t p) {
    return {{int32_t(p & 0xFF), int32_t((p >> 8) & 0xFF), int32_t((p >> 16) & 0xFF), int32_t(p >> 24)}};
}
RASTER_INLINE uint32_t pxToWord(Px x) {
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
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
RASTER_INLINE Px pxBilinear(uint64_t top, uint64_t bottom, int fx, int fy) {
    Px out;
    for (int i = 0; i < 4; ++i) {
        int32_t t0 = int32_t((top >> (8 * i)) & 0xFF), t1 = int32_t((top >> (32 + 8 * i)) & 0xFF);
        int32_t b0 = int32_t((bottom >> (8 * i)) & 0xFF), b1 = int32_t((bottom >> (32 + 8 * i)) & 0xFF);
        int32_t left = t0 + (((b0 - t0) * fy) >> kLerpBits);
        int32_t right = t1 + (((b1 - t1) * fy) >> kLerpBits);
        out.c[i] = left + (((right - left) * fx) >> kLerpBits);
    }
    return out;
}

#endif

RASTER_INLINE Px pxSplat(uint32_t f) { return pxChannels(f, f, f, f); }

}  // namespace engine::raster
