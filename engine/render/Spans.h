#pragma once
// The inner loops: one horizontal run of covered pixels, sampled, tinted and blended.
// Each stage is a small struct chosen at compile time, so a run costs no calls or branches
// on the draw's settings.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/render/Blend.h"
#include "engine/render/PixelOps.h"

namespace engine::raster {

// Fixed point for texel coordinates: 32 fraction bits.
inline constexpr int kFracBits = 32;
inline constexpr double kFixOne = 4294967296.0;

// What stays the same over a whole draw.
struct DrawContext {
    const uint8_t* texels = nullptr;
    int texStride = 0;  // bytes per texture row
    // Sample positions are clamped to these texel centres (edge of the texture rect).
    int64_t minU = 0, maxU = 0, minV = 0, maxV = 0;
    int lastCol = 0, lastRow = 0;
    int64_t dudx = 0, dvdx = 0;
    // Uniform tint: premultiplied factors per channel (r, g, b, opacity).
    uint32_t tint[4] = {255, 255, 255, 255};
    // What a solid draw puts down: the tinted colour, or white under a varying colour.
    uint32_t solid = 0xFFFFFFFFu;
    // Varying colour (triangles): 16.16 steps per pixel.
    int32_t colourStep[4] = {0, 0, 0, 0};
    BlendFunc blend;
    // One past the target's last pixel: a group of four pixels that ends before it may be read
    // and written back whole.
    const uint8_t* targetEnd = nullptr;
};

// Where a run starts.
struct RunStart {
    int64_t u = 0, v = 0;             // sample position of the first pixel centre, texels
    int32_t colour[4] = {0, 0, 0, 0};  // r, g, b, a there, 16.16 (varying colour only)
};

// ---- Samplers: a premultiplied texel, or false when it is fully clear.

struct SampleBilinear {
    RASTER_INLINE static bool fetch(const DrawContext& c, int64_t u, int64_t v, Px& out) {
        u = std::clamp(u, c.minU, c.maxU);
        v = std::clamp(v, c.minV, c.maxV);
        int x = int(u >> kFracBits), y = int(v >> kFracBits);
        int fx = int(u >> (kFracBits - kLerpBits)) & ((1 << kLerpBits) - 1);
        int fy = int(v >> (kFracBits - kLerpBits)) & ((1 << kLerpBits) - 1);
        const uint8_t* p = c.texels + ptrdiff_t(y) * c.texStride + ptrdiff_t(x) * 4;
        // On the last row or column the fraction towards the next is zero: the texel stands in
        // for its missing neighbour, and nothing past the texture is read.
        const uint8_t* below = y < c.lastRow ? p + c.texStride : p;
        uint64_t top, bottom;
        if (x < c.lastCol) {
            top = load2(p);
            bottom = load2(below);
        } else {
            top = load(p) * 0x100000001ull;
            bottom = load(below) * 0x100000001ull;
        }
        if ((top | bottom) == 0) return false;
        out = pxBilinear(top, bottom, fx, fy);
        return true;
    }
};

// The same for sample positions known to lie inside the texture rect, short of its last
// row and column: no clamping, and both neighbours are there.
struct SampleBilinearInside {
    RASTER_INLINE static bool fetch(const DrawContext& c, int64_t u, int64_t v, Px& out) {
        int fx = int(u >> (kFracBits - kLerpBits)) & ((1 << kLerpBits) - 1);
        int fy = int(v >> (kFracBits - kLerpBits)) & ((1 << kLerpBits) - 1);
        const uint8_t* p = c.texels + (v >> kFracBits) * c.texStride + (u >> kFracBits) * 4;
        uint64_t top = load2(p), bottom = load2(p + c.texStride);
        if ((top | bottom) == 0) return false;
        out = pxBilinear(top, bottom, fx, fy);
        return true;
    }
};

// Pixel centres that land exactly on texel centres: one texel each.
struct SampleNearest {
    RASTER_INLINE static bool fetch(const DrawContext& c, int64_t u, int64_t v, Px& out) {
        u = std::clamp(u, c.minU, c.maxU);
        v = std::clamp(v, c.minV, c.maxV);
        uint32_t p = load(c.texels + (v >> kFracBits) * c.texStride + (u >> kFracBits) * 4);
        if (p == 0) return false;
        out = pxFromWord(p);
        return true;
    }
};

struct SampleSolid {
    RASTER_INLINE static bool fetch(const DrawContext& c, int64_t, int64_t, Px& out) {
        out = pxFromWord(c.solid);
        return true;
    }
};

// ---- Colour stages: texel times the straight tint and opacity.

struct ColourNone {
    struct State {
        State(const DrawContext&, const RunStart&) {}
        RASTER_INLINE Px apply(Px s) const { return s; }
        RASTER_INLINE void step() {}
    };
};

struct ColourTint {
    struct State {
        Px factors;
        State(const DrawContext& c, const RunStart&)
            : factors(pxChannels(c.tint[0], c.tint[1], c.tint[2], c.tint[3])) {}
        RASTER_INLINE Px apply(Px s) const { return pxMul255(s, factors); }
        RASTER_INLINE void step() {}
    };
};

struct ColourVarying {
    struct State {
        int32_t colour[4], steps[4];
        State(const DrawContext& c, const RunStart& r) {
            for (int i = 0; i < 4; ++i) {
                colour[i] = r.colour[i];
                steps[i] = c.colourStep[i];
            }
        }
        RASTER_INLINE static uint32_t channel(int32_t v) { return uint32_t(std::clamp(v >> 16, 0, 255)); }
        RASTER_INLINE Px apply(Px s) const {
            uint32_t a = channel(colour[3]);
            return pxMul255(s, pxChannels(mul255(channel(colour[0]), a), mul255(channel(colour[1]), a),
                                          mul255(channel(colour[2]), a), a));
        }
        RASTER_INLINE void step() {
            for (int i = 0; i < 4; ++i) colour[i] += steps[i];
        }
    };
};

// ---- Blends: combine a premultiplied source with the target pixel.

// ONE, ONE_MINUS_SRC_ALPHA: premultiplied "over".
struct BlendOver {
    static constexpr bool kClearKeepsTarget = true;
    RASTER_INLINE static void apply(uint8_t* d, Px s, const DrawContext&) {
        // No test for an opaque source: at the edges of shapes it is a coin toss for the branch
        // predictor, and the blend gives the source anyway.
        store(d, pxToWord(pxAdd(s, pxMul255(pxFromWord(load(d)), pxInverse(pxAlphaSplat(s))))));
    }
};

// SRC_ALPHA, ONE_MINUS_SRC_ALPHA.
struct BlendAlpha {
    static constexpr bool kClearKeepsTarget = true;
    RASTER_INLINE static void apply(uint8_t* d, Px s, const DrawContext&) {
        uint32_t sa = pxAlpha(s);
        if (sa == 255) {
            store(d, pxToWord(s));
            return;
        }
        if (sa == 0) return;
        Px alpha = pxAlphaSplat(s);
        store(d, pxToWord(pxAdd(pxMul255(s, alpha), pxMul255(pxFromWord(load(d)), pxInverse(alpha)))));
    }
};

// ZERO, ONE_MINUS_SRC_ALPHA: lowers colour and alpha where the source is opaque.
struct BlendErase {
    static constexpr bool kClearKeepsTarget = true;
    RASTER_INLINE static void apply(uint8_t* d, Px s, const DrawContext&) {
        uint32_t sa = pxAlpha(s);
        if (sa == 0) return;
        store(d, sa == 255 ? 0u : pxToWord(pxMul255(pxFromWord(load(d)), pxInverse(pxAlphaSplat(s)))));
    }
};

// The erasing pair for a hard stamp: every pixel any of its texels covers is cleared, its
// faint rim as fully as its middle, so a pass along a stroke takes back all the stroke laid.
struct BlendEraseWhole {
    static constexpr bool kClearKeepsTarget = true;
    RASTER_INLINE static void apply(uint8_t* d, Px s, const DrawContext&) {
        if (pxAlpha(s) != 0) store(d, 0u);
    }
};

// ONE, ONE: additive, saturating.
struct BlendAdd {
    static constexpr bool kClearKeepsTarget = true;
    RASTER_INLINE static void apply(uint8_t* d, Px s, const DrawContext&) {
        if (pxIsZero(s)) return;
        store(d, pxToWord(pxAdd(s, pxFromWord(load(d)))));
    }
};

// Any factor pair, channel by channel.
struct BlendAny {
    // A multiplying pair (DST_COLOR, ZERO) darkens even under a clear texel.
    static constexpr bool kClearKeepsTarget = false;
    RASTER_INLINE static uint32_t factor(BlendFactor f, uint32_t sc, uint32_t sa, uint32_t dc, uint32_t da) {
        switch (f) {
            case BlendFactor::Zero: return 0;
            case BlendFactor::One: return 255;
            case BlendFactor::SrcColor: return sc;
            case BlendFactor::OneMinusSrcColor: return 255 - sc;
            case BlendFactor::SrcAlpha: return sa;
            case BlendFactor::OneMinusSrcAlpha: return 255 - sa;
            case BlendFactor::DstAlpha: return da;
            case BlendFactor::OneMinusDstAlpha: return 255 - da;
            case BlendFactor::DstColor: return dc;
            case BlendFactor::OneMinusDstColor: return 255 - dc;
        }
        return 0;
    }
    RASTER_INLINE static void apply(uint8_t* d, Px s, const DrawContext& c) {
        uint32_t src = pxToWord(s), dst = load(d);
        uint32_t sa = src >> 24, da = dst >> 24, out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            uint32_t sc = (src >> shift) & 0xFF, dc = (dst >> shift) & 0xFF;
            uint32_t v = mul255(sc, factor(c.blend.src, sc, sa, dc, da)) +
                         mul255(dc, factor(c.blend.dst, sc, sa, dc, da));
            out |= std::min(v, 255u) << shift;
        }
        store(d, out);
    }
};

#if defined(__SSE2__)
// The blends on two pixels at once (8 lanes of spread source and target).
template <class Blend>
RASTER_INLINE __m128i blend8(__m128i d, __m128i s) {
    if constexpr (std::is_same_v<Blend, BlendOver>) {
        return pxAdd(s, pxMul255(d, pxInverse(px4AlphaSplat(s))));
    } else if constexpr (std::is_same_v<Blend, BlendAlpha>) {
        __m128i alpha = px4AlphaSplat(s);
        return pxAdd(pxMul255(s, alpha), pxMul255(d, pxInverse(alpha)));
    } else if constexpr (std::is_same_v<Blend, BlendErase>) {
        return pxMul255(d, pxInverse(px4AlphaSplat(s)));
    } else if constexpr (std::is_same_v<Blend, BlendEraseWhole>) {
        return _mm_and_si128(d, _mm_cmpeq_epi16(px4AlphaSplat(s), _mm_setzero_si128()));
    } else {
        static_assert(std::is_same_v<Blend, BlendAdd>);
        return pxAdd(s, d);
    }
}
template <class Blend>
RASTER_INLINE __m128i blend4(__m128i dst, Px4 s) {
    Px4 d = px4Spread(dst);
    return px4Pack({blend8<Blend>(d.lo, s.lo), blend8<Blend>(d.hi, s.hi)});
}
#endif

// True for the blends that have a four-pixel form.
template <class Blend>
inline constexpr bool kHasBlend4 = !std::is_same_v<Blend, BlendAny>;

// A run whose texels lie side by side in one texture row, starting at `src` (an unturned
// image at scale 1, or one turned half round or mirrored, whose texels run right to left:
// `Reverse`): four pixels at a time where the machine allows.
template <bool Reverse>
struct Texels {
    static constexpr int kStep = Reverse ? -4 : 4;
#if defined(__SSE2__)
    // The four texels of pixels i .. i + 3, in pixel order.
    RASTER_INLINE static __m128i four(const uint8_t* src) {
        if constexpr (Reverse) return _mm_shuffle_epi32(load4(src - 12), 0x1B);
        return load4(src);
    }
#endif
    // Copies `count` texels to the target as they are.
    RASTER_INLINE static void copy(uint8_t* dst, const uint8_t* src, int count) {
        if constexpr (!Reverse) {
            std::memcpy(dst, src, size_t(count) * 4);
        } else {
            int i = 0;
#if defined(__SSE2__)
            for (; i + 4 <= count; i += 4, dst += 16, src -= 16) store4(dst, four(src));
#endif
            for (; i < count; ++i, dst += 4, src -= 4) std::memcpy(dst, src, 4);
        }
    }
};

template <class Colour, class Blend, bool Reverse = false>
void fillContiguousRun(uint8_t* dst, const uint8_t* src, int count, const DrawContext& context) {
    using T = Texels<Reverse>;
    const DrawContext c = context;
    typename Colour::State colour(c, RunStart{});
    int i = 0;
#if defined(__SSE2__)
    if constexpr (kHasBlend4<Blend>) {
        [[maybe_unused]] const __m128i factors =
            _mm_setr_epi16(short(c.tint[0]), short(c.tint[1]), short(c.tint[2]), short(c.tint[3]),
                           short(c.tint[0]), short(c.tint[1]), short(c.tint[2]), short(c.tint[3]));
        for (; i + 4 <= count; i += 4, src += 4 * T::kStep, dst += 16) {
            __m128i texels = T::four(src);
            if (px4AllZero(texels)) continue;
            if constexpr (std::is_same_v<Colour, ColourNone> &&
                          (std::is_same_v<Blend, BlendOver> || std::is_same_v<Blend, BlendAlpha>)) {
                if (px4AllOpaque(texels)) {
                    store4(dst, texels);
                    continue;
                }
            }
            Px4 s = px4Spread(texels);
            if constexpr (!std::is_same_v<Colour, ColourNone>) s = {pxMul255(s.lo, factors), pxMul255(s.hi, factors)};
            store4(dst, blend4<Blend>(load4(dst), s));
        }
    }
#endif
    for (; i < count; ++i, src += T::kStep, dst += 4) {
        uint32_t p = load(src);
        if (p == 0) {
            if constexpr (Blend::kClearKeepsTarget) continue;
        }
        Blend::apply(dst, colour.apply(pxFromWord(p)), c);
    }
}

// One run of `count` pixels starting at `dst`.
// `dst` is restrict: stores into the target do not touch the draw's settings, which can then
// stay in registers.
template <class Sampler, class Colour, class Blend>
void fillRun(uint8_t* __restrict dst, int count, const DrawContext& c, const RunStart& start) {
    typename Colour::State colour(c, start);
    int64_t u = start.u, v = start.v;
    for (int i = 0; i < count; ++i, dst += 4, u += c.dudx, v += c.dvdx, colour.step()) {
        Px s;
        if (!Sampler::fetch(c, u, v, s)) {
            if constexpr (Blend::kClearKeepsTarget) continue;
            s = pxFromWord(0);
        }
        Blend::apply(dst, colour.apply(s), c);
    }
}

// A run inside the texture rect (see SampleBilinearInside), two pixels at a time where the
// machine allows: they share the horizontal mix, the tint and the blend.
template <class Colour, class Blend>
void fillInsideRun(uint8_t* dst, int count, const DrawContext& context, const RunStart& start) {
    const DrawContext c = context;
    int64_t u = start.u, v = start.v;
    int i = 0;
#if defined(__SSE2__)
    if constexpr (kHasBlend4<Blend> && !std::is_same_v<Colour, ColourVarying>) {
        [[maybe_unused]] const __m128i factors =
            _mm_setr_epi16(short(c.tint[0]), short(c.tint[1]), short(c.tint[2]), short(c.tint[3]),
                           short(c.tint[0]), short(c.tint[1]), short(c.tint[2]), short(c.tint[3]));
        const __m128i zero = _mm_setzero_si128();
        const int64_t du2 = 2 * c.dudx, dv2 = 2 * c.dvdx;
        // The fraction bits of both pixels' positions, (u0, v0, u1, v1): the low 32 bits of the
        // fixed-point positions, which step on their own (carries only reach the whole part).
        __m128i frac = _mm_setr_epi32(int(uint32_t(u)), int(uint32_t(v)), int(uint32_t(u + c.dudx)),
                                      int(uint32_t(v + c.dvdx)));
        const __m128i fracStep = _mm_setr_epi32(int(uint32_t(du2)), int(uint32_t(dv2)), int(uint32_t(du2)),
                                                int(uint32_t(dv2)));
        for (; i + 2 <= count; i += 2, dst += 8, u += du2, v += dv2, frac = _mm_add_epi32(frac, fracStep)) {
            int64_t u1 = u + c.dudx, v1 = v + c.dvdx;
            const uint8_t* p0 = c.texels + (v >> kFracBits) * c.texStride + (u >> kFracBits) * 4;
            const uint8_t* p1 = c.texels + (v1 >> kFracBits) * c.texStride + (u1 >> kFracBits) * 4;
            uint64_t top0 = load2(p0), bottom0 = load2(p0 + c.texStride);
            uint64_t top1 = load2(p1), bottom1 = load2(p1 + c.texStride);
            if ((top0 | bottom0 | top1 | bottom1) == 0) continue;
            // 7-bit fractions in the 16-bit lanes 0 (u0), 2 (v0), 4 (u1) and 6 (v1).
            __m128i f = _mm_srli_epi32(frac, kFracBits - kLerpBits);
            __m128i fy0 = _mm_shufflelo_epi16(f, 0xAA), fy1 = _mm_shufflehi_epi16(f, 0xAA);
            fy0 = _mm_unpacklo_epi64(fy0, fy0);
            fy1 = _mm_unpackhi_epi64(fy1, fy1);
            __m128i fx = _mm_shufflehi_epi16(_mm_shufflelo_epi16(f, 0x00), 0x00);
            // Each pixel's two columns mixed down the rows, then both pixels across.
            __m128i t0 = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(top0)), zero);
            __m128i b0 = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(bottom0)), zero);
            __m128i t1 = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(top1)), zero);
            __m128i b1 = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(bottom1)), zero);
            __m128i m0 = _mm_add_epi16(t0, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(b0, t0), fy0), kLerpBits));
            __m128i m1 = _mm_add_epi16(t1, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(b1, t1), fy1), kLerpBits));
            __m128i left = _mm_unpacklo_epi64(m0, m1), right = _mm_unpackhi_epi64(m0, m1);
            __m128i src = _mm_add_epi16(left, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(right, left), fx), kLerpBits));
            if constexpr (!std::is_same_v<Colour, ColourNone>) src = pxMul255(src, factors);
            __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst)), zero);
            d = blend8<Blend>(d, src);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(d, d));
        }
    }
#endif
    if (i == count) return;
    RunStart rest = start;
    rest.u = u;
    rest.v = v;
    for (int k = 0; k < 4; ++k) rest.colour[k] += c.colourStep[k] * i;
    fillRun<SampleBilinearInside, Colour, Blend>(dst, count - i, c, rest);
}

}  // namespace engine::raster
