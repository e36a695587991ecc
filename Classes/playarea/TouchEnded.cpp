// The finger lifts: the washing tools go back on the platform, the tool sounds stop, every
// strand stops animating where it is, and the face reacts to the stroke just finished.
#include <algorithm>
#include <string>

#include "PlayArea.h"
#include "WashingTools.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kPlatformZ = 3;
constexpr float kHappyFaceDelay = 3.0f;
// Window points where the shower's spray and the colour spray wait.
constexpr engine::Vec2 kShowerParticlesParked{100000000, 100000000};
constexpr engine::Vec2 kColourSprayParked{100000, 10000};

}  // namespace

void PlayArea::touchesEnded(const std::vector<engine::Touch*>& touches) {
    if (!takeTouchPoint(touches)) return;
    if (record_.touchPausesIdleFace) schedule(ENGINE_SELECTOR(PlayArea, normal_animation), kIdleFaceInterval);

    engine::AudioEngine& audio = engine::AudioEngine::instance();
    for (unsigned id : {scissorsSoundId, electricRazorSoundId, showerSoundId})
        if (id != 0) audio.stopEffect(id);

    paintItem->setVisible(true);
    backItem->setVisible(true);
    putWashingToolsBack();
    hideToolInHand();
    Star_Hide();
    // A strand keeps the frame it shows now: a curl or a straightening stays.
    beard.freeze();
    if (toolActive(Tool::Comb)) beard.grabbed.fill(0);
    reactToFinishedStroke();
}

// A finger taken away by the system ends the gesture like a lift: the tools go back and the
// shower stops instead of running on with nobody holding it.
void PlayArea::touchesCancelled(const std::vector<engine::Touch*>& touches) { touchesEnded(touches); }

void PlayArea::putWashingToolsBack() {
    if (showerHeld == 1) {
        reorderChild(shower, kPlatformZ);
        showerHeld = 0;
        shower->setPosition(design(kShowerHome));
        showerParticles->setPosition(kShowerParticlesParked);
        // Turned off, not only moved away: a parked spray would go on raining where it waits.
        showerParticles->stopSystem();
    }
    if (spongeHeld == 1) {
        reorderChild(sponge, kPlatformZ);
        spongeHeld = 0;
        sponge->setPosition(design(kSpongeHome));
    }
    if (towelHeld == 1) {
        reorderChild(towel, kPlatformZ);
        towelHeld = 0;
        towel->setPosition(design(kTowelHome));
    }
}

void PlayArea::reactToFinishedStroke() {
    const StrokeEndReactions& reactions = record_.strokeEnd;
    bool reacted = false;
    auto mayReact = [&] { return !(reactions.firstOnly && reacted); };
    if (toolActive(Tool::Dryer)) {
        scheduleOnce(ENGINE_SELECTOR(PlayArea, happy_animation), kHappyFaceDelay);
        // Blow-dried hair counts as straight again.
        beard.curled.fill(0);
        reacted = true;
    }
    const bool cutting =
        std::any_of(kTools.begin(), kTools.end(), [&](const ToolRow& row) { return row.cuts && toolActive(row.tool); });
    if (cutting && mayReact()) {
        if (reactions.afterCut == StrokeEndReactions::AfterCut::SmileAtOnce) smile();
        else scheduleOnce(ENGINE_SELECTOR(PlayArea, happy_animation), kHappyFaceDelay);
        reacted = true;
    }
    if (colourMode == 1 && mayReact()) colourSprayAnim->setPosition(kColourSprayParked);
}
