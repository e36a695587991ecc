#pragma once
// Timers on nodes. A repeat of kRepeatForever repeats; scheduling a name already scheduled on
// the target only updates its interval and keeps its elapsed time.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Selector.h"

namespace engine {

class Node;

inline constexpr unsigned kRepeatForever = UINT_MAX - 1;

struct TimerInfo {
    std::string target;  // the target's class name
    std::string method;
    float interval;
    unsigned repeat;     // kRepeatForever, or how many more times after the next one
    float next;          // seconds until it fires
};

class Scheduler {
public:
    void schedule(Node* target, Selector selector, float interval, unsigned repeat, float delay,
                  bool paused);
    void unschedule(Node* target, const std::string& name);
    void unscheduleAllForTarget(Node* target);
    void unscheduleAll();
    bool isScheduled(Node* target, const std::string& name) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Fires due timers, in the order they were first scheduled.
    void update(float dt);
    std::vector<TimerInfo> timers() const;

private:
    struct Timer {
        Node* target;
        Selector selector;
        double interval;
        double elapsed;
        double delay;
        bool useDelay;
        unsigned repeat;     // remaining repeats after the next fire
        bool paused;
        bool removed = false;
    };
    Timer* find(Node* target, const std::string& name) const;
    void purge();
    std::vector<std::unique_ptr<Timer>> timers_;
    bool updating_ = false;
};

}  // namespace engine
