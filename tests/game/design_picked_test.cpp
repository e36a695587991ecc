// What is picked shows: the glow behind the chosen pencil, brush or trail and tab follows the
// taps, and the brush buttons take the colour they will paint.
#include <algorithm>
#include <string>

#include "design_test_support.h"

using namespace designtest;

namespace {

// The name of the node holding the node `name`, "" when none does.
std::string holderOf(const json& n, const std::string& name) {
    // Depth first, testing each child before going down into it, so the answer is the direct
    // parent of the first match. The root itself is not matched, and an empty result from a branch
    // means the search goes on.
    for (const json& c : n["children"]) {
        if (c["name"] == name) return n["name"];
        std::string found = holderOf(c, name);
        if (!found.empty()) return found;
    }
    return "";
}

struct PickCase {
    const char* name;
    const char* taps;  // "pencil N", "brush K", "trail I", "tab T", one a line
    // An empty holder means the mark must be hidden.
    const char* pencilHolder;
    const char* brushHolder;
    const char* tabHolder;
    // Full paint colour: each channel is an upper limit for what the buttons show.
    engine::Color3B brushColour;
};

// Pencil, brush and tab numbers in the taps count from 1 but trails from 0, while holders are
// indexed from 0: "pencil 5" expects pencilColourItems[4], "trail 0" trailItems[0].
const PickCase kPicks[] = {
    {"AtTheStart", "", "", "brushItems[0]", "tabItems[0]", {255, 0, 0}},
    {"APencil", "pencil 5", "pencilColourItems[4]", "brushItems[0]", "tabItems[0]", {100, 150, 236}},
    {"TheEraser", "pencil 9\npencil 1", "pencilColourItems[0]", "brushItems[0]", "tabItems[0]", {70, 30, 120}},
    {"TheRainbow", "pencil 2", "pencilColourItems[1]", "brushItems[0]", "tabItems[0]", {255, 0, 0}},
    {"ABrush", "pencil 4\ntab 2\nbrush 6", "pencilColourItems[3]", "brushItems[5]", "tabItems[1]", {89, 100, 0}},
    {"ATrail", "tab 2\ntrail 0", "", "trailItems[0]", "tabItems[1]", {255, 0, 0}},
    {"AStickerTab", "tab 2\nbrush 3\ntab 4", "", "brushItems[2]", "tabItems[3]", {255, 0, 0}},
    {"TheBinLeavesTheTab", "tab 3\ntab 5", "", "brushItems[0]", "tabItems[2]", {255, 0, 0}},
};

TEST_F(DesignTest, TheGlowsFollowThePencilBrushAndTabChosen) {
    for (const PickCase& c : kPicks) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so no choice carries over from the one before.
        open();
        std::string script = c.taps;
        size_t start = 0;
        while (start < script.size()) {
            size_t end = script.find('\n', start);
            if (end == std::string::npos) end = script.size();
            const std::string word = script.substr(start, script.find(' ', start) - start);
            const int n = std::stoi(script.substr(script.find(' ', start) + 1, end));
            // After the last line this is one past the size, which ends the loop.
            start = end + 1;
            if (word == "pencil") tapPencil(n);
            else if (word == "brush") tap(item("brushItems", n - 1));
            else if (word == "tab") tapTab(n);
            else {
                run("drag 600 190 300 190 10\nwait 1");
                // The point is looked up in a dump taken after the drag and the wait, so it
                // follows the item to where it then stands.
                tap(item("trailItems", n));
            }
        }
        // The node references below point into this dump, so it has to outlive them.
        const json d = dump();
        // The spelled-out std::pair gives the list its element type; bare braces alone would not
        // compile.
        for (auto [mark, holder] : {std::pair{"pencilMark", c.pencilHolder}, {"brushMark", c.brushHolder}, {"tabMark", c.tabHolder}}) {
            const json& m = node(d["root"], mark);
            if (*holder) {
                EXPECT_EQ(holderOf(d["root"], mark), holder) << mark;
                EXPECT_TRUE(m["visible"].get<bool>()) << mark;
                EXPECT_EQ(m["z"], -1) << mark << " is behind its button";
            } else {
                EXPECT_FALSE(m["visible"].get<bool>()) << mark;
            }
        }
        // The paint's hue, darkened no more than the strip needs.
        const json& shown = node(d["root"], "brushItems[7]")["color"];
        EXPECT_EQ(node(d["root"], "trailItems[2]")["color"], shown);
        const int paint[3] = {c.brushColour.r, c.brushColour.g, c.brushColour.b};
        const int top = *std::max_element(paint, paint + 3);
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_LE(shown[ch].get<int>(), paint[ch]);
            // Channels must keep the paint's proportions, cross-multiplied to avoid dividing; 3.0
            // * top allows 3 levels. For paint {100, 150, 236} with blue shown at 200, red should
            // be near 100 * 200 / 236 = 84.7, so 82 to 87 pass.
            EXPECT_NEAR(shown[ch].get<double>() * top, paint[ch] * shown[std::max_element(paint, paint + 3) - paint].get<double>(), 3.0 * top) << "channel " << ch;
        }
    }
}

}  // namespace
