#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

// Everything that can run a callback (an action's step or destructor, a node's destructor)
// may come back into the manager, so no container is changed while it is being walked, and
// anything released is released only after the containers are consistent again.

ActionManager::Entry* ActionManager::find(Node* target) {
    for (auto& [node, entry] : targets_)
        if (node == target) return &entry;
    return nullptr;
}

const ActionManager::Entry* ActionManager::find(Node* target) const {
    for (const auto& [node, entry] : targets_)
        if (node == target) return &entry;
    return nullptr;
}

ActionManager::~ActionManager() {
    // Nodes may still be destroyed after us (static teardown); leave empty containers behind.
    auto gone = std::move(targets_);
    targets_.clear();
}

void ActionManager::addAction(Ptr<Action> action, Node* target, bool paused) {
    if (!action || !target) return;
    // An action runs on one target at a time: running it again restarts it.
    Ptr<Action> keep = action;
    removeAction(action.get());
    Entry* e = find(target);
    if (!e) {
        targets_.emplace_back(target, Entry{});
        e = &targets_.back().second;
        e->paused = paused;
    }
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The action's target may already be gone, so look for the action, not at its target.
    for (size_t i = 0; i < targets_.size(); ++i) {
        auto& list = targets_[i].second.actions;
        auto it = std::find_if(list.begin(), list.end(), [&](const Ptr<Action>& a) { return a.get() == action; });
        if (it == list.end()) continue;
        Ptr<Action> released = std::move(*it);
        list.erase(it);
        released->cancel();
        if (list.empty()) targets_.erase(targets_.begin() + long(i));
        return;  // `released` goes last
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* a = getActionByTag(tag, target)) removeAction(a);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = std::find_if(targets_.begin(), targets_.end(), [&](const auto& p) { return p.first == target; });
    if (it == targets_.end()) return;
    std::vector<Ptr<Action>> released = std::move(it->second.actions);
    targets_.erase(it);
    for (auto& a : released) a->cancel();
}

void ActionManager::removeAllActions() {
    auto released = std::move(targets_);
    targets_.clear();
    for (auto& [node, entry] : released)
        for (auto& a : entry.actions) a->cancel();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    const Entry* e = find(target);
    if (!e) return nullptr;
    for (const auto& a : e->actions)
        if (a->getTag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    const Entry* e = find(target);
    return e ? e->actions.size() : 0;
}

std::vector<Action*> ActionManager::actionsOfTarget(Node* target) const {
    std::vector<Action*> out;
    if (const Entry* e = find(target))
        for (const auto& a : e->actions) out.push_back(a.get());
    return out;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

bool ActionManager::isRunning(const Action* action, Node* target) const {
    const Entry* e = find(target);
    if (!e || e->paused) return false;
    return std::any_of(e->actions.begin(), e->actions.end(), [&](const Ptr<Action>& a) { return a.get() == action; });
}

void ActionManager::update(float dt) {
    // The actions running at the start of the frame, each stepped once. The list keeps them
    // alive, so an action stopped by a callback finishes its step safely, and an action
    // started during the frame makes its first step in the next one.
    std::vector<std::pair<Node*, Ptr<Action>>> running;
    for (const auto& [node, entry] : targets_) {
        if (entry.paused) continue;
        for (const auto& a : entry.actions) running.emplace_back(node, a);
    }
    for (auto& [node, action] : running) {
        // Still registered means the target still lives (a destroyed node drops its actions).
        if (!isRunning(action.get(), node)) continue;
        Ptr<Node> keepTarget(node);  // a callback may remove it from the scene
        action->step(dt);
        if (!action->isDone() || !isRunning(action.get(), node)) continue;
        removeAction(action.get());
        action->stop();
    }
}

}  // namespace engine
