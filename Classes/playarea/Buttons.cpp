// Press feedback and tool state shared by the stage arrows, the tool bars and the panels.
#include "PlayArea.h"
#include "engine/actions/Actions.h"
#include "Sounds.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"

namespace {

constexpr float kPulseStep = 0.3f;
constexpr float kPulseFactor = 1.1f;
constexpr uint8_t kBright = 255;
constexpr uint8_t kDimmed = 100;
constexpr int kBurstZ = 100;

}  // namespace

void PlayArea::playClick() const { playSound(Sound::Click); }

void PlayArea::bounce(engine::Node* button, float low, float rest, float step) {
    button->stopAllActions();
    button->runAction(engine::Sequence::create(engine::ScaleTo::create(step, low), engine::ScaleTo::create(step, rest)));
}

void PlayArea::pulse(engine::Node* tool) {
    const float b = baseScale();
    tool->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kPulseStep, kPulseFactor * b), engine::ScaleTo::create(kPulseStep, b))));
}

void PlayArea::stopToolBarItems() {
    // A pulse cut short would leave the tool a little too large, so each item goes back to
    // the size it was built with.
    for (engine::MenuItemImage* tool : toolItems) {
        tool->stopAllActions();
        tool->setScale(scaleX, scaleY);
    }
    colourBottleItem->stopAllActions();
    colourBottleItem->setScale(scaleX, scaleY);
    for (engine::MenuItemImage* button : {hairButton, clothesButton, capButton, gogglesButton}) {
        button->stopAllActions();
        button->setScale(0.7f * baseScale());
    }
}

void PlayArea::clearToolFlags() { toolFlags.fill(0); }

void PlayArea::setArrowEnabled(engine::MenuItem* arrow, bool enabled) {
    arrow->setEnabled(enabled);
    arrow->setOpacity(enabled ? kBright : kDimmed);
}

void PlayArea::addBurst(const char* plist, engine::Vec2 at) {
    // One-shot: the system leaves the scene by itself once its last particle is gone.
    engine::Ptr<engine::ParticleSystem> burst = engine::ParticleSystem::create(plist);
    if (!burst) return;  // the engine has already named the unreadable file
    burst->setPosition(design(at));
    burst->setScale(scaleX, scaleY);
    addChild(burst.get(), kBurstZ);
}
