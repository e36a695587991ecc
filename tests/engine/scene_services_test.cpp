// A scene graph served by services of a test's own, with no director involved: the node's
// timers, actions, touch registration and window all come from the services it was made under,
// and stay with them after others are installed.
#include <gtest/gtest.h>

#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SceneServices.h"

using namespace engine;

namespace {

class OwnServices : public SceneServices {
public:
    Scheduler& scheduler() override { return clock; }
    ActionManager& actionManager() override { return actions; }
    TouchDispatcher& touchDispatcher() override { return touches; }
    KeypadDispatcher& keypadDispatcher() override { return keys; }
    Size getWinSize() const override { return {300, 200}; }
    float getContentScaleFactor() const override { return 2; }
    Vec2 convertToGL(Vec2 p) const override { return {p.x, 200 - p.y}; }
    uint64_t frames() const override { return 0; }
    Scene* getRunningScene() const override { return nullptr; }
    void replaceScene(Ptr<Scene>) override {}

    Scheduler clock;
    ActionManager actions;
    TouchDispatcher touches;
    KeypadDispatcher keys;
};

class Tapped : public Layer {
public:
    void tick(float) {}
    void touchesBegan(const std::vector<Touch*>&) override { ++began; }
    int began = 0;
};

// Installs the test's services for its body and gives the director's back at its end.
class SceneServicesTest : public ::testing::Test {
protected:
    void SetUp() override { SceneServices::install(&own); }
    void TearDown() override { SceneServices::install(&Director::instance()); }
    OwnServices own;
};

}  // namespace

TEST_F(SceneServicesTest, NodeTakesTimersActionsTouchesAndWindowFromItsServices) {
    Director& director = Director::instance();
    SceneServices::install(&own);  // the director may have been made just now, installing itself
    auto layer = makeInit<Tapped>();
    EXPECT_EQ(&layer->services(), &own);
    EXPECT_EQ(layer->getContentSize().width, 300);
    EXPECT_EQ(layer->getContentSize().height, 200);

    layer->schedule(makeSelector(layer.get(), &Tapped::tick, "tick"), 0.5f);
    layer->runAction(MoveBy::create(1, {10, 0}));
    EXPECT_TRUE(own.clock.isScheduled(layer.get(), "tick"));
    EXPECT_EQ(own.actions.numberOfRunningActionsInTarget(layer.get()), 1u);
    EXPECT_FALSE(director.scheduler().isScheduled(layer.get(), "tick"));
    EXPECT_EQ(director.actionManager().numberOfRunningActionsInTarget(layer.get()), 0u);

    layer->onEnter();
    layer->setTouchEnabled(true);
    Ptr<Touch> touch(new Touch(0, {5, 5}));
    own.touches.dispatch(TouchPhase::Began, {touch.get()});
    EXPECT_EQ(layer->began, 1);

    // Installing other services later changes nothing for a node already made.
    SceneServices::install(&director);
    EXPECT_EQ(&layer->services(), &own);
    layer->onExit();
    const Node* gone = layer.get();
    layer.reset();  // its timers and actions leave the services it had
    EXPECT_TRUE(own.clock.timers().empty());
    EXPECT_TRUE(own.actions.actionsOfTarget(const_cast<Node*>(gone)).empty());
}
