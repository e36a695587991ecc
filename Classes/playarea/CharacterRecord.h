#pragma once
// Everything that makes one salon character differ from another. The play area reads these
// values and never asks which character it is showing.
#include <array>
#include <string>

#include "CharacterLook.h"
#include "Sounds.h"
#include "engine/base/Math.h"

inline constexpr int kSwatchCount = 51;
using SwatchColours = std::array<engine::Color3B, kSwatchCount>;

struct StrokeEndReactions {
    // After the scissors, the electric razor or the razor.
    enum class AfterCut { HappyFaceLater, SmileAtOnce } afterCut;
    // Only the first reaction that applies runs, in the order dryer, cutting tool, colour
    // spray; otherwise every one that applies does.
    bool firstOnly;
};

struct CharacterRecord {
    const char* variantName;     // the scene's class name in the dump
    const char* screenName;      // reported to analytics when the scene is created
    const char* facePrefix;      // put in front of every face image stem
    const char* bodyImage;
    const char* startHairPiece;  // the worn hair piece at entry
    int naturalColour;           // colour index of the strands and stubs at entry
    engine::Vec2 rightEyeball;
    engine::Vec2 leftEyeball;
    EyeballScale eyeballScale;
    const char* startEyelids;
    engine::Vec2 gogglesStart;
    SwatchColours swatchColours;
    int stageMenuZ;

    // Face timer: the blink also runs once at entry, not only at the first 8 s tick.
    bool blinkAtEntry;
    // Touch moves cancel the idle face timer and a pending smile; touch ends re-arm the timer.
    bool touchPausesIdleFace;
    // How the face and the spray answer a finger lifted after a stroke.
    StrokeEndReactions strokeEnd;
    // The back and paint buttons are hidden before the snapshot is taken.
    bool hideButtonsInSnapshot;
    // The zoom and rotate buttons click only when the press does nothing.
    bool silentAdjustButtons;
    // A swatch tap plays only the button click (no effects cut, no second sound).
    bool swatchTapClickOnly;
    // The stage arrows write "panel1".."panel4" to the developer log.
    bool logsStagePanels;
    // Choosing a cap or goggles also sets that accessory's adjust mode.
    bool accessoryChoiceSetsAdjustMode;
    // Dragging a worn accessory hides the back and paint buttons after moving it, not before.
    bool hidesButtonsAfterAccessoryMove;
    // How the character's moods sound out loud.
    const VoiceRow* voice;

    // The face image for `stem` ("face.png" -> "3face.png").
    std::string faceImage(const char* stem) const { return std::string(facePrefix) + stem; }
};

// The swatch tints of the colour panel that every character shares.
extern const SwatchColours kCommonSwatchColours;

extern const CharacterRecord kCharacter1;
extern const CharacterRecord kCharacter2;
extern const CharacterRecord kCharacter3;
extern const CharacterRecord kCharacter4;
// The four records in character order.
extern const std::array<const CharacterRecord*, 4> kCharacterRecords;
