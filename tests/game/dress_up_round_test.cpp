// The dress-up round of each character played from its script: the colour panel, then every
// wardrobe panel opened, an item worn and the panel closed; the cap zoomed and turned.
#include <gtest/gtest.h>

#include <string>

#include "playarea/CharacterRecord.h"
#include "platform/headless/Runner.h"
#include "tests/game/round_script.h"

using nlohmann::json;

namespace {

// The character number counts from 1: it goes into the names of the script and its output, and
// less 1 it is the index into kCharacterRecords. swatch is the value looked for in strandColour;
// the four names are the images the worn items must show at the end.
struct Round {
    int character;
    int swatch;
    const char *hair, *dress, *cap, *goggles;
};

const Round kRounds[] = {
    {1, 10, "hair_1.png", "dress4.png", "cap2.png", "goggles_5.png"},
    {2, 30, "hair_2.png", "dress2.png", "cap4.png", "goggles_3.png"},
    {3, 19, "hair_5.png", "dress3.png", "cap1.png", "goggles_4.png"},
    {4, 6, "hair_3.png", "dress5.png", "cap5.png", "goggles_2.png"},
};

class DressUpRoundTest : public testing::TestWithParam<Round> {};

// Returns a reference into d, so the dump must outlive it. A missing name throws, which ends the
// test with that name in the message.
const json& node(const json& d, const std::string& name) {
    const json* n = headless::findNode(d["root"], name);
    if (!n) throw std::runtime_error("no node named " + name);
    return *n;
}

}  // namespace

TEST_P(DressUpRoundTest, EveryPanelOpensAndEveryItemStaysOn) {
    const Round& round = GetParam();
    const std::string n = std::to_string(round.character);
    const std::string out = playRoundScript("dress_up_round_character" + n + ".txt");
    ASSERT_FALSE(out.empty());
    // Joined without a separator, so out has to end where a file name can begin; for character 2
    // the last dump is out + "dressup2_8_dressed.json".
    const std::string prefix = out + "dressup" + n;

    json d = json::parse(readScriptFile(prefix + "_8_dressed.json"));
    EXPECT_EQ(d["scene"], kCharacterRecords[round.character - 1]->variantName);
    EXPECT_EQ(d["state"]["stage"], 5);
    EXPECT_EQ(d["state"]["openPanel"], 0);
    for (auto [worn, image] : {std::pair{"wornHair", round.hair}, std::pair{"dress", round.dress},
                               std::pair{"cap", round.cap}, std::pair{"goggles", round.goggles}}) {
        EXPECT_EQ(node(d, worn)["image"], image) << worn;
        EXPECT_TRUE(node(d, worn)["visible"].get<bool>()) << worn;
    }
    // Zoomed in once and turned twice by +10 degrees.
    EXPECT_NEAR(node(d, "cap")["scale"][0].get<double>(), 1.1, 1e-4);
    EXPECT_NEAR(node(d, "cap")["scale"][1].get<double>(), 1.1, 1e-4);
    EXPECT_NEAR(node(d, "cap")["rotation"].get<double>(), 20, 1e-4);
    int coloured = 0;
    // Each match adds 1. One strand with the swatch is enough, as the stroke need not reach the
    // others.
    for (const json& c : d["state"]["strandColour"]) coloured += c == round.swatch;
    EXPECT_GT(coloured, 0) << "the stroke took swatch " << round.swatch;
    for (const char* panel : {"colourPanel", "hairPanel", "dressPanel", "capPanel", "gogglesPanel"}) {
        EXPECT_FALSE(node(d, panel)["visible"].get<bool>()) << panel;
        EXPECT_FALSE(node(d, panel)["enabled"].get<bool>()) << panel;
    }
    // 768 is the window's width, so a larger x puts the menu's position past the right edge.
    EXPECT_GT(node(d, "adjustMenu")["position"][0].get<double>(), 768) << "parked by the close button";
    EXPECT_EQ(node(d, "dressUpBar")["position"], json::array({384, 80}));
    // Looks only at the direct children of the scene's first child.
    for (const json& c : d["root"]["children"][0]["children"])
        EXPECT_FALSE(c["class"] == "ParticleSystem" && c["name"] == "") << "a finished burst stayed: " << c["image"];

    expectScreenShots(prefix, {"_1_colour_panel", "_2_coloured", "_3_dress_up_bar", "_4_hair", "_5_dress", "_6_cap",
                               "_7_goggles", "_8_dressed"});
}

INSTANTIATE_TEST_SUITE_P(Characters, DressUpRoundTest, testing::ValuesIn(kRounds),
                         [](const testing::TestParamInfo<Round>& info) {
                             // The name becomes part of the test's name, so variantName may hold
                             // only letters, digits and underscores and must differ between rows.
                             return std::string(kCharacterRecords[info.param.character - 1]->variantName);
                         });
