#pragma once
// Steps every running action once per frame; safe against actions that stop others.
// Targets are not owned: a node drops its actions when it is destroyed. Stopping or removing
// an action does not call its stop(), so it leaves its target as it stands at that moment
// (an Animate stays on its frame); only an action that finishes is stopped.
#include <map>
#include <vector>

#include "engine/scene/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts `action` on `target`; an action already running (anywhere) is restarted here.
    // `paused` applies when the target has no running actions yet.
    void addAction(Ptr<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, Node* target) const;
    size_t numberOfRunningActionsInTarget(Node* target) const;
    std::vector<Action*> actionsOfTarget(Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry {
        std::vector<Ptr<Action>> actions;
        bool paused = false;
    };
    // Ordered by first use so the stepping order is deterministic.
    std::vector<std::pair<Node*, Entry>> targets_;
    Entry* find(Node* target);
    const Entry* find(Node* target) const;
    // Registered on `target`, and the target is not paused.
    bool isRunning(const Action* action, Node* target) const;
};

}  // namespace engine
