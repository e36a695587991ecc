#pragma once
// What the art has to agree with the game on: its swatch and hair-point tables and its layout
// points and character facts, shared with it, and how large the images are.
#include <array>
#include <string>

#include "engine/base/DesignSpace.h"
#include "playarea/CharacterLook.h"
#include "canvas.h"
#include "playarea/HairPointTable.h"
#include "playarea/SwatchColours.h"

namespace bake {

constexpr int kColourCount = static_cast<int>(kHairColourSwatches.size());

// Swatch c of the hair-colour panel: the colour of the strand and stub images of index c.
inline Color swatch(int c) {
    const engine::Color3B& s = kHairColourSwatches[c];
    return rgb(s.r, s.g, s.b);
}

// A picture that fills the screen: the design frame.
constexpr int kScreenW = engine::DesignSpace::kWidth, kScreenH = engine::DesignSpace::kHeight;

// Canvas geometry shared by art and game (assets/README.md lists it).
constexpr int kStrandW = 24, kStrandH = 280;  // root at the bottom centre
constexpr int kStubSize = 14;
constexpr double kFaceX = kFacePoint.x, kFaceY = kFacePoint.y;  // all face layers of a character
constexpr int kFaceW = 460, kFaceH = 600;
constexpr double kBrowX = kBrowPoint.x, kBrowY = kBrowPoint.y;  // the eyebrow sprite's position
constexpr int kBrowW = 320, kBrowH = 120;
constexpr double kBodyX = 384, kBodyY = 512;
constexpr int kBodyW = 580, kBodyH = 840;
constexpr double kDressX = kDressPoint.x, kDressY = kDressPoint.y;
constexpr int kDressW = 580, kDressH = 846;
constexpr double kHairX = kHairPiecePoint.x, kHairY = kHairPiecePoint.y;
constexpr int kHairW = 460, kHairH = 360;
constexpr double kCapX = kCapPoint.x, kCapY = kCapPoint.y;
constexpr int kCapW = 440, kCapH = 300;
constexpr double kGogglesX = kGogglesPoint.x, kGogglesY = kGogglesPoint.y;
constexpr int kGogglesW = 440, kGogglesH = 180;
// Character 1's salon puts the goggles 35 points lower than the others' (560 against 595), over
// eyes at the same height. The lenses are drawn as if the sprite stood half-way between the two,
// so they sit over the eyes of all four: a little high on characters 2 to 4, a little low on 1.
constexpr double kGogglesCharacter1Y = kGogglesPointCharacter1.y;
constexpr double kGogglesArtY = (kGogglesY + kGogglesCharacter1Y) / 2;
// The rows of the goggles' canvas that hold their art, for the thumbnails and the button.
constexpr int kGogglesArtTop = 3, kGogglesArtH = 150;
constexpr int kPortraitW = 380, kPortraitH = 640;
// Character selection shows a portrait centred on the screen, standing behind the stage floor,
// whose back edge runs at this design height: the portrait fades out to end on that edge.
constexpr double kStageFloorY = 234;
constexpr double kPortraitFloorRow = kPortraitH / 2.0 + (512 - kStageFloorY);
constexpr double kPortraitScale = 0.68;

// The four characters: what tells them apart. The fields the game shares come from its
// character looks (characters() fills them in).
struct Character {
    int number;               // 1..4
    std::string prefix;       // face asset prefix
    int hairColour;           // natural colour index
    std::string startHair;    // worn hair piece at start
    std::string startEyelids; // the eyelid layer at start, prefix included
    double rightEyeX, leftEyeX, eyeY;
    double eyeballScale;      // the game's scale of the eyeball sprites
    Color skin, iris, lip, shirt;
    double eyeRx, eyeRy;      // eye white half axes
};

const std::array<Character, 4>& characters();

}  // namespace bake
