#pragma once
// A full-window node that takes touches and the back key. Touch registers when the layer
// enters the running scene (and touch is enabled) and unregisters when it leaves.
#include <vector>

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

class StateWriter;

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    Layer() = default;
    static Ptr<Layer> create();
    bool init() override;
    std::string className() const override { return "Layer"; }

    void setTouchEnabled(bool on);
    void setKeypadEnabled(bool on);
    // Default: a standard (multi-touch) handler at priority 0. Override for targeted handling.
    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

    // The game layer's members for the state dump.
    virtual void describeState(StateWriter&) const {}

    Ref* touchDelegateOwner() override { return this; }
    Ref* keypadDelegateOwner() override { return this; }

protected:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

}  // namespace engine
