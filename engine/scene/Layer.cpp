#include "engine/scene/Layer.h"

#include "engine/runtime/Director.h"

namespace engine {

Ptr<Layer> Layer::create() { return makeInit<Layer>(); }

bool Layer::init() {
    ignoreAnchor_ = true;
    anchor_ = {0.5f, 0.5f};
    size_ = Director::instance().getWinSize();
    return true;
}

void Layer::registerWithTouchDispatcher() {
    Director::instance().touchDispatcher().addStandardDelegate(this, 0);
}

void Layer::setTouchEnabled(bool on) {
    if (touchEnabled_ == on) return;
    touchEnabled_ = on;
    if (!running_) return;
    if (on) registerWithTouchDispatcher();
    else Director::instance().touchDispatcher().removeDelegate(this);
}

void Layer::setKeypadEnabled(bool on) {
    if (keypadEnabled_ == on) return;
    keypadEnabled_ = on;
    if (!running_) return;
    if (on) Director::instance().keypadDispatcher().addDelegate(this);
    else Director::instance().keypadDispatcher().removeDelegate(this);
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) Director::instance().keypadDispatcher().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) Director::instance().touchDispatcher().removeDelegate(this);
    if (keypadEnabled_) Director::instance().keypadDispatcher().removeDelegate(this);
    Node::onExit();
}

}  // namespace engine
