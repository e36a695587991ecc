/*
 * Counts a ticker's callbacks while the fixture steps frames, to pin down when the scheduler's
 * timers fire. Sixty frames make one second, so an interval of 0.5 is due on the 30th frame. A
 * node's timers advance only while it is in the running scene, so a scene is started first and the
 * ticker joins it.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scheduler.h"
#include "engine/scene/Layer.h"
#include "tests/engine/engine_fixture.h"

using namespace engine;

namespace {
class Ticker : public Layer {
public:
    void tick() { ++ticks; }
    void once() { ++onces; }
    int ticks = 0, onces = 0;
};
}  // namespace

class SchedulerTest : public EngineTest {
protected:
    Ptr<Ticker> runningTicker() {
        Scene* scene = runScene();
        auto t = makeInit<Ticker>();
        scene->addChild(t.get());
        return t;
    }
};

TEST_F(SchedulerTest, RepeatingTimerFiresOnItsIntervalWithoutDrift) {
    auto t = runningTicker();
    t->schedule(makeSelector(t.get(), &Ticker::tick, "tick"), 8.0f);
    frames(479);
    EXPECT_EQ(t->ticks, 0);
    frames(1);
    EXPECT_EQ(t->ticks, 1);
    // Nine more periods of 480 frames must bring exactly nine ticks; rounding that built up over
    // the 4800 steps would shift one.
    frames(480 * 9);
    EXPECT_EQ(t->ticks, 10);
}

TEST_F(SchedulerTest, ReschedulingKeepsTheTimerAndOnlyChangesInterval) {
    auto t = runningTicker();
    t->schedule(makeSelector(t.get(), &Ticker::tick, "tick"), 1.0f);
    frames(45);
    // Had the elapsed 45 frames been dropped here, the first tick would come at frame 105 instead
    // of 60.
    t->schedule(makeSelector(t.get(), &Ticker::tick, "tick"), 1.0f);  // again: not restarted
    frames(15);
    EXPECT_EQ(t->ticks, 1);
    auto timers = Director::instance().scheduler().timers();
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0].method, "tick");
    EXPECT_EQ(timers[0].repeat, kRepeatForever);
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceThenIsGone) {
    auto t = runningTicker();
    t->scheduleOnce(makeSelector(t.get(), &Ticker::once, "once"), 0.5f);
    frames(29);
    EXPECT_EQ(t->onces, 0);
    frames(1);
    EXPECT_EQ(t->onces, 1);
    frames(120);
    EXPECT_EQ(t->onces, 1);
    EXPECT_TRUE(Director::instance().scheduler().timers().empty());
}

TEST_F(SchedulerTest, UnscheduleCancelsAndPauseStopsTimers) {
    auto t = runningTicker();
    t->schedule(makeSelector(t.get(), &Ticker::tick, "tick"), 0.1f);
    frames(6);
    EXPECT_EQ(t->ticks, 1);
    Director::instance().pause();
    frames(60);
    EXPECT_EQ(t->ticks, 1);
    Director::instance().resume();
    frames(6);
    EXPECT_EQ(t->ticks, 2);
    t->unschedule("tick");
    frames(60);
    EXPECT_EQ(t->ticks, 2);
}

TEST_F(SchedulerTest, NodeOutsideTheRunningSceneWaitsUntilItEnters) {
    runScene();
    auto t = makeInit<Ticker>();
    // Interval 0 means once per frame. The five frames spent waiting are not made up later, so the
    // count ends at 5, not 10.
    t->schedule(makeSelector(t.get(), &Ticker::tick, "tick"), 0);
    frames(5);
    EXPECT_EQ(t->ticks, 0);
    Director::instance().getRunningScene()->addChild(t.get());
    frames(5);
    EXPECT_EQ(t->ticks, 5);
}

TEST_F(SchedulerTest, CallbackThatUnschedulesItselfAndOthersIsSafe) {
    auto t = runningTicker();
    int calls = 0;
    Director::instance().scheduler().schedule(t.get(), {"a", [&](float) {
        ++calls;
        // Removes "a" while it is running and "b" before its first call, so calls stays at 1. The
        // timer added next survives and fires once.
        t->unscheduleAllSelectors();
        t->scheduleOnce(makeSelector(t.get(), &Ticker::once, "once"), 0);
    }}, 0, kRepeatForever, 0, false);
    Director::instance().scheduler().schedule(t.get(), {"b", [&](float) { ++calls; }}, 0, kRepeatForever, 0, false);
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t->onces, 1);
}
