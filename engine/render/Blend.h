#pragma once
// Blend functions as source/destination factor pairs, as the game names them.
#include <optional>
#include <string>

namespace engine {

enum class BlendFactor {
    Zero, One, SrcColor, OneMinusSrcColor, SrcAlpha, OneMinusSrcAlpha,
    DstAlpha, OneMinusDstAlpha, DstColor, OneMinusDstColor
};

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;
};

// Premultiplied "over", the default for sprites.
inline constexpr BlendFunc kBlendNormal{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc kBlendAlpha{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc kBlendErase{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc kBlendAdditive{BlendFactor::One, BlendFactor::One};

// "ONE", "ONE_MINUS_SRC_ALPHA", ...
const char* blendFactorName(BlendFactor f);
// The GL enum values particle files carry (0, 1, 0x300..0x307).
std::optional<BlendFactor> blendFactorFromGL(int value);

}  // namespace engine
