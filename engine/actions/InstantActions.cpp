/*
 * Implements the one-shot actions: create() stores what the action needs and execute() applies it,
 * either by calling a stored function or by changing target_. The node actions do nothing without
 * a target.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

Ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    Ptr<CallFunc> a(new CallFunc());
    a->fn_ = std::move(fn);
    return a;
}

void CallFunc::execute() {
    // Calling an empty std::function would throw std::bad_function_call, so an action without a
    // function does nothing.
    if (!fn_) return;
    // A copy, so the callable outlives this action if the call ends up releasing it.
    auto fn = fn_;
    fn();
}

Ptr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    Ptr<CallFuncN> a(new CallFuncN());
    a->fn_ = std::move(fn);
    return a;
}

void CallFuncN::execute() {
    if (!fn_) return;
    // Copied for the same reason as in CallFunc. target_ is passed on unchecked, so the function
    // must cope with null if the action has no target.
    auto fn = fn_;
    fn(target_);
}

Ptr<Show> Show::create() { return Ptr<Show>(new Show()); }

void Show::execute() {
    if (target_) target_->setVisible(true);
}

Ptr<Hide> Hide::create() { return Ptr<Hide>(new Hide()); }

void Hide::execute() {
    if (target_) target_->setVisible(false);
}

Ptr<Place> Place::create(Vec2 position) {
    Ptr<Place> a(new Place());
    a->position_ = position;
    return a;
}

void Place::execute() {
    if (target_) target_->setPosition(position_);
}

Ptr<RemoveSelf> RemoveSelf::create() { return Ptr<RemoveSelf>(new RemoveSelf()); }

void RemoveSelf::execute() {
    if (target_) target_->removeFromParent(true);
}

}  // namespace engine
