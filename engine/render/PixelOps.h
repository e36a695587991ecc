#pragma once
// Pixel arithmetic of the rasterizer. A premultiplied RGBA8 pixel is worked on as four 16-bit
// channels (`Px`); the lanes of the set of loops being built (LoopSet.h) hold one, two or four
// such pixels side by side, and every width does exactly the same integer arithmetic, so they
// give the same pixels. Included inside the namespace of that set, after its lane macro
// (RASTER_LANES_SSE2, RASTER_LANES_AVX2 or RASTER_LANES_NEON; none: plain C++) and the
// processor's intrinsics; it includes nothing itself.

// The inner loops depend on these being inlined, also where the compiler would not bother.
#if defined(__GNUC__)
#define RASTER_INLINE inline __attribute__((always_inline))
#else
#define RASTER_INLINE inline
#endif

static_assert(std::endian::native == std::endian::little,
              "pixels are read as little-endian words (r in the low byte)");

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

// What every width provides, on `Px` and on its wider lanes:
//   pxAdd(a, b), pxMul255(x, f) (x f / 255 rounded, as mul255), pxInverse(x) (255 - x),
//   pxAlphaSplat(x) (each pixel's alpha in its four channels), pxKeepWhereClear(d, s) (d where
//   the source's alpha is zero, else zero);
// on one pixel: pxFromWord, pxToWord (channels above 255 saturate), pxAlpha, pxChannels,
// pxIsZero, pxBilinear;
// and, where the width has them (kHasGroups): `Group4`, four packed pixels of a row and their
// spread lanes, and `InsideWalk` (with `AcrossWalk` for runs that step one texel across), the
// filtered pixels of a run inside the texture rect, a group at a time.
#if defined(RASTER_LANES_NEON)
#include "engine/render/LanesNeon.h"
#elif defined(RASTER_LANES_SSE2)
#include "engine/render/LanesSse2.h"
#if defined(RASTER_LANES_AVX2)
#include "engine/render/LanesAvx2.h"
#endif
#else
#include "engine/render/LanesPlain.h"
#endif

// Four pixels as two halves of two (a struct of `lo` and `hi`): each half's own arithmetic.
template <class P>
concept Halves = requires(P p) {
    p.lo;
    p.hi;
};
template <Halves P>
RASTER_INLINE P pxAdd(P a, P b) { return {pxAdd(a.lo, b.lo), pxAdd(a.hi, b.hi)}; }
template <Halves P>
RASTER_INLINE P pxMul255(P x, P f) { return {pxMul255(x.lo, f.lo), pxMul255(x.hi, f.hi)}; }
template <Halves P>
RASTER_INLINE P pxInverse(P x) { return {pxInverse(x.lo), pxInverse(x.hi)}; }
template <Halves P>
RASTER_INLINE P pxAlphaSplat(P x) { return {pxAlphaSplat(x.lo), pxAlphaSplat(x.hi)}; }
template <Halves P>
RASTER_INLINE P pxKeepWhereClear(P d, P s) { return {pxKeepWhereClear(d.lo, s.lo), pxKeepWhereClear(d.hi, s.hi)}; }

// A name of the lanes (Group4, InsideWalk, AcrossWalk) looked up only where a template that
// uses it is instantiated, so that code for widths that have none still compiles.
template <class T, class Anchor>
struct Deferred {
    using type = T;
};
template <class T, class Anchor>
using deferred = typename Deferred<T, Anchor>::type;

RASTER_INLINE Px pxSplat(uint32_t f) { return pxChannels(f, f, f, f); }
