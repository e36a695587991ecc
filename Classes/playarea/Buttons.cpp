// Press feedback shared by the stage arrows, the tool bars and the panels.
#include "Feedback.h"
#include "Sounds.h"
#include "engine/actions/Actions.h"
#include "engine/render/Texture2D.h"  // the actions hold images by Ptr: clang needs the whole type
#include "engine/scene/MenuItem.h"

namespace {

constexpr float kPulseStep = 0.3f;
constexpr float kPulseFactor = 1.1f;
constexpr uint8_t kBright = 255;
constexpr uint8_t kDimmed = 100;

}  // namespace

void playClick() { playSound(Sound::Click); }

void bounce(engine::Node* button, float low, float rest, float step) {
    button->stopAllActions();
    button->runAction(engine::Sequence::create(engine::ScaleTo::create(step, low), engine::ScaleTo::create(step, rest)));
}

void pulse(engine::Node* tool, float b) {
    tool->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kPulseStep, kPulseFactor * b), engine::ScaleTo::create(kPulseStep, b))));
}

void setArrowEnabled(engine::MenuItem* arrow, bool enabled) {
    arrow->setEnabled(enabled);
    arrow->setOpacity(enabled ? kBright : kDimmed);
}
