/*
 * Keeps a window-sized node's touch and keypad registrations in step with its running state.
 * Outside the running scene the setters only record a flag, which onEnter applies later.
 * Registration goes through a virtual method, so Menu can register a different kind of handler
 * while the removal code stays shared.
 */
#include "engine/scene/Layer.h"

#include "engine/input/TouchDispatcher.h"

namespace engine {

Ptr<Layer> Layer::create() { return makeInit<Layer>(); }

bool Layer::init() {
    ignoreAnchor_ = true;
    anchor_ = {0.5f, 0.5f};
    size_ = services().getWinSize();
    return true;
}

void Layer::registerWithTouchDispatcher() {
    services().touchDispatcher().addStandardDelegate(this, 0);
}

void Layer::setTouchEnabled(bool on) {
    if (touchEnabled_ == on) return;
    touchEnabled_ = on;
    if (!running_) return;
    if (on) registerWithTouchDispatcher();
    else services().touchDispatcher().removeDelegate(this);
}

void Layer::setKeypadEnabled(bool on) {
    if (keypadEnabled_ == on) return;
    keypadEnabled_ = on;
    if (!running_) return;
    if (on) services().keypadDispatcher().addDelegate(this);
    else services().keypadDispatcher().removeDelegate(this);
}

void Layer::onEnter() {
    // The flags are read before Node::onEnter sets running_ and enters the children; a child that
    // enables touch from its own onEnter then registers once, through the setter.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) services().keypadDispatcher().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) services().touchDispatcher().removeDelegate(this);
    if (keypadEnabled_) services().keypadDispatcher().removeDelegate(this);
    Node::onExit();
}

}  // namespace engine
