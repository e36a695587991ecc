// The wardrobe: thumbnails put hair pieces, dresses, caps and goggles on the character with a
// burst, tag 0 takes the cap or goggles off, and finished bursts leave the scene.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/salon_fixture.h"

using nlohmann::json;

namespace {

// Hair pieces, dresses and caps share this burst and the goggles have their own, so counting by
// file name tells a goggles burst from the others but not a cap's from a dress's.
const char* const kConfetti = "dress_particle.plist";
const char* const kSparkles = "dress2.plist";

class WardrobeTest : public testing::TestWithParam<Variant> {
protected:
    // The dress-up stage.
    void SetUp() override {
        game_ = std::make_unique<SalonSession>(GetParam());
        game_->toDressUp();
    }
    const CharacterRecord& record() const { return *GetParam().record; }
    // Opens a panel with its button on the dress-up bar, closing the one open before.
    void open(const std::string& button) {
        if (game_->state()["openPanel"] != 0) game_->tapAt({621, 167});
        game_->tap(button);
        game_->run("wait 0.3");
    }
    // The burst the last thumbnail tap added: the newest particle system in the layer.
    static const json* newestBurst(const json& d) {
        const json* last = nullptr;
        for (const json& c : d["root"]["children"][0]["children"])
            if (c["class"] == "ParticleSystem" && c["name"] == "") last = &c;
        return last;
    }

    std::unique_ptr<SalonSession> game_;
};

}  // namespace

TEST_P(WardrobeTest, AThumbnailPutsItsItemOnWithABurst) {
    struct Item {
        const char* button;
        const char* thumb;
        const char* worn;
        const char* image;
        const char* burst;
        engine::Vec2 burstAt;
    };
    const Item items[] = {
        {"hairButton", "hairThumbs[2]", "wornHair", "hair_3.png", kConfetti, {374, 736}},
        {"clothesButton", "dressThumbs[4]", "dress", "dress5.png", kConfetti, {374, 332}},
        {"capButton", "capThumbs[4]", "cap", "cap4.png", kConfetti, {374, 736}},
        {"gogglesButton", "gogglesThumbs[1]", "goggles", "goggles_1.png", kSparkles, {374, 616}},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.thumb);
        open(item.button);
        const json before = game_->node(item.worn);
        const int bursts = SalonSession::countSystems(game_->dump(), item.burst);
        const size_t effects = game_->effects().size();
        game_->tap(item.thumb);
        json d = game_->dump();
        const json& worn = SalonSession::node(d, item.worn);
        EXPECT_EQ(worn["image"], item.image);
        EXPECT_TRUE(worn["visible"].get<bool>());
        for (const char* kept : {"position", "scale", "rotation", "size"}) EXPECT_EQ(worn[kept], before[kept]) << kept;
        EXPECT_EQ(SalonSession::node(d, item.thumb)["actions"], json::array({"Sequence(ScaleTo, ScaleTo)"}));
        EXPECT_EQ(SalonSession::countSystems(d, item.burst), bursts + 1);
        const json* burst = newestBurst(d);
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->at("z"), 100);
        EXPECT_EQ(pointOf(burst->at("position")).x, item.burstAt.x);
        EXPECT_EQ(pointOf(burst->at("position")).y, item.burstAt.y);
        // The thumbnail clicks, and the burst sparkles out loud.
        ASSERT_EQ(game_->effects().size(), effects + 2);
        EXPECT_EQ(game_->effects()[effects].first, "Btn Press.mp3");
        EXPECT_EQ(game_->effects().back().first, "dress_sparkle.ogg");
    }
}

TEST_P(WardrobeTest, ChoosingAnAccessoryNarrowsWhatTheAdjustButtonsMove) {
    open("capButton");
    game_->tap("capThumbs[1]");
    json d = game_->dump();
    EXPECT_EQ(d["state"]["capAdjustMode"], 1);
    EXPECT_EQ(d["state"]["gogglesAdjustMode"], 0);
    EXPECT_EQ(pointOf(SalonSession::node(d, "adjustMenu")["position"]).x, 100);
    EXPECT_EQ(pointOf(SalonSession::node(d, "adjustMenu")["position"]).y, 512);

    // The goggles panel's button makes the goggles the target; choosing goggles drops the cap.
    open("gogglesButton");
    game_->playArea().setToolFlag("colourMode", 0);
    game_->tap("gogglesThumbs[3]");
    d = game_->dump();
    EXPECT_EQ(d["state"]["capAdjustMode"], 0);
    EXPECT_EQ(d["state"]["gogglesAdjustMode"], 1);
    game_->tap("zoomInItem");
    game_->run("wait 0.2");
    d = game_->dump();
    EXPECT_NEAR(SalonSession::node(d, "goggles")["scale"][0].get<double>(), 1.1, 1e-4);
    EXPECT_EQ(SalonSession::node(d, "cap")["scale"], json::array({1, 1}));
}

TEST_P(WardrobeTest, ANewCapKeepsTheAdjustedSizeTurnAndPlace) {
    open("capButton");
    game_->tap("capThumbs[1]");
    game_->run("wait 0.3");
    // Two zooms give 1.1 * 1.1 = 1.21 and three left turns of 10 degrees give 30. The wait lets
    // each press finish before the next one builds on it.
    for (const char* press : {"zoomInItem", "zoomInItem", "rotateLeftItem", "rotateLeftItem", "rotateLeftItem"}) {
        game_->tap(press);
        game_->run("wait 0.15");
    }
    game_->live("cap")->setPosition(400, 780);  // where a drag would have left it
    const json adjusted = game_->node("cap");
    // If the adjustments had not taken, the comparison at the end would pass on an untouched cap
    // and prove nothing.
    ASSERT_NEAR(adjusted["scale"][0].get<double>(), 1.21, 1e-4);
    ASSERT_NEAR(adjusted["rotation"].get<double>(), 30, 1e-4);

    game_->tap("capThumbs[3]");
    game_->run("wait 0.5");
    const json cap = game_->node("cap");
    EXPECT_EQ(cap["image"], "cap3.png");
    for (const char* kept : {"position", "scale", "rotation", "size", "visible"}) EXPECT_EQ(cap[kept], adjusted[kept]) << kept;
}

TEST_P(WardrobeTest, TakingTheCapOffLeavesTheAdjustButtonsOnIt) {
    open("capButton");
    game_->tap("capThumbs[2]");
    game_->run("wait 0.3");
    const int bursts = SalonSession::countSystems(game_->dump(), kConfetti);
    game_->tap("capThumbs[0]");
    json d = game_->dump();
    EXPECT_FALSE(SalonSession::node(d, "cap")["visible"].get<bool>());
    EXPECT_EQ(SalonSession::node(d, "cap")["image"], "cap2.png");
    EXPECT_EQ(d["state"]["capAdjustMode"], 1);
    EXPECT_EQ(pointOf(SalonSession::node(d, "adjustMenu")["position"]).x, 100);
    EXPECT_EQ(SalonSession::node(d, "capThumbs[0]")["actions"], json::array({"Sequence(ScaleTo, ScaleTo)"}));
    EXPECT_EQ(SalonSession::countSystems(d, kConfetti), bursts) << "no burst for taking it off";

    game_->tap("rotateRightItem");
    game_->run("wait 0.2");
    EXPECT_NEAR(game_->node("cap")["rotation"].get<double>(), -10, 1e-4) << "the hidden cap still turns";
}

TEST_P(WardrobeTest, TakingTheGogglesOffIsQuiet) {
    open("gogglesButton");
    game_->tap("gogglesThumbs[2]");
    game_->run("wait 3");  // the sparkles are gone
    ASSERT_EQ(SalonSession::countSystems(game_->dump(), kSparkles), 0);
    const size_t effects = game_->effects().size();
    game_->tap("gogglesThumbs[0]");
    json d = game_->dump();
    EXPECT_FALSE(SalonSession::node(d, "goggles")["visible"].get<bool>());
    EXPECT_EQ(SalonSession::node(d, "gogglesThumbs[0]")["actions"], json::array()) << "no bounce";
    EXPECT_EQ(SalonSession::countSystems(d, kSparkles), 0) << "no sparkles";
    EXPECT_EQ(SalonSession::countSystems(d, kConfetti), 0);
    EXPECT_EQ(game_->effects().size(), effects + 1) << "only the click";
}

TEST_P(WardrobeTest, TheSameDressTwiceBouncesTwiceWithTwoBursts) {
    open("clothesButton");
    game_->tap("dressThumbs[1]");
    game_->run("wait 0.1");  // part-way through the bounce
    game_->tap("dressThumbs[1]");
    json d = game_->dump();
    EXPECT_EQ(SalonSession::node(d, "dress")["image"], "dress2.png");
    EXPECT_EQ(SalonSession::countSystems(d, kConfetti), 2);
    // The second bounce replaced the first and starts again from where the first had got to.
    EXPECT_EQ(SalonSession::node(d, "dressThumbs[1]")["actions"], json::array({"Sequence(ScaleTo, ScaleTo)"}));
    game_->run("wait 0.35");
    EXPECT_EQ(game_->node("dressThumbs[1]")["scale"], json::array({1, 1}));
}

// A player dressing up for a long time does not grow the scene: every burst leaves it once its
// last particle is gone.
TEST_P(WardrobeTest, FinishedBurstsLeaveTheScene) {
    open("clothesButton");
    game_->tap("dressThumbs[2]");
    game_->run("wait 3");
    const size_t settled = SalonSession::countNodes(game_->dump()["root"]);
    ASSERT_EQ(SalonSession::countSystems(game_->dump(), kConfetti), 0);

    const engine::Vec2 thumb = game_->centre("dressThumbs[3]");
    char tap[64];
    std::snprintf(tap, sizeof tap, "tap %.2f %.2f\n", thumb.x, thumb.y);
    std::string taps;
    for (int i = 0; i < 1000; ++i) taps += tap;
    game_->run(taps);
    EXPECT_GT(SalonSession::countSystems(game_->dump(), kConfetti), 10) << "the taps were seen";
    game_->run("wait 3");
    json d = game_->dump();
    EXPECT_EQ(SalonSession::countNodes(d["root"]), settled);
    EXPECT_EQ(SalonSession::countSystems(d, kConfetti), 0);
    EXPECT_EQ(SalonSession::node(d, "dress")["image"], "dress4.png");
}

TEST_P(WardrobeTest, ChoosingAnAccessoryCanSetItsAdjustMode) {
    // Only some characters set the flag when the accessory is chosen; the panel's button has
    // set it already, so this shows only when the flag was cleared in between.
    open("capButton");
    game_->playArea().setToolFlag("colourMode", 0);
    game_->playArea().wardrobe().wearGoggles(game_->live("gogglesThumbs[2]"));  // clears capAdjustMode
    ASSERT_EQ(game_->state()["capAdjustMode"], 0);
    game_->tap("capThumbs[2]");
    EXPECT_EQ(game_->state()["capAdjustMode"], record().accessoryChoiceSetsAdjustMode ? 1 : 0);
}

// Runs the eight tests above once for each of the four variants, 32 in all. GoogleTest needs the
// names from `variantName` to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Characters, WardrobeTest, testing::ValuesIn(kVariants), variantName);
