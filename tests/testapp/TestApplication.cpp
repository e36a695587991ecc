/*
 * Runs a minimal application whose single layer turns input into numbers that can be read back.
 * Launch sets up the director and runs a scene holding the layer; touches, button taps, back
 * presses and the timer then each raise their own counter. The describe methods write those
 * counters out under fixed field names and change nothing.
 */
#include "tests/testapp/TestApplication.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/StateWriter.h"
#include "engine/input/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/runtime/Application.h"

namespace testapp {

engine::Ptr<TestLayer> TestLayer::create() { return engine::makeInit<TestLayer>(); }

bool TestLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    auto markerSprite = engine::Sprite::create("test_marker.png");
    markerSprite->setName("marker");
    markerSprite->setPosition(384, 512);
    addChild(markerSprite.get());
    // A raw pointer that owns nothing: the local Ptr ends with init, so the sprite must stay a
    // child of this layer for touchesEnded to use it.
    marker = markerSprite.get();

    auto item = engine::MenuItemImage::create("test_button.png", "test_button.png",
                                              engine::makeMenuCallback(this, &TestLayer::onButton));
    item->setName("button");
    item->setTag(7);
    auto menu = engine::Menu::createWithItems({item});
    menu->setName("menu");
    menu->setPosition(100, 100);
    addChild(menu.get(), 1);
    // Fires by interval, not by frame: at 60 frames a second, ticks rises about once per 60
    // frames.
    schedule(ENGINE_SELECTOR(TestLayer, tick), 1.0f);
    return true;
}

void TestLayer::describeState(engine::StateWriter& w) const {
    w.field("touchesBeganCount", touchesBeganCount);
    w.field("touchesEndedCount", touchesEndedCount);
    w.field("buttonTaps", buttonTaps);
    w.field("backPresses", backPresses);
    w.field("ticks", ticks);
    w.field("lastTouch", lastTouch);
}

void TestLayer::touchesBegan(const std::vector<engine::Touch*>& touches) {
    // Counts calls, not fingers: three touches arriving together add 1, and only the first sets
    // lastTouch. The list must not be empty, since front() is read unchecked.
    ++touchesBeganCount;
    lastTouch = engine::Director::instance().convertToGL(touches.front()->getLocationInView());
}

void TestLayer::touchesEnded(const std::vector<engine::Touch*>& touches) {
    ++touchesEndedCount;
    lastTouch = engine::Director::instance().convertToGL(touches.front()->getLocationInView());
    marker->setPosition(lastTouch);
}

void TestLayer::onButton(engine::Ref*) { ++buttonTaps; }

void TestLayer::tick(float) { ++ticks; }

bool TestApplication::applicationDidFinishLaunching() {
    engine::Director& d = engine::Director::instance();
    d.getOpenGLView()->setDesignResolutionSize(engine::DesignSpace::kWidth, engine::DesignSpace::kHeight);
    d.setAnimationInterval(1.0 / 60);
    auto scene = engine::Scene::create();
    scene->addChild(TestLayer::create().get());
    d.runWithScene(scene);
    return true;
}

void TestApplication::applicationDidEnterBackground() {
    // A running total that returning to the foreground leaves as it is: two trips to the
    // background give 2.
    ++backgrounded;
    engine::Director::instance().pause();
}

void TestApplication::applicationWillEnterForeground() { engine::Director::instance().resume(); }

void TestApplication::describeGlobals(engine::StateWriter& w) const { w.field("backgrounded", backgrounded); }

}  // namespace testapp

std::unique_ptr<engine::Application> createApplication() {
    return std::make_unique<testapp::TestApplication>();
}
