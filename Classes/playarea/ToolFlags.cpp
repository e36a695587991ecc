// The tool-selection members by name: how scripts of play and tests pick a tool without the bar.
#include "PlayArea.h"

bool PlayArea::setToolFlag(std::string_view member, int value) {
    struct Flag {
        std::string_view name;
        int PlayArea::*field;
    };
    static constexpr Flag kFlags[] = {
        {"dryerActive", &PlayArea::dryerActive},
        {"combActive", &PlayArea::combActive},
        {"scissorsActive", &PlayArea::scissorsActive},
        {"oilActive", &PlayArea::oilActive},
        {"rollerActive", &PlayArea::rollerActive},
        {"straightenerActive", &PlayArea::straightenerActive},
        {"electricRazorActive", &PlayArea::electricRazorActive},
        {"razorActive", &PlayArea::razorActive},
        {"colourMode", &PlayArea::colourMode},
        {"pickedColour", &PlayArea::pickedColour},
    };
    if (member == "shapingToolPicked") {
        shapingToolPicked = static_cast<uint8_t>(value != 0);
        return true;
    }
    for (const Flag& flag : kFlags) {
        if (flag.name == member) {
            this->*flag.field = value;
            return true;
        }
    }
    return false;
}
