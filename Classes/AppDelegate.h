#pragma once
// The application the engine boots: launch, background and foreground.
#include "engine/runtime/Application.h"

class AppDelegate : public engine::Application {
public:
    AppDelegate();
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void describeGlobals(engine::StateWriter& w) const override;
};
