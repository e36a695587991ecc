/*
 * Drives child actions from the progress of a parent. Sequence and Repeat turn t into seconds,
 * finish each child or run whose end has passed, then update the current one, while Spawn updates
 * the children that are still running. RepeatForever forwards step() to its inner action instead.
 * Started and running flags decide which children stop() still has to reach, and cancelled_ is
 * tested again after child updates because a child can cancel its own parent.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>

namespace engine {

namespace {

std::string describeList(const char* name, const std::vector<Ptr<FiniteTimeAction>>& actions) {
    std::string s = std::string(name) + "(";
    for (size_t i = 0; i < actions.size(); ++i) {
        if (i) s += ", ";
        s += actions[i]->describe();
    }
    return s + ")";
}

void dropNulls(std::vector<Ptr<FiniteTimeAction>>& actions) {
    std::erase_if(actions, [](const Ptr<FiniteTimeAction>& a) { return !a; });
}

// Progress of a child that spans [begin, begin + length] of its parent's time `now`.
// Inside the parent's own [0, 1] it is clamped; outside (an overshooting ease) it extrapolates.
// A parent at exactly 1 gives exactly 1, so end values carry no rounding.
float childProgress(float parentT, double now, double begin, double length) {
    // A length near zero cannot be divided by, so such a child counts as complete. Otherwise a
    // child spanning 1 s to 3 s, seen at now = 2, has progress 0.5.
    if (parentT == 1.0f || length <= kActionTimeEpsilon) return 1.0f;
    double local = (now - begin) / length;
    if (parentT >= 0.0f && parentT <= 1.0f) local = std::clamp(local, 0.0, 1.0);
    return float(local);
}

}  // namespace

// Sequence

Ptr<Sequence> Sequence::createWithActions(std::vector<Ptr<FiniteTimeAction>> actions) {
    Ptr<Sequence> s(new Sequence());
    dropNulls(actions);
    // Running sums: durations 1, 0.5 and 2 give ends 1, 1.5 and 3.5, so child i spans ends_[i - 1]
    // to ends_[i].
    double end = 0;
    for (auto& a : actions) {
        end += a->getDuration();
        s->ends_.push_back(end);
    }
    s->actions_ = std::move(actions);
    s->initWithDuration(float(end));
    return s;
}

// Starts no child yet. Each is started by startCurrent() when its turn comes, so it reads its
// start values after the child before it has finished with the target.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::startCurrent() {
    if (currentStarted_) return;
    currentStarted_ = true;
    actions_[current_]->startWithTarget(target_);
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// Passed down to every child, started or not, so that nested composites can leave their own loops
// as well.
void Sequence::cancel() {
    ActionInterval::cancel();
    for (auto& a : actions_) a->cancel();
}

void Sequence::update(float t) {
    if (actions_.empty() || !target_ || cancelled_) return;
    // With durations 1, 0.5 and 2, t = 0.5 gives now = 1.75: the first two children are finished
    // in this one call and the third gets 0.25 / 2 = 0.125.
    const double now = double(t) * ends_.back();
    // Finish every child whose end has passed; the last one ends with the sequence.
    while (current_ + 1 < actions_.size() && now >= ends_[current_] - kActionTimeEpsilon) {
        startCurrent();
        FiniteTimeAction* child = actions_[current_].get();
        child->update(1);
        if (cancelled_) return;  // its callback stopped this sequence
        child->stop();
        currentStarted_ = false;
        ++current_;
    }
    // The loop above leaves the last child alone, so that child stays started, even at t = 1,
    // until stop() runs.
    startCurrent();
    double begin = current_ ? ends_[current_ - 1] : 0;
    actions_[current_]->update(childProgress(t, now, begin, ends_[current_] - begin));
}

std::string Sequence::describe() const { return describeList("Sequence", actions_); }

// Spawn

Ptr<Spawn> Spawn::createWithActions(std::vector<Ptr<FiniteTimeAction>> actions) {
    Ptr<Spawn> s(new Spawn());
    dropNulls(actions);
    float longest = 0;
    for (auto& a : actions) longest = std::max(longest, a->getDuration());
    s->actions_ = std::move(actions);
    s->running_.assign(s->actions_.size(), false);
    s->initWithDuration(longest);
    return s;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < actions_.size(); ++i) {
        running_[i] = true;
        actions_[i]->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        // The flag is cleared before the call, so a nested stop() would not stop the same child
        // again.
        running_[i] = false;
        actions_[i]->stop();
    }
    ActionInterval::stop();
}

void Spawn::cancel() {
    ActionInterval::cancel();
    for (auto& a : actions_) a->cancel();
}

void Spawn::update(float t) {
    if (!target_ || cancelled_) return;
    const double total = duration_;
    const double now = double(t) * total;
    for (size_t i = 0; i < actions_.size() && !cancelled_; ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction* child = actions_[i].get();
        const double length = child->getDuration();
        // In a 2 s spawn, a 0.5 s child is finished at t = 0.25, while a 2 s child goes on
        // receiving updates until stop().
        bool endsWithSpawn = length >= total - kActionTimeEpsilon;
        if (!endsWithSpawn && now >= length - kActionTimeEpsilon) {
            // Cleared before the child's last update: if that update leads to stop() on this
            // spawn, the child is skipped there and stopped once, below.
            running_[i] = false;
            child->update(1);
            child->stop();
            continue;
        }
        child->update(childProgress(t, now, 0, length));
    }
}

std::string Spawn::describe() const { return describeList("Spawn", actions_); }

// Repeat

Ptr<Repeat> Repeat::create(Ptr<FiniteTimeAction> action, unsigned times) {
    if (!action) return nullptr;
    Ptr<Repeat> r(new Repeat());
    r->initWithDuration(float(double(action->getDuration()) * times));
    r->inner_ = std::move(action);
    r->times_ = times;
    return r;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

// Starts the inner action anew for each run, so an action that reads its start value at the start
// continues from where the previous run left the target.
void Repeat::startInner() {
    if (innerStarted_) return;
    innerStarted_ = true;
    inner_->startWithTarget(target_);
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::cancel() {
    ActionInterval::cancel();
    inner_->cancel();
}

void Repeat::update(float t) {
    // Zero times never starts the inner action, so its effects do not happen even once.
    if (times_ == 0 || !target_ || cancelled_) return;
    const double length = inner_->getDuration();
    // A 1 s action repeated 3 times has now = 2.25 at t = 0.75: two runs are finished and the
    // third gets 0.25. A zero-length action meets the loop's time test at once, so all its runs
    // fall into one update.
    const double now = double(t) * length * times_;
    // Finish every run whose end has passed; the last run ends with the repeat.
    while (completed_ + 1 < times_ && now >= (completed_ + 1) * length - kActionTimeEpsilon) {
        startInner();
        inner_->update(1);
        if (cancelled_) return;  // its callback stopped this repeat
        inner_->stop();
        innerStarted_ = false;
        ++completed_;
    }
    startInner();
    inner_->update(childProgress(t, now, completed_ * length, length));
}

std::string Repeat::describe() const { return "Repeat(" + inner_->describe() + ")"; }

// RepeatForever

Ptr<RepeatForever> RepeatForever::create(Ptr<ActionInterval> action) {
    if (!action) return nullptr;
    Ptr<RepeatForever> r(new RepeatForever());
    r->inner_ = std::move(action);
    return r;
}

// Starts the inner action at once, unlike Sequence and Repeat, because step() forwards to it
// without a start check.
void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::cancel() {
    ActionInterval::cancel();
    inner_->cancel();
}

void RepeatForever::step(float dt) {
    if (!target_ || cancelled_) return;
    inner_->step(dt);
    // Restart as often as the overshoot covers whole runs; a zero-length action runs once a
    // frame rather than looping without end.
    while (!cancelled_ && inner_->isDone()) {
        // Must be read before the restart begins a new run. A 0.5 s action at 0.7 s elapsed leaves
        // 0.2 s, and the new run is stepped by that amount.
        double overshoot = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (overshoot <= kActionTimeEpsilon || inner_->getDuration() <= kActionTimeEpsilon) break;
        inner_->step(float(overshoot));
    }
}

std::string RepeatForever::describe() const { return "RepeatForever(" + inner_->describe() + ")"; }

}  // namespace engine
