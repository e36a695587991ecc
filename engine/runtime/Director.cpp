/*
 * Advances the game one step per runFrame and paints it separately in drawScene. A scene handed to
 * replaceScene waits in next_ until the next runFrame, so a running scene can ask for its
 * successor from its own callbacks without being torn down under them. The constructor installs
 * the director as the nodes' SceneServices, and the destructor resets it before withdrawing that.
 */
#include "engine/runtime/Director.h"

#include "engine/input/Touch.h"
#include "engine/resources/Gallery.h"
#include "engine/resources/TextureCache.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Scene.h"

namespace engine {

Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director() { SceneServices::install(this); }

Vec2 Director::windowLocation(const Touch* touch) const { return convertToGL(touch->getLocationInView()); }

Vec2 Director::windowPreviousLocation(const Touch* touch) const {
    return convertToGL(touch->getPreviousLocationInView());
}

Director::~Director() {
    reset();
    SceneServices::install(nullptr);
}

Size Director::getWinSize() const { return view_->getDesignResolutionSize(); }

// With a 384 x 512 frame on the 768 x 1024 design both factors are 2, so (96, 128) becomes (192,
// 1024 - 256) = (192, 768).
Vec2 Director::convertToGL(Vec2 p) const {
    Size frame = view_->getFrameSize(), design = view_->getDesignResolutionSize();
    float sx = frame.width > 0 ? design.width / frame.width : 1;
    float sy = frame.height > 0 ? design.height / frame.height : 1;
    return {p.x * sx, design.height - p.y * sy};
}

// Inverse of convertToGL: y is flipped while still in design units, then scaled, so (192, 768)
// gives (96, 128) again.
Vec2 Director::convertToUI(Vec2 p) const {
    Size frame = view_->getFrameSize(), design = view_->getDesignResolutionSize();
    float sx = design.width > 0 ? frame.width / design.width : 1;
    float sy = design.height > 0 ? frame.height / design.height : 1;
    return {p.x * sx, (design.height - p.y) * sy};
}

void Director::runWithScene(Ptr<Scene> scene) {
    if (running_ || !scene) {
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::replaceScene(Ptr<Scene> scene) {
    // Null leaves a pending scene in place; of several calls before a frame, the last wins.
    if (scene) next_ = std::move(scene);
}

// Needs a non-null next_, which runFrame checks.
void Director::setNextScene() {
    Ptr<Scene> old = std::move(running_);
    running_ = std::move(next_);
    bool intoTransition = running_->isTransition();
    bool outOfTransition = old && old->isTransition();
    // A transition enters and exits the scenes it shows itself.
    if (old && !intoTransition && !outOfTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    } else if (old && outOfTransition) {
        old->onExit();
        old->cleanup();
    }
    // After a transition the incoming scene may already have been entered by it, so it is entered
    // here only if it is not running.
    if (!outOfTransition) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    } else if (!running_->isRunning()) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
    touch_.setDispatchEvents(!running_->isTransition());
    old.reset();  // the old scene and its layers are released here
}

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

void Director::postToMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

void Director::runFrame() {
    if (next_) setNextScene();
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        work.swap(posted_);
    }
    // Runs with the mutex released: a callback that posts again would otherwise deadlock, and its
    // work waits for the next frame.
    for (auto& fn : work) fn();
    // The step is the set interval, not measured time. Pausing stops timers and actions, while
    // posted work, frames_ and time_ go on.
    float dt = float(interval_);
    if (!paused_) {
        scheduler_.update(dt);
        actions_.update(dt);
    }
    ++frames_;
    time_ += interval_;
}

void Director::drawScene(Canvas& canvas) {
    if (!running_) return;
    Size design = getWinSize();
    AffineTransform toCanvas{canvas.width() / design.width, 0, 0, canvas.height() / design.height, 0, 0};
    running_->visit(canvas, toCanvas);
}

void Director::setContentScaleFactor(float scale) {
    // 1.4 gives 1; 1.5 and 3 both give 2.
    const float chosen = scale >= 1.5f ? 2.0f : 1.0f;
    // The player's thumbnails are made for the screen's pixels too.
    Gallery::instance().setThumbnailScale(int(chosen));
    if (chosen == contentScale_) return;
    contentScale_ = chosen;
    TextureCache::instance().setContentScale(chosen);
    // Images cached at the other scale are dropped, so that new loads take this scale's set;
    // textures in use keep their own scale and still show at their size in points.
    TextureCache::instance().removeAllTextures();
}

Size Director::getWinSizeInPixels() const {
    Size points = getWinSize();
    return {points.width * contentScale_, points.height * contentScale_};
}

void Director::reset() {
    setContentScaleFactor(1);
    // The scene exits before the managers are cleared, since its exit callbacks may still use
    // them.
    if (running_) {
        running_->onExitTransitionDidStart();
        running_->onExit();
        running_->cleanup();
    }
    running_.reset();
    next_.reset();
    scheduler_.unscheduleAll();
    actions_.removeAllActions();
    touch_.removeAllDelegates();
    touch_.setDispatchEvents(true);
    keypad_ = KeypadDispatcher();
    paused_ = false;
    frames_ = 0;
    time_ = 0;
    interval_ = 1.0 / 60.0;
    defaultView_ = View();
    view_ = &defaultView_;
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.clear();
}

}  // namespace engine
