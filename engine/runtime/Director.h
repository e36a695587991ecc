#pragma once
// Runs the scenes: one frame every animation interval, touches and keys delivered between
// frames. Window points are the 768 x 1024 design space (exact fit); the platform's view
// (frame) has its own pixel size.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/scene/ActionManager.h"
#include "engine/base/DesignSpace.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scheduler.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/SceneServices.h"

namespace engine {

class Canvas;
class Scene;
class Touch;

// The platform's drawable: frame size in pixels and the design resolution on it.
class View {
public:
    void setFrameSize(float w, float h) { frame_ = {w, h}; }
    Size getFrameSize() const { return frame_; }
    // Exact fit: the design size covers the whole frame, stretched independently in x and y.
    void setDesignResolutionSize(float w, float h) { design_ = {w, h}; }
    Size getDesignResolutionSize() const { return design_; }

private:
    Size frame_ = DesignSpace::frame();
    Size design_ = DesignSpace::frame();
};

// The scene graph's services: nodes made after the director exists are served by it.
class Director : public SceneServices {
public:
    static Director& instance();
    // Ends the running scene while the managers it calls on still exist.
    ~Director() override;

    void setOpenGLView(View* view) { view_ = view; }
    View* getOpenGLView() const { return view_; }
    Size getWinSize() const override;
    // View coordinates (top-left origin, frame pixels) to window points (bottom-left, y up).
    Vec2 convertToGL(Vec2 viewPoint) const override;
    // A finger's place now and at its last move, in window points.
    Vec2 windowLocation(const Touch* touch) const;
    Vec2 windowPreviousLocation(const Touch* touch) const;
    Vec2 convertToUI(Vec2 glPoint) const;

    void runWithScene(Ptr<Scene> scene);
    // Takes effect at the start of the next frame; the old scene then exits and is released.
    void replaceScene(Ptr<Scene> scene) override;
    Scene* getRunningScene() const override { return running_.get(); }

    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    // One frame: pending scene swap, callbacks posted from other threads, timers and actions.
    void runFrame();
    // Draws the running scene into `canvas`, scaled from window points to its pixels.
    void drawScene(Canvas& canvas);

    // Pixels per point of the frame, 1 or 2 (anything else is taken as the nearer), and the
    // image set loaded from then on. The game sees points only.
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const override { return contentScale_; }
    // The frame the platform draws: the window's points at the content scale.
    Size getWinSizeInPixels() const;
    uint64_t frames() const override { return frames_; }
    double time() const { return time_; }

    // Queues work for the main thread (native callbacks arrive on other threads).
    void postToMainThread(std::function<void()> fn);

    Scheduler& scheduler() override { return scheduler_; }
    ActionManager& actionManager() override { return actions_; }
    TouchDispatcher& touchDispatcher() override { return touch_; }
    KeypadDispatcher& keypadDispatcher() override { return keypad_; }

    // Ends the running scene and clears every dispatcher (between tests, at exit).
    void reset();

private:
    Director();
    void setNextScene();

    View defaultView_;
    View* view_ = &defaultView_;
    Ptr<Scene> running_;
    Ptr<Scene> next_;
    bool paused_ = false;
    double interval_ = 1.0 / 60.0;
    float contentScale_ = 1;
    uint64_t frames_ = 0;
    double time_ = 0;
    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touch_;
    KeypadDispatcher keypad_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace engine
