#pragma once
// What the platform calls on the game: launch, background, foreground. The headless dump
// asks it for the game's process-wide globals.
#include <memory>

namespace engine {

class StateWriter;

class Application {
public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void describeGlobals(StateWriter&) const {}
};

}  // namespace engine

// The application every platform boots: the game defines it (its delegate), and a program
// without the game, such as the engine's tests, defines its own. Exactly one per program.
std::unique_ptr<engine::Application> createApplication();
