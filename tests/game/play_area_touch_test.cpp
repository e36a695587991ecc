// Touches on the salon: what a touch begin picks up and dismisses, what every move does
// before the tools (eyes, idle face, accessory drag, towel), the washing tools, and what a
// lift puts back and how the face reacts to the stroke.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "playarea/CharacterRecord.h"
#include "MenuPanel.h"
#include "playarea/PlayArea.h"
#include "engine/actions/Actions.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/game/play_area_variants.h"
#include "playarea/BeardStyles.h"
#include "tests/game/salon_fixture.h"

using nlohmann::json;

namespace {

// Builds the key under which the dump lists a member of an array: at("hairStrands", 5) gives
// "hairStrands[5]".
std::string at(const char* member, int i) { return std::string(member) + "[" + std::to_string(i) + "]"; }

// The ASSERT leaves only this helper, not the calling test; it keeps a value that is not an array
// from being indexed below.
void expectPoint(const json& value, double x, double y, const std::string& what = "") {
    ASSERT_TRUE(value.is_array()) << what;
    EXPECT_NEAR(value[0].get<double>(), x, 1e-3) << what;
    EXPECT_NEAR(value[1].get<double>(), y, 1e-3) << what;
}

std::string point(float x, float y) { return std::to_string(x) + " " + std::to_string(y); }

// Returns a reference, so keep it only as long as the dump it was taken from; with a temporary
// dump() it has to be used within the same expression.
const json& node(const json& d, const std::string& name) { return SalonSession::node(d, name); }

// Strands whose boxes the small probe (16 points square) meets when it stands at (x, y).
std::vector<int> strandsUnder(const json& d, float x, float y) {
    std::vector<int> hit;
    for (int i = 0; i < kStrandCount; ++i) {
        const json& b = node(d, at("hairStrands", i))["box"];
        const float bx = b[0], by = b[1], bw = b[2], bh = b[3];
        // Two boxes miss each other only if one lies wholly to a side of the other, and the strict
        // comparisons make touching edges a hit: at x 300 a strand ending at exactly 292 counts.
        // Indices come out in rising order, which the comb test relies on.
        if (!(bx + bw < x - 8 || x + 8 < bx || by + bh < y - 8 || y + 8 < by)) hit.push_back(i);
    }
    return hit;
}

class SalonTouchTest : public testing::Test {
protected:
    // Must be declared before salon, which is bound to the play area inside it; members are
    // initialised in order of declaration.
    SalonSession fixture{kCharacter2, "trimora-touch"};
    PlayArea& salon = fixture.playArea();
    void run(const std::string& line) { fixture.run(line); }
    json dump() { return fixture.dump(); }
};

}  // namespace

// --- touch begin and touch end with the washing tools ------------------------------------

TEST(WashingTools, FollowTheFingerAndGoBackToThePlatform) {
    struct Case {
        const char* tool;
        const char* heldFlag;
        float x, y;              // where the tool stands on the platform
        bool keepsSelectedTool;  // the towel can be used together with a tool
    };
    const Case cases[] = {
        {"towel", "towelHeld", 202, 95, true},
        {"sponge", "spongeHeld", 419, 95, false},
        {"shower", "showerHeld", 590, 151, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // A new session for each tool, so that nothing the previous gesture moved or hid can carry
        // over.
        SalonSession f(kCharacter2, "trimora-washing");
        // A selected tool is set up beforehand to see whether the pick-up drops it: the sponge and
        // the shower do, the towel does not.
        f.playArea().setToolFlag("scissorsActive", 1);
        f.run("down " + point(c.x, c.y));
        json d = f.dump();
        EXPECT_EQ(d["state"][c.heldFlag], 1);
        EXPECT_EQ(d["state"]["scissorsActive"], c.keepsSelectedTool ? 1 : 0);

        f.run("move 380 420");
        d = f.dump();
        expectPoint(node(d, c.tool)["position"], 380, 420);
        // The held tool is raised from z 3 to 5 for the drag and put back at the lift, just as the
        // two menu items are hidden and shown again.
        EXPECT_EQ(node(d, c.tool)["z"], 5);
        EXPECT_FALSE(node(d, "paintItem")["visible"]);
        EXPECT_FALSE(node(d, "backItem")["visible"]);

        f.run("up 380 420");
        d = f.dump();
        EXPECT_EQ(d["state"][c.heldFlag], 0);
        expectPoint(node(d, c.tool)["position"], c.x, c.y);
        EXPECT_EQ(node(d, c.tool)["z"], 3);
        EXPECT_TRUE(node(d, "paintItem")["visible"]);
        EXPECT_TRUE(node(d, "backItem")["visible"]);
    }
}

TEST_F(SalonTouchTest, TheShowerSoundLoopsWhileHeldAndItsSprayIsParkedAtTheEnd) {
    run("down 590 151");
    json d = dump();
    // This reference points into the dump held by d. Once d is assigned again it must not be used,
    // which is why the later check reads the list afresh.
    const json& effects = d["audio"]["effects"];
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.back()["file"], "Shower.mp3");
    EXPECT_EQ(effects.back()["loop"], true);
    EXPECT_EQ(effects.back()["stopped"], false);
    // The id of the looping sound is kept in the state while the shower is held, and it has to be
    // that of the effect just started.
    EXPECT_EQ(d["state"]["showerSoundId"], effects.back()["id"]);

    run("move 400 400");
    d = dump();
    EXPECT_TRUE(node(d, "showerParticles")["visible"]);
    // The spray stands 30 points left of the finger and 50 above it: (400, 400) gives (370, 450).
    expectPoint(node(d, "showerParticles")["position"], 370, 450);

    run("up 400 400");
    d = dump();
    EXPECT_EQ(d["audio"]["effects"].back()["stopped"], true);
    expectPoint(node(d, "showerParticles")["position"], 100000000, 100000000);
}

// The spray runs only in the hand: none falls while the shower waits, and the drops seen in
// the first frames after a pick-up have all left the head since, whatever came before (the
// first pick-up from the platform, or a quick second one after a stroke elsewhere).
TEST_F(SalonTouchTest, TheShowerSpraysFromItsHeadFromTheFirstFrameAfterAPickUp) {
    auto* spray = dynamic_cast<engine::ParticleSystem*>(salon.getChildByName("showerParticles"));
    ASSERT_NE(spray, nullptr);
    // Parked means both that nothing new is emitted and that no earlier drop is still alive, so it
    // can be expected only after a pause long enough for the last drops to die.
    auto expectParked = [&](const char* when) {
        const json d = dump();
        const json& n = node(d, "showerParticles");
        EXPECT_FALSE(n["emitting"]) << when;
        EXPECT_EQ(n["particles"], 0) << when;
    };
    run("wait 1");
    expectParked("before the first pick-up");

    // How far a drop can get from the head in `seconds`: its start spread, its fastest speed
    // and the fall under gravity.
    const float scale = spray->getScaleX();
    // An upper bound whatever the direction, since the lengths of start spread, flight and fall
    // are simply added, then scaled to the screen, with one point of slack. It grows with time, so
    // it is tightest in the first frames, where a leftover drop would stand out.
    auto reach = [&](float seconds) {
        const float speed = spray->getSpeed() + spray->getSpeedVar();
        return scale * (spray->getPosVar().length() + speed * seconds +
                        0.5f * spray->getGravity().length() * seconds * seconds) + 1.0f;
    };
    struct PickUp {
        const char* pause;  // before the shower is taken again
        float x, y;         // where it is moved
    };
    // The second and third pick-ups come only six frames after a lift and go to distant spots, so
    // drops surviving from the stroke before would lie outside the reach at once.
    for (const PickUp& p : {PickUp{"wait 0", 400, 420}, PickUp{"frames 6", 250, 480}, PickUp{"frames 6", 530, 300}}) {
        SCOPED_TRACE(point(p.x, p.y));
        run(p.pause);
        run("down 590 151");
        run("move " + point(p.x, p.y));
        for (int frame = 1; frame <= 20; ++frame) {
            const engine::Vec2 head = spray->convertToWorldSpace({0, 0});
            // Requires drops from the first frame on; with an empty list the distance loop below
            // would pass without checking anything.
            ASSERT_GT(spray->getParticleCount(), 0u) << "frame " << frame;
            for (const engine::ParticleSystem::Particle& drop : spray->particles())
                ASSERT_LE(spray->worldPosition(drop).distance(head), reach(frame / 60.0f)) << "frame " << frame;
            // Stepping after the checks makes frame 1 the state the move itself left. The bound
            // runs from 1/60 s there to a third of a second at frame 20.
            run("frames 1");
        }
        run("up " + point(p.x, p.y));
        const json d = dump();
        // Only the emission is checked here, because drops already in the air may outlive the
        // lift; the count of zero is left to the check after the final wait.
        EXPECT_FALSE(node(d, "showerParticles")["emitting"]);
    }
    run("wait 1");
    expectParked("after the last stroke");
}

TEST_F(SalonTouchTest, ALostTouchEndsTheGestureLikeALift) {
    run("down 590 151");
    run("move 400 400");
    // Cancelling has to undo all that the lift does: the held flag, the tool's place, the looping
    // sound and the hidden menu item.
    run("cancel 400 400");
    json d = dump();
    EXPECT_EQ(d["state"]["showerHeld"], 0);
    expectPoint(node(d, "shower")["position"], 590, 151);
    EXPECT_EQ(d["audio"]["effects"].back()["stopped"], true);
    EXPECT_TRUE(node(d, "paintItem")["visible"]);
}

TEST_F(SalonTouchTest, ASecondFingerOnTheShowerLeavesNoSoundRunning) {
    run("down 590 151");
    // A second finger lands on the shower while the first still holds it, which starts a second
    // loop. Only the first finger is lifted, and that one lift has to leave both loops stopped.
    run("touch began 1 600 160");
    run("up 590 151");
    json d = dump();
    int showers = 0;
    for (const json& e : d["audio"]["effects"]) {
        if (e["file"] != "Shower.mp3") continue;
        ++showers;
        EXPECT_EQ(e["stopped"], true) << "effect " << e["id"];
    }
    // Confirms that the second touch did start its own sound; with a single effect the loop above
    // would pass without testing the overlap.
    EXPECT_EQ(showers, 2);
}

TEST_F(SalonTouchTest, OneTouchOfASetIsUsedAndTheOthersIgnored) {
    // Each touch is given as an id followed by its x and y. Touch 0 is on the sponge and touch 1
    // far from it; the sponge must follow the first through move and lift.
    run("touch began 0 419 95 1 100 900");
    EXPECT_EQ(dump()["state"]["spongeHeld"], 1);
    run("touch moved 0 400 400 1 100 900");
    expectPoint(node(dump(), "sponge")["position"], 400, 400);
    run("touch ended 0 400 400 1 100 900");
    json d = dump();
    EXPECT_EQ(d["state"]["spongeHeld"], 0);
    expectPoint(node(d, "sponge")["position"], 419, 95);
}

// --- the close button ----------------------------------------------------------------------

TEST(CloseButton, DismissesTheOpenPanelAndBringsBackTheStagesBar) {
    struct Case {
        int stage;
        bool toolBar3Back, dressUpBarBack;
        bool nextEnabled;
    };
    // Only stages 4 and 5 have a bar to bring back, and of the three only stage 4 leaves the
    // forward arrow usable.
    const Case cases[] = {
        {1, false, false, false},
        {4, true, false, true},
        {5, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        SalonSession f(kCharacter2, "trimora-close");
        PlayArea& s = f.playArea();
        s.rail().setStage(Stage(c.stage));
        // The state is set directly and mixes more than play would: the cap panel is recorded as
        // open, both adjust modes are on, and the colour and dress panels are showing. Closing
        // must clear all of it, not just what belongs to the recorded panel.
        s.setOpenPanel(OpenPanel::Cap);
        s.wardrobe().setAdjustModes(true, true);
        s.setToolFlag("dryerActive", 1);
        s.setToolFlag("colourMode", 1);
        // Puts the button where the tap below lands, away from the (10000, 10000) at which it must
        // end up.
        s.closeButton()->setPosition(720, 420);
        // The arrow starts opposite to the expected result: disabled and dimmed at stage 4,
        // enabled and opaque at stages 1 and 5. A close that left it alone would fail in every
        // row.
        f.live<engine::MenuItem>("nextItem")->setEnabled(c.nextEnabled ? false : true);
        f.live<engine::MenuItem>("nextItem")->setOpacity(c.nextEnabled ? 100 : 255);
        for (MenuPanel* panel : {f.live<MenuPanel>("colourPanel"), f.live<MenuPanel>("dressPanel")}) {
            panel->setVisible(true);
            panel->setEnabled(true);
        }
        f.run("tap 720 420");
        json d = f.dump();
        for (const char* flag : {"openPanel", "capAdjustMode", "gogglesAdjustMode", "dryerActive", "colourMode"})
            EXPECT_EQ(d["state"][flag], 0) << flag;
        expectPoint(node(d, "closeButton")["position"], 10000, 10000);
        expectPoint(node(d, "adjustMenu")["position"], 1000000, 512);
        EXPECT_EQ(node(d, "previousItem")["enabled"], true);
        EXPECT_EQ(node(d, "previousItem")["opacity"], 255);
        EXPECT_EQ(node(d, "nextItem")["enabled"], c.nextEnabled);
        EXPECT_EQ(node(d, "nextItem")["opacity"], c.nextEnabled ? 255 : 100);
        EXPECT_TRUE(node(d, "nextItem")["visible"]);
        // A bar that returns stands at y 80; one that stays away keeps x 384 but sits at y 80000,
        // far above the window.
        expectPoint(node(d, "toolBar3")["position"], 384, c.toolBar3Back ? 80 : 80000);
        expectPoint(node(d, "dressUpBar")["position"], 384, c.dressUpBarBack ? 80 : 80000);
        for (const char* panel : {"colourPanel", "dressPanel", "hairPanel", "capPanel", "gogglesPanel"}) {
            EXPECT_FALSE(node(d, panel)["visible"]) << panel;
            EXPECT_EQ(node(d, panel)["enabled"], false) << panel;
        }
        // The dryer was switched off before the touch's tool effects: no blowing face.
        EXPECT_NE(node(d, "eyelids")["image"], "2eye-animtion3.png");
    }
}

// --- the comb's catch ------------------------------------------------------------------------

TEST_F(SalonTouchTest, TheCombCatchesAtMostFourStrandsCountingOnFromTheLastTouch) {
    const json start = dump();
    const std::vector<int> many = strandsUnder(start, 300, 400);
    // At least six are needed so that, even when the comb takes its full four, some strands under
    // it are left over to show where the scan stopped.
    ASSERT_GE(many.size(), 6u) << "the case needs a point over six strands";
    // A point over one or two strands, for a touch that leaves its count behind.
    float fewX = 0, fewY = 0;
    std::vector<int> few;
    for (float y = 225; y < 560 && few.empty(); y += 4)
        for (float x = 150; x < 620 && few.empty(); x += 4) {
            // Searches on a 4-point grid and stops at the first place with one or two strands:
            // enough to raise the count, too few to fill the comb.
            std::vector<int> hit = strandsUnder(start, x, y);
            if (hit.size() == 1 || hit.size() == 2) few = hit, fewX = x, fewY = y;
        }
    ASSERT_FALSE(few.empty());

    salon.setToolFlag("combActive", 1);
    struct Case {
        const char* name;
        int counterBefore;
        size_t caught;
    };
    // The comb holds four, so a touch can catch only what the count leaves free: 4 from zero, 2
    // from two, 1 from three.
    const Case cases[] = {{"from zero", 0, 4}, {"from two", 2, 2}, {"from three", 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        salon.selection().combHits() = c.counterBefore;
        // Starting with every strand marked as grabbed separates "let go" (0) from "never reached
        // by the scan" (1).
        salon.beard().grabbed.fill(1);
        run("down 300 400");
        json d = dump();
        const json& grabbed = d["state"]["strandGrabbed"];
        // The last strand caught, as the indices are in rising order. From two it is many[1]:
        // below it only many[0] stays 1 and the rest are let go, while all strands after it keep
        // the 1 set above.
        const int last = many[c.caught - 1];
        for (int i = 0; i < kStrandCount; ++i) {
            const bool under = std::find(many.begin(), many.end(), i) != many.end();
            // Up to the strand that fills the comb every strand is caught or let go; the scan
            // stops there and leaves the rest as they were.
            const int expected = i > last ? 1 : under ? 1 : 0;
            EXPECT_EQ(grabbed[i], expected) << "strand " << i;
        }
        // Filling the comb sets the count back to zero; a touch that catches fewer leaves its
        // count standing, as the second half of the test shows.
        EXPECT_EQ(d["state"]["combHitCounter"], 0);
        run("up 300 400");
        // The lift releases every strand, including those the scan never reached.
        EXPECT_EQ(dump()["state"]["strandGrabbed"], json(std::vector<int>(kStrandCount, 0)));
    }

    salon.selection().combHits() = 0;
    run("down " + point(fewX, fewY));
    EXPECT_EQ(dump()["state"]["combHitCounter"], int(few.size()));
    run("up " + point(fewX, fewY));
    EXPECT_EQ(dump()["state"]["combHitCounter"], int(few.size())) << "the count outlives the touch";
    run("down 300 400");
    json d = dump();
    int caught = 0;
    // The previous lift cleared all marks, so the sum holds only what this touch caught: 3 after a
    // place with one strand, 2 after one with two.
    for (int i : many) caught += d["state"]["strandGrabbed"][i].get<int>();
    EXPECT_EQ(caught, 4 - int(few.size()));
}

// --- hair style sets -----------------------------------------------------------------------

TEST_F(SalonTouchTest, StyleSetsAreBuiltFromEachStrandsColourForTheFirstShapingTool) {
    struct Case {
        const char* flag;
        std::vector<std::string> frames;  // of strand 5, coloured 7
    };
    const Case cases[] = {
        {"dryerActive", {"hair_blow7_1.png", "hair_blow7_2.png", "hair_blow7_3.png", "hair_blow7_4.png"}},
        {"straightenerActive", {"hair_straight7_1.png", "hair_straight7_2.png", "hair_straight7_3.png"}},
        {"rollerActive", {"hair_curly7_1.png", "hair_curly7_2.png", "hair_curly7_3.png"}},
    };
    // Has to be set before the sets are built, because the frame names are put together from the
    // colour each strand has at that time.
    salon.beard().colours[5] = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // The flag is on only during the build, so each round sees exactly one shaping tool and
        // fills that tool's set.
        salon.setToolFlag(c.flag, 1);
        prepareStrandStyles(salon.beard(), salon.selection());
        salon.setToolFlag(c.flag, 0);
        const auto& animates = c.flag == std::string("dryerActive") ? salon.beard().blow.animates
                             : c.flag == std::string("straightenerActive") ? salon.beard().straightening.animates
                                                                          : salon.beard().curling.animates;
        for (int i : {0, 5, 105}) ASSERT_TRUE(animates[i]) << "strand " << i;
        std::vector<std::string> frames;
        for (const auto& frame : animates[5]->getAnimation()->getFrames()) frames.push_back(frame->name());
        EXPECT_EQ(frames, c.frames);
        EXPECT_FLOAT_EQ(animates[5]->getAnimation()->getDelayPerUnit(), 0.03f);
        // Strand 0 kept character 2's natural colour.
        std::string natural = c.frames[0];
        // Swaps the colour number in the expected name, so hair_blow7_1.png becomes
        // hair_blow46_1.png; the first 7 in each name is the colour.
        natural.replace(natural.find('7'), 1, "46");
        EXPECT_EQ(animates[0]->getAnimation()->getFrames()[0]->name(), natural);
    }

    // The dryer comes first; a rebuilt set replaces the old one.
    engine::Animate* before = salon.beard().curling.animates[0].get();
    salon.setToolFlag("dryerActive", 1);
    salon.setToolFlag("rollerActive", 1);
    prepareStrandStyles(salon.beard(), salon.selection());
    EXPECT_EQ(salon.beard().curling.animates[0].get(), before);
    salon.setToolFlag("dryerActive", 0);
    prepareStrandStyles(salon.beard(), salon.selection());
    EXPECT_NE(salon.beard().curling.animates[0].get(), before);
}

TEST_F(SalonTouchTest, ADryerTouchRebuildsTheBlowSetAndBlowsTheFace) {
    salon.setToolFlag("dryerActive", 1);
    run("down 380 420");
    ASSERT_TRUE(salon.beard().blow.repeats[0]);
    // Remembered so that the second touch can be seen to make new actions even though tool and
    // colours are unchanged.
    engine::RepeatForever* first = salon.beard().blow.repeats[0].get();
    EXPECT_EQ(node(dump(), "eyelids")["image"], "2eye-animtion3.png");
    EXPECT_EQ(node(dump(), "eyebrows")["image"], "2eyebrow_blow.png");
    run("up 380 420");
    run("down 380 420");
    EXPECT_NE(salon.beard().blow.repeats[0].get(), first);
}

// --- the move frame --------------------------------------------------------------------------

TEST_F(SalonTouchTest, TheEyesTurnTowardTheFinger) {
    // Character 2's right eyeball stands at (467, 588).
    struct Case {
        const char* where;
        float x, y;
        float rotation;
    };
    // The rows fit 5 minus the finger's angle on a full turn. Up and left is 100 left and 100 up,
    // so 135 degrees and -130. Below gives 270, not -90, hence -265 rather than 95.
    const Case cases[] = {
        {"right of it", 700, 588, 5},
        {"above it", 467, 900, -85},
        {"below it", 467, 300, -265},
        {"up and left", 367, 688, 5 - 135},
    };
    run("down 700 700");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        run("move " + point(c.x, c.y));
        EXPECT_NEAR(node(dump(), "rightEyeball")["rotation"].get<double>(), c.rotation, 1e-3);
    }
}

TEST_F(SalonTouchTest, AnglesFromAtan2AreMappedOntoAFullTurn) {
    // Pairs of input and result: a negative angle gains 360, so -179.5 becomes 180.5, while 0 and
    // everything up to 180 stay as they are.
    const float cases[][2] = {{-90, 270}, {-179.5f, 180.5f}, {45, 45}, {0, 0}, {180, 180}, {-0.5f, 359.5f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(fullTurnDegrees(c[0]), c[1]) << c[0];
}

TEST(AccessoryDrag, MovesTheAccessoryBeingAdjustedWhenTheFingerIsOnIt) {
    // The cap's box reaches down to y 615, the goggles' up to y 685: (380, 700) is on the cap
    // only, (380, 560) on the goggles only.
    struct Case {
        const char* name;
        int stage, capMode, gogglesMode;
        float x, y;
        const char* moved;  // null: nothing moves
    };
    // With both modes on, cap mode takes precedence: the finger is on the goggles only, the cap is
    // not hit, and so neither moves.
    const Case cases[] = {
        {"cap under the finger", 5, 1, 0, 380, 700, "cap"},
        {"goggles under the finger", 5, 0, 1, 380, 560, "goggles"},
        {"cap mode holds the goggles still", 5, 1, 1, 380, 560, nullptr},
        {"not on the accessory", 5, 0, 1, 380, 800, nullptr},
        {"not at the dress-up stage", 4, 1, 0, 380, 700, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SalonSession f(kCharacter2, "trimora-accessory");
        f.playArea().rail().setStage(Stage(c.stage));
        f.playArea().wardrobe().setAdjustModes(c.capMode == 1, c.gogglesMode == 1);
        f.run("down " + point(c.x, c.y));
        f.run("move " + point(c.x + 4, c.y + 6));
        json d = f.dump();
        const std::string moved = c.moved ? c.moved : "";
        // The accessory jumps to the finger instead of keeping the distance at which it was
        // grabbed: from (378, 765) the cap goes to (384, 706), not to (382, 771). One that is not
        // dragged stays at its starting place.
        expectPoint(node(d, "cap")["position"], moved == "cap" ? c.x + 4 : 378, moved == "cap" ? c.y + 6 : 765, "cap");
        expectPoint(node(d, "goggles")["position"], moved == "goggles" ? c.x + 4 : 372,
                    moved == "goggles" ? c.y + 6 : 595, "goggles");
        // A drag brings the adjust menu to x 100 and hides the paint item; when nothing is
        // dragged, the menu stays far off-screen.
        expectPoint(node(d, "adjustMenu")["position"], c.moved ? 100 : 10000000, 512, "adjustMenu");
        EXPECT_EQ(node(d, "paintItem")["visible"], c.moved == nullptr);
    }
}

// --- the towel ---------------------------------------------------------------------------------

TEST_F(SalonTouchTest, TheTowelRubsBubblesDownToNothingWithoutWrapping) {
    // Bubble 17 stands at (392, 426); a towel there touches no water drop.
    const int before[] = {255, 5, 3, 0};
    const int afterOne[] = {250, 0, 0, 0};
    const int afterTwo[] = {245, 0, 0, 0};
    for (size_t k = 0; k < std::size(before); ++k) {
        SCOPED_TRACE("opacity " + std::to_string(before[k]));
        engine::Sprite* bubble = salon.washing().bubbles()[17];
        // A bubble that has not been lathered has scale 0, so it is given its full size here for
        // the towel to meet it.
        bubble->setScale(1);
        bubble->setOpacity(uint8_t(before[k]));
        run("down 202 95");
        run("move 392 426");
        EXPECT_EQ(node(dump(), at("shampooBubbles", 17))["opacity"], afterOne[k]);
        run("move 393 427");
        EXPECT_EQ(node(dump(), at("shampooBubbles", 17))["opacity"], afterTwo[k]);
        // The lift returns the towel to the platform, where the next row picks it up again.
        run("up 393 427");
    }
}

TEST(Towel, OnAWaterDropTakesTheWholeMove) {
    struct Case {
        const char* name;
        float x, y;
        std::vector<int> dropOpacity;  // of the five drops after one move
        bool restRuns;                 // the probes follow and the tools act
    };
    const Case cases[] = {
        {"off the drops", 380, 420, {255, 255, 255, 255, 255}, true},
        {"on drop 0", 257, 418, {250, 255, 255, 255, 255}, false},
        // Over drops 2 and 3 at once: only the first in order is dried.
        {"on drops 2 and 3", 350, 290, {255, 255, 250, 255, 255}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SalonSession f(kCharacter2, "trimora-towel");
        // The drops are shown by hand here; in play a move with the shower does it.
        for (engine::Sprite* drop : f.playArea().washing().drops()) drop->setVisible(true);
        f.playArea().setToolFlag("scissorsActive", 1);
        f.run("down 202 95");
        f.run("move " + point(c.x, c.y));
        json d = f.dump();
        for (int i = 0; i < kWaterDropCount; ++i)
            EXPECT_EQ(node(d, at("waterDrops", i))["opacity"], c.dropOpacity[i]) << "drop " << i;
        expectPoint(node(d, "towel")["position"], c.x, c.y, "towel");
        // When a drop takes the move, the probe stays where the touch began, on the platform, and
        // the gesture point keeps its zeros. The towel itself follows the finger in every row.
        expectPoint(node(d, "touchProbe")["position"], c.restRuns ? c.x : 202, c.restRuns ? c.y : 95, "probe");
        expectPoint(d["state"]["gesturePointA"], c.restRuns ? c.x : 0, c.restRuns ? c.y : 0, "gesturePointA");
    }
}

// --- shower and sponge ---------------------------------------------------------------------------

TEST_F(SalonTouchTest, TheSpongeLathersTheBubblesItPasses) {
    run("down 419 95");
    run("move 392 426");  // over bubble 17
    json d = dump();
    // One growing action runs straight after the pass; 0.3 s later it has brought the bubble to
    // full size, while bubble 7 off the path is still at scale 0.
    EXPECT_EQ(node(d, at("shampooBubbles", 17))["actions"].size(), 1u);
    run("wait 0.3");
    d = dump();
    expectPoint(node(d, at("shampooBubbles", 17))["scale"], 1, 1, "bubble 17");
    EXPECT_EQ(node(d, at("shampooBubbles", 17))["opacity"], 255);
    expectPoint(node(d, at("shampooBubbles", 7))["scale"], 0, 0, "bubble 7, far from the sponge");
}

TEST_F(SalonTouchTest, TheShowerRinsesTheBubblesAwayAndClearsThemOnTheFortiethFrame) {
    // Full-size bubbles are needed to see both effects of the shower, the fading and the shrinking
    // to scale 0.
    for (engine::Sprite* bubble : salon.washing().bubbles()) bubble->setScale(1);
    run("down 590 151");
    run("move 400 400");  // one frame of the fade runs after the move
    json d = dump();
    // The count starts at 1 with the move, and the single frame after it makes it 2; that frame's
    // fade has taken 5 from the opacity, hence 250 below.
    EXPECT_EQ(d["state"]["bubbleFadeTicks"], 2);
    for (int i = 0; i < kWaterDropCount; ++i) {
        EXPECT_TRUE(node(d, at("waterDrops", i))["visible"]) << i;
        EXPECT_EQ(node(d, at("waterDrops", i))["opacity"], 255) << i;
    }
    ASSERT_NE(fixture.timer(d, "remove_bubble"), nullptr);
    EXPECT_EQ(node(d, at("shampooBubbles", 0))["opacity"], 250);

    // A second move starts the count again and keeps the one timer.
    run("move 410 400");
    d = dump();
    EXPECT_EQ(d["state"]["bubbleFadeTicks"], 2);
    int timers = 0;
    // Adds a true comparison as 1, so a second timer for the same method would give 2.
    for (const json& t : d["schedules"]) timers += t["method"] == "remove_bubble";
    EXPECT_EQ(timers, 1);
    run("up 410 400");  // the fade goes on after the lift
    run("frames 37");   // 39 runs since the last move
    d = dump();
    ASSERT_NE(fixture.timer(d, "remove_bubble"), nullptr);
    // One fade run followed each of the two moves, then one the lift and 37 the extra frames: 40
    // runs of 5, so 255 falls to 55. Only 39 of them belong to the restarted count, so the timer
    // is still there.
    EXPECT_EQ(node(d, at("shampooBubbles", 0))["opacity"], 255 - 2 * 5 - 38 * 5);
    expectPoint(node(d, at("shampooBubbles", 0))["scale"], 0, 0, "shrunk by the shower");
    run("frames 1");
    d = dump();
    EXPECT_EQ(fixture.timer(d, "remove_bubble"), nullptr);
    // The fortieth run does not take another 5, which would leave 50, but sets every bubble to 0
    // and ends the timer.
    for (int i = 0; i < kBubbleCount; ++i) EXPECT_EQ(node(d, at("shampooBubbles", i))["opacity"], 0) << i;
}

TEST_F(SalonTouchTest, TheColourSprayWinsOverTheShowerInTheHand) {
    run("down 590 151");
    // Switched on only after the pick-up, so both the shower and the colour spray could claim the
    // next move. The shower then has to stay put, with no spray and no fade begun.
    salon.setToolFlag("colourMode", 1);
    run("move 400 400");
    json d = dump();
    expectPoint(node(d, "shower")["position"], 590, 151);
    EXPECT_FALSE(node(d, "showerParticles")["visible"]);
    EXPECT_EQ(d["state"]["bubbleFadeTicks"], 0);
    EXPECT_EQ(fixture.timer(d, "remove_bubble"), nullptr);
}

// --- the face through a stroke, for each character ----------------------------------------

namespace {

class SalonStrokeTest : public testing::TestWithParam<Variant> {
protected:
    SalonSession fixture{*GetParam().record, "trimora-stroke"};
    PlayArea& salon = fixture.playArea();
    const std::string prefix = GetParam().record->facePrefix;
    // Compares addresses, so it holds only while the variants point at the kCharacter1 object
    // itself and not at a copy.
    bool firstCharacter() const { return GetParam().record == &kCharacter1; }
    void run(const std::string& line) { fixture.run(line); }
    json dump() { return fixture.dump(); }
};

}  // namespace

TEST_P(SalonStrokeTest, TheIdleFaceWaitsDuringADragExceptForTheFirstCharacter) {
    // Lets part of the idle period pass, so that a timer which kept its beat can be told from one
    // started afresh at the lift.
    run("wait 3");
    salon.face().happy();  // a smile pending 3 s from now
    run("down 700 700");
    run("move 690 690");
    json d = dump();
    double beatAtMove = 0;
    if (firstCharacter()) {
        ASSERT_NE(fixture.timer(d, "normal_animation"), nullptr);
        // The dump gives the time left until a timer next fires, not a clock time, so the reading
        // can be carried forward by subtraction.
        beatAtMove = (*fixture.timer(d, "normal_animation"))["next"].get<double>();
        EXPECT_NE(fixture.timer(d, "smile"), nullptr);
    } else {
        EXPECT_EQ(fixture.timer(d, "normal_animation"), nullptr);
        EXPECT_EQ(fixture.timer(d, "smile"), nullptr);
    }
    run("wait 4");
    run("up 690 690");  // a frame runs after every line
    d = dump();
    const json* idle = fixture.timer(d, "normal_animation");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ((*idle)["repeat"], "forever");
    // The first character's timer keeps its own beat; the others start a fresh 8 s at the lift.
    const double expectedNext = firstCharacter() ? beatAtMove - 241.0 / 60 : 8 - 1.0 / 60;
    EXPECT_NEAR((*idle)["next"].get<double>(), expectedNext, 1e-3);
}

TEST_P(SalonStrokeTest, TheFaceReactsToTheToolWhenTheFingerLifts) {
    struct Case {
        const char* name;
        std::vector<const char*> flags;
        bool happyLater;      // happy face scheduled 3 s after the lift
        bool smileAtOnce;     // the lips smile at the lift
        bool sprayParked;     // the colour spray goes back off-screen
    };
    const bool first = firstCharacter();
    // The cutting tools split the characters: the first smiles at the lift, the others turn happy
    // 3 s later. The dryer gives the later reaction to all, and the first character's spray stays
    // where it is when the dryer and colour mode are on together.
    const Case cases[] = {
        {"scissors", {"scissorsActive"}, !first, first, false},
        {"razor", {"razorActive"}, !first, first, false},
        {"electric razor", {"electricRazorActive"}, !first, first, false},
        {"dryer", {"dryerActive"}, true, false, false},
        {"dryer and colour", {"dryerActive", "colourMode"}, true, false, !first},
        {"colour", {"colourMode"}, false, false, true},
        {"comb", {"combActive"}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SalonSession f(*GetParam().record, "trimora-reaction");
        for (const char* flag : c.flags) f.playArea().setToolFlag(flag, 1);
        f.playArea().beard().curled.fill(1);
        // Placed in view so that parking it is visible as a change; in the rows that do not park
        // it, it must still be here after the lift.
        f.live("colourSprayAnim")->setPosition(300, 300);
        f.run("down 700 700");
        f.run("move 690 690");
        // Made sad just before the lift, so any smile seen afterwards was set by the lift; lips
        // that are still sad show that nothing reacted at once.
        f.playArea().face().sad();
        f.run("up 690 690");
        json d = f.dump();
        const json* happy = f.timer(d, "happy_animation");
        ASSERT_EQ(happy != nullptr, c.happyLater);
        if (happy) {
            // A repeat of 0 marks a timer that fires once, unlike the idle face's "forever". One
            // frame has already been taken off its 3 s by the lift's line.
            EXPECT_EQ((*happy)["repeat"], 0);
            EXPECT_NEAR((*happy)["next"].get<double>(), 3.0 - 1.0 / 60, 1e-3);
        }
        EXPECT_EQ(node(d, "lips")["image"], prefix + (c.smileAtOnce ? "lips_normal happy.png" : "lips_sad.png"));
        // Looks at the first flag only, so the dryer has to come first in the row that combines it
        // with colour mode. Its stroke alone clears the curled marks.
        const bool dried = c.flags[0] == std::string("dryerActive");
        EXPECT_EQ(d["state"]["strandCurled"], json(std::vector<int>(kStrandCount, dried ? 0 : 1)));
        expectPoint(node(d, "colourSprayAnim")["position"], c.sprayParked ? 100000 : 300, c.sprayParked ? 10000 : 300);
        if (c.happyLater) {
            f.run("wait 3");
            EXPECT_EQ(node(f.dump(), "lips")["image"], prefix + "lips_happy.png");
        }
    }
}

TEST_P(SalonStrokeTest, ALiftStopsEveryStrandOnTheFrameItShowsAndParksTheStar) {
    salon.setToolFlag("rollerActive", 1);
    prepareStrandStyles(salon.beard(), salon.selection());
    // The flag is needed only to build the curl set; with it off again, the stroke below is made
    // without a tool and cannot rebuild the animations.
    salon.setToolFlag("rollerActive", 0);
    const int colour = GetParam().record->naturalColour;
    for (int i : {0, 40, 105}) salon.beard().strand(i)->runAction(salon.beard().curling.repeats[i]);
    salon.face().showStar({300, 300});
    run("down 700 700");
    run("frames 2");  // the second curl frame shows from 0.03 s on
    json d = dump();
    const std::string curling = "hair_curly" + std::to_string(colour) + "_2.png";
    // Makes sure the curl has moved past its first frame, so that holding this image after the
    // lift differs from falling back to the start.
    ASSERT_EQ(node(d, at("hairStrands", 40))["image"], curling);
    run("up 700 700");
    // A strand still animating would have changed its image many times in this second, so an
    // unchanged frame shows that the lift really stopped it.
    run("wait 1");
    d = dump();
    for (int i : {0, 40, 105}) {
        EXPECT_TRUE(node(d, at("hairStrands", i))["actions"].empty()) << i;
        EXPECT_EQ(node(d, at("hairStrands", i))["image"], curling) << i;
    }
    expectPoint(node(d, "starSprite")["position"], 10000, 10000, "star");
}

INSTANTIATE_TEST_SUITE_P(Characters, SalonStrokeTest, testing::ValuesIn(kVariants), variantName);

TEST_F(SalonTouchTest, ADryerStrokeLeavesTheHairStraightForTheSprayThatFollows) {
    salon.beard().curled.fill(1);  // as the roller leaves it
    salon.setToolFlag("dryerActive", 1);
    // A whole stroke, touch and lift, because it is the lift that clears the curled marks set
    // above.
    run("tap 700 900");
    salon.setToolFlag("dryerActive", 0);
    // The wind may have turned some strands: take those under the spray now.
    const std::vector<int> under = strandsUnder(dump(), 300, 400);
    ASSERT_FALSE(under.empty());
    salon.setToolFlag("pickedColour", 28);
    salon.setToolFlag("colourMode", 1);
    run("tap 300 400");
    json d = dump();
    // The 28 in the name is the picked colour, and the straight form shows that the spray no
    // longer saw these strands as curled.
    for (int i : under) EXPECT_EQ(node(d, at("hairStrands", i))["image"], "hair_straight28_1.png") << "strand " << i;
}
