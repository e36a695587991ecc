/*
 * Walks the scene tree and turns what a touch can reach into a flat list of targets. The walk is
 * depth first: each node is judged by its own state and by the enabled state handed down from the
 * nearest menu above it, and its box must survive clipping to the window. Nothing is kept between
 * calls, so a list describes the tree only as it was at that moment.
 */
#include "platform/monkey/Targets.h"

#include <algorithm>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

namespace monkey {

namespace {

// The node's content rectangle on screen, clipped to the window; empty when off screen.
bool screenBox(const engine::Node* node, engine::Size window, engine::Rect& out) {
    engine::Size s = node->getContentSize();
    if (s.width <= 0 || s.height <= 0) return false;
    engine::Rect r = node->nodeToWorldTransform().applyToRect({0, 0, s.width, s.height});
    // A node spanning x -30 to 70 is cut to 0 to 70, so the box never reaches past the window.
    float x0 = std::max(r.minX(), 0.0f), y0 = std::max(r.minY(), 0.0f);
    float x1 = std::min(r.maxX(), window.width), y1 = std::min(r.maxY(), window.height);
    if (!(x1 > x0 && y1 > y0)) return false;  // also refuses NaN
    // A backdrop filling the window is no target: every touch lands on it anyway.
    if ((x1 - x0) * (y1 - y0) > 0.8f * window.width * window.height) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

std::string groupOf(const std::string& name) {
    size_t bracket = name.find('[');
    return bracket == std::string::npos ? name : name.substr(0, bracket);
}

void collect(engine::Node* node, engine::Size window, bool inEnabledMenu, std::vector<Target>& out) {
    if (!node->isVisible()) return;
    auto* menu = dynamic_cast<engine::Menu*>(node);
    // The nearest menu's state replaces the one passed down, for everything below it; items under
    // no menu keep the starting true.
    if (menu) inEnabledMenu = menu->isEnabled();
    auto* item = dynamic_cast<engine::MenuItem*>(node);
    bool isButton = item && item->isEnabled() && inEnabledMenu && item->getScaleX() != 0 &&
                    item->getScaleY() != 0;
    bool labelled = !node->getName().empty() || node->getTag() != engine::kNodeTagInvalid;
    // A disabled item is left out even when it has a name, and so is a root without a parent.
    if ((isButton || (labelled && !item && !menu)) && node->getParent()) {
        Target t;
        if (screenBox(node, window, t.box)) {
            t.name = node->getName();
            if (t.name.empty()) {
                t.name.assign(1, '#');
                t.name += std::to_string(node->getTag());
            }
            t.group = groupOf(t.name);
            t.button = isButton;
            out.push_back(std::move(t));
        }
    }
    for (const auto& child : node->getChildren()) collect(child.get(), window, inEnabledMenu, out);
}

}  // namespace

std::vector<Target> findTargets(engine::Node* root, engine::Size window) {
    std::vector<Target> out;
    if (root) collect(root, window, true, out);
    return out;
}

// Unlike the target walk, this counts invisible nodes too.
size_t countNodes(const engine::Node* root) {
    if (!root) return 0;
    size_t n = 1;
    for (const auto& child : root->getChildren()) n += countNodes(child.get());
    return n;
}

}  // namespace monkey
