#pragma once
// A small application for the engine's own tests and the runner before the game boots:
// one scene with a touch layer and a one-button menu.
#include "engine/runtime/Application.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace testapp {

class TestLayer : public engine::Layer {
public:
    static engine::Ptr<TestLayer> create();
    bool init() override;
    std::string className() const override { return "TestLayer"; }
    void describeState(engine::StateWriter& w) const override;

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void keyBackClicked() override { ++backPresses; }
    void onButton(engine::Ref* sender);
    void tick(float dt);

    int touchesBeganCount = 0;
    int touchesEndedCount = 0;
    int buttonTaps = 0;
    int backPresses = 0;
    int ticks = 0;
    engine::Vec2 lastTouch;
    engine::Sprite* marker = nullptr;
};

class TestApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void describeGlobals(engine::StateWriter& w) const override;
    int backgrounded = 0;
};

}  // namespace testapp
