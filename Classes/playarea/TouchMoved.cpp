// One move of the finger: the eyes follow it, the idle face waits, a worn accessory can be
// dragged, the towel rubs, and the first selected tool of the chain acts.
#include "PlayArea.h"
#include "SoundPlayer.h"
#include "Tools.h"
#include "engine/input/Touch.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"

void PlayArea::touchesMoved(const std::vector<engine::Touch*>& touches) {
    if (!takeTouchPoint(touches)) return;
    engine::TextureCache::instance().removeUnusedTextures();
    const engine::Vec2 p = gesture_.touchPoint;
    strokeMoved(false);

    // No blink and no delayed smile while the finger works; touch end re-arms the blink.
    if (record_.touchPausesIdleFace) face_.pauseIdle();
    if (rail_.stage() == Stage::DressUp && moveAccessory(touches, p)) {
        buttons_.hide();
        // Heard once as the cap or goggles starts to move, not on every move of the drag.
        if (!accessoryLifted_) sounds::play(Sound::DragPickup);
        accessoryLifted_ = true;
    }
    face_.trackEyes(p);
    selection_.showInHand(p);

    if (washing_.towelHeld()) {
        buttons_.hide();
        if (!washing_.rubTowel(p)) return;
    }

    probes_.moveTo(p);
    gesture_.gesturePointA = p;
    runToolChain();
}

bool PlayArea::moveAccessory(const std::vector<engine::Touch*>& touches, engine::Vec2 p) {
    if (touches.size() >= 2 && touches[0] && touches[1]) {
        const engine::Director& director = engine::Director::instance();
        const FingerPair now{director.windowLocation(touches[0]), director.windowLocation(touches[1])};
        const FingerPair before{director.windowPreviousLocation(touches[0]),
                                director.windowPreviousLocation(touches[1])};
        if (wardrobe_.pinchAccessory(now, before)) return true;
    }
    // Held by two fingers, the accessory does not jump to one of them moving alone.
    if (wardrobe_.pinching()) return false;
    return wardrobe_.dragAccessory(p);
}

void PlayArea::runToolChain() {
    // The first selected tool of the table's chain takes the move; then the colour spray, and
    // the washing tools last, so a tool still selected wins over the shower or the sponge in
    // the hand. Nothing else is pressed while a tool works.
    const engine::Vec2 p = gesture_.touchPoint;
    if (const ToolRow* tool = selection_.atWork()) {
        buttons_.hide();
        toolMove(tool->tool)(beard_, stroke(), effects_);
    } else if (selection_.colourMode()) {
        buttons_.hide();
        if (applyColour(beard_, probes_.probeBox(), selection_.pickedColour(), effects_)) effects_.sprayed();
    } else if (washing_.showerHeld()) {
        buttons_.hide();
        washing_.rinse(p);
    } else if (washing_.spongeHeld()) {
        buttons_.hide();
        washing_.lather(p);
    }
}
