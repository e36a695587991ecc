#pragma once
// Steps every running action once per frame; safe against actions that stop others.
#include <map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

class ActionManager {
public:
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
};

}  // namespace engine
