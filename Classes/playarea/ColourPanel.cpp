// The hair-colour panel: 51 swatches in a long row, thirteen pages turned by the stage
// arrows; a swatch picks the colour the strands take in colour mode.
#include <array>

#include "MenuPanel.h"
#include "PlayArea.h"
#include "engine/actions/Actions.h"
#include "Sounds.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kFirstPage = 1, kLastPage = 13;
constexpr float kPageWidth = 650;  // design units
constexpr float kPageMove = 1.0f;  // seconds
constexpr float kSwatchBounceStep = 0.15f;
constexpr float kSwatchBounceFactor = 0.6f;

// The colour of the spray can for each colour index (the swatches show the hair's own tint).
constexpr std::array<engine::Color3B, kSwatchCount> kSprayColours = {{
    {26, 17, 16},    {255, 255, 255}, {248, 236, 208}, {247, 229, 195}, {254, 202, 205},
    {255, 161, 183}, {226, 3, 171},   {200, 52, 177},  {224, 132, 136}, {255, 101, 108},
    {250, 17, 6},    {193, 11, 2},    {159, 3, 54},    {132, 4, 37},    {244, 85, 15},
    {192, 68, 0},    {255, 245, 176}, {254, 248, 151}, {255, 245, 83},  {245, 219, 0},
    {231, 158, 3},   {253, 192, 46},  {252, 155, 17},  {254, 195, 146}, {255, 151, 105},
    {255, 119, 9},   {211, 253, 180}, {207, 238, 133}, {95, 245, 159},  {171, 188, 130},
    {49, 178, 4},    {19, 64, 3},     {62, 68, 64},    {96, 128, 85},   {77, 210, 146},
    {75, 237, 205},  {176, 216, 247}, {159, 246, 245}, {38, 164, 236},  {0, 89, 199},
    {16, 10, 145},   {1, 41, 90},     {96, 101, 150},  {135, 141, 202}, {176, 180, 217},
    {217, 202, 245}, {192, 162, 245}, {126, 56, 204},  {83, 1, 125},    {234, 237, 239},
    {217, 215, 218},
}};

}  // namespace

void PlayArea::pageColourPanel(bool forward) {
    // Each move starts from wherever the panel is now, even part-way through the last one.
    auto slide = [this](float pages) {
        const engine::Vec2 from = colourPanel->getPosition();
        colourPanel->runAction(engine::MoveTo::create(kPageMove, {from.x + pages * kPageWidth * scaleX, from.y}));
    };
    if (forward) {
        if (colourPanelPage < kLastPage) {
            setArrowEnabled(previousItem, true);
            ++colourPanelPage;
            slide(-1);
        } else {
            // The press after the one that reached the last page moves nothing and dims the arrow.
            colourPanelPage = kLastPage;
            setArrowEnabled(nextItem, false);
        }
        return;
    }
    if (colourPanelPage == kFirstPage + 1) setArrowEnabled(previousItem, false);
    if (colourPanelPage <= kFirstPage) {
        colourPanelPage = kFirstPage;
        return;
    }
    setArrowEnabled(nextItem, true);
    --colourPanelPage;
    slide(1);
}

void PlayArea::Haircolor_Pannel_Action(engine::Ref* sender) {
    auto* swatch = dynamic_cast<engine::MenuItem*>(sender);
    const int c = swatch ? swatch->getTag() : engine::kNodeTagInvalid;
    const bool known = c >= 0 && c < kSwatchCount;

    engine::AudioEngine& audio = engine::AudioEngine::instance();
    playClick();
    if (!known) return;
    bounce(colourSwatches[c], kSwatchBounceFactor * baseScale(), baseScale(), kSwatchBounceStep);
    if (!record_.swatchTapClickOnly) {
        // The click is cut at once, so the tap is heard as the swatch's own sound.
        audio.stopAllEffects();
        playSound(Sound::SwatchTap);
    }
    pickedColour = c;
    colourMode = 1;
    colourSprayAnim->setColor(kSprayColours[c]);
}
