// The washing round: the sponge lathers bubbles onto the hair, the shower rinses them away
// and leaves water drops, the towel dries bubbles and drops.
#include <string>

#include "PlayArea.h"
#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kHeldToolZ = 5;  // a tool in the hand goes over the hair and the platform
constexpr float kBubbleScaleTime = 0.3f;
constexpr uint8_t kRubStep = 5;  // opacity taken by one rub of the towel or one fade step
// The shower's last move is followed by this many fade frames, the last of which clears.
constexpr int kBubbleFadeFrames = 40;
const std::string kRemoveBubble = "remove_bubble";

// Opacity is a byte: a rub takes what is left and never wraps round to opaque.
void fade(engine::Node* node) {
    const uint8_t o = node->getOpacity();
    node->setOpacity(o > kRubStep ? uint8_t(o - kRubStep) : uint8_t(0));
}

}  // namespace

bool PlayArea::towelMoved() {
    hideDragButtons();
    reorderChild(towel, kHeldToolZ);
    towel->setPosition(touchPoint);
    const engine::Rect rubbed = towel->boundingBox();
    for (engine::Sprite* bubble : shampooBubbles)
        if (bubble->boundingBox().intersectsRect(rubbed)) fade(bubble);
    // Drying a drop takes the whole move: the first drop under the towel ends it.
    for (engine::Sprite* drop : waterDrops) {
        if (drop->boundingBox().intersectsRect(rubbed)) {
            fade(drop);
            return false;
        }
    }
    return true;
}

void PlayArea::showerMoved() {
    reorderChild(shower, kHeldToolZ);
    shower->setPosition(touchPoint);
    showerParticles->setVisible(true);
    showerParticles->setPosition(touchPoint.x - winSize.width / 768 * 30, touchPoint.y + winSize.height / 1024 * 50);
    // The water runs only while the shower is in the hand: the first move after a pick-up
    // turns it on at the head, with no drop left from where it waited.
    if (!showerParticles->isActive()) showerParticles->resetSystem();
    bubbleFadeTicks = 1;
    for (engine::Sprite* drop : waterDrops) {
        drop->setOpacity(255);
        drop->setVisible(true);
    }
    // Scheduling it again would only keep it running; asking first builds no callback.
    if (!engine::Director::instance().scheduler().isScheduled(this, kRemoveBubble))
        schedule(ENGINE_SELECTOR(PlayArea, remove_bubble), 0);
    scale_bubble();
}

void PlayArea::spongeMoved() {
    reorderChild(sponge, kHeldToolZ);
    sponge->setPosition(touchPoint);
    const engine::Rect lathered = sponge->boundingBox();
    const float full = (scaleX + scaleY) * 0.5f;
    for (engine::Sprite* bubble : shampooBubbles) {
        if (!bubble->boundingBox().intersectsRect(lathered)) continue;
        bubble->setOpacity(255);
        bubble->runAction(engine::ScaleTo::create(kBubbleScaleTime, full));
    }
}

void PlayArea::scale_bubble() {
    const float none = (scaleX + scaleY) * 0.5f * 0;
    for (engine::Sprite* bubble : shampooBubbles) bubble->runAction(engine::ScaleTo::create(kBubbleScaleTime, none));
}

void PlayArea::remove_bubble() {
    if (bubbleFadeTicks < kBubbleFadeFrames) {
        for (engine::Sprite* bubble : shampooBubbles)
            if (bubble->getOpacity() != 0) fade(bubble);
        ++bubbleFadeTicks;
        return;
    }
    for (engine::Sprite* bubble : shampooBubbles) bubble->setOpacity(0);
    unschedule(kRemoveBubble);
}
