/*
 * Runs each touch past the targeted handlers in priority order, then hands the touches left over
 * to the standard handlers as one batch. A handler may register or unregister delegates while it
 * is being called: dispatching_ makes additions queue in toAdd_ and removals only set a flag, and
 * the outermost dispatch applies both through flushPending once its loops are over. Keypad events
 * walk a snapshot of the delegate list instead, checking the live list before each call.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/input/Touch.h"

namespace engine {

// A delegate already live in its list keeps its first priority and swallow setting. The two lists
// are checked separately, so one delegate can be in both.
void TouchDispatcher::insert(Handler h) {
    auto& list = h.targeted ? targeted_ : standard_;
    for (const auto& e : list)
        if (e.delegate == h.delegate && !e.removed) return;  // already registered
    // upper_bound lands after equal priorities: adding 0 to -1, 0, 0, 5 puts it just before the 5.
    auto pos = std::upper_bound(list.begin(), list.end(), h, [](const Handler& a, const Handler& b) {
        return a.priority < b.priority;
    });
    list.insert(pos, std::move(h));
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* d, int priority, bool swallowsTouches) {
    if (!d) return;
    Handler h{d, Ptr<Ref>(d->touchDelegateOwner()), priority, swallowsTouches, true, {}, false, nextOrder_++};
    if (dispatching_) toAdd_.push_back(std::move(h));
    else insert(std::move(h));
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* d, int priority) {
    if (!d) return;
    Handler h{d, Ptr<Ref>(d->touchDelegateOwner()), priority, false, false, {}, false, nextOrder_++};
    if (dispatching_) toAdd_.push_back(std::move(h));
    else insert(std::move(h));
}

void TouchDispatcher::removeDelegate(TouchDelegate* d) {
    if (!d) return;
    // An addition still waiting is cancelled too, otherwise the flush would register the delegate
    // after its removal.
    std::erase_if(toAdd_, [d](const Handler& h) { return h.delegate == d; });
    for (auto* list : {&targeted_, &standard_})
        for (auto& h : *list)
            if (h.delegate == d) h.removed = true;
    if (!dispatching_) flushPending();
}

void TouchDispatcher::removeAllDelegates() {
    toAdd_.clear();
    for (auto* list : {&targeted_, &standard_})
        for (auto& h : *list) h.removed = true;
    if (!dispatching_) flushPending();
}

void TouchDispatcher::flushPending() {
    // Erasing releases owners, which may destroy layers that unregister again: take the
    // removed handlers out first and let them go after the lists are consistent.
    std::vector<Handler> gone;
    for (auto* list : {&targeted_, &standard_}) {
        for (auto& h : *list)
            if (h.removed) gone.push_back(std::move(h));
        // Moving a handler out leaves its removed flag set, so the emptied entries are still found
        // here.
        std::erase_if(*list, [](const Handler& h) { return h.removed || !h.delegate; });
    }
    std::vector<Handler> adds;
    adds.swap(toAdd_);
    for (auto& h : adds) insert(std::move(h));
    dispatching_ = true;  // destructors below must not re-enter the lists
    // An owner's destructor that unregisters now only sets flags, and one that registers only
    // queues; both wait for a later flush.
    gone.clear();
    dispatching_ = false;
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (!enabled_ || touches.empty()) return;
    // A handler may dispatch again from inside its call; only the outermost call flushes, as the
    // outer loops still hold references into the lists.
    bool outer = !dispatching_;
    dispatching_ = true;
    std::vector<Touch*> remaining = touches;

    // The handler lists do not change while dispatching (additions and removals wait), so
    // references into them stay valid across the handlers' calls.
    for (Touch* touch : touches) {
        for (size_t i = 0; i < targeted_.size(); ++i) {
            Handler& h = targeted_[i];
            if (h.removed) continue;
            Ptr<Ref> keep = h.owner;
            bool claimed = false;
            auto it = std::find(h.claimed.begin(), h.claimed.end(), touch);
            if (phase == TouchPhase::Began) {
                claimed = h.delegate->touchBegan(touch);
                // A handler that unregistered itself during touchBegan records no claim, though
                // its answer still counts for swallowing below.
                if (claimed && !h.removed) h.claimed.push_back(touch);
            } else if (it != h.claimed.end()) {
                claimed = true;
                // The claim ends before the callback runs, while the iterator is surely valid; a
                // moved touch stays claimed.
                if (phase != TouchPhase::Moved) h.claimed.erase(it);
                if (phase == TouchPhase::Moved) h.delegate->touchMoved(touch);
                else if (phase == TouchPhase::Ended) h.delegate->touchEnded(touch);
                else h.delegate->touchCancelled(touch);
            }
            // Swallowing holds for the later phases too, since a claimed touch sets claimed again.
            // With touches A and B and A swallowed, the standard handlers get only B.
            if (claimed && h.swallows) {
                std::erase(remaining, touch);
                break;
            }
        }
    }

    if (!remaining.empty()) {
        for (size_t i = 0; i < standard_.size(); ++i) {
            Handler& h = standard_[i];
            if (h.removed) continue;
            Ptr<Ref> keep = h.owner;
            switch (phase) {
                case TouchPhase::Began: h.delegate->touchesBegan(remaining); break;
                case TouchPhase::Moved: h.delegate->touchesMoved(remaining); break;
                case TouchPhase::Ended: h.delegate->touchesEnded(remaining); break;
                case TouchPhase::Cancelled: h.delegate->touchesCancelled(remaining); break;
            }
        }
    }

    if (outer) {
        dispatching_ = false;
        flushPending();
    }
}

void KeypadDispatcher::addDelegate(KeypadDelegate* d) {
    if (d && std::find(delegates_.begin(), delegates_.end(), d) == delegates_.end()) delegates_.push_back(d);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* d) { std::erase(delegates_, d); }

void KeypadDispatcher::dispatchBack() { dispatch(&KeypadDelegate::keyBackClicked); }

void KeypadDispatcher::dispatchSave() { dispatch(&KeypadDelegate::keySaveShortcut); }

void KeypadDispatcher::dispatchUndo() { dispatch(&KeypadDelegate::keyUndoShortcut); }

void KeypadDispatcher::dispatchRedo() { dispatch(&KeypadDelegate::keyRedoShortcut); }

void KeypadDispatcher::dispatch(void (KeypadDelegate::*key)()) {
    // A handler may unregister others (by replacing the scene later, or at once): call only
    // those still registered, each kept alive while called.
    std::vector<KeypadDelegate*> snapshot = delegates_;
    for (KeypadDelegate* d : snapshot) {
        // The pointer is compared before it is used, so a delegate that an earlier handler
        // unregistered and destroyed is not touched.
        if (std::find(delegates_.begin(), delegates_.end(), d) == delegates_.end()) continue;
        Ptr<Ref> keep(d->keypadDelegateOwner());
        (d->*key)();
    }
}

}  // namespace engine
