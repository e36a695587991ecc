#pragma once
// Actions that take no time: they act once, in the step that starts them.
#include <functional>

#include "engine/scene/Action.h"
#include "engine/base/Math.h"

namespace engine {

// Calls a function. It may stop or add actions, or remove nodes, its own target included.
class CallFunc : public ActionInstant {
public:
    static Ptr<CallFunc> create(std::function<void()> fn);
    std::string describe() const override { return "CallFunc"; }

protected:
    CallFunc() = default;
    void execute() override;
    std::function<void()> fn_;
};

// Calls a function with the target.
class CallFuncN : public ActionInstant {
public:
    static Ptr<CallFuncN> create(std::function<void(Node*)> fn);
    std::string describe() const override { return "CallFuncN"; }

protected:
    CallFuncN() = default;
    void execute() override;
    std::function<void(Node*)> fn_;
};

class Show : public ActionInstant {
public:
    static Ptr<Show> create();
    std::string describe() const override { return "Show"; }

protected:
    Show() = default;
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Ptr<Hide> create();
    std::string describe() const override { return "Hide"; }

protected:
    Hide() = default;
    void execute() override;
};

// Sets the target's position.
class Place : public ActionInstant {
public:
    static Ptr<Place> create(Vec2 position);
    std::string describe() const override { return "Place"; }

protected:
    Place() = default;
    void execute() override;
    Vec2 position_;
};

// Removes the target from its parent, stopping its actions and timers (so nothing after it
// in a sequence runs).
class RemoveSelf : public ActionInstant {
public:
    static Ptr<RemoveSelf> create();
    std::string describe() const override { return "RemoveSelf"; }

protected:
    RemoveSelf() = default;
    void execute() override;
};

}  // namespace engine
