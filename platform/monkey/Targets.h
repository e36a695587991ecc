#pragma once
// What the monkey can touch, read from the running scene tree: it knows no scene, so every
// scene, tool and panel that exists is reached as it is.
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine { class Node; }

namespace monkey {

struct Target {
    // The node's name, or "#TAG" when it has only a tag; indexed members ("hairStrands[12]")
    // share one `group` ("hairStrands"), so a hundred strands weigh as much as one button.
    std::string name;
    std::string group;
    bool button = false;   // an enabled menu item that a touch can reach
    engine::Rect box;      // on screen, in window points, clipped to the window
};

// Visible, enabled menu items (whose menus and ancestors are visible and enabled), and every
// other visible node with a name or a tag whose box lies at least partly in the window and
// does not fill it (backdrops are hit by any touch anyway).
std::vector<Target> findTargets(engine::Node* root, engine::Size window);

// Nodes in the tree under `root`, itself included.
size_t countNodes(const engine::Node* root);

}  // namespace monkey
