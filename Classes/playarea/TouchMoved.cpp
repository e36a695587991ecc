// One move of the finger: the eyes follow it, the idle face waits, a worn accessory can be
// dragged, the towel rubs, and the first selected tool of the chain acts.
#include <cmath>
#include <string>

#include "Degrees.h"
#include "PlayArea.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace {

// The eyeball images look right at rotation 5.
constexpr float kEyeballRestRotation = 5;

// Timer names, kept so that pausing the face on every move builds no strings.
const std::string kNormalAnimation = "normal_animation";
const std::string kSmile = "smile";

}  // namespace

void PlayArea::touchesMoved(const std::vector<engine::Touch*>& touches) {
    if (!takeTouchPoint(touches)) return;
    engine::TextureCache::instance().removeUnusedTextures();

    if (record_.touchPausesIdleFace) {
        // No blink and no delayed smile while the finger works; touch end re-arms the blink.
        unschedule(kNormalAnimation);
        unschedule(kSmile);
    }
    if (stage == 5) dragAccessory();
    trackEyes();
    showToolInHand();

    if (towelHeld == 1 && !towelMoved()) return;

    touchProbe->setPosition(touchPoint);
    touchProbeLarge->setPosition(touchPoint);
    gesturePointA = touchPoint;
    runToolChain();
}

void PlayArea::hideDragButtons() {
    paintItem->setVisible(false);
    backItem->setVisible(false);
}

void PlayArea::dragAccessory() {
    // The cap, when it is being adjusted, is the only candidate even off the finger.
    engine::Sprite* candidate = capAdjustMode == 1 ? cap : gogglesAdjustMode == 1 ? goggles : nullptr;
    if (!candidate || !candidate->boundingBox().containsPoint(touchPoint)) return;
    if (!record_.hidesButtonsAfterAccessoryMove) hideDragButtons();
    adjustMenu->setPosition(winSize.width / 768 * 100, winSize.height * 0.5f);
    candidate->setPosition(touchPoint);
    if (record_.hidesButtonsAfterAccessoryMove) hideDragButtons();
}

void PlayArea::trackEyes() {
    for (engine::Sprite* eyeball : {rightEyeball, leftEyeball}) {
        const engine::Vec2 at = eyeball->getPosition();
        float angle = std::atan2(touchPoint.y - at.y, touchPoint.x - at.x) * kDegreesPerRadian;
        angle = changingAngleAccordingToCoordinateSystem(at, touchPoint, angle);
        eyeball->setRotation(kEyeballRestRotation - angle);
    }
}

const ToolRow* PlayArea::toolAtWork() const {
    for (Tool tool : kToolChain)
        if (toolActive(tool)) return &toolRow(tool);
    return nullptr;
}

void PlayArea::runToolChain() {
    // The first selected tool of the table's chain takes the move; then the colour spray, and
    // the washing tools last, so a tool still selected wins over the shower or the sponge in
    // the hand. Nothing else is pressed while a tool works.
    if (const ToolRow* tool = toolAtWork()) {
        hideDragButtons();
        toolMove(tool->tool)(beard, stroke(), effects_);
    } else if (colourMode == 1) {
        hideDragButtons();
        applyColour(beard, touchProbe->boundingBox(), pickedColour, effects_);
    } else if (showerHeld == 1) {
        hideDragButtons();
        showerMoved();
    } else if (spongeHeld == 1) {
        hideDragButtons();
        spongeMoved();
    }
}
