#pragma once
// What a draw hands to the inner loops, worked out once by the canvas: the target, the
// polygon's attributes as planes over the target, and the settings that stay the same over
// every run. Plain data, the same for every set of loops (see LoopSet.h).
#include <algorithm>
#include <cstdint>

#include "engine/render/Blend.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Texture2D.h"

namespace engine::raster {

// Fixed point for texel coordinates: 32 fraction bits.
inline constexpr int kFracBits = 32;
inline constexpr double kFixOne = 4294967296.0;

// Bilinear weights have 7 fraction bits: the weighted difference of two channels then fits
// in 16 signed bits.
inline constexpr int kLerpBits = 7;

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

enum class SamplerKind { Bilinear, Nearest, Solid };
enum class ColourKind { None, Tint, Varying };
enum class BlendKind { Over, Alpha, Erase, EraseWhole, Add, Any };

// An attribute that is linear over the target: value = x*dx + y*dy + c at device (x, y).
struct Plane {
    double dx = 0, dy = 0, c = 0;
    double at(double x, double y) const { return x * dx + y * dy + c; }
};

// Sample positions, in texels, at which both bilinear neighbours are inside the texture rect.
struct Bounds {
    double lo = 0, hi = 0;
    double perStep = 0;  // pixels per texel along a run (1 / the texel step)
    int64_t loFix = 0, hiFix = 0;
};

// Everything a polygon draw needs besides its outline.
struct Setup {
    DrawContext ctx;
    Plane u, v;                 // sample position in texels (texel centres at integers)
    Plane r, g, b, a;           // varying colour, 0..255
    SamplerKind sampler = SamplerKind::Bilinear;
    // Texels advance by one along each row and stay in their texture row: 1 when they run
    // left to right, -1 when right to left (turned half round or mirrored), 0 otherwise.
    int across = 0;
    Bounds insideU, insideV;
    // The texture's clear margins per row (null: not known), for skipping pixels that would
    // only blend a zero source, which leaves the target as it is under every blend but `Any`.
    const Texture2D::RowCoverage* coverage = nullptr;
    int firstCol = 0;
    ColourKind colour = ColourKind::None;
    BlendKind blend = BlendKind::Over;
};

struct Target {
    uint8_t* pixels;
    int width, height;
    PixelRect clip;
};

// a * b / 255, rounded, for a and b in 0 .. 255.
inline uint32_t mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

inline int64_t floorToInt(double v) {
    int64_t i = int64_t(v);
    return i - (double(i) > v);
}

inline int64_t toFixed(double v) {
    // Sample positions beyond this are clamped to the texture anyway.
    constexpr double kLimit = 1073741824.0;
    return floorToInt(std::clamp(v, -kLimit, kLimit) * kFixOne + 0.5);
}

inline int32_t toColourFixed(double v) {
    return int32_t(floorToInt(std::clamp(v, -512.0, 512.0) * 65536.0 + 0.5));
}

}  // namespace engine::raster
