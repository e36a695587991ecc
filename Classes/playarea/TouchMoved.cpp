// One move of the finger: the eyes follow it, the idle face waits, a worn accessory can be
// dragged, the towel rubs, and the first selected tool of the chain acts.
#include "PlayArea.h"
#include "SoundPlayer.h"
#include "Tools.h"
#include "engine/resources/TextureCache.h"

void PlayArea::touchesMoved(const std::vector<engine::Touch*>& touches) {
    if (!takeTouchPoint(touches)) return;
    engine::TextureCache::instance().removeUnusedTextures();
    const engine::Vec2 p = gesture_.touchPoint;

    // No blink and no delayed smile while the finger works; touch end re-arms the blink.
    if (record_.touchPausesIdleFace) face_.pauseIdle();
    if (rail_.stage() == Stage::DressUp && wardrobe_.dragAccessory(p)) {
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
