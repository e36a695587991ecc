/*
 * Two stateless lookups for blend factors, one giving a printable name and the other turning a GL
 * number into the enum. They treat unknown input differently: the name falls back to "UNKNOWN",
 * while the GL lookup returns an empty optional that the caller must check for.
 */
#include "engine/render/Blend.h"

namespace engine {

const char* blendFactorName(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return "ZERO";
        case BlendFactor::One: return "ONE";
        case BlendFactor::SrcColor: return "SRC_COLOR";
        case BlendFactor::OneMinusSrcColor: return "ONE_MINUS_SRC_COLOR";
        case BlendFactor::SrcAlpha: return "SRC_ALPHA";
        case BlendFactor::OneMinusSrcAlpha: return "ONE_MINUS_SRC_ALPHA";
        case BlendFactor::DstAlpha: return "DST_ALPHA";
        case BlendFactor::OneMinusDstAlpha: return "ONE_MINUS_DST_ALPHA";
        case BlendFactor::DstColor: return "DST_COLOR";
        case BlendFactor::OneMinusDstColor: return "ONE_MINUS_DST_COLOR";
    }
    return "UNKNOWN";
}

std::optional<BlendFactor> blendFactorFromGL(int value) {
    switch (value) {
        case 0: return BlendFactor::Zero;
        case 1: return BlendFactor::One;
        // GL values are not enum positions: SrcColor is 2 in BlendFactor but 0x300 here, so a
        // plain cast would not do.
        case 0x300: return BlendFactor::SrcColor;
        case 0x301: return BlendFactor::OneMinusSrcColor;
        case 0x302: return BlendFactor::SrcAlpha;
        case 0x303: return BlendFactor::OneMinusSrcAlpha;
        case 0x304: return BlendFactor::DstAlpha;
        case 0x305: return BlendFactor::OneMinusDstAlpha;
        case 0x306: return BlendFactor::DstColor;
        case 0x307: return BlendFactor::OneMinusDstColor;
        default: return std::nullopt;
    }
}

}  // namespace engine
