// Comb, straightener, roller and colour spray: strands restyled without changing length.
#include "tests/game/salon_fixture.h"

using nlohmann::json;

namespace {

constexpr int kChin = 12;

class StylingTest : public GroomingTest {
protected:
    std::vector<int> grabbed(const json& d) const {
        std::vector<int> out;
        for (int i = 0; i < kStrandCount; ++i)
            if (d["state"]["strandGrabbed"][i] == 1) out.push_back(i);
        return out;
    }
    double rotation(const json& d, int i) const { return node(d, strandName(i))["rotation"].get<double>(); }
    std::string image(const json& d, const std::string& name) const { return node(d, name)["image"]; }
};

}  // namespace

// The caught strands point along the drag from where the touch began, clockwise from up.
TEST_F(StylingTest, TheCombPointsTheCaughtStrandsAlongTheDrag) {
    pick("combActive");
    const engine::Vec2 b = underRoot(kChin, 100);
    run(at("down", b));
    const std::vector<int> caught = grabbed(dump());
    ASSERT_FALSE(caught.empty());
    struct Step {
        const char* direction;
        engine::Vec2 offset;
        double angle;
    } steps[] = {
        {"right", {100, 0}, 90}, {"down", {0, -100}, 180}, {"up", {0, 100}, 0}, {"left", {-100, 0}, -90}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.direction);
        run(at("move", {b.x + s.offset.x, b.y + s.offset.y}));
        json d = dump();
        for (int i = 0; i < kStrandCount; ++i) {
            const bool wasCaught = std::find(caught.begin(), caught.end(), i) != caught.end();
            EXPECT_NEAR(rotation(d, i), wasCaught ? s.angle : 180, 1e-4) << "strand " << i;
            if (!wasCaught) continue;
            EXPECT_NEAR(d["state"]["strandTouchAngle"][i].get<double>(), s.angle, 1e-4);
            EXPECT_NEAR(d["state"]["strandBaseRotation"][i].get<double>(), s.angle, 1e-4);
        }
        EXPECT_EQ(image(d, "lips"), "2lips_normal happy.png");
    }
}

// The fan records 11.25 degrees past what it set, so the first comb step falls that much short.
TEST_F(StylingTest, AfterTheDryersFanTheFirstCombStepFallsShort) {
    pick("dryerActive");
    run("down 220 330\nup 220 330");  // every fan strand above and right of the finger
    pick("dryerActive", 0);
    const json fanned = dump();
    pick("combActive");
    const engine::Vec2 b{359, 536};  // halfway along strand 4, fanned to 45 degrees
    run(at("down", b) + at("move", {b.x + 100, b.y}));
    json d = dump();
    const std::vector<int> caught = grabbed(d);
    ASSERT_FALSE(caught.empty());
    bool shortOne = false;
    for (int i : caught) {
        SCOPED_TRACE("strand " + std::to_string(i));
        const double shown = rotation(fanned, i);
        const double recorded = fanned["state"]["strandBaseRotation"][i].get<double>();
        shortOne = shortOne || recorded == shown + 11.25;
        EXPECT_NEAR(rotation(d, i), shown + (90 - recorded), 1e-4);
        EXPECT_NEAR(d["state"]["strandTouchAngle"][i].get<double>(), 90, 1e-4);
    }
    EXPECT_TRUE(shortOne) << "no caught strand was one the fan turned";
    EXPECT_NE(std::find(caught.begin(), caught.end(), 4), caught.end());
}

TEST_F(StylingTest, ACombThatCaughtNothingOnlyMakesTheFaceSmile) {
    pick("combActive");
    json before = dump();
    run("down 150 300\nmove 250 300\nmove 250 200");
    json d = dump();
    EXPECT_TRUE(grabbed(d).empty());
    for (int i = 0; i < kStrandCount; ++i) EXPECT_EQ(rotation(d, i), 180) << "strand " << i;
    EXPECT_EQ(d["state"]["strandBaseRotation"], before["state"]["strandBaseRotation"]);
    EXPECT_EQ(image(d, "lips"), "2lips_normal happy.png");
}

// The style animation runs only under the finger, restarted on every move; the strands it
// passes are marked curly (roller) or straight (straightener), which the spray then follows.
TEST_F(StylingTest, RollerAndStraightenerDecideWhichImagesTheSprayGives) {
    struct Case {
        const char* tool;
        int curled;
        int colour;
        const char* strandImage;
    } cases[] = {
        {"rollerActive", 1, 5, "hair_curly5_1.png"},
        {"straightenerActive", 0, 7, "hair_straight7_1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        pick(c.tool);
        pick("shapingToolPicked");
        const engine::Vec2 p = underRoot(kChin, 100);
        run(at("down", p) + at("move", p));
        json d = dump();
        EXPECT_EQ(d["state"]["strandCurled"][kChin], c.curled);
        EXPECT_EQ(d["state"]["shapingToolPicked"], 0);
        EXPECT_EQ(node(d, strandName(kChin))["actions"].size(), 1u);
        EXPECT_EQ(node(d, strandName(100))["actions"].size(), 0u) << "a sideburn far from the finger";
        EXPECT_EQ(image(d, "eyebrows"), "2eyebrow_happy.png");
        run(at("up", p));
        EXPECT_EQ(node(strandName(kChin))["actions"].size(), 0u);

        pick(c.tool, 0);
        pick("colourMode");
        pick("pickedColour", c.colour);
        run(at("down", p) + at("up", p));  // the spray acts as the touch begins
        d = dump();
        EXPECT_EQ(d["state"]["strandColour"][kChin], c.colour);
        EXPECT_EQ(image(d, strandName(kChin)), c.strandImage);
        EXPECT_EQ(image(d, stubName(kChin)), "hair_short_" + std::to_string(c.colour) + ".png");
        EXPECT_EQ(d["state"]["strandColour"][100], 46) << "untouched strands keep their colour";
        pick("colourMode", 0);
    }
}

// The straighten set is built from the strands' colours on the first move after the tool is
// picked, and only then: a strand recoloured since animates in its old colour until a new pick.
TEST_F(StylingTest, TheStraightenSetIsRebuiltOnTheFirstMoveAfterAPickOnly) {
    const engine::Vec2 p = underRoot(kChin, 100);
    auto straightenOnce = [&] {
        pick("straightenerActive");
        run(at("down", p) + at("move", p));
        const std::string shown = image(dump(), strandName(kChin));
        run(at("up", p));
        pick("straightenerActive", 0);
        return shown;
    };
    pick("shapingToolPicked");
    EXPECT_EQ(straightenOnce().rfind("hair_straight46_", 0), 0u);

    pick("colourMode");
    pick("pickedColour", 20);
    run(at("down", p) + at("up", p));
    pick("colourMode", 0);
    ASSERT_EQ(image(dump(), strandName(kChin)), "hair_straight20_1.png");

    EXPECT_EQ(straightenOnce().rfind("hair_straight46_", 0), 0u) << "no pick since: the old set plays";
    pick("shapingToolPicked");
    EXPECT_EQ(straightenOnce().rfind("hair_straight20_", 0), 0u) << "picked again: rebuilt in the new colour";
}

// A colour with no images (the panel never gives one, a script can) leaves the look alone.
TEST_F(StylingTest, ASprayOfAColourWithoutImagesChangesNothingAndSaysSo) {
    pick("colourMode");
    const engine::Vec2 p = underRoot(kChin, 100);
    for (int colour : {-1, 51, 1000}) {
        SCOPED_TRACE(colour);
        pick("pickedColour", colour);
        run(at("down", p) + at("move", p) + at("up", p));
        json d = dump();
        EXPECT_EQ(d["state"]["strandColour"][kChin], 46);
        EXPECT_EQ(image(d, strandName(kChin)), "hair_straight46_1.png");
        EXPECT_EQ(image(d, stubName(kChin)), "hair_short_46.png");
        bool said = false;
        for (const json& line : d["log"])
            said = said || line["text"].get<std::string>().find("colour index " + std::to_string(colour)) != std::string::npos;
        EXPECT_TRUE(said);
    }
}
