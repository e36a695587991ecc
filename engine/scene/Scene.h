#pragma once
#include "engine/scene/Node.h"

namespace engine {

// The root of what the director runs: window-sized, anchor (0.5, 0.5) as the pivot only.
class Scene : public Node {
public:
    Scene() = default;
    static Ptr<Scene> create();
    bool init() override;
    std::string className() const override { return "Scene"; }
    // Transitions say yes; the director keeps touch off while one runs.
    virtual bool isTransition() const { return false; }

protected:
};

}  // namespace engine
