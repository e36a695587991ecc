#pragma once
// What the touch dispatcher calls. Targeted handlers get one touch at a time and claim it
// on began; standard handlers get the set of touches nobody swallowed.
#include <vector>

namespace engine {

class Ref;
class Touch;

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    // Targeted form
    virtual bool touchBegan(Touch*) { return false; }
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}
    // Standard (multi-touch) form
    virtual void touchesBegan(const std::vector<Touch*>&) {}
    virtual void touchesMoved(const std::vector<Touch*>&) {}
    virtual void touchesEnded(const std::vector<Touch*>&) {}
    virtual void touchesCancelled(const std::vector<Touch*>&) {}
    // The object kept alive while it is being called.
    virtual Ref* touchDelegateOwner() = 0;
};

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    // The save shortcut (Ctrl+S in the desktop window); scenes with nothing to save ignore it.
    virtual void keySaveShortcut() {}
    // The undo and redo shortcuts (Ctrl+Z and Ctrl+Shift+Z); scenes with no history ignore them.
    virtual void keyUndoShortcut() {}
    virtual void keyRedoShortcut() {}
    virtual Ref* keypadDelegateOwner() = 0;
};

}  // namespace engine
