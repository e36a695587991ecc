#include "engine/scene/Action.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float d) {
    duration_ = d > 0 ? d : 0;  // also turns NaN into 0
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::isDone() const { return elapsed_ >= double(duration_) - kActionTimeEpsilon; }

void ActionInterval::step(float dt) {
    if (dt > 0) elapsed_ += dt;
    // Done means exactly 1, so the end value carries no rounding from elapsed / duration.
    float t = isDone() ? 1.0f : float(std::clamp(elapsed_ / double(duration_), 0.0, 1.0));
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) { update(1); }

void ActionInstant::update(float) {
    if (done_) return;
    done_ = true;  // before execute(), so a callback that re-enters cannot run it twice
    execute();
}

}  // namespace engine
