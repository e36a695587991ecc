// The hair-colour panel: 51 swatches in a long row, thirteen pages turned by the stage
// arrows; a swatch picks the colour the strands take in colour mode.
#include "ColourPanel.h"

#include <string>
#include <vector>

#include "AssetNames.h"
#include "Feedback.h"
#include "ItemPanel.h"
#include "MenuPanel.h"
#include "Names.h"
#include "Sounds.h"
#include "StageRail.h"
#include "ToolSelection.h"
#include "engine/actions/Actions.h"
#include "engine/render/Texture2D.h"  // the actions hold images by Ptr: clang needs the whole type
#include "engine/audio/AudioEngine.h"
#include "engine/runtime/StateWriter.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kFirstPage = 1, kLastPage = 13;
constexpr float kPageWidth = 650;  // design units
constexpr float kPageMove = 1.0f;  // seconds
constexpr float kSwatchBounceStep = 0.15f;
constexpr float kSwatchBounceFactor = 0.6f;
constexpr float kColourSprayDelay = 0.1f;
// Design point of the panel open on its first page.
constexpr engine::Vec2 kShownAt{4100, 70};
// Window points far outside the window, where the spray waits.
constexpr engine::Vec2 kSprayMade{10000, 10000};
constexpr engine::Vec2 kSprayParked{100000, 10000};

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

void ColourPanel::addSpray() {
    const std::vector<std::string> frames = colourSprayFrames();
    spray_ = ctx_.addSprite("colourSprayAnim", frames.front(), kSprayMade, 100);
    spray_->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithFiles(frames, kColourSprayDelay))));
}

void ColourPanel::addPanel(const engine::MenuCallback& swatchPressed) {
    panel_ = addItemPanel(ctx_, {"colourPanel", "colourSwatches", 0, 60, {4800, 70}}, swatches_.data(), kSwatchCount,
                          [](int) { return std::string(assets::file("Shavethumb.png")); }, swatchPressed);
    for (int i = 0; i < kSwatchCount; ++i) swatches_[i]->setColor(ctx_.record.swatchColours[i]);
}

void ColourPanel::open() {
    page_ = kFirstPage;
    // A page move still running from the last time the panel was open would carry it off
    // its first page.
    panel_->stopAllActions();
    panel_->setPosition(ctx_.design(kShownAt));
    panel_->setVisible(true);
    panel_->setEnabled(true);
}

void ColourPanel::hide() const {
    panel_->setVisible(false);
    panel_->setEnabled(false);
}

void ColourPanel::turnPage(bool forward, const StageRail& rail) {
    // Each move starts from wherever the panel is now, even part-way through the last one.
    auto slide = [this](float pages) {
        const engine::Vec2 from = panel_->getPosition();
        panel_->runAction(engine::MoveTo::create(kPageMove, {from.x + pages * kPageWidth * ctx_.scaleX(), from.y}));
    };
    if (forward) {
        if (page_ < kLastPage) {
            rail.enablePrevious(true);
            ++page_;
            slide(-1);
        } else {
            // The press after the one that reached the last page moves nothing and dims the arrow.
            page_ = kLastPage;
            rail.enableNext(false);
        }
        return;
    }
    if (page_ == kFirstPage + 1) rail.enablePrevious(false);
    if (page_ <= kFirstPage) {
        page_ = kFirstPage;
        return;
    }
    rail.enableNext(true);
    --page_;
    slide(1);
}

void ColourPanel::swatchTapped(int c, ToolSelection& selection) const {
    playClick();
    if (c < 0 || c >= kSwatchCount) return;
    bounce(swatches_[c], kSwatchBounceFactor * ctx_.baseScale(), ctx_.baseScale(), kSwatchBounceStep);
    if (!ctx_.record.swatchTapClickOnly) {
        // The click is cut at once, so the tap is heard as the swatch's own sound.
        engine::AudioEngine::instance().stopAllEffects();
        playSound(Sound::SwatchTap);
    }
    selection.pickColour(c);
    spray_->setColor(kSprayColours[c]);
}

void ColourPanel::parkSpray() const { spray_->setPosition(kSprayParked); }

void ColourPanel::describeState(engine::StateWriter& out) const { out.field("colourPanelPage", page_); }
