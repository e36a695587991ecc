/*
 * Keeps timers in a list and ages them by the frame time in update(), firing those that are due. A
 * timer is known by its target and selector name together. Removal only marks a timer while
 * update() runs, and purge() erases the marked ones afterwards, so callbacks can freely change the
 * schedule. Targets are held as plain pointers, so a node must be unscheduled before it is
 * destroyed.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// Timers fire when their time has come to within this much, so that 480 frames of 1/60 s
// make exactly 8 s.
constexpr double kEpsilon = 1e-6;
}  // namespace

// Skips removed timers, so a callback that unschedules a name and schedules it again gets a new
// timer, not the dying one.
Scheduler::Timer* Scheduler::find(Node* target, const std::string& name) const {
    for (const auto& t : timers_)
        if (!t->removed && t->target == target && t->selector.name == name) return t.get();
    return nullptr;
}

void Scheduler::schedule(Node* target, Selector selector, float interval, unsigned repeat, float delay,
                         bool paused) {
    if (!target) return;
    if (Timer* t = find(target, selector.name)) {
        t->interval = interval;  // same timer: keep its elapsed time
        return;
    }
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->selector = std::move(selector);
    t->interval = interval;
    t->elapsed = 0;
    t->delay = delay;
    t->useDelay = delay > 0;
    t->repeat = repeat;
    t->paused = paused;
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, const std::string& name) {
    if (Timer* t = find(target, name)) t->removed = true;
    // Erasing during update() would shift its indices and free the timer it is working on.
    if (!updating_) purge();
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->removed = true;
    if (!updating_) purge();
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_) t->removed = true;
    if (!updating_) purge();
}

bool Scheduler::isScheduled(Node* target, const std::string& name) const { return find(target, name) != nullptr; }

// Affects only timers that exist now. Their elapsed time stands still, because update() skips
// paused timers before adding dt.
void Scheduler::pauseTarget(Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->paused = false;
}

void Scheduler::purge() {
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->removed; });
}

void Scheduler::update(float dt) {
    // A callback may call update() again; only the outermost call may purge, since the outer loop
    // still relies on its indices.
    bool outer = !updating_;
    updating_ = true;
    // Timers added by callbacks wait for the next frame.
    size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        // The vector may reallocate when a callback adds a timer, but each Timer has its own
        // allocation, so this pointer stays valid.
        Timer* t = timers_[i].get();
        if (t->removed || t->paused) continue;
        t->elapsed += dt;
        double due = t->useDelay ? t->delay : t->interval;
        if (t->elapsed + kEpsilon < due) continue;
        // The overshoot is carried over: with an interval of 0.5, firing at 0.6 leaves 0.1. A
        // timer fires at most once per update, so a long frame is caught up over the following
        // ones.
        t->elapsed -= due;
        if (t->elapsed < kEpsilon) t->elapsed = 0;
        t->useDelay = false;
        // A repeat of 2 fires three times, with the count at 2, 1 and then 0.
        bool last = t->repeat != kRepeatForever && t->repeat == 0;
        if (t->repeat != kRepeatForever && t->repeat > 0) --t->repeat;
        if (last) t->removed = true;
        // The callback may unschedule this or any timer, or schedule new ones.
        Ptr<Ref> keep(t->target);
        std::function<void(float)> call = t->selector.call;
        // Passes the nominal interval, not the time that really passed; only a timer without an
        // interval gets dt.
        call(float(t->interval > 0 ? t->interval : dt));
    }
    if (outer) {
        updating_ = false;
        purge();
    }
}

std::vector<TimerInfo> Scheduler::timers() const {
    std::vector<TimerInfo> out;
    for (const auto& t : timers_) {
        if (t->removed) continue;
        double due = t->useDelay ? t->delay : t->interval;
        out.push_back({t->target->className(), t->selector.name, float(t->interval), t->repeat,
                       float(std::max(0.0, due - t->elapsed))});
    }
    return out;
}

}  // namespace engine
