// The drawing session script played through: a groomed character's snapshot painted in
// pencils, the rainbow and two brushes, with three stickers (one mirrored, one pinched).
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "design_test_support.h"

using namespace designtest;

namespace {

TEST_F(DesignTest, TheDrawingSessionScriptPaintsAndDecoratesTheSnapshot) {
    std::ifstream in(std::string(TRIMORA_SCRIPT_DIR) + "/drawing_session.txt");
    ASSERT_TRUE(in) << "no drawing_session.txt";
    // The shots go to the test's data directory instead of the working directory.
    std::ostringstream script;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("shot ", 0) == 0) line = "shot " + runner_->options().data + "/" + line.substr(5);
        if (line.rfind("dump ", 0) == 0) continue;
        script << line << '\n';
    }
    runner_->execScript(script.str(), "drawing_session.txt");

    json d = dump();
    ASSERT_EQ(d["scene"], "Design");
    EXPECT_NE(node(d["root"], "picture")["image"].get<std::string>().find("Image_Save.png"), std::string::npos);
    EXPECT_EQ(d["state"]["stickerCount"], 3);
    int mirrored = 0, pinched = 0;
    for (int n = 0; n < 3; ++n) {
        const json* s = sticker(d, n);
        ASSERT_TRUE(s);
        mirrored += (*s)["flip"][0].get<bool>();
        pinched += (*s)["scale"][0].get<float>() > 1.5f;
    }
    EXPECT_EQ(mirrored, 1);
    EXPECT_EQ(pinched, 1);

    // The three pencils, the rainbow's ends and the two brushes' colours are all on the canvas.
    std::set<std::array<int, 3>> colours;
    const engine::Canvas& c = design().paintCanvas()->canvas();
    for (size_t i = 0; i < size_t(c.width()) * c.height(); ++i) {
        const uint8_t* p = c.pixels() + i * 4;
        if (p[3] == 255) colours.insert({p[0], p[1], p[2]});
    }
    for (std::array<int, 3> expected : {std::array<int, 3>{235, 0, 0}, {100, 150, 236}, {120, 236, 50},
                                        {231, 182, 1}, {235, 138, 0}}) {
        EXPECT_TRUE(colours.count(expected)) << expected[0] << " " << expected[1] << " " << expected[2];
    }
    // The rainbow got to magenta: each stamp covers nearly all of the one before it, so what
    // shows is magenta give or take a few steps of the cycle.
    int magenta = 0;
    for (const auto& c : colours) magenta += c[1] == 0 && std::min(c[0], c[2]) >= 250;
    EXPECT_GT(magenta, 0);
}

}  // namespace
