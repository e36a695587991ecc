#pragma once
// What a node needs of the game that runs it: the clock that calls its timers, the manager that
// steps its actions, the dispatchers its layers and menus take touches and keys from, and the
// window it is drawn in. The runtime (the director) provides them and installs itself as it
// starts; a node takes the installed services when it is made and keeps them, so that nothing
// in the scene graph reaches up into the runtime. A test may install services of its own.
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionManager;
class KeypadDispatcher;
class Scene;
class Scheduler;
class TouchDispatcher;

class SceneServices {
public:
    virtual ~SceneServices() = default;

    virtual Scheduler& scheduler() = 0;
    virtual ActionManager& actionManager() = 0;
    virtual TouchDispatcher& touchDispatcher() = 0;
    virtual KeypadDispatcher& keypadDispatcher() = 0;

    // The window in points, the pixels per point it is drawn at, and view points (top-left
    // origin, frame pixels) in window points (bottom-left origin, y up).
    virtual Size getWinSize() const = 0;
    virtual float getContentScaleFactor() const = 0;
    virtual Vec2 convertToGL(Vec2 viewPoint) const = 0;
    // Frames run so far.
    virtual uint64_t frames() const = 0;

    virtual Scene* getRunningScene() const = 0;
    // Takes effect at the start of the next frame.
    virtual void replaceScene(Ptr<Scene> scene) = 0;

    // The services nodes made from now on take (null until the runtime starts).
    static void install(SceneServices* services);
    static SceneServices* installed();
    // The installed services; asking before any were installed is a fault of the program,
    // which stops with a message saying so.
    static SceneServices& require();
};

}  // namespace engine
