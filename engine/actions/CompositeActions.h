#pragma once
// Actions made of actions: one after another, side by side, repeated.
//
// Composites drive their children through update(t), so leftover time passes on: a frame
// that ends one child moves the next child by the rest of the frame. Every child that ends
// before its composite gets update(1) and stop() exactly once; a child that ends with its
// composite is stopped when the composite is, so an ease that overshoots can still move it.
#include <vector>

#include "engine/scene/Action.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Null actions are left out.
    template <class... Actions>
    static Ptr<Sequence> create(const Actions&... actions) {
        return createWithActions({Ptr<FiniteTimeAction>(actions)...});
    }
    static Ptr<Sequence> createWithActions(std::vector<Ptr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void cancel() override;
    void update(float t) override;
    std::string describe() const override;
    const std::vector<Ptr<FiniteTimeAction>>& getActions() const { return actions_; }

protected:
    Sequence() = default;
    void startCurrent();

    std::vector<Ptr<FiniteTimeAction>> actions_;
    std::vector<double> ends_;  // end time of each child from the sequence's start
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    // Null actions are left out.
    template <class... Actions>
    static Ptr<Spawn> create(const Actions&... actions) {
        return createWithActions({Ptr<FiniteTimeAction>(actions)...});
    }
    static Ptr<Spawn> createWithActions(std::vector<Ptr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void cancel() override;
    void update(float t) override;
    std::string describe() const override;
    const std::vector<Ptr<FiniteTimeAction>>& getActions() const { return actions_; }

protected:
    Spawn() = default;

    std::vector<Ptr<FiniteTimeAction>> actions_;
    std::vector<bool> running_;
};

// Runs an action `times` times in a row; each run starts from where the last one ended.
class Repeat : public ActionInterval {
public:
    // Null when `action` is null.
    static Ptr<Repeat> create(Ptr<FiniteTimeAction> action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void cancel() override;
    void update(float t) override;
    std::string describe() const override;

protected:
    Repeat() = default;
    void startInner();

    Ptr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned completed_ = 0;
    bool innerStarted_ = false;
};

// Runs an action again and again and is never done. A frame that ends one run starts the
// next with the time left over, so the rhythm does not drift.
class RepeatForever : public ActionInterval {
public:
    // Null when `action` is null.
    static Ptr<RepeatForever> create(Ptr<ActionInterval> action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void cancel() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    // Driven by step() alone; progress has no meaning for an endless action.
    void update(float) override {}
    std::string describe() const override;

protected:
    RepeatForever() = default;

    Ptr<ActionInterval> inner_;
};

}  // namespace engine
