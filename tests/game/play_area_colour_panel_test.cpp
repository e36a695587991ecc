// The hair-colour panel: thirteen pages turned by the stage arrows, and swatches that pick
// the colour the strands take.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/salon_fixture.h"

using nlohmann::json;

namespace {

// The panel is one wide strip that slides left, so its x tells the page: 4100 - 650 * (page - 1).
// Page 1 rests at 4100, page 3 at 2800 and page 13 at -3700.
constexpr double kFirstPageX = 4100;
constexpr double kPageWidth = 650;

// Runs once for each salon variant; the differences between characters come from the variant's
// record.
class ColourPanelTest : public testing::TestWithParam<Variant> {
protected:
    // The colour panel open on its first page.
    void SetUp() override {
        game_ = std::make_unique<SalonSession>(GetParam());
        // While no panel is open the arrow moves the stage, so three presses go from stage 1 to
        // stage 4, where the colour bottle is. Once the panel is open the same arrow turns pages.
        for (int s = 1; s < 4; ++s) {
            game_->tap("nextItem");
            game_->run("wait 0.3");
        }
        game_->tap("colourBottleItem");
        game_->run("wait 0.3");
    }
    const CharacterRecord& record() const { return *GetParam().record; }
    // One arrow press, then long enough for the page to settle.
    void turn(const char* arrow, int times = 1) {
        for (int i = 0; i < times; ++i) {
            game_->tap(arrow);
            // A page takes about a second to slide, so 1.05 s leaves it at rest. With a shorter
            // wait the next press would start from part way.
            game_->run("wait 1.05");
        }
    }
    double panelX() const { return game_->node("colourPanel")["position"][0]; }
    void expectPage(int page, bool previousEnabled, bool nextEnabled) {
        // All checks read one dump, so page, position and arrows describe the same frame. The
        // stage is checked too, because these arrows would otherwise change it.
        json d = game_->dump();
        EXPECT_EQ(d["state"]["colourPanelPage"], page);
        EXPECT_EQ(d["state"]["stage"], 4);
        EXPECT_NEAR(SalonSession::node(d, "colourPanel")["position"][0].get<double>(),
                    kFirstPageX - kPageWidth * (page - 1), 1e-2);
        EXPECT_EQ(SalonSession::node(d, "colourPanel")["position"][1], 70);
        for (auto [arrow, enabled] : {std::pair{"previousItem", previousEnabled}, std::pair{"nextItem", nextEnabled}}) {
            EXPECT_EQ(SalonSession::node(d, arrow)["enabled"], enabled) << arrow;
            EXPECT_EQ(SalonSession::node(d, arrow)["opacity"], enabled ? 255 : 100) << arrow;
        }
    }

    std::unique_ptr<SalonSession> game_;
};

}  // namespace

TEST_P(ColourPanelTest, TheArrowsTurnThirteenPagesAndDimAtBothEnds) {
    expectPage(1, false, true);
    // The two ends differ: the previous arrow dims as soon as page 1 is reached, while the next
    // arrow stays lit on page 13 and dims only on a press that finds no further page.
    turn("nextItem", 12);
    {
        SCOPED_TRACE("twelve presses reach the last page, the next arrow still lit");
        expectPage(13, true, true);
    }
    turn("nextItem");
    {
        SCOPED_TRACE("the thirteenth press moves nothing and dims it");
        expectPage(13, true, false);
    }
    turn("previousItem");
    {
        SCOPED_TRACE("back one page lights the next arrow again");
        expectPage(12, true, true);
    }
    turn("previousItem", 10);
    expectPage(2, true, true);
    turn("previousItem");
    {
        SCOPED_TRACE("back on the first page the previous arrow dims itself");
        expectPage(1, false, true);
    }
    // Silence is the proof that the press was refused: page and position would also stay the same
    // if the arrow took the press and merely had nowhere to go.
    const size_t effects = game_->effects().size();
    turn("previousItem");
    expectPage(1, false, true);
    EXPECT_EQ(game_->effects().size(), effects) << "a dimmed arrow cannot be pressed";
    // The stage never changed; the panel stayed open.
    EXPECT_EQ(game_->state()["openPanel"], 1);
}

TEST_P(ColourPanelTest, AQuickSecondPressMovesOnFromWhereThePanelIs) {
    game_->tap("nextItem");
    game_->run("wait 0.5");
    const double partWay = panelX();
    // Makes sure the second press really comes mid-slide, with x between 3550 and 4000.
    ASSERT_LT(partWay, kFirstPageX - 100);
    ASSERT_GT(partWay, kFirstPageX - kPageWidth + 100);
    game_->tap("nextItem");
    game_->run("wait 1.1");
    // The second move started where the first had got to (a frame's move either side), and
    // its end is one page on from there.
    const double frameMove = kPageWidth / 60;
    // The target is relative to the interrupted position. From x 3775, say, the panel ends near
    // 3125, not at page 3's usual 2800, though the page counter does say 3. The tolerance is two
    // frames of travel, about 21.7 points.
    EXPECT_NEAR(panelX(), partWay - kPageWidth, 2 * frameMove);
    EXPECT_EQ(game_->state()["colourPanelPage"], 3);
}

TEST_P(ColourPanelTest, ASwatchPicksItsColourAndTintsTheSpray) {
    struct Tap {
        int swatch;
        engine::Color3B spray;
    };
    // Two swatches in a row: the second wins and both bounce.
    const Tap taps[] = {{2, {248, 236, 208}}, {4, {254, 202, 205}}};
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.swatch);
        const std::string name = "colourSwatches[" + std::to_string(t.swatch) + "]";
        // Marks where this tap's sounds begin, so the effects from setup and from the previous
        // swatch can be cut off below.
        const size_t effects = game_->effects().size();
        game_->tap(name);
        json d = game_->dump();
        EXPECT_EQ(d["state"]["pickedColour"], t.swatch);
        EXPECT_EQ(d["state"]["colourMode"], 1);
        EXPECT_EQ(SalonSession::node(d, name)["actions"], json::array({"Sequence(ScaleTo, ScaleTo)"}));
        const json& spray = SalonSession::node(d, "colourSprayAnim");
        EXPECT_EQ(spray["color"], json::array({t.spray.r, t.spray.g, t.spray.b}));
        EXPECT_GT(spray["position"][0].get<double>(), 10000) << "the spray stays parked";

        auto heard = game_->effects();
        heard.erase(heard.begin(), heard.begin() + long(effects));
        // Depends on the character: with swatchTapClickOnly set the click is the only effect,
        // otherwise BtnSound.mp3 follows it and the click's flag is true.
        const std::vector<std::pair<std::string, bool>> expected =
            record().swatchTapClickOnly
                ? std::vector<std::pair<std::string, bool>>{{"Btn Press.mp3", false}}
                : std::vector<std::pair<std::string, bool>>{{"Btn Press.mp3", true}, {"BtnSound.mp3", false}};
        EXPECT_EQ(heard, expected);
        game_->run("wait 0.35");
        EXPECT_EQ(game_->node(name)["scale"], json::array({1, 1}));
    }
    EXPECT_EQ(game_->state()["pickedColour"], 4);
}

TEST_P(ColourPanelTest, TurningAPageEndsColourModeAndKeepsThePick) {
    game_->tap("colourSwatches[3]");
    ASSERT_EQ(game_->state()["colourMode"], 1);
    turn("nextItem");
    json d = game_->dump();
    EXPECT_EQ(d["state"]["colourMode"], 0);
    EXPECT_EQ(d["state"]["pickedColour"], 3);
    // Closing and opening again starts on the first page, even with a page turn still running.
    game_->tap("nextItem");
    game_->run("wait 0.3");
    // Sent 0.3 s into a page turn, this tap closes the panel while it is still sliding.
    game_->tapAt({621, 167});
    game_->tap("colourBottleItem");
    // Longer than a whole page turn, so a slide left over from before the closing would have
    // pulled the panel off 4100 by now.
    game_->run("wait 1.2");
    EXPECT_EQ(game_->state()["colourPanelPage"], 1);
    EXPECT_NEAR(panelX(), kFirstPageX, 1e-2);
}

TEST_P(ColourPanelTest, ThePickedColourGoesOnTheStrandsTheFingerPassesOver) {
    // Swatch 28 is on the seventh page.
    turn("nextItem", 6);
    game_->tap("colourSwatches[28]");
    ASSERT_EQ(game_->state()["pickedColour"], 28);
    game_->run("drag 280 430 480 430 20");
    json d = game_->dump();
    int coloured = 0;
    // Each strand must be wholly one or the other: colour 28 with both its strand and stub images
    // changed to match, or still the character's natural colour.
    for (int i = 0; i < kStrandCount; ++i) {
        const int colour = d["state"]["strandColour"][i];
        const std::string strand = SalonSession::node(d, "hairStrands[" + std::to_string(i) + "]")["image"];
        const std::string stub = SalonSession::node(d, "hairStubs[" + std::to_string(i) + "]")["image"];
        if (colour == 28) {
            ++coloured;
            EXPECT_EQ(strand, "hair_straight28_1.png") << i;
            EXPECT_EQ(stub, "hair_short_28.png") << i;
        } else {
            EXPECT_EQ(colour, record().naturalColour) << i;
        }
    }
    EXPECT_GT(coloured, 0);
    EXPECT_LT(coloured, kStrandCount) << "only the strands under the finger";

    // A page turn ends colour mode: the next stroke colours nothing.
    const json coloursBefore = d["state"]["strandColour"];
    turn("nextItem");
    // Wider than the first stroke, x 250 to 520 against 280 to 480, so it isn't just a second pass
    // over strands that already have the colour.
    game_->run("drag 250 520 520 520 20");
    EXPECT_EQ(game_->state()["strandColour"], coloursBefore);
}

// Every test above runs for each entry of kVariants, and variantName supplies the suffix that
// tells the runs apart.
INSTANTIATE_TEST_SUITE_P(Characters, ColourPanelTest, testing::ValuesIn(kVariants), variantName);
