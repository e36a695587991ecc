// The washing round of each character played from its script, as a player would: lather,
// rinse, dry. The script's shots and dumps are written to a scratch directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playarea/CharacterRecord.h"
#include "playarea/PlayArea.h"
#include "platform/headless/Runner.h"
#include "tests/game/play_area_variants.h"
#include "tests/game/round_script.h"

using nlohmann::json;

namespace {

// Collects member[0], member[1] and so on up to the first index not found, so a gap ends the list
// and no match gives an empty one. The pointers lead into `root`, which must outlive them
// unchanged; that is why the test keeps each dump in a named variable.
std::vector<const json*> nodesNamed(const json& root, const std::string& member) {
    std::vector<const json*> found;
    for (int i = 0;; ++i) {
        const json* n = headless::findNode(root, member + "[" + std::to_string(i) + "]");
        if (!n) return found;
        found.push_back(n);
    }
}

// The parameter is the character's number, counted from 1; kCharacterRecords is indexed with one
// less.
class WashingRoundTest : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(WashingRoundTest, LatherRinseAndDry) {
    const int n = GetParam();
    // For character 2 this plays washing_round_character2.txt, and the lathered dump is then read
    // from the returned directory as washing2_2_lathered.json. The script has run to its end
    // before any dump is read.
    const std::string out = playRoundScript("washing_round_character" + std::to_string(n) + ".txt");
    ASSERT_FALSE(out.empty());
    const std::string prefix = out + "washing" + std::to_string(n);

    json lathered = json::parse(readScriptFile(prefix + "_2_lathered.json"));
    EXPECT_EQ(lathered["scene"], kCharacterRecords[n - 1]->variantName);
    for (const json* bubble : nodesNamed(lathered["root"], "shampooBubbles")) {
        EXPECT_EQ((*bubble)["scale"], json::array({1, 1})) << (*bubble)["name"];
        EXPECT_EQ((*bubble)["opacity"], 255) << (*bubble)["name"];
    }

    json rinsed = json::parse(readScriptFile(prefix + "_4_rinsed.json"));
    for (const json* bubble : nodesNamed(rinsed["root"], "shampooBubbles")) {
        EXPECT_EQ((*bubble)["scale"], json::array({0, 0})) << (*bubble)["name"];
        EXPECT_EQ((*bubble)["opacity"], 0) << (*bubble)["name"];
    }
    for (const json* drop : nodesNamed(rinsed["root"], "waterDrops")) {
        EXPECT_TRUE((*drop)["visible"]) << (*drop)["name"];
        EXPECT_EQ((*drop)["opacity"], 255) << (*drop)["name"];
    }
    // No bubble removal may still be scheduled once the rinse is over.
    for (const json& t : rinsed["schedules"]) EXPECT_NE(t["method"], "remove_bubble");
    // The sound may be listed more than once, and each entry must have stopped.
    for (const json& e : rinsed["audio"]["effects"])
        if (e["file"] == "Shower.mp3") {
            EXPECT_TRUE(e["stopped"]);
        }

    json dry = json::parse(readScriptFile(prefix + "_6_dry.json"));
    // Dried drops are judged by opacity alone; their visible flag is not looked at.
    for (const json* drop : nodesNamed(dry["root"], "waterDrops")) EXPECT_EQ((*drop)["opacity"], 0) << (*drop)["name"];
    for (const char* held : {"towelHeld", "spongeHeld", "showerHeld"}) EXPECT_EQ(dry["state"][held], 0) << held;
    const json* towel = headless::findNode(dry["root"], "towel");
    ASSERT_NE(towel, nullptr);
    // Besides being released, the towel must be back at its resting place and drawing order.
    EXPECT_EQ((*towel)["position"], json::array({202, 95}));
    EXPECT_EQ((*towel)["z"], 3);

    expectScreenShots(prefix, {"_1_before", "_2_lathering", "_3_rinsing", "_4_rinsed", "_5_drying", "_6_dry"});
}

INSTANTIATE_TEST_SUITE_P(Characters, WashingRoundTest, testing::Values(1, 2, 3, 4),
                         [](const testing::TestParamInfo<int>& info) { return kCharacterRecords[info.param - 1]->variantName; });
