// The play area's face at rest and under the expressions, the feedback star, and how the
// scene comes and goes (screen report, promotion button, back key), for each character.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "playarea/CharacterRecord.h"
#include "Globals.h"
#include "playarea/PlayArea.h"
#include "tests/game/play_area_variants.h"
#include "demoClass.h"
#include "engine/runtime/Director.h"
#include "platform/headless/Runner.h"
#include "tests/game/salon_fixture.h"

using nlohmann::json;

namespace {


// Each test starts from a freshly opened salon for one character, so waits count from entry. The
// helpers read the scene anew on each call and compare it with the image names the character's
// record gives for a shared stem, which lets one test body serve all characters.
class PlayAreaFaceTest : public testing::TestWithParam<Variant> {
protected:
    void SetUp() override {
        salon_ = std::make_unique<SalonSession>(GetParam(), kDesignWindow, "trimora-playarea-face");
    }
    const CharacterRecord& record() const { return *GetParam().record; }
    std::string face(const char* stem) const { return record().faceImage(stem); }
    PlayArea& playArea() { return salon_->playArea(); }
    json part(const std::string& name) { return salon_->node(name); }
    std::string image(const std::string& name) { return part(name)["image"]; }
    size_t actions(const std::string& name) { return part(name)["actions"].size(); }
    void run(const std::string& line) { salon_->run(line); }
    json dump() const { return salon_->dump(); }
    // Runs until the first blink of the idle face has just begun.
    void untilFirstBlink() {
        // A character that blinks at entry is already in its first blink. The others get it from
        // the 8 s timer, and the extra 0.05 s carries the run just past that tick.
        if (!record().blinkAtEntry) run("wait 8.05");
    }
    const json* timer(const json& d, const std::string& method) { return salon_->timer(d, method); }

    std::unique_ptr<SalonSession> salon_;
};

}  // namespace

TEST_P(PlayAreaFaceTest, TheIdleFaceBlinksEveryEightSeconds) {
    json d = dump();
    const json* idle = timer(d, "normal_animation");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ((*idle)["interval"], 8);
    EXPECT_EQ((*idle)["repeat"], "forever");
    // Character 1 waits for the first tick; the others blink at entry as well.
    EXPECT_EQ(actions("eyelids"), record().blinkAtEntry ? 1u : 0u);
    EXPECT_EQ(actions("lips"), record().blinkAtEntry ? 1u : 0u);

    run("wait 8.05");
    EXPECT_EQ(actions("eyelids"), 1u);
    // Each tick starts a 16 s lips animation, so two of them overlap from the second one on.
    EXPECT_EQ(actions("lips"), record().blinkAtEntry ? 2u : 1u);
    // About 16.05 s after entry both kinds of character agree. A lips animation begun at entry has
    // run out its 16 s, which leaves those of the ticks at 8 s and 16 s, the same two that a
    // character without an entry blink has.
    run("wait 8");
    EXPECT_EQ(actions("lips"), 2u);
    EXPECT_EQ(image("lips"), face("lips_normal1.png"));
}

TEST_P(PlayAreaFaceTest, ABlinkRunsThroughItsFramesOnceAndEndsOpen) {
    untilFirstBlink();
    run("wait 0.4");
    EXPECT_EQ(image("eyelids"), face("eye-animtion2.png"));
    run("wait 0.3");
    EXPECT_EQ(image("eyelids"), face("eye-animtion3.png"));
    run("wait 0.3");
    EXPECT_EQ(image("eyelids"), face("eye-animtion4.png"));
    run("wait 0.6");
    EXPECT_EQ(image("eyelids"), face("eye animtion1.png"));
    EXPECT_EQ(actions("eyelids"), 0u);
}

TEST_P(PlayAreaFaceTest, ExpressionsShowTheirImages) {
    struct Case {
        const char* name;
        void (CharacterFace::*method)();
        const char *eyelids, *eyebrows, *lips;  // null: left as it was
    };
    const Case cases[] = {
        {"sad", &CharacterFace::sad, "eye animtion1.png", "eyebrow_normal.png", "lips_sad.png"},
        {"happy", &CharacterFace::happy, "eye animtion1.png", "eyebrow_happy.png", "lips_happy.png"},
        {"blow", &CharacterFace::blow, "eye-animtion3.png", "eyebrow_blow.png", "lips_normal1.png"},
        {"smile", &CharacterFace::smile, nullptr, nullptr, "lips_normal happy.png"},
    };
    // No time runs inside this loop, so the smile that happy() schedules for later cannot replace
    // the lips of a case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start each case from a face that differs from it in every part it sets.
        if (c.method == &CharacterFace::blow) playArea().face().sad();
        else playArea().face().blow();
        // Read after the preparing expression, since these are the values a null entry must keep:
        // smile() has to leave the eyelids and eyebrows of blow() in place.
        const std::string eyelidsBefore = image("eyelids"), eyebrowsBefore = image("eyebrows");
        (playArea().face().*c.method)();
        EXPECT_EQ(image("eyelids"), c.eyelids ? face(c.eyelids) : eyelidsBefore);
        EXPECT_EQ(image("eyebrows"), c.eyebrows ? face(c.eyebrows) : eyebrowsBefore);
        EXPECT_EQ(image("lips"), face(c.lips));
    }
}

TEST_P(PlayAreaFaceTest, AHappyFaceSmilesThreeSecondsLater) {
    playArea().face().happy();
    json d = dump();
    const json* pending = timer(d, "smile");
    ASSERT_NE(pending, nullptr);
    // A repeat of 0 marks a timer that fires once, which is why it must be gone at the end.
    EXPECT_EQ((*pending)["repeat"], 0);
    EXPECT_NEAR((*pending)["next"].get<double>(), 3.0, 1e-6);
    run("wait 2.9");
    EXPECT_EQ(image("lips"), face("lips_happy.png"));
    run("wait 0.2");
    EXPECT_EQ(image("lips"), face("lips_normal happy.png"));
    EXPECT_EQ(timer(dump(), "smile"), nullptr);
}

TEST_P(PlayAreaFaceTest, BlowingStopsABlinkOnTheHalfClosedFrame) {
    untilFirstBlink();
    run("wait 0.4");
    ASSERT_EQ(image("eyelids"), face("eye-animtion2.png"));
    playArea().face().blow();
    EXPECT_EQ(actions("eyelids"), 0u);
    // Left alone, the blink would be over, with open eyes, 1.6 s after it began. Two more seconds
    // go past that point and stop short of the next 8 s tick, so a half-closed eye here means that
    // nothing of the blink went on.
    run("wait 2");
    EXPECT_EQ(image("eyelids"), face("eye-animtion3.png"));
}

// The star is hidden by its position, far outside the 768 by 1024 window, and not by stopping it.
// Its one endless action therefore has to survive being shown and a long wait, without a second
// one being added.
TEST_P(PlayAreaFaceTest, TheStarTwinklesForEverWhereverItIs) {
    json star = part("starSprite");
    EXPECT_EQ(star["z"], 100);
    EXPECT_EQ(star["position"], json::array({10000, 10000}));
    ASSERT_EQ(star["actions"].size(), 1u);
    EXPECT_NE(star["actions"][0].get<std::string>().find("RepeatForever"), std::string::npos);

    run("wait 0.1");
    EXPECT_EQ(image("starSprite"), "star_animation2.png");
    run("wait 0.1");
    EXPECT_EQ(image("starSprite"), "star_animation1.png");

    playArea().face().showStar({300, 420});
    EXPECT_EQ(part("starSprite")["position"], json::array({300, 420}));
    run("wait 10");
    EXPECT_EQ(actions("starSprite"), 1u);
    playArea().face().hideStar();
    EXPECT_EQ(part("starSprite")["position"], json::array({10000, 10000}));
}

TEST_P(PlayAreaFaceTest, EnteringReportsTheScreenAndHidesThePromotion) {
    json calls = dump()["java"];
    // Only the last three calls are compared, in order, since others may come before them. The
    // size check keeps the unsigned subtraction from wrapping round on a short list.
    ASSERT_GE(calls.size(), 3u);
    const json& report = calls[calls.size() - 3];
    EXPECT_EQ(report["class"], javaclass::kAnalytics);
    EXPECT_EQ(report["method"], "sendScreen");
    EXPECT_EQ(report["args"], json::array({record().screenName}));
    EXPECT_EQ(calls[calls.size() - 2]["method"], "hideMore");
    EXPECT_EQ(calls[calls.size() - 1]["method"], "mainScreenFalse");
}

TEST_P(PlayAreaFaceTest, TheBackKeyOpensCharacterSelection) {
    run("back");
    run("frames 1");
    json d = dump();
    EXPECT_EQ(d["scene"], "Choose_char");
    // The line may stand anywhere in the log, so the matches are or-ed together instead of
    // checking one position.
    bool tested = false;
    for (const json& line : d["log"]) tested = tested || (line["tag"] == "Trimora" && line["text"] == "Tested OK");
    EXPECT_TRUE(tested);
}

INSTANTIATE_TEST_SUITE_P(Characters, PlayAreaFaceTest, testing::ValuesIn(kVariants), variantName);
