/*
 * Defines the four constant records that make one play area behave as four characters. Each record
 * takes its look (images, eyeball and goggles points, natural colour) from the row of
 * kCharacterLooks with its number, and adds the swatch tints, a voice and the switches for
 * behaviour that differs between characters. PlayArea reads the record while it builds the scene,
 * so a difference between characters belongs here and not in a branch there. Points stay in design
 * units and are converted only where they are used.
 */
#include "CharacterRecord.h"

#include "AssetNames.h"
#include "SwatchColours.h"

static_assert(kHairColourSwatches.size() == kSwatchCount, "one tint for every swatch");

// The records below take their swatches from this object, so it must stay above them: objects at
// file scope are initialised from top to bottom.
const SwatchColours kCommonSwatchColours = kHairColourSwatches;

namespace {

// The array comes in by value, so the change is made to a copy and the common colours stay as they
// are for the other characters. `index` must be below kSwatchCount.
SwatchColours withSwatch(SwatchColours colours, int index, engine::Color3B colour) {
    colours[index] = colour;
    return colours;
}

constexpr engine::Vec2 atPoint(LayoutPoint p) { return {p.x, p.y}; }

// Used by characters 2 to 4; character 1 takes the other set, which differs in both values.
constexpr StrokeEndReactions kEveryReaction{StrokeEndReactions::AfterCut::HappyFaceLater, false};
constexpr StrokeEndReactions kSmileAndFirstReactionOnly{StrokeEndReactions::AfterCut::SmileAtOnce, true};

}  // namespace

// Designated initialisers must follow the order in which the struct declares its fields, and a
// field left out takes its default without an error, so a new switch should be written out in all
// four records. This one stands apart from the other three in several switches, among them the
// lower stage menu, no blink at entry and the buttons hidden in snapshots.
const CharacterRecord kCharacter1 = {
    .variantName = "playarea_charcater1",
    .screenName = "Trimora_playarea_charcater1",
    .facePrefix = kCharacterLooks[0].facePrefix,
    .bodyImage = assets::file("CHARACTER_1.png"),
    .startHairPiece = kCharacterLooks[0].startHairPiece,
    .naturalColour = kCharacterLooks[0].naturalColour,
    .rightEyeball = atPoint(kCharacterLooks[0].rightEyeball),
    .leftEyeball = atPoint(kCharacterLooks[0].leftEyeball),
    .eyeballScale = kCharacterLooks[0].eyeballScale,
    .startEyelids = kCharacterLooks[0].startEyelids,
    .gogglesStart = atPoint(kCharacterLooks[0].gogglesStart),
    .swatchColours = kCommonSwatchColours,
    .stageMenuZ = 0,
    .blinkAtEntry = false,
    .touchPausesIdleFace = false,
    .strokeEnd = kSmileAndFirstReactionOnly,
    .hideButtonsInSnapshot = true,
    .silentAdjustButtons = true,
    .swatchTapClickOnly = true,
    .logsStagePanels = true,
    .accessoryChoiceSetsAdjustMode = false,
    .hidesButtonsAfterAccessoryMove = false,
    .voice = &kVoices[0],
};

// Has the same switches as character 3 except logsStagePanels, which is on here.
const CharacterRecord kCharacter2 = {
    .variantName = "playarea_character2",
    .screenName = "Trimora_playarea_character2",
    .facePrefix = kCharacterLooks[1].facePrefix,
    .bodyImage = assets::file("CHARACTER_2.png"),
    .startHairPiece = kCharacterLooks[1].startHairPiece,
    .naturalColour = kCharacterLooks[1].naturalColour,
    .rightEyeball = atPoint(kCharacterLooks[1].rightEyeball),
    .leftEyeball = atPoint(kCharacterLooks[1].leftEyeball),
    .eyeballScale = kCharacterLooks[1].eyeballScale,
    .startEyelids = kCharacterLooks[1].startEyelids,
    .gogglesStart = atPoint(kCharacterLooks[1].gogglesStart),
    .swatchColours = kCommonSwatchColours,
    .stageMenuZ = 4,
    .blinkAtEntry = true,
    .touchPausesIdleFace = true,
    .strokeEnd = kEveryReaction,
    .hideButtonsInSnapshot = false,
    .silentAdjustButtons = false,
    .swatchTapClickOnly = false,
    .logsStagePanels = true,
    .accessoryChoiceSetsAdjustMode = false,
    .hidesButtonsAfterAccessoryMove = false,
    .voice = &kVoices[1],
};

const CharacterRecord kCharacter3 = {
    .variantName = "playarea_character3",
    .screenName = "Trimora_playarea_character3",
    .facePrefix = kCharacterLooks[2].facePrefix,
    .bodyImage = assets::file("CHARACTER_3.png"),
    .startHairPiece = kCharacterLooks[2].startHairPiece,
    .naturalColour = kCharacterLooks[2].naturalColour,
    .rightEyeball = atPoint(kCharacterLooks[2].rightEyeball),
    .leftEyeball = atPoint(kCharacterLooks[2].leftEyeball),
    .eyeballScale = kCharacterLooks[2].eyeballScale,
    .startEyelids = kCharacterLooks[2].startEyelids,
    .gogglesStart = atPoint(kCharacterLooks[2].gogglesStart),
    .swatchColours = kCommonSwatchColours,
    .stageMenuZ = 4,
    .blinkAtEntry = true,
    .touchPausesIdleFace = true,
    .strokeEnd = kEveryReaction,
    .hideButtonsInSnapshot = false,
    .silentAdjustButtons = false,
    .swatchTapClickOnly = false,
    .logsStagePanels = false,
    .accessoryChoiceSetsAdjustMode = false,
    .hidesButtonsAfterAccessoryMove = false,
    .voice = &kVoices[2],
};

// The only record with a swatch of its own: index 44, the 45th, becomes {162, 141, 126} and the
// rest stay common. It is also the only one with the two accessory switches on.
const CharacterRecord kCharacter4 = {
    .variantName = "playarea_character4",
    .screenName = "Trimora_playarea_character4",
    .facePrefix = kCharacterLooks[3].facePrefix,
    .bodyImage = assets::file("CHARACTER_4.png"),
    .startHairPiece = kCharacterLooks[3].startHairPiece,
    .naturalColour = kCharacterLooks[3].naturalColour,
    .rightEyeball = atPoint(kCharacterLooks[3].rightEyeball),
    .leftEyeball = atPoint(kCharacterLooks[3].leftEyeball),
    .eyeballScale = kCharacterLooks[3].eyeballScale,
    .startEyelids = kCharacterLooks[3].startEyelids,
    .gogglesStart = atPoint(kCharacterLooks[3].gogglesStart),
    .swatchColours = withSwatch(kCommonSwatchColours, 44, {162, 141, 126}),
    .stageMenuZ = 4,
    .blinkAtEntry = true,
    .touchPausesIdleFace = true,
    .strokeEnd = kEveryReaction,
    .hideButtonsInSnapshot = false,
    .silentAdjustButtons = false,
    .swatchTapClickOnly = false,
    .logsStagePanels = false,
    .accessoryChoiceSetsAdjustMode = true,
    .hidesButtonsAfterAccessoryMove = true,
    .voice = &kVoices[3],
};

// Character n is at index n - 1, the same order as kCharacterLooks and kVoices. The array holds
// addresses only, so the records themselves are never copied.
const std::array<const CharacterRecord*, 4> kCharacterRecords = {&kCharacter1, &kCharacter2,
                                                                 &kCharacter3, &kCharacter4};
