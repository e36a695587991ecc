#pragma once
// Where the salon places the character's layers, and the per-character facts that the art has
// to agree with: the game builds its scene from these, and the asset baker draws and places
// the images by them. Plain numbers only, so the baker needs nothing of the engine.
#include <array>

#include "AssetNames.h"

// A design point: the salon is laid out for a window of 768 x 1024 points.
struct LayoutPoint {
    float x, y;
};

inline constexpr LayoutPoint kFacePoint{385, 613};      // every face layer of a character
inline constexpr LayoutPoint kBrowPoint{380, 643};      // the eyebrows
inline constexpr LayoutPoint kDressPoint{386, 515};
inline constexpr LayoutPoint kHairPiecePoint{393, 669};  // the worn hair piece
inline constexpr LayoutPoint kCapPoint{378, 765};
inline constexpr LayoutPoint kGogglesPoint{372, 595};
// Character 1's salon puts the goggles 35 points lower than the others'.
inline constexpr LayoutPoint kGogglesPointCharacter1{372, 560};

struct EyeballScale {
    // false: the window's own axes (scaleX, scaleY); true: `factor` of the base scale on both.
    bool uniform = false;
    float factor = 1.0f;
};

struct CharacterLook {
    const char* facePrefix;      // put in front of every face image stem
    int naturalColour;           // colour index of the strands and stubs at entry
    const char* startHairPiece;  // the worn hair piece at entry
    LayoutPoint rightEyeball, leftEyeball;
    EyeballScale eyeballScale;
    const char* startEyelids;    // the eyelid layer shown at entry, prefix included
    LayoutPoint gogglesStart;
};

// The four characters in character order.
inline constexpr std::array<CharacterLook, 4> kCharacterLooks = {{
    {"", 33, "hair_34.png", {467, 588}, {294, 588}, {false, 1.0f}, "eyea-lash1.png", kGogglesPointCharacter1},
    {"2", 46, "hair_47.png", {467, 588}, {294, 588}, {false, 1.0f}, "2eyea-lash1.png", kGogglesPoint},
    {"3", 1, "hair_8.png", {475, 588}, {288, 588}, {true, 0.75f}, "3eye animtion1.png", kGogglesPoint},
    {"4", 11, "hair_12.png", {467, 588}, {294, 588}, {true, 0.75f}, "4eye animtion1.png", kGogglesPoint},
}};

static_assert([] {
    for (const CharacterLook& look : kCharacterLooks)
        if (!assets::listed(look.startHairPiece) || !assets::listed(look.startEyelids)) return false;
    return true;
}(), "every character's starting hair piece and eyelids are names of the asset list (AssetNames.h)");
