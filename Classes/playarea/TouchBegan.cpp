// Where every gesture starts: the probes go under the finger, a washing tool can be picked up
// from the platform, the close button dismisses the open item panel, and the comb, the dryer
// and the colour spray act at once at the touch point.
#include "MenuPanel.h"
#include "PlayArea.h"
#include "Sounds.h"
#include "engine/audio/AudioEngine.h"
#include "engine/runtime/Director.h"
#include "engine/resources/TextureCache.h"
#include "engine/input/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace {

// Window points where the close button waits while no panel is open.
constexpr engine::Vec2 kCloseButtonParked{10000, 10000};

}  // namespace

bool PlayArea::takeTouchPoint(const std::vector<engine::Touch*>& touches) {
    // Any one finger of the set stands for the gesture; the others are left alone.
    if (touches.empty() || !touches.front()) return false;
    touchPoint = engine::Director::instance().windowLocation(touches.front());
    return true;
}

void PlayArea::touchesBegan(const std::vector<engine::Touch*>& touches) {
    if (!takeTouchPoint(touches)) return;
    engine::TextureCache::instance().removeUnusedTextures();

    if (towel->boundingBox().containsPoint(touchPoint)) {
        // The towel leaves the selected tool alone: both can act in the same drag.
        towelHeld = 1;
        showerHeld = 0;
        spongeHeld = 0;
    }
    if (closeButton->boundingBox().containsPoint(touchPoint)) dismissPanels();

    gesturePointB = touchPoint;
    touchProbe->setPosition(touchPoint);
    touchProbeLarge->setPosition(touchPoint);

    if (toolActive(Tool::Comb)) catchStrandsWithComb(beard, stroke(), combHitCounter);

    if (toolActive(Tool::Dryer)) {
        Curly_Stright_Blow_Animation();
        blow_animation();
        dryerWindBegan(beard, stroke(), effects_);
    } else if (colourMode == 1) {
        applyColour(beard, touchProbe->boundingBox(), pickedColour, effects_);
    }

    if (shower->boundingBox().containsPoint(touchPoint)) {
        // A second finger on the shower must not leave the first loop playing for ever.
        engine::AudioEngine& audio = engine::AudioEngine::instance();
        if (showerSoundId != 0) audio.stopEffect(showerSoundId);
        showerSoundId = playSound(Sound::Shower);
        showerHeld = 1;
        clearToolFlags();
    }
    if (sponge->boundingBox().containsPoint(touchPoint)) {
        spongeHeld = 1;
        clearToolFlags();
    }
    showToolInHand();
}

void PlayArea::dismissPanels() {
    const float w = winSize.width, h = winSize.height;
    nextItem->setVisible(true);
    previousItem->setVisible(true);
    capAdjustMode = 0;
    gogglesAdjustMode = 0;
    adjustMenu->setPosition(w / 768 * 1000000, h * 0.5f);
    toolFlags[toolIndex(Tool::Dryer)] = 0;
    colourMode = 0;
    closeButton->setPosition(kCloseButtonParked);
    openPanel = 0;
    previousItem->setEnabled(true);
    previousItem->setOpacity(255);
    nextItem->setEnabled(false);
    nextItem->setOpacity(100);

    // The bar of the stage comes back where the panel was.
    const engine::Vec2 barPoint{w * 0.5f, h / 1024 * 80};
    if (stage == 5) {
        dressUpBar->setPosition(barPoint);
    } else if (stage == 4) {
        toolBar3->setPosition(barPoint);
        nextItem->setEnabled(true);
        nextItem->setOpacity(255);
    }
    for (MenuPanel* panel : {colourPanel, dressPanel, hairPanel, capPanel, gogglesPanel}) {
        panel->setVisible(false);
        panel->setEnabled(false);
    }
}
