/*
 * Keeps the registrations for touches and for keys. Touch handlers hold a reference to their owner
 * and remember which touches they claimed between began and ended or cancelled, whereas key
 * delegates are plain pointers called in order of registration.
 */
#pragma once
// Delivers platform touch events: targeted handlers first (lowest priority number first,
// equal priorities in order of registration), then standard handlers with what is left.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"

namespace engine {

class Touch;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchDispatcher {
public:
    void addTargetedDelegate(TouchDelegate* d, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* d, int priority);
    void removeDelegate(TouchDelegate* d);
    void removeAllDelegates();
    void setDispatchEvents(bool on) { enabled_ = on; }
    bool isDispatchEvents() const { return enabled_; }

    void dispatch(TouchPhase phase, const std::vector<Touch*>& touches);

private:
    struct Handler {
        TouchDelegate* delegate;
        // Retained from registration until the entry is flushed out, so an owner must be
        // unregistered before it can be freed.
        Ptr<Ref> owner;
        int priority;
        bool swallows;
        bool targeted;
        // Matched by address: a finger must keep the same Touch object from began to its end.
        std::vector<Touch*> claimed;
        bool removed = false;
        unsigned long order;
    };
    void insert(Handler h);
    void flushPending();

    std::vector<Handler> targeted_;
    std::vector<Handler> standard_;
    std::vector<Handler> toAdd_;
    std::vector<TouchDelegate*> toRemove_;
    bool dispatching_ = false;
    bool clearAll_ = false;
    bool enabled_ = true;
    unsigned long nextOrder_ = 0;
};

class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* d);
    void removeDelegate(KeypadDelegate* d);
    void dispatchBack();
    void dispatchSave();
    void dispatchUndo();
    void dispatchRedo();

private:
    void dispatch(void (KeypadDelegate::*key)());
    // Not retained between keys, so a delegate must unregister before it is destroyed.
    std::vector<KeypadDelegate*> delegates_;
};

}  // namespace engine
