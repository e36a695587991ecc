// The actions: end values, timing frame by frame, composites, eases and frame animation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/resources/TextureCache.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

// Cases drive real scene nodes: a test adds a node or sprite, gives it an action, then calls
// frames(n) to step the running scene. Expected values are worked out for 60 frames a second.
class ActionTest : public RunningSceneTest {
protected:
    // The scene holds the sprite once it is a child, which is why a raw pointer can be returned
    // after the local Ptr goes away. Don't use it after the sprite leaves the scene.
    Sprite* addSprite(Ptr<Texture2D> texture) {
        auto s = Sprite::createWithTexture(std::move(texture));
        scene_->addChild(s);
        return s.get();
    }
};

// One row of the end-value table. setup puts a fresh node in its start state before make builds
// the action, and frames must be the exact duration times 60, for example 0.3 s gives 18, because
// the loop also checks that the action is still running one frame earlier.
struct EndCase {
    const char* name;
    std::function<void(Node&)> setup;
    std::function<Ptr<Action>()> make;
    int frames;  // at 60 frames a second
    std::function<void(const Node&)> expectEnd;
};

// End values are compared with EXPECT_EQ, not EXPECT_NEAR. For the relative actions the expected
// value is written as the same float sum or product of start and delta, so rounding agrees on both
// sides. TintBy is the row that clamps: 200 + 100 gives 255, 50 - 100 gives 0, and 7 + 3 stays 10.
TEST_F(ActionTest, FinishedIntervalActionLandsExactlyOnItsEndValueInItsLastFrame) {
    const std::vector<EndCase> cases = {
        // 3.7 + (0.3 - 3.7) is not 0.3 in floats: the end value must be set, not reached.
        {"ScaleTo uniform", [](Node& n) { n.setScale(3.7f); }, [] { return ScaleTo::create(0.3f, 0.3f); }, 18,
         [](const Node& n) { EXPECT_EQ(n.getScaleX(), 0.3f); EXPECT_EQ(n.getScaleY(), 0.3f); }},
        {"ScaleTo per axis", [](Node& n) { n.setScale(0.1f); }, [] { return ScaleTo::create(0.5f, 0.3f, 1.7f); }, 30,
         [](const Node& n) { EXPECT_EQ(n.getScaleX(), 0.3f); EXPECT_EQ(n.getScaleY(), 1.7f); }},
        {"ScaleBy", [](Node& n) { n.setScale(0.6f, 0.9f); }, [] { return ScaleBy::create(0.25f, 2.0f, 0.5f); }, 15,
         [](const Node& n) { EXPECT_EQ(n.getScaleX(), 0.6f * 2.0f); EXPECT_EQ(n.getScaleY(), 0.9f * 0.5f); }},
        {"MoveTo", [](Node& n) { n.setPosition(3.7f, 0.2f); }, [] { return MoveTo::create(0.3f, Vec2(0.3f, 0.7f)); }, 18,
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(0.3f, 0.7f)); }},
        {"MoveBy from the start position", [](Node& n) { n.setPosition(1.1f, 2.2f); },
         [] { return MoveBy::create(0.2f, Vec2(10.3f, -5.1f)); }, 12,
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(1.1f, 2.2f) + Vec2(10.3f, -5.1f)); }},
        {"RotateBy", [](Node& n) { n.setRotation(33.3f); }, [] { return RotateBy::create(0.1f, -10.0f); }, 6,
         [](const Node& n) { EXPECT_EQ(n.getRotation(), 33.3f + -10.0f); }},
        {"RotateTo across 0", [](Node& n) { n.setRotation(350); }, [] { return RotateTo::create(0.2f, 10.0f); }, 12,
         [](const Node& n) { EXPECT_EQ(n.getRotation(), 10.0f); }},
        {"JumpTo", [](Node& n) { n.setPosition(282, 712); },
         [] { return JumpTo::create(2.0f, Vec2(282, 662), 20, 4); }, 120,
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(282, 662)); }},
        {"JumpBy", [](Node& n) { n.setPosition(100.5f, 100.25f); },
         [] { return JumpBy::create(0.15f, Vec2(0, 25.1f), 15, 1); }, 9,
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(100.5f, 100.25f + 25.1f)); }},
        {"FadeTo", [](Node& n) { n.setOpacity(255); }, [] { return FadeTo::create(0.3f, 40); }, 18,
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 40); }},
        {"FadeOut", [](Node& n) { n.setOpacity(200); }, [] { return FadeOut::create(0.3f); }, 18,
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"FadeIn", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(0.3f); }, 18,
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"TintTo", [](Node& n) { n.setColor({255, 255, 255}); }, [] { return TintTo::create(0.3f, 10, 20, 30); }, 18,
         [](const Node& n) { EXPECT_EQ(n.getColor(), (Color3B{10, 20, 30})); }},
        {"TintBy stays within 0..255", [](Node& n) { n.setColor({200, 50, 7}); },
         [] { return TintBy::create(0.3f, 100, -100, 3); }, 18,
         [](const Node& n) { EXPECT_EQ(n.getColor(), (Color3B{255, 0, 10})); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own node, so no start value or leftover action carries over from the
        // row before.
        Node* n = addNode();
        c.setup(*n);
        n->runAction(c.make());
        // Stopping one frame short pins the duration from both sides: an 18-frame action must
        // still be counted after 17 frames and be gone after the 18th.
        frames(c.frames - 1);
        EXPECT_EQ(n->numberOfRunningActions(), 1u) << "finished a frame early";
        frames(1);
        EXPECT_EQ(n->numberOfRunningActions(), 0u) << "not finished in its last frame";
        c.expectEnd(*n);
    }
}

// Sixty units in one second is one unit a frame. Position 1 after the first frame shows that no
// frame is spent on merely starting the action; if one were, x would be 0 here and 29 after thirty
// frames.
TEST_F(ActionTest, EveryFrameStepsByTheFramesTimeTheFirstFrameToo) {
    Node* n = addNode();
    n->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
    frames(1);
    EXPECT_NEAR(n->getPositionX(), 1.0f, 1e-4);
    frames(29);
    EXPECT_NEAR(n->getPositionX(), 30.0f, 1e-4);
}

// Same layout as EndCase, but frames stops the action part of the way through. The rows all use 30
// frames of a one-second action, so expected values are those at half time.
struct MidwayCase {
    const char* name;
    std::function<void(Node&)> setup;
    std::function<Ptr<Action>()> make;
    int frames;
    std::function<void(const Node&)> expect;
};

// The rotation rows fix how the turn is chosen. From 0 to 270 the short way is -90, so half is
// -45. From 170 to -170 the raw difference of -340 becomes +20, so half is 180. A difference of
// exactly 180 is turned into -180, so half is -90. In the jump rows, one hop of height 20 is at
// its top at half time, y = 10 + 20 = 30, while with two hops the node has just landed, so only
// half of the 60 units of travel remains in y.
TEST_F(ActionTest, MidwayValuesFollowTheShapeOfEachAction) {
    const std::vector<MidwayCase> cases = {
        {"RotateTo takes the short way", [](Node& n) { n.setRotation(0); },
         [] { return RotateTo::create(1.0f, 270.0f); }, 30,
         [](const Node& n) { EXPECT_NEAR(n.getRotation(), -45.0f, 1e-3); }},
        {"RotateTo over 180 goes through 180", [](Node& n) { n.setRotation(170); },
         [] { return RotateTo::create(1.0f, -170.0f); }, 30,
         [](const Node& n) { EXPECT_NEAR(n.getRotation(), 180.0f, 1e-3); }},
        {"RotateTo half a turn goes anticlockwise", [](Node& n) { n.setRotation(0); },
         [] { return RotateTo::create(1.0f, 180.0f); }, 30,
         [](const Node& n) { EXPECT_NEAR(n.getRotation(), -90.0f, 1e-3); }},
        {"JumpBy is at its height mid-hop", [](Node& n) { n.setPosition(10, 10); },
         [] { return JumpBy::create(1.0f, Vec2(60, 0), 20, 1); }, 30,
         [](const Node& n) { EXPECT_NEAR(n.getPositionX(), 40, 1e-3); EXPECT_NEAR(n.getPositionY(), 30, 1e-3); }},
        {"JumpTo lands between hops", [](Node& n) { n.setPosition(0, 0); },
         [] { return JumpTo::create(1.0f, Vec2(0, 60), 20, 2); }, 30,
         [](const Node& n) { EXPECT_NEAR(n.getPositionY(), 30, 1e-3); }},
        {"TintTo blends every channel", [](Node& n) { n.setColor({0, 100, 200}); },
         [] { return TintTo::create(1.0f, 100, 100, 0); }, 30,
         [](const Node& n) { EXPECT_EQ(n.getColor(), (Color3B{50, 100, 100})); }},
        {"DelayTime changes nothing", [](Node& n) { n.setPosition(5, 5); },
         [] { return DelayTime::create(1.0f); }, 30,
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(5, 5)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        c.setup(*n);
        n->runAction(c.make());
        frames(c.frames);
        c.expect(*n);
    }
}

// A zero duration must not divide by zero, skip the end value or linger into a second frame. A
// negative duration counts as zero, so the MoveBy of -1 s still applies its whole delta, 100 + 1 =
// 101. Repeating zero times leaves the node alone even though the inner move lasts a second, while
// three repeats of a zero-length move all happen in one frame and give 103.
TEST_F(ActionTest, ZeroLengthActionsCompleteInTheFrameTheyStart) {
    struct Case {
        const char* name;
        std::function<Ptr<Action>()> make;
        std::function<void(const Node&)> expect;
    };
    const std::vector<Case> cases = {
        {"JumpBy", [] { return JumpBy::create(0, Vec2(0, -25), 0, 1); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(100, 75)); }},
        {"JumpTo with height", [] { return JumpTo::create(0, Vec2(3, 4), 40, 3); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(3, 4)); }},
        {"MoveTo", [] { return MoveTo::create(0, Vec2(1, 2)); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(1, 2)); }},
        {"ScaleTo", [] { return ScaleTo::create(0, 0.001f); },
         [](const Node& n) { EXPECT_EQ(n.getScaleX(), 0.001f); }},
        {"negative duration", [] { return MoveBy::create(-1, Vec2(1, 1)); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(101, 101)); }},
        {"empty Sequence", [] { return Sequence::create(); }, [](const Node&) {}},
        {"Sequence of zero-length moves", [] { return Sequence::create(MoveBy::create(0, Vec2(1, 0)), MoveBy::create(0, Vec2(0, 1))); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(101, 101)); }},
        {"Repeat zero times", [] { return Repeat::create(MoveBy::create(1, Vec2(1, 0)), 0); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(100, 100)); }},
        {"Repeat of a zero-length move", [] { return Repeat::create(MoveBy::create(0, Vec2(1, 0)), 3); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(103, 100)); }},
        {"Place", [] { return Place::create(Vec2(7, 8)); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(7, 8)); }},
        {"Hide", [] { return Hide::create(); }, [](const Node& n) { EXPECT_FALSE(n.isVisible()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        // The relative rows count from this position: the JumpBy row, for example, expects 100 -
        // 25 = 75 in y.
        n->setPosition(100, 100);
        n->runAction(c.make());
        frames(1);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
        c.expect(*n);
    }
}

// The 0.15 s hop takes nine frames. After eight the node is still above its start; in the ninth
// the hop lands 25 higher and the zero-length jump takes the 25 off again within that same frame,
// so the raised end position is not left showing.
TEST_F(ActionTest, HopUpThenZeroLengthSnapBackEndsExactlyWhereItStarted) {
    Node* n = addNode();
    n->setPosition(123.4f, 567.8f);
    n->runAction(Sequence::create(JumpBy::create(0.15f, Vec2(0, 25), 15, 1), JumpBy::create(0, Vec2(0, -25), 0, 1)));
    frames(8);
    EXPECT_GT(n->getPositionY(), 567.8f);
    frames(1);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    // The expected y repeats the two float steps in the order the actions make them, since adding
    // 25 and taking it off again may round to something other than 567.8f.
    EXPECT_EQ(n->getPosition(), Vec2(123.4f, 567.8f + 25 - 25));
}

// The five children last 18, 18, 6, 6 and 6 frames, and the checks sit on those boundaries. Each
// child has to read its start value when its turn comes: the second move leaves from 180, the
// second scale from 0.6, and the closing MoveBy adds its 10 to the y of 90 that the moves left.
TEST_F(ActionTest, SequenceEndsOnItsLastChildsValueAndStartsEachChildWhereThePreviousEnded) {
    Node* n = addNode();
    n->setPosition(175, 90);
    n->setScale(0.3f);
    n->runAction(Sequence::create(MoveTo::create(0.3f, Vec2(180, 90)), MoveTo::create(0.3f, Vec2(175, 90)),
                                  ScaleTo::create(0.1f, 0.6f), ScaleTo::create(0.1f, 1.0f), MoveBy::create(0.1f, Vec2(0, 10))));
    frames(18);
    EXPECT_NEAR(n->getPositionX(), 180, 1e-3);
    frames(18);
    EXPECT_EQ(n->getPosition(), Vec2(175, 90));
    frames(6);
    EXPECT_NEAR(n->getScaleX(), 0.6f, 1e-5);
    frames(6);
    EXPECT_NEAR(n->getScaleX(), 1.0f, 1e-5);
    frames(6);
    // The sequence has now finished, so the scale must be exactly 1.0 and must have survived the
    // move that ran after it.
    EXPECT_EQ(n->getScaleX(), 1.0f);
    EXPECT_EQ(n->getPosition(), Vec2(175, 100));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceHandsTheRestOfAFrameToTheNextChild) {
    Node* n = addNode();
    // The first move ends 0.025 s into the second frame; the rest of that frame moves on.
    n->runAction(Sequence::create(MoveBy::create(0.025f, Vec2(10, 0)), MoveBy::create(1.0f, Vec2(60, 0))));
    frames(2);
    // Two frames are 0.0333 s, which leaves 0.00833 s after the first move. At 60 units a second
    // that adds 0.5 to the 10 already covered.
    EXPECT_NEAR(n->getPositionX(), 10.5f, 1e-3);
}

// Both losing a call and making it twice are caught here. Calls have no length, so they are easily
// missed or repeated when time jumps over them, when two children end together, or when a repeat
// starts its next run. The eased rows are the hardest: EaseBackOut carries progress beyond the end
// and back again, so the point where the call sits can be reached well before the action itself is
// done.
TEST_F(ActionTest, EveryChildsEndIsAppliedExactlyOnce) {
    struct Case {
        const char* name;
        std::function<Ptr<Action>(std::function<void()>)> make;
        int frames;
        int calls;
    };
    // Every row runs for more frames than its action lasts, so a late second call would still be
    // counted. The repeated delay, for example, needs 4 times 0.05 s, which is 12 frames, and gets
    // 30.
    const std::vector<Case> cases = {
        {"sequence of calls", [](auto f) { return Sequence::create(CallFunc::create(f), DelayTime::create(0.1f), CallFunc::create(f)); }, 30, 2},
        {"call after a delay that ends on a frame", [](auto f) { return Sequence::create(DelayTime::create(0.5f), CallFunc::create(f)); }, 60, 1},
        {"nested sequences", [](auto f) { return Sequence::create(Sequence::create(CallFunc::create(f), CallFunc::create(f)), CallFunc::create(f)); }, 10, 3},
        {"repeat of a call", [](auto f) { return Repeat::create(CallFunc::create(f), 3); }, 10, 3},
        {"repeat of delay then call", [](auto f) { return Repeat::create(Sequence::create(DelayTime::create(0.05f), CallFunc::create(f)), 4); }, 30, 4},
        {"spawn of calls", [](auto f) { return Spawn::create(CallFunc::create(f), DelayTime::create(0.2f), CallFunc::create(f)); }, 30, 2},
        {"call at the end of an overshooting ease", [](auto f) { return EaseBackOut::create(Sequence::create(MoveBy::create(0.3f, Vec2(10, 0)), CallFunc::create(f))); }, 30, 1},
        {"call in an eased sequence's middle", [](auto f) { return EaseBackOut::create(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::create(f), MoveBy::create(0.3f, Vec2(10, 0)))); }, 30, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        Node* n = addNode();
        // The callback holds a reference to the local counter, so the action has to be finished
        // before this pass of the loop ends; the running-action check below confirms that it is.
        n->runAction(c.make([&calls] { ++calls; }));
        frames(c.frames);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
    }
}

// A spawn lasts as long as its longest child, here 2 s or 120 frames. The rotation is done after
// 30 frames and must stay at exactly 90 while the others go on; at that point the scale is a
// quarter of the way, 30 / 120 = 0.25. After 30 + 89 = 119 frames the spawn must still be running.
TEST_F(ActionTest, SpawnRunsChildrenTogetherAndEachLandsOnItsEnd) {
    Node* title = addNode();
    title->setPosition(282, 712);
    title->setScale(0);
    title->runAction(Spawn::create(ScaleTo::create(2.0f, 1.0f), JumpTo::create(2.0f, Vec2(282, 662), 20, 4),
                                   RotateBy::create(0.5f, 90)));
    frames(30);
    EXPECT_EQ(title->getRotation(), 90.0f);
    EXPECT_NEAR(title->getScaleX(), 0.25f, 1e-4);
    frames(89);
    EXPECT_EQ(title->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(title->numberOfRunningActions(), 0u);
    EXPECT_EQ(title->getScaleX(), 1.0f);
    EXPECT_EQ(title->getPosition(), Vec2(282, 662));
    EXPECT_EQ(title->getRotation(), 90.0f);
}

// One run is six frames, so nine frames are one and a half runs: 5 + 2.5 = 7.5. A repeat that went
// back to the first start position for each run would show 2.5 here and end at 5 instead of 15.
TEST_F(ActionTest, RepeatRunsEachTimeFromWhereTheLastEnded) {
    Node* n = addNode();
    n->runAction(Repeat::create(MoveBy::create(0.1f, Vec2(5, 0)), 3));
    frames(9);
    EXPECT_NEAR(n->getPositionX(), 7.5f, 1e-3);
    frames(9);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_NEAR(n->getPositionX(), 15.0f, 1e-4);
}

TEST_F(ActionTest, RepeatForeverCarriesTheOvershootIntoTheNextRun) {
    // Runs of 0.025 s end mid-frame: 40 of them fit in a second only if no leftover is lost.
    int calls = 0;
    Node* n = addNode();
    n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.025f), CallFunc::create([&] { ++calls; }))));
    // After 59 frames 0.9833 / 0.025 = 39.3 runs have passed, and after 61 frames 40.7. The checks
    // avoid frame 60 because the fortieth run ends right on it, where float rounding could decide
    // either way.
    frames(59);
    EXPECT_EQ(calls, 39);
    frames(2);
    EXPECT_EQ(calls, 40);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
}

// One period is 0.6 s, or 36 frames. Frame 45 is nine frames into the second period, halfway
// through the move from 175 to 180. Frame 540 closes the fifteenth period, so any time lost or
// gained per run would have added up by then.
TEST_F(ActionTest, RepeatForeverWiggleIsBackAtItsStartEveryPeriod) {
    Node* n = addNode();
    n->setPosition(175, 90);
    n->runAction(RepeatForever::create(Sequence::create(MoveTo::create(0.3f, Vec2(180, 90)), MoveTo::create(0.3f, Vec2(175, 90)))));
    frames(45);
    EXPECT_NEAR(n->getPositionX(), 177.5f, 1e-3);
    frames(540 - 45);  // 15 periods
    EXPECT_NEAR(n->getPositionX(), 175.0f, 1e-3);
}

// A run of no length uses up none of the frame's time, so carrying the remainder onward as for
// other runs would never come to an end. The limit of one run a frame gives exactly five calls in
// five frames.
TEST_F(ActionTest, RepeatForeverOfAZeroLengthActionRunsOncePerFrame) {
    int calls = 0;
    Node* n = addNode();
    n->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    frames(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(ActionTest, EaseBackOutOvershootsThenLandsOnTheEnd) {
    Node* n = addNode();
    n->runAction(EaseBackOut::create(MoveTo::create(0.2f, Vec2(100, 0))));
    // The highest position is collected over all twelve frames, because the overshoot is gone by
    // the last one, where x must be exactly 100 again.
    float furthest = 0;
    for (int i = 0; i < 12; ++i) {
        frames(1);
        furthest = std::max(furthest, n->getPositionX());
    }
    EXPECT_GT(furthest, 105.0f);
    EXPECT_EQ(n->getPositionX(), 100.0f);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

// The plain ease must be linear: its move lasts six frames, so three frames give half of 60. The
// other node has run 3 + 27 = 30 frames by the end, which is its whole 0.5 s. The small margin
// above 100 only allows for float rounding on the way; the final value is compared exactly.
TEST_F(ActionTest, PlainBounceEasePassesTimeThroughAndBounceOutNeverPassesTheEnd) {
    Node* plain = addNode();
    Node* bounce = addNode();
    plain->runAction(EaseBounce::create(MoveTo::create(0.1f, Vec2(60, 0))));
    bounce->runAction(EaseBounceOut::create(MoveTo::create(0.5f, Vec2(100, 0))));
    frames(3);
    EXPECT_NEAR(plain->getPositionX(), 30.0f, 1e-3);
    float furthest = 0;
    for (int i = 0; i < 27; ++i) {
        frames(1);
        furthest = std::max(furthest, bounce->getPositionX());
    }
    EXPECT_LE(furthest, 100.001f);
    EXPECT_EQ(plain->getPositionX(), 60.0f);
    EXPECT_EQ(bounce->getPositionX(), 100.0f);
}

// A wrapper without an inner action has nothing to run, so its factory returns null and callers
// must check for that. A sequence instead leaves out the null child and keeps the rest: two
// children remain, and the duration is 0.1 + 0.2 = 0.3.
TEST_F(ActionTest, FactoriesGiveNullForNullInnerActionsAndSkipNullChildren) {
    EXPECT_FALSE(Repeat::create(nullptr, 2));
    EXPECT_FALSE(RepeatForever::create(nullptr));
    EXPECT_FALSE(EaseBackOut::create(nullptr));
    EXPECT_FALSE(Animate::create(nullptr));
    auto seq = Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), Ptr<FiniteTimeAction>(), DelayTime::create(0.2f));
    ASSERT_TRUE(seq);
    EXPECT_EQ(seq->getActions().size(), 2u);
    EXPECT_NEAR(seq->getDuration(), 0.3f, 1e-6);
}

// Wrappers put their inner descriptions in parentheses, joined by a comma and a space, and this
// nests to any depth. Durations, targets and repeat counts are not part of the text.
TEST_F(ActionTest, DescribeNamesTheActionAndItsInnerActions) {
    const std::vector<std::pair<Ptr<Action>, std::string>> cases = {
        {MoveTo::create(1, Vec2()), "MoveTo"},
        {RepeatForever::create(Sequence::create(MoveTo::create(0.3f, Vec2()), MoveTo::create(0.3f, Vec2()))),
         "RepeatForever(Sequence(MoveTo, MoveTo))"},
        {Spawn::create(ScaleTo::create(2, 1), JumpTo::create(2, Vec2(), 20, 4)), "Spawn(ScaleTo, JumpTo)"},
        {EaseBackOut::create(MoveTo::create(0.2f, Vec2())), "EaseBackOut(MoveTo)"},
        {EaseBounce::create(MoveTo::create(0.1f, Vec2())), "EaseBounce(MoveTo)"},
        {Repeat::create(CallFunc::create([] {}), 2), "Repeat(CallFunc)"},
        {RepeatForever::create(Animate::create(Animation::create())), "RepeatForever(Animate)"},
    };
    for (const auto& [action, text] : cases) EXPECT_EQ(action->describe(), text);
}

// Frame animation

class AnimateTest : public ActionTest {
protected:
    // Frames of distinct sizes, so the sprite's content size tells which one it shows.
    Ptr<Animation> threeFrames(float delay) {
        // Repeated calls give new Animation objects that share the same three textures, so sprites
        // with different animations can be checked by the same lookup.
        auto a = Animation::create();
        for (int i = 0; i < 3; ++i) a->addSpriteFrame(frameTexture(i));
        a->setDelayPerUnit(delay);
        return a;
    }
    // Textures are made on first use and kept by index; texture i is 10 + i wide and 5 high.
    // Handing back the same object every time is what lets shownFrame compare pointers.
    Ptr<Texture2D> frameTexture(int i) {
        while (int(textures_.size()) <= i) textures_.push_back(blankTexture(10 + int(textures_.size()), 5));
        return textures_[size_t(i)];
    }
    // Compares texture identity, not size or content. The result is -1 while the sprite shows an
    // image that did not come from frameTexture, such as the one it was created with.
    int shownFrame(const Sprite& s) const {
        for (size_t i = 0; i < textures_.size(); ++i)
            if (s.getTexture() == textures_[i].get()) return int(i);
        return -1;
    }

    std::vector<Ptr<Texture2D>> textures_;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndEndsOnTheLast) {
    Sprite* s = addSprite(blankTexture(40, 40));
    s->runAction(Animate::create(threeFrames(0.1f)));
    // Each pair holds the total frames run so far and the image expected then. With 0.1 s, or six
    // frames, an image, the picture changes on frames 6 and 12, and on frame 18 the animation ends
    // with image 2 still shown.
    const std::vector<std::pair<int, int>> afterFrames = {{1, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {18, 2}};
    int ran = 0;
    for (auto [frame, shown] : afterFrames) {
        // The table counts from the start, so only the difference to the previous row is run.
        frames(frame - ran);
        ran = frame;
        EXPECT_EQ(shownFrame(*s), shown) << "after frame " << frame;
    }
    EXPECT_EQ(s->numberOfRunningActions(), 0u);
    EXPECT_EQ(s->getContentSize(), Size(12, 5));
}

// Stopping is not finishing: the sprite neither goes back to its old texture nor jumps to the last
// image. Eight frames at six an image are 1.33 images, hence image 1, and the 30 frames after the
// stop must change nothing.
TEST_F(AnimateTest, StoppedMidwayKeepsTheFrameItShowed) {
    Sprite* once = addSprite(blankTexture(40, 40));
    Sprite* forever = addSprite(blankTexture(40, 40));
    once->runAction(Animate::create(threeFrames(0.1f)));
    forever->runAction(RepeatForever::create(Animate::create(threeFrames(0.03f))));
    frames(8);
    once->stopAllActions();
    forever->stopAllActions();
    frames(30);
    EXPECT_EQ(shownFrame(*once), 1);
    EXPECT_EQ(once->getContentSize(), Size(11, 5));
    EXPECT_EQ(shownFrame(*forever), 1);  // 8 frames of 1/60 s are 4.4 of 0.03 s: frame 1 of the second run
}

TEST_F(AnimateTest, RestoreOriginalFramePutsTheOldImageBackWhenFinished) {
    auto original = blankTexture(40, 30);
    Sprite* s = addSprite(original);
    auto animation = threeFrames(0.1f);
    animation->setRestoreOriginalFrame(true);
    s->runAction(Animate::create(animation));
    // Frame 17 still shows the last image. The old one returns in frame 18, together with the
    // finish, and the content size has to follow the texture back to 40 by 30.
    frames(17);
    EXPECT_EQ(shownFrame(*s), 2);
    frames(1);
    EXPECT_EQ(s->getTexture(), original.get());
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
}

// Two loops of three images at 0.1 s make 0.6 s, or 36 frames. Frame 19 is just past the first
// loop and shows image 0 again, frame 25 is one image later, and frame 36 ends on image 2.
TEST_F(AnimateTest, LoopsStartOverFromTheFirstFrame) {
    Sprite* s = addSprite(blankTexture(40, 40));
    auto animation = threeFrames(0.1f);
    animation->setLoops(2);
    auto animate = Animate::create(animation);
    EXPECT_NEAR(animate->getDuration(), 0.6f, 1e-6);
    s->runAction(animate);
    frames(19);
    EXPECT_EQ(shownFrame(*s), 0);
    frames(6);
    EXPECT_EQ(shownFrame(*s), 1);
    frames(11);
    EXPECT_EQ(shownFrame(*s), 2);
    EXPECT_EQ(s->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, FramesByFileNameComeFromTheTextureCache) {
    auto animation = Animation::createWithFiles({"eye animtion1.png", "eye-animtion2.png"}, 0.3f);
    ASSERT_EQ(animation->getFrames().size(), 2u);
    // Asking the cache for the same name must return the very same texture object, so the
    // animation cannot have loaded a copy of its own.
    EXPECT_EQ(animation->getFrames()[1].get(), TextureCache::instance().addImage("eye-animtion2.png").get());
    EXPECT_EQ(animation->getLoops(), 1u);
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.3f);

    Sprite* s = addSprite(blankTexture(4, 4));
    s->runAction(Animate::create(animation));
    // Two images of 0.3 s take exactly 36 frames, so the animation has ended and the last file's
    // image remains.
    frames(36);
    EXPECT_EQ(s->imageName(), "eye-animtion2.png");
}

// An action can be given to any node, so Animate has to cope with a target that has no texture to
// change. It still keeps its time, 3 times 0.01 s, and ends within the five frames.
TEST_F(AnimateTest, OnANodeThatIsNoSpriteItDoesNothingAndEnds) {
    Node* n = addNode();
    n->runAction(Animate::create(threeFrames(0.01f)));
    frames(5);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

}  // namespace
