// A whole grooming round played from its script with the tool bars, on characters 2 and 4: every
// tool leaves its mark on the beard, and once the clippings have fallen nothing is left over.
// The shots land in the build tree (grooming_shots/<character>/) for looking at.
#include <filesystem>

#include "tests/game/salon_fixture.h"
#include "tests/game/round_script.h"

using nlohmann::json;

namespace {

class GroomingRoundTest : public GroomingTest, public testing::WithParamInterface<Variant> {};

}  // namespace

TEST_P(GroomingRoundTest, EveryToolChangesTheBeardAndNothingIsLeftFloating) {
    enter(GetParam());
    const json start = dump();
    const std::string dir = std::filesystem::absolute(std::string("grooming_shots/") + GetParam().record->variantName).string();
    std::filesystem::create_directories(dir);
    const std::string script = withOutputIn(readScriptFile(std::string(TRIMORA_SCRIPT_DIR) + "/grooming_round.txt"), dir + "/");
    ASSERT_NE(script.find("shot "), std::string::npos);
    run(script);

    json d = dump();
    EXPECT_EQ(d["scene"], GetParam().record->variantName);
    int turned = 0, shortened = 0, curled = 0, recoloured = 0;
    for (int i = 0; i < kStrandCount; ++i) {
        const json strand = node(d, strandName(i));
        turned += strand["rotation"] != 180;
        shortened += strand["scale"][1].get<double>() < 0.95;
        curled += d["state"]["strandCurled"][i] == 1;
        recoloured += d["state"]["strandColour"][i] != GetParam().record->naturalColour;
    }
    EXPECT_GT(turned, 50) << "dryer and comb";
    EXPECT_GT(shortened, 10) << "electric razor, razor and scissors";
    EXPECT_GT(curled, 0) << "roller";
    EXPECT_GT(recoloured, 5) << "colour spray";
    EXPECT_EQ(SalonSession::countNodes(d["root"]), SalonSession::countNodes(start["root"])) << "every clipping has fallen and gone";
    for (const char* shot : {"grooming_1_dry.png", "grooming_6_scissors_falling.png", "grooming_10_colour.png"})
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + shot)) << shot;
}

INSTANTIATE_TEST_SUITE_P(Characters, GroomingRoundTest, testing::Values(kVariants[1], kVariants[3]), variantName);
