// Where every gesture starts: the probes go under the finger, a washing tool can be picked up
// from the platform, the close button dismisses the open item panel, and the comb, the dryer
// and the colour spray act at once at the touch point.
#include "BeardStyles.h"
#include "PlayArea.h"
#include "SoundPlayer.h"
#include "Tools.h"
#include "engine/runtime/Director.h"
#include "engine/resources/TextureCache.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

namespace {

// Window points where the close button waits while no panel is open.
constexpr engine::Vec2 kCloseButtonParked{10000, 10000};

}  // namespace

bool PlayArea::takeTouchPoint(const std::vector<engine::Touch*>& touches) {
    // Any one finger of the set stands for the gesture; the others are left alone.
    if (touches.empty() || !touches.front()) return false;
    gesture_.touchPoint = engine::Director::instance().windowLocation(touches.front());
    return true;
}

void PlayArea::touchesBegan(const std::vector<engine::Touch*>& touches) {
    if (!takeTouchPoint(touches)) return;
    engine::TextureCache::instance().removeUnusedTextures();
    const engine::Vec2 p = gesture_.touchPoint;

    // The towel leaves the selected tool alone: both can act in the same drag.
    washing_.pickUpTowel(p);
    if (closeButton_->boundingBox().containsPoint(p)) {
        sounds::play(Sound::CloseButton);
        dismissPanels();
    }

    gesture_.gesturePointB = p;
    probes_.moveTo(p);

    if (selection_.active(Tool::Comb)) catchStrandsWithComb(beard_, stroke(), selection_.combHits());

    if (selection_.active(Tool::Dryer)) {
        prepareStrandStyles(beard_, selection_);
        face_.blow();
        dryerWindBegan(beard_, stroke(), effects_);
    } else if (selection_.colourMode()) {
        applyColour(beard_, probes_.probeBox(), selection_.pickedColour(), effects_);
    }

    const bool shower = washing_.pickUpShower(p);
    if (shower) selection_.clear();
    const bool sponge = washing_.pickUpSponge(p);
    if (sponge) selection_.clear();
    if (shower || sponge) toolBarChanged();
    selection_.showInHand(p);
    strokeBegan();
}

void PlayArea::dismissPanels() {
    const engine::Size& w = ctx_.window();
    rail_.showArrows();
    wardrobe_.dismiss();
    selection_.deselect(Tool::Dryer);
    selection_.endColourMode();
    toolBarChanged();
    closeButton_->setPosition(kCloseButtonParked);
    openPanel_ = OpenPanel::None;
    rail_.enablePrevious(true);
    rail_.enableNext(false);

    // The bar of the stage comes back where the panel was.
    const engine::Vec2 barPoint{w.width * 0.5f, ctx_.scaleY() * 80};
    if (rail_.stage() == Stage::DressUp) {
        wardrobe_.bringDressUpBarBack(barPoint);
    } else if (rail_.stage() == Stage::ThirdBar) {
        bars_.bringThirdBack(barPoint);
        rail_.enableNext(true);
    }
    colourPanel_.hide();
}
