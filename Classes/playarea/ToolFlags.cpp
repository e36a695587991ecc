// The tool-selection members by name: how scripts of play and tests pick a tool without the bar.
#include "PlayArea.h"

bool PlayArea::setToolFlag(std::string_view member, int value) {
    for (const ToolRow& row : kTools) {
        if (row.flag == member) {
            toolFlags[toolIndex(row.tool)] = value;
            return true;
        }
    }
    if (member == "colourMode") colourMode = value;
    else if (member == "pickedColour") pickedColour = value;
    else if (member == "shapingToolPicked") shapingToolPicked = static_cast<uint8_t>(value != 0);
    else return false;
    return true;
}
