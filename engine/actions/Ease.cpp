/*
 * Wraps an interval action and changes the progress it sees. ActionEase copies the inner duration,
 * passes start, stop and cancel through, and on update sends t through the subclass's ease()
 * before giving it to the inner action. The inner action is driven by update() alone, not by
 * step().
 */
#include "engine/actions/Ease.h"

namespace engine {

bool ActionEase::initWithAction(Ptr<ActionInterval> action) {
    if (!action) return false;
    initWithDuration(action->getDuration());
    inner_ = std::move(action);
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::cancel() {
    ActionInterval::cancel();
    inner_->cancel();
}

// Exactly 1 bypasses ease(), so rounding in a curve cannot shift the end value.
void ActionEase::update(float t) { inner_->update(t == 1.0f ? 1.0f : ease(t)); }

std::string ActionEase::describe() const { return std::string(name()) + "(" + inner_->describe() + ")"; }

Ptr<EaseBackOut> EaseBackOut::create(Ptr<ActionInterval> action) {
    Ptr<EaseBackOut> e(new EaseBackOut());
    if (!e->initWithAction(std::move(action))) return nullptr;
    return e;
}

float EaseBackOut::ease(float t) const {
    const float overshoot = 1.70158f;
    // Shifted, t runs from -1 to 0. An input of 0.5 becomes -0.5 and yields about 1.088, already
    // past the end.
    t -= 1;
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

Ptr<EaseBounce> EaseBounce::create(Ptr<ActionInterval> action) {
    Ptr<EaseBounce> e(new EaseBounce());
    if (!e->initWithAction(std::move(action))) return nullptr;
    return e;
}

Ptr<EaseBounceOut> EaseBounceOut::create(Ptr<ActionInterval> action) {
    Ptr<EaseBounceOut> e(new EaseBounceOut());
    if (!e->initWithAction(std::move(action))) return nullptr;
    return e;
}

float EaseBounceOut::ease(float t) const {
    if (t >= 1) return 1;
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        // Each branch centres t on its own parabola, so the dips reach 0.75, 0.9375 and 0.984375
        // and neighbouring branches meet at 1.
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace engine
