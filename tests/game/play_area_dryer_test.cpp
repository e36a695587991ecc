// The blow-dryer's wind: one compass angle for the whole beard away from the hair, the fan
// over it, and the strands it leaves alone.
#include "tests/game/salon_fixture.h"

using nlohmann::json;

namespace {

constexpr int kUnchanged = -1;

class DryerTest : public GroomingTest {
protected:
    void SetUp() override {
        GroomingTest::SetUp();
        pick("dryerActive");
    }
    void expectStrand(const json& d, int i, double rotation, double recorded) {
        SCOPED_TRACE("strand " + std::to_string(i));
        EXPECT_NEAR(node(d, strandName(i))["rotation"].get<double>(), rotation, 1e-4);
        EXPECT_NEAR(d["state"]["strandBaseRotation"][i].get<double>(), recorded, 1e-4);
        EXPECT_NEAR(d["state"]["strandTouchAngle"][i].get<double>(), recorded, 1e-4);
    }
};

}  // namespace

// Away from the hair (the large probe clear of the hair region) every strand takes the angle
// of the zone the dryer is in, whether the touch begins there or moves there.
TEST_F(DryerTest, AwayFromTheHairTheCompassTurnsEveryStrand) {
    struct Case {
        const char* where;
        engine::Vec2 dryer;
        double angle;  // kUnchanged: no zone covers the point
    } cases[] = {
        {"below the chin, middle", {384, 100}, 0},
        {"above the head, middle", {384, 950}, 180},
        {"left, at eye height", {250, 800}, 90},
        {"right, at eye height (zone 4, not 1 or 2)", {700, 700}, 270},
        {"lower left corner", {100, 100}, 45},
        {"lower right corner", {700, 100}, 315},
        {"exactly on the limit 384u below the chin", {288, 100}, kUnchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        for (const char* how : {"began", "moved"}) {
            SCOPED_TRACE(how);
            enter(kVariants[1]);
            pick("dryerActive");
            const bool began = std::string(how) == "began";
            // A move starts from a spot no zone covers, so only the moved-to zone can act.
            run(began ? at("down", c.dryer) : at("down", {288, 100}) + at("move", c.dryer));
            json d = dump();
            for (int i = 0; i < kStrandCount; ++i) {
                const double want = c.angle == kUnchanged ? 180 : c.angle;
                expectStrand(d, i, want, want);
                // Only a touch begin starts the blow animation, and only on strands it turned.
                const size_t blowing = node(d, strandName(i))["actions"].size();
                EXPECT_EQ(blowing, began && c.angle != kUnchanged ? 1u : 0u);
            }
            run("up 288 100");
        }
    }
}

// Over the hair with every fan strand above and right of the finger: 0, 11.25, ... 90, one
// strand skipped while the angle wraps, then again; the arrays record 11.25 past the turn.
// Strands 75 to 105 follow compass B, in whose lower-left zone the finger is.
TEST_F(DryerTest, OverTheHairTheStrandsFanAwayFromTheFinger) {
    const engine::Vec2 finger{220, 330};
    for (int i = 0; i < 75; ++i) ASSERT_TRUE(kHairPoints[i].x > finger.x && kHairPoints[i].y > finger.y);

    run(at("down", finger));
    json d = dump();
    for (int i = 0; i < 75; ++i) {
        const int step = i % 10;
        if (step == 9) expectStrand(d, i, 180, 180);
        else expectStrand(d, i, step * 11.25, (step + 1) * 11.25);
        EXPECT_EQ(node(d, strandName(i))["actions"].size(), 1u) << "every fan strand blows, turned or not";
    }
    for (int i = 75; i < kStrandCount; ++i) expectStrand(d, i, 45, 45);
    EXPECT_NEAR(d["state"]["strandBaseRotation"][4].get<double>(), 56.25, 1e-4);  // turned to 45

    // A move over the hair turns them the same way, blows the face, and starts no animation.
    run("up 220 330\n" + at("down", {700, 100}) + at("move", finger));
    d = dump();
    for (int i = 0; i < 75; ++i) {
        const int step = i % 10;
        // The strand skipped by the fan keeps the angle the first compass gave it.
        if (step == 9) expectStrand(d, i, 315, 315);
        else expectStrand(d, i, step * 11.25, (step + 1) * 11.25);
    }
    EXPECT_EQ(node(d, "eyebrows")["image"], "2eyebrow_blow.png");
    EXPECT_EQ(node(d, "paintItem")["visible"], false);
    EXPECT_EQ(node(d, "backItem")["visible"], false);
}
