// The scissors and the comb on a beard of bare sprites, with no scene, no buttons and no salon:
// a stroke in, the strands' lengths and angles and the effects asked for out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "playarea/Beard.h"
#include "playarea/Tools.h"

namespace {

constexpr float kStrandW = 24, kStrandH = 280;  // the strand image; its root is its bottom centre
// The strand turns about its root, so half a turn from upright lays it below its position: at
// length 1 it covers the 280 points under the root.
constexpr float kHangingDown = 180;

// Every strand far out of the way, each in its own place, hanging straight down at full length.
std::unique_ptr<Beard> looseBeard() {
    auto made = std::make_unique<Beard>();
    Beard& beard = *made;
    for (int i = 0; i < kStrandCount; ++i) {
        engine::Ptr<engine::Sprite> stub = engine::Sprite::create();
        stub->setContentSize({14, 14});
        beard.plantStub(i, stub);
        engine::Ptr<engine::Sprite> strand = engine::Sprite::create();
        strand->setContentSize({kStrandW, kStrandH});
        strand->setAnchorPoint({0.5f, 0});
        strand->setRotation(kHangingDown);
        // Strands 24 wide stand 100 apart, so no two overlap, and at 10000 they lie beyond the
        // strokes used here. A test moves only the strands it needs to kRoot or near it.
        strand->setPosition(10000 + 100 * float(i), 10000);
        beard.plantStrand(i, strand, 7);
    }
    return made;
}

// Counts what a tool asked of the salon.
class RecordedEffects : public ToolEffects {
public:
    void face(FaceLook look) override { faces.push_back(look); }
    void toolSound(Tool tool) override { sounds.push_back(tool); }
    void worked(Tool tool) override { works.push_back(tool); }
    void grew(Tool tool) override { growths.push_back(tool); }
    void pickUpClipping(int strand) override { pickedUp.push_back(strand); }
    void dropClipping(int strand, float scaleX, float) override {
        dropped.push_back(strand);
        droppedScales.push_back(scaleX);
    }
    void star(engine::Vec2) override { ++stars; }
    void prepareStyles() override {}
    engine::Ptr<engine::Texture2D> image(const std::string&) override { return nullptr; }

    std::vector<FaceLook> faces;
    std::vector<Tool> sounds, works, growths;
    std::vector<int> pickedUp, dropped;
    std::vector<float> droppedScales;
    int stars = 0;
};

// A probe box of 10 x 10 points centred on `at`, the finger there too.
Stroke strokeAt(engine::Vec2 at) {
    Stroke s;
    // The four points coincide, as in a touch that has not moved yet. CombTest::moveTo pulls them
    // apart to make a drag.
    s.touchPoint = s.gesturePointA = s.gesturePointB = s.probeAt = at;
    s.probe = engine::Rect(at.x - 5, at.y - 5, 10, 10);
    s.window = {768, 1024};
    return s;
}

constexpr engine::Vec2 kRoot{300, 600};
constexpr int kCut = 40, kNeighbour = 41, kFar = 42;

// A blade or the oil tells the salon it worked (its working sounds) only on a move that finds
// a strand under the finger, and the oil that a strand grew only while one is short of its
// limit; a move over nothing asks for nothing.
TEST(ToolWorkTest, AMoveWorksOnlyWhereAStrandIsUnderTheFinger) {
    struct Case {
        const char* what;
        ToolMove move;
        Tool tool;
        float length;  // the strand's length before the move
        bool grows;
    };
    const Case cases[] = {
        {"scissors", scissorsMoved, Tool::Scissors, 1.0f, false},
        {"electric razor", electricRazorMoved, Tool::ElectricRazor, 1.0f, false},
        {"razor", razorMoved, Tool::Razor, 1.0f, false},
        {"oil on a short strand", oilMoved, Tool::Oil, 1.0f, true},
        {"oil on a strand at its limit", oilMoved, Tool::Oil, 1.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto made = looseBeard();
        Beard& beard = *made;
        beard.strand(kCut)->setPosition(kRoot);
        beard.strand(kCut)->setScaleY(c.length);
        RecordedEffects over, beside;
        c.move(beard, strokeAt({kRoot.x, kRoot.y - 100}), over);
        c.move(beard, strokeAt({kRoot.x + 200, kRoot.y - 100}), beside);
        EXPECT_EQ(over.works, std::vector<Tool>{c.tool});
        EXPECT_EQ(over.growths, c.grows ? std::vector<Tool>{c.tool} : std::vector<Tool>{});
        EXPECT_TRUE(beside.works.empty());
        EXPECT_TRUE(beside.growths.empty());
    }
}

TEST(ScissorsTest, WhatACutLeavesDependsOnHowFarFromTheRootTheFingerPasses) {
    struct Case {
        const char* what;
        float lengthBefore;
        float fingerBelowRoot;  // the probe sits on the strand this far under its root
        float lengthAfter;
        bool dropsClipping;
    };
    const Case cases[] = {
        {"near the root: cut to the shortest, which sheds nothing", 1.0f, 10, 0.1f, false},
        {"a hundred points down", 1.0f, 100, 0.4f, true},
        {"on the last row the strand is long enough for", 1.0f, 250, 0.9f, true},
        {"on a row the strand is too short for: nothing", 1.0f, 280 * 0.98f, 1.0f, true},
        {"between two rows: nothing", 1.0f, 30, 1.0f, true},
        {"long strand far down", 1.8f, 450, 1.4f, true},
        {"a strand at its shortest: no cut and no clipping", 0.1f, 20, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto made = looseBeard();
        Beard& beard = *made;
        beard.strand(kCut)->setPosition(kRoot);
        beard.strand(kCut)->setScaleY(c.lengthBefore);
        // A neighbour just beside the probe, and one whose box the probe misses by a point.
        beard.strand(kNeighbour)->setPosition(kRoot.x + kStrandW / 2 + 5 + 1, kRoot.y);
        beard.strand(kFar)->setPosition(kRoot.x + 200, kRoot.y);
        RecordedEffects effects;

        scissorsMoved(beard, strokeAt({kRoot.x, kRoot.y - c.fingerBelowRoot}), effects);

        EXPECT_FLOAT_EQ(beard.length(kCut), c.lengthAfter);
        EXPECT_FLOAT_EQ(beard.length(kNeighbour), 1.0f) << "a strand outside the probe is not cut";
        EXPECT_FLOAT_EQ(beard.length(kFar), 1.0f);
        EXPECT_EQ(beard.strand(kCut)->getRotation(), kHangingDown) << "a cut does not turn the strand";
        EXPECT_EQ(effects.pickedUp, std::vector<int>{kCut});
        EXPECT_EQ(effects.dropped, c.dropsClipping ? std::vector<int>{kCut} : std::vector<int>{});
        EXPECT_EQ(effects.faces, std::vector<FaceLook>{FaceLook::Sad});
        EXPECT_EQ(effects.sounds, std::vector<Tool>{Tool::Scissors});
    }
}

TEST(ScissorsTest, AProbeOverNoStrandCutsNothingButStillSnips) {
    auto made = looseBeard();
    Beard& beard = *made;
    RecordedEffects effects;
    scissorsMoved(beard, strokeAt({384, 512}), effects);
    // The strands are all still at their far places, so none may change. ASSERT stops at the first
    // wrong one instead of reporting a failure per strand.
    for (int i = 0; i < kStrandCount; ++i) ASSERT_FLOAT_EQ(beard.length(i), 1.0f) << i;
    EXPECT_TRUE(effects.pickedUp.empty());
    EXPECT_TRUE(effects.dropped.empty());
    EXPECT_EQ(effects.sounds.size(), 1u) << "the scissors sound at every move";
}

TEST(ScissorsTest, TheClippingIsLargerTheLongerTheStrandItFellFrom) {
    struct Case {
        float lengthBefore;
        float clippingScale;
    };
    // A finger on no row of the table: the strand keeps its length and its clipping shows it.
    for (const Case& c : {Case{1.6f, 7}, Case{1.2f, 5}, Case{0.8f, 3}, Case{0.4f, 2}, Case{0.25f, 1}}) {
        auto made = looseBeard();
        Beard& beard = *made;
        beard.strand(kCut)->setPosition(kRoot);
        beard.strand(kCut)->setScaleY(c.lengthBefore);
        RecordedEffects effects;
        scissorsMoved(beard, strokeAt({kRoot.x, kRoot.y - 60}), effects);
        // Fatal, because the next line reads the first element.
        ASSERT_EQ(effects.droppedScales.size(), 1u) << c.lengthBefore;
        EXPECT_EQ(effects.droppedScales[0], c.clippingScale) << c.lengthBefore;
    }
}

// The three blades all leave the length at 0.1, so they differ in what stays visible, in the
// stub's opacity and in the clipping. Both razors shed one here, where the scissors shed none.
TEST(BladeTest, WhatEachBladeLeavesOfAStrandCutNearItsRoot) {
    struct Case {
        const char* blade;
        // One function type for the three tools lets the table hold the tool itself and the loop
        // run them alike.
        ToolMove move;
        float length;
        bool strandShows, stubShows;
        uint8_t stubOpacity;
        std::vector<float> clippingScales;
    };
    const Case cases[] = {
        {"scissors: the shortest length, too short to shed", scissorsMoved, 0.1f, true, true, 255, {}},
        {"electric razor: down to the dimmed stubble", electricRazorMoved, 0.1f, false, true, 200, {1}},
        {"razor: shaved, the stubble gone too", razorMoved, 0.1f, false, false, 255, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blade);
        auto made = looseBeard();
        Beard& beard = *made;
        beard.strand(kCut)->setPosition(kRoot);
        RecordedEffects effects;
        c.move(beard, strokeAt({kRoot.x, kRoot.y - 10}), effects);
        EXPECT_FLOAT_EQ(beard.length(kCut), c.length);
        EXPECT_EQ(beard.strand(kCut)->isVisible(), c.strandShows);
        EXPECT_EQ(beard.stub(kCut)->isVisible(), c.stubShows);
        // The opacity is checked for a hidden stub too: the razor hides it without dimming it, so
        // 255 is expected there.
        EXPECT_EQ(beard.stub(kCut)->getOpacity(), c.stubOpacity);
        EXPECT_EQ(effects.droppedScales, c.clippingScales);
        EXPECT_EQ(effects.faces, std::vector<FaceLook>{FaceLook::Sad});
        for (int i = 0; i < kStrandCount; ++i) {
            if (i == kCut) continue;
            ASSERT_FLOAT_EQ(beard.length(i), 1.0f) << "strand " << i << " lies outside the probe";
            ASSERT_TRUE(beard.strand(i)->isVisible() && beard.stub(i)->isVisible()) << i;
        }
    }
}

// The comb catches strands as the touch begins and turns them along the drag as it moves.
class CombTest : public testing::Test {
protected:
    // The five roots lie at x 300 to 304 and the strands are 24 wide, so a probe from 295 to 305
    // touches all five; the sixth, at 600, is out of its reach. Calling this again inside a test
    // renews the beard and the count but leaves effects, whose records keep adding up.
    void SetUp() override {
        made = looseBeard();
        hits = 0;
        // Five strands side by side under one probe; a sixth well away.
        for (int k = 0; k < 5; ++k) made->strand(k)->setPosition(kRoot.x + float(k), kRoot.y);
        made->strand(5)->setPosition(kRoot.x + 300, kRoot.y);
    }
    // The stroke is kept because later moves build on it. The count lives in the fixture so that a
    // test can carry it from one touch to the next.
    void begin(engine::Vec2 at) {
        start = strokeAt(at);
        catchStrandsWithComb(*made, start, hits);
    }
    void moveTo(engine::Vec2 at) {
        // Only the finger's points move. gesturePointB and the probe stay where the touch began,
        // so the drag runs from gesturePointB to gesturePointA.
        Stroke s = start;
        s.touchPoint = s.gesturePointA = at;
        combMoved(*made, s, effects);
    }

    std::unique_ptr<Beard> made;
    Stroke start;
    int hits = 0;
    RecordedEffects effects;
};

TEST_F(CombTest, CaughtStrandsPointAlongTheDrag) {
    struct Case {
        const char* direction;
        engine::Vec2 by;
        float rotation;  // degrees, clockwise from straight up
    };
    // The angle follows from the offset: (50, 0) is a quarter turn, 90, and (50, -50) lies halfway
    // between right and down, 135.
    const Case cases[] = {
        {"down: as they hang", {0, -50}, 180},
        {"right", {50, 0}, 90},
        {"left", {-50, 0}, -90},
        {"up", {0, 50}, 0},
        {"down and right", {50, -50}, 135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        // A fresh beard for this direction, since the strands of the previous one are already
        // caught and turned.
        SetUp();
        Beard& beard = *made;
        const engine::Vec2 from{kRoot.x, kRoot.y - 100};
        begin(from);
        moveTo({from.x + c.by.x, from.y + c.by.y});
        // Four and not five: the scan ends at the fourth catch, so strand 4 is left alone although
        // it lies under the probe.
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(beard.strand(k)->getRotation(), c.rotation) << "caught strand " << k;
            // The beard keeps the angle in two arrays beside the sprite's own rotation, and both
            // have to follow the turn.
            EXPECT_FLOAT_EQ(beard.baseRotation[k], c.rotation) << k;
            EXPECT_FLOAT_EQ(beard.touchAngle[k], c.rotation) << k;
            EXPECT_FLOAT_EQ(beard.length(k), 1.0f) << "the comb changes no length";
        }
        EXPECT_EQ(beard.strand(5)->getRotation(), kHangingDown) << "a strand away from the comb stays";
    }
}

TEST_F(CombTest, TheCatchPastThreeEndsTheScanAndTheCountCarriesOver) {
    begin({kRoot.x, kRoot.y - 100});
    // Six entries show both limits: strand 4 is under the probe but comes after the scan has
    // ended, and strand 5 is out of reach.
    EXPECT_EQ((std::vector<int>(made->grabbed.begin(), made->grabbed.begin() + 6)), (std::vector<int>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(hits, 0) << "the fourth catch starts the count again";

    // With the marks cleared, new ones can come only from the second touch. Starting from a count
    // of 2, strands 0 and 1 bring it to four and the scan ends there.
    made->grabbed.fill(0);  // the finger lifts
    hits = 2;               // two strands caught by an earlier touch
    begin({kRoot.x, kRoot.y - 100});
    EXPECT_EQ((std::vector<int>(made->grabbed.begin(), made->grabbed.begin() + 6)), (std::vector<int>{1, 1, 0, 0, 0, 0}));
}

TEST_F(CombTest, AFurtherMoveTurnsByTheChangeOfDirectionOnly) {
    const engine::Vec2 from{kRoot.x, kRoot.y - 100};
    begin(from);
    moveTo({from.x + 50, from.y});  // right: 90
    moveTo({from.x + 50, from.y});  // the same direction again: no further turn
    EXPECT_FLOAT_EQ(made->strand(0)->getRotation(), 90);
    // Seen from where the touch began this point is straight up, 0. Seen from the previous point
    // it would be up and to the left, -45, so the check also fixes which point the direction is
    // measured from.
    moveTo({from.x, from.y + 50});  // up: 0
    EXPECT_FLOAT_EQ(made->strand(0)->getRotation(), 0);
    // Three moves give three smiles, including the move that turned nothing.
    EXPECT_EQ(effects.faces, (std::vector<FaceLook>(3, FaceLook::Smile)));
}

TEST_F(CombTest, ATouchOffTheBeardCatchesNothingAndTurnsNothing) {
    begin({700, 900});
    // The move is made even though nothing was caught, to show that combMoved leaves unmarked
    // strands as they are.
    moveTo({750, 900});
    for (int i = 0; i < kStrandCount; ++i) {
        ASSERT_EQ(made->grabbed[i], 0) << i;
        ASSERT_EQ(made->strand(i)->getRotation(), kHangingDown) << i;
    }
}

}  // namespace
