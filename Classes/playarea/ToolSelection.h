#pragma once
// The tool selection: which grooming tool is picked (one flag per row of the tool table),
// the colour mode and the colour picked on the panel, whether a shaping tool was just picked,
// the comb's catches, and the picture of the tool at work under the finger.
#include <array>
#include <string_view>

#include "SalonContext.h"
#include "ToolTable.h"
#include "engine/base/Math.h"

namespace engine {
class Sprite;
class StateWriter;
}  // namespace engine

class ToolSelection {
public:
    explicit ToolSelection(const SalonContext& context) : ctx_(context) {}

    // The picture of the tool at work, hidden until a finger is down.
    void addToolInHand();

    bool active(Tool tool) const { return flags_[toolIndex(tool)]; }
    // The first selected tool of the table's chain, the one that takes the finger's moves;
    // null when none is selected.
    const ToolRow* atWork() const;
    // Only `tool` selected; a shaping tool ends colour mode and rebuilds the styles on the next drag.
    void select(const ToolRow& tool);
    void deselect(Tool tool) { flags_[toolIndex(tool)] = false; }
    void clear() { flags_.fill(false); }

    bool colourMode() const { return colourMode_; }
    int pickedColour() const { return pickedColour_; }
    void pickColour(int colour);
    void endColourMode() { colourMode_ = false; }
    // True once after a shaping tool was picked.
    bool takeShapingPick();
    // The comb's catches, carried from touch to touch.
    int& combHits() { return combHitCounter_; }

    // Sets a tool's flag (by its name in the tool table), `colourMode`, `pickedColour` or
    // `shapingToolPicked` by its name, as the tool bar would; false, changing nothing, for
    // any other name.
    bool set(std::string_view member, int value);

    // The picture of the tool that takes the finger's moves, at the finger; hidden when no
    // tool does.
    void showInHand(engine::Vec2 finger);
    void hideInHand();
    engine::Sprite* inHand() const { return toolInHand_; }

    // The dump's fields: the flags; the colour, the shaping pick and the comb; the picture.
    void describeFlags(engine::StateWriter& out) const;
    void describeColour(engine::StateWriter& out) const;
    void describeInHand(engine::StateWriter& out) const;

private:
    const SalonContext& ctx_;
    std::array<bool, kToolCount> flags_{};
    bool colourMode_ = false;
    int pickedColour_ = 0;
    bool shapingToolPicked_ = false;
    int combHitCounter_ = 0;
    engine::Sprite* toolInHand_ = nullptr;
    engine::Sprite* mist_ = nullptr;
    engine::Sprite* mistHalo_ = nullptr;
    const char* toolInHandName_ = "";  // the selection member of the tool shown, "" for none
};
