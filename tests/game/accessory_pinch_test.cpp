// Two fingers on a worn cap or pair of goggles being adjusted: the change of their distance
// scales it within the zoom buttons' limits, the change of their angle turns it, and one
// finger still drags it as before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/game/salon_fixture.h"

using nlohmann::json;

namespace {

constexpr float kPi = 3.14159265f;

struct Accessory {
    const char* name;    // the worn sprite
    const char* button;  // its panel's button on the dress-up bar
    const char* thumb;   // the thumbnail that puts it on
};

const Accessory kCap{"cap", "capButton", "capThumbs[1]"};
const Accessory kGoggles{"goggles", "gogglesButton", "gogglesThumbs[2]"};

// Two fingers `span` apart at `degrees` (counterclockwise from the x axis) about `centre`.
std::string fingers(const char* phase, engine::Vec2 centre, float span, float degrees) {
    const float a = degrees * kPi / 180, dx = std::cos(a) * span / 2, dy = std::sin(a) * span / 2;
    char line[160];
    std::snprintf(line, sizeof line, "touch %s 0 %.3f %.3f 1 %.3f %.3f\n", phase, centre.x - dx, centre.y - dy,
                  centre.x + dx, centre.y + dy);
    return line;
}

// A whole two-finger gesture: down at (span0, angle0), `steps` moves to (span1, angle1), up.
std::string pinch(engine::Vec2 centre, float span0, float angle0, float span1, float angle1, int steps = 6) {
    std::string s = fingers("began", centre, span0, angle0);
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / steps;
        s += fingers("moved", centre, span0 + (span1 - span0) * t, angle0 + (angle1 - angle0) * t);
    }
    return s + fingers("ended", centre, span1, angle1);
}

class AccessoryPinchTest : public testing::TestWithParam<Variant> {
protected:
    void SetUp() override {
        game_ = std::make_unique<SalonSession>(GetParam());
        game_->toDressUp();
    }
    // Puts the accessory on from its panel; it is then the one being adjusted.
    engine::Vec2 wear(const Accessory& a) {
        game_->tap(a.button);
        game_->run("wait 0.3");
        game_->tap(a.thumb);
        game_->run("wait 0.5");
        return pointOf(game_->node(a.name)["position"]);
    }
    float scale(const Accessory& a) const { return game_->node(a.name)["scale"][0].get<float>(); }
    float rotation(const Accessory& a) const { return game_->node(a.name)["rotation"].get<float>(); }

    std::unique_ptr<SalonSession> game_;
};

}  // namespace

TEST_P(AccessoryPinchTest, TwoFingersScaleAndTurnByTheirChangeWithinTheButtonsLimits) {
    struct Case {
        const char* what;
        float span0, angle0, span1, angle1;
        float scale, rotation;
    };
    const Case cases[] = {
        {"spread", 100, 0, 115, 0, 1.15f, 0},
        {"closed", 100, 0, 60, 0, 0.6f, 0},
        {"twisted counterclockwise", 120, 10, 120, 40, 1, -30},
        {"twisted clockwise across the x axis", 120, 20, 120, -25, 1, 45},
        {"spread and twisted", 80, 90, 92, 110, 1.15f, -20},
        {"spread far: stops at the largest", 60, 0, 300, 0, 1.2f, 0},
        {"closed far: stops at the smallest", 300, 0, 40, 0, 0.4f, 0},
        {"turned past half round", 120, 0, 120, 170, 1, -170},
    };
    for (const Accessory& a : {kCap, kGoggles}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(a.name) + ": " + c.what);
            game_.reset();
            SetUp();
            const engine::Vec2 at = wear(a);
            game_->run(pinch(at, c.span0, c.angle0, c.span1, c.angle1));
            EXPECT_NEAR(scale(a), c.scale, 1e-3);
            EXPECT_NEAR(game_->node(a.name)["scale"][1].get<float>(), c.scale, 1e-3);
            EXPECT_NEAR(rotation(a), c.rotation, 1e-2);
            // Pinched about its own middle, it stays where it was.
            EXPECT_EQ(pointOf(game_->node(a.name)["position"]), at);
        }
    }
}

TEST_P(AccessoryPinchTest, ASizeTheButtonsLeftPastALimitIsKeptNotSnappedBack) {
    const engine::Vec2 at = wear(kCap);
    // Two presses from 1.1 reach 1.21, one step past the largest size.
    for (int i = 0; i < 2; ++i) {
        game_->tap("zoomInItem");
        game_->run("wait 0.15");
    }
    ASSERT_NEAR(scale(kCap), 1.21f, 1e-3);
    game_->run(pinch(at, 100, 0, 120, 0));
    EXPECT_NEAR(scale(kCap), 1.21f, 1e-3);
    game_->run(pinch(at, 100, 0, 50, 0));
    EXPECT_NEAR(scale(kCap), 0.605f, 1e-3);
}

TEST_P(AccessoryPinchTest, OneFingerStillDragsAndTakesOverWhenTheOtherLifts) {
    const engine::Vec2 at = wear(kGoggles);
    game_->run("drag " + std::to_string(at.x) + " " + std::to_string(at.y) + " 300 620 5");
    EXPECT_EQ(pointOf(game_->node("goggles")["position"]), (engine::Vec2{300, 620}));
    EXPECT_NEAR(scale(kGoggles), 1, 1e-6);

    // Two fingers hold it: one of them moving alone leaves it where they put it; once the
    // other lifts, the finger left drags it again.
    const engine::Vec2 g{300, 620};
    game_->run(fingers("began", g, 100, 0) + fingers("moved", g, 110, 0));
    ASSERT_NEAR(scale(kGoggles), 1.1f, 1e-3);
    game_->run("touch moved 1 360 640");
    EXPECT_EQ(pointOf(game_->node("goggles")["position"]), g);
    game_->run("touch ended 1 360 640\ntouch moved 0 270 620");
    EXPECT_EQ(pointOf(game_->node("goggles")["position"]), (engine::Vec2{270, 620}));
    game_->run("touch ended 0 270 620");
    EXPECT_NEAR(scale(kGoggles), 1.1f, 1e-3);
}

// The window's mouse wheel is a pinch with one finger under the pointer and one beside it,
// 40 points apart, moving out or in a quarter a notch.
TEST_P(AccessoryPinchTest, TheWindowsWheelOverTheAccessoryZoomsItToo) {
    const engine::Vec2 at = wear(kCap);
    auto wheel = [&](float spread) {
        char lines[256];
        std::snprintf(lines, sizeof lines,
                      "touch began 0 %.0f %.0f 1 %.0f %.0f\ntouch moved 0 %.0f %.0f 1 %.0f %.0f\n"
                      "touch ended 0 %.0f %.0f 1 %.0f %.0f\n",
                      at.x, at.y, at.x + 40, at.y, at.x, at.y, at.x + spread, at.y, at.x, at.y, at.x + spread, at.y);
        game_->run(lines);
    };
    wheel(50);  // a notch away: a quarter larger, held at the largest size
    EXPECT_NEAR(scale(kCap), 1.2f, 1e-3);
    wheel(32);  // a notch towards: a fifth smaller
    EXPECT_NEAR(scale(kCap), 0.96f, 1e-3);
    EXPECT_NEAR(rotation(kCap), 0, 1e-6);
}

TEST_P(AccessoryPinchTest, TwoFingersElsewhereOrOnANonAdjustedAccessoryDoNothing) {
    const engine::Vec2 at = wear(kCap);
    // Both fingers and the point between them off the cap.
    game_->run(pinch({600, 400}, 60, 0, 120, 30));
    EXPECT_NEAR(scale(kCap), 1, 1e-6);
    EXPECT_NEAR(rotation(kCap), 0, 1e-6);

    // The close button ends the adjusting: the cap stays as it is under two fingers.
    game_->tapAt({621, 167});
    ASSERT_EQ(game_->state()["capAdjustMode"], 0);
    game_->run(pinch(at, 100, 0, 140, 30));
    EXPECT_NEAR(scale(kCap), 1, 1e-6);
    EXPECT_NEAR(rotation(kCap), 0, 1e-6);
    EXPECT_EQ(pointOf(game_->node("cap")["position"]), at);
}

INSTANTIATE_TEST_SUITE_P(Characters, AccessoryPinchTest, testing::ValuesIn(kVariants), variantName);
