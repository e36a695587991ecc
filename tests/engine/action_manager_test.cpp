// The action manager: callbacks that stop, add or remove while actions step, paused targets,
// targets that die with actions running.
#include <gtest/gtest.h>

#include <memory>

#include "engine/actions/Actions.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

// A node that reports its own destruction.
class Probe : public Node {
public:
    // The flag is written from the destructor, so it must outlive the node. The caller's pointer
    // and the scene may both hold the node, and the flag turns true only when the last of them
    // lets go.
    static Ptr<Probe> create(bool* destroyed) {
        Ptr<Probe> p(new Probe());
        p->destroyed_ = destroyed;
        return p;
    }
    ~Probe() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

class ActionManagerTest : public RunningSceneTest {
protected:
    static ActionManager& manager() { return Director::instance().actionManager(); }
};

TEST_F(ActionManagerTest, CallbackThatStopsItsOwnTargetsActionsEndsThemThere) {
    // Both actions belong to one target and step in the order they were started. The move gets its
    // first 1/60 of 60 units before the sequence's callback clears the list, which is still being
    // walked at that moment.
    Node* n = addNode();
    n->runAction(MoveBy::create(1.0f, Vec2(0, 60)));
    n->runAction(Sequence::create(CallFunc::create([n] { n->stopAllActions(); }), MoveBy::create(1.0f, Vec2(60, 0)),
                                  CallFunc::create([] { ADD_FAILURE() << "ran after being stopped"; })));
    frames(30);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_NEAR(n->getPositionY(), 1.0f, 1e-4);  // the first action had stepped once
    EXPECT_EQ(n->getPositionX(), 0.0f);          // the rest of the stopped sequence never ran
}

TEST_F(ActionManagerTest, CallbackThatStopsAnotherTargetsActionsKeepsThemFromStepping) {
    Node* a = addNode();
    Node* b = addNode();
    // The callback's target was given its action first, so it steps before b in the same frame. An
    // exact 0 shows that b's move did not get even one step.
    a->runAction(CallFunc::create([b] { b->stopAllActions(); }));
    b->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    frames(5);
    EXPECT_EQ(b->numberOfRunningActions(), 0u);
    EXPECT_EQ(b->getPositionX(), 0.0f);
}

TEST_F(ActionManagerTest, RemovingAndDestroyingATargetMidUpdateIsSafe) {
    bool bGone = false;
    Node* a = addNode();
    auto b = Probe::create(&bGone);
    Node* raw = b.get();
    scene_->addChild(b);
    // While this pointer held the node, removing it from the scene could not destroy it, and the
    // case under test would not arise.
    b.reset();  // the scene holds it alone now
    // This action never finishes by itself, so a count of 0 at the end can only come from the
    // removal.
    raw->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))));
    raw->runAction(ScaleTo::create(1.0f, 2.0f));
    a->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([raw] { raw->removeFromParent(); })));
    frames(10);
    EXPECT_TRUE(bGone);
    // The node is gone by now, so the test hands over only its old address and does not call
    // anything through it.
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(raw), 0u);
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, RemoveSelfStopsTheRestOfItsSequenceAndReleasesTheNode) {
    bool gone = false;
    int later = 0;
    {
        auto p = Probe::create(&gone);
        scene_->addChild(p);
        // 0.1 s is six frames of 1/60 s. The node therefore survives five frames, and in the sixth
        // the move ends and the removal follows at once. The block around this drops the test's
        // own pointer, leaving the scene's.
        p->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(5, 0)), RemoveSelf::create(),
                                      CallFunc::create([&later] { ++later; })));
    }
    frames(5);
    EXPECT_FALSE(gone);
    frames(1);
    EXPECT_TRUE(gone);
    frames(5);
    EXPECT_EQ(later, 0);
}

TEST_F(ActionManagerTest, NodeDestroyedWithRunningActionsReleasesThem) {
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    {
        auto n = Node::create();
        scene_->addChild(n);
        n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(1), CallFunc::create([alive] { (void)alive; }))));
        // From here only the callback's capture keeps the value alive, so watch expires exactly
        // when the action is released.
        alive.reset();
        frames(2);
        n->removeFromParent(false);  // no cleanup: only the destruction drops its actions
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
    // Steps the manager after the target has died, to show that it does not touch the dead node.
    frames(2);
}

TEST_F(ActionManagerTest, ActionsAddedByACallbackMakeTheirFirstStepNextFrame) {
    Node* a = addNode();
    Node* b = addNode();
    // The new actions cover both cases: one for a target that had none, and one for the target
    // whose action is being stepped.
    a->runAction(CallFunc::create([a, b] {
        b->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
        a->runAction(MoveTo::create(1.0f, Vec2(0, 60)));
    }));
    frames(1);
    EXPECT_EQ(a->getPosition(), Vec2(0, 0));
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    frames(1);
    EXPECT_NEAR(a->getPositionY(), 1.0f, 1e-4);
    EXPECT_NEAR(b->getPositionX(), 1.0f, 1e-4);
}

TEST_F(ActionManagerTest, CallbackThatClearsEveryActionIsSafe) {
    Node* a = addNode();
    Node* b = addNode();
    // 0.05 s is three frames. This action was started before b's move, so the clearing in the
    // third frame comes after two steps of that move.
    a->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([] { manager().removeAllActions(); })));
    b->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    frames(10);
    EXPECT_EQ(a->numberOfRunningActions() + b->numberOfRunningActions(), 0u);
    EXPECT_NEAR(b->getPositionX(), 2.0f, 1e-3);  // frame 3's callback came before b's step
}

TEST_F(ActionManagerTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
    auto n = Node::create();
    n->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
    frames(10);
    EXPECT_EQ(n->getPositionX(), 0.0f);
    scene_->addChild(n);
    // The ten frames spent outside the scene are not made up for: the position is 1 after this
    // one, not 11.
    frames(1);
    EXPECT_NEAR(n->getPositionX(), 1.0f, 1e-4);
    n->removeFromParent(false);
    frames(10);
    EXPECT_NEAR(n->getPositionX(), 1.0f, 1e-4);
    // Leaving without cleanup pauses the move but keeps it, so it could go on if the node entered
    // again.
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, RunningAnActionAgainRestartsItOnce) {
    Node* n = addNode();
    Node* other = addNode();
    Ptr<Action> move = MoveBy::create(1.0f, Vec2(60, 0));
    n->runAction(move);
    frames(30);
    // The 30 frames have brought the node to x 30. Starting the same move again resets its time
    // and takes 30 as the new origin; if it were listed twice, the next frame would give 32.
    n->runAction(move);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_NEAR(n->getPositionX(), 31.0f, 1e-3);  // one step a frame, from where it stood
    // An action has one target at a time, so running it on another node takes it away from the
    // first.
    other->runAction(move);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_EQ(other->numberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, TagsFindAndStopOneAction) {
    Node* n = addNode();
    auto move = MoveBy::create(1.0f, Vec2(60, 0));
    move->setTag(7);
    n->runAction(ScaleTo::create(1.0f, 2.0f));
    n->runAction(move);
    EXPECT_EQ(n->getActionByTag(7), move.get());
    EXPECT_EQ(n->getActionByTag(8), nullptr);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    // Stopping a tag that is no longer there does nothing; the untagged scale action stays.
    n->stopActionByTag(7);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, ActionsOfTargetListsThemInTheOrderTheyStarted) {
    Node* n = addNode();
    n->runAction(ScaleTo::create(1.0f, 2.0f));
    n->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
    auto list = manager().actionsOfTarget(n);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->describe(), "ScaleTo");
    EXPECT_EQ(list[1]->describe(), "RepeatForever(RotateBy)");
    // A target that was never given an action yields an empty list.
    EXPECT_TRUE(manager().actionsOfTarget(scene_).empty());
}

}  // namespace
