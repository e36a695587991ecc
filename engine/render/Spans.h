#pragma once
// The inner loops: one horizontal run of covered pixels, sampled, tinted and blended.
// Each stage is a small struct chosen at compile time, so a run costs no calls or branches
// on the draw's settings. Written once over the lanes of PixelOps.h, and included with it
// inside the namespace of one set of loops (LoopSet.h).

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

// ---- Blends: combine a premultiplied source with the target pixel, on lanes of any width.

// ONE, ONE_MINUS_SRC_ALPHA: premultiplied "over".
struct BlendOver {
    static constexpr bool kClearKeepsTarget = true;
    template <class V>
    RASTER_INLINE static V mix(V d, V s) {
        return pxAdd(s, pxMul255(d, pxInverse(pxAlphaSplat(s))));
    }
};

// SRC_ALPHA, ONE_MINUS_SRC_ALPHA.
struct BlendAlpha {
    static constexpr bool kClearKeepsTarget = true;
    template <class V>
    RASTER_INLINE static V mix(V d, V s) {
        const V alpha = pxAlphaSplat(s);
        return pxAdd(pxMul255(s, alpha), pxMul255(d, pxInverse(alpha)));
    }
};

// ZERO, ONE_MINUS_SRC_ALPHA: lowers colour and alpha where the source is opaque.
struct BlendErase {
    static constexpr bool kClearKeepsTarget = true;
    template <class V>
    RASTER_INLINE static V mix(V d, V s) {
        return pxMul255(d, pxInverse(pxAlphaSplat(s)));
    }
};

// The erasing pair for a hard stamp: every pixel any of its texels covers is cleared, its
// faint rim as fully as its middle, so a pass along a stroke takes back all the stroke laid.
struct BlendEraseWhole {
    static constexpr bool kClearKeepsTarget = true;
    template <class V>
    RASTER_INLINE static V mix(V d, V s) {
        return pxKeepWhereClear(d, s);
    }
};

// ONE, ONE: additive, saturating.
struct BlendAdd {
    static constexpr bool kClearKeepsTarget = true;
    template <class V>
    RASTER_INLINE static V mix(V d, V s) {
        return pxAdd(s, d);
    }
};

// Any factor pair, channel by channel, one pixel at a time.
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

// True for the blends written on lanes, which the wider loops can take.
template <class Blend>
inline constexpr bool kHasLanes = !std::is_same_v<Blend, BlendAny>;

// One pixel blended into the target.
template <class Blend>
RASTER_INLINE void blendPixel(uint8_t* d, Px s, const DrawContext& c) {
    if constexpr (kHasLanes<Blend>)
        store(d, pxToWord(Blend::mix(pxFromWord(load(d)), s)));
    else
        Blend::apply(d, s, c);
}

// True where a plain copy of opaque texels is what the blend gives.
template <class Colour, class Blend>
inline constexpr bool kOpaqueCopies =
    std::is_same_v<Colour, ColourNone> && (std::is_same_v<Blend, BlendOver> || std::is_same_v<Blend, BlendAlpha>);

// A run whose texels lie side by side in one texture row, starting at `src` (an unturned
// image at scale 1, or one turned half round or mirrored, whose texels run right to left:
// `Reverse`): four pixels at a time where the lanes allow.
template <bool Reverse>
struct Texels {
    static constexpr int kStep = Reverse ? -4 : 4;
    // Copies `count` texels to the target as they are.
    RASTER_INLINE static void copy(uint8_t* dst, const uint8_t* src, int count) {
        if constexpr (!Reverse) {
            std::memcpy(dst, src, size_t(count) * 4);
        } else {
            int i = 0;
            if constexpr (kHasGroups) {
                using G = deferred<Group4, Texels>;
                for (; i + 4 <= count; i += 4, dst += 16, src -= 16) G::store(dst, G::loadReversed(src));
            }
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
    if constexpr (kHasGroups && kHasLanes<Blend>) {
        using G = deferred<Group4, Blend>;
        [[maybe_unused]] const typename G::V factors = G::factors(c.tint);
        for (; i + 4 <= count; i += 4, src += 4 * T::kStep, dst += 16) {
            const typename G::Raw texels = Reverse ? G::loadReversed(src) : G::load(src);
            if (G::allZero(texels)) continue;
            if constexpr (kOpaqueCopies<Colour, Blend>) {
                if (G::allOpaque(texels)) {
                    G::store(dst, texels);
                    continue;
                }
            }
            typename G::V s = G::spread(texels);
            if constexpr (!std::is_same_v<Colour, ColourNone>) s = pxMul255(s, factors);
            G::store(dst, G::pack(Blend::mix(G::spread(G::load(dst)), s)));
        }
    }
    for (; i < count; ++i, src += T::kStep, dst += 4) {
        uint32_t p = load(src);
        if (p == 0) {
            if constexpr (Blend::kClearKeepsTarget) continue;
        }
        blendPixel<Blend>(dst, colour.apply(pxFromWord(p)), c);
    }
}

// One run of `count` pixels starting at `dst`, a pixel at a time.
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
        blendPixel<Blend>(dst, colour.apply(s), c);
    }
}

// The groups of a run inside the texture rect that `Walk` filters; returns the pixels done.
template <class Walk, class Colour, class Blend>
RASTER_INLINE int fillInsideGroups(uint8_t* dst, int count, const DrawContext& c, const RunStart& start) {
    constexpr int n = Walk::kPixels;
    [[maybe_unused]] const typename Walk::V factors = Walk::factors(c.tint);
    Walk walk(c, start);
    int i = 0;
    for (; i + n <= count; i += n, dst += 4 * n, walk.step()) {
        typename Walk::V src;
        if (!walk.filter(c, src)) continue;
        if constexpr (!std::is_same_v<Colour, ColourNone>) src = pxMul255(src, factors);
        Walk::store(dst, Blend::mix(Walk::load(dst), src));
    }
    return i;
}

// A run inside the texture rect (see SampleBilinearInside), a group at a time where the lanes
// allow, the last few pixels one at a time.
template <class Colour, class Blend>
void fillInsideRun(uint8_t* dst, int count, const DrawContext& context, const RunStart& start) {
    const DrawContext c = context;
    int i = 0;
    if constexpr (kHasGroups && kHasLanes<Blend> && !std::is_same_v<Colour, ColourVarying>) {
        if (kHasAcrossWalk && c.dudx == int64_t(1) << kFracBits && c.dvdx == 0)
            i = fillInsideGroups<deferred<AcrossWalk, Blend>, Colour, Blend>(dst, count, c, start);
        else
            i = fillInsideGroups<deferred<InsideWalk, Blend>, Colour, Blend>(dst, count, c, start);
    }
    if (i == count) return;
    RunStart rest = start;
    rest.u += c.dudx * i;
    rest.v += c.dvdx * i;
    for (int k = 0; k < 4; ++k) rest.colour[k] += c.colourStep[k] * i;
    fillRun<SampleBilinearInside, Colour, Blend>(dst + 4 * i, count - i, c, rest);
}
