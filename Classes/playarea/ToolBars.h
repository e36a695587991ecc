#pragma once
// The three tool bars, built from the tool table: each row's item at its bar and place, the
// colour bottle last on the third. They wait below the window until their stage comes. A
// golden ring stands behind the picked tool, and the items of a bar can bounce once to invite
// a finger that strokes the salon with no tool.
#include <array>

#include "SalonContext.h"
#include "ToolTable.h"
#include "engine/base/Math.h"

namespace engine {
class Menu;
class MenuItemImage;
class Node;
class Sprite;
class StateWriter;
}  // namespace engine

class ToolBars {
public:
    explicit ToolBars(const SalonContext& context) : ctx_(context) {}

    // The ring behind the picked tool, hidden until a tool is picked; before the bars, so it
    // is drawn behind their items.
    void addMark();
    void addBars(const engine::MenuCallback& pressed);

    // The ring stands behind the picked tool's item; no tool (null) hides it.
    void mark(const ToolRow* picked);
    // The items of bar `bar` (0 to 2) bounce once, gently, one after the other; a pick's
    // pulse or a stage step stops them as it stops any item's action.
    void invite(int bar) const;

    // Marks the picked tool (or the colour bottle) with an endless pulse.
    void pulse(engine::Node* item) const;
    void pulseColourBottle() const;
    // Stops every item's pulse or bounce and gives it its resting size back.
    void stopItems() const;

    // A stage step moves the bars (design points).
    void place(engine::Vec2 bar1, engine::Vec2 bar2, engine::Vec2 bar3) const;
    // The third bar steps aside while the colour panel covers its place, and comes back to
    // `at` (window points) when it closes.
    void stepThirdAside() const;
    void bringThirdBack(engine::Vec2 at) const;

    // `toolMark`: the selection member of the tool the ring marks, "" for none. The ring
    // itself is the node "toolMark".
    void describeMark(engine::StateWriter& out) const;

private:
    const SalonContext& ctx_;
    std::array<engine::Menu*, kToolBarCount> bars_{};
    // The bar item of every row of the tool table, at the tool's index.
    std::array<engine::MenuItemImage*, kToolCount> toolItems_{};
    engine::MenuItemImage* colourBottleItem_ = nullptr;
    engine::Sprite* mark_ = nullptr;
    const ToolRow* marked_ = nullptr;
};
