#pragma once
// Frame animation: an Animation lists the images, Animate shows them one after another on a
// sprite, each for `delayPerUnit` seconds, `loops` times over.
#include <string>
#include <vector>

#include "engine/scene/Action.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

class Sprite;
class Texture2D;

class Animation : public Ref {
public:
    static Ptr<Animation> create();
    static Ptr<Animation> createWithFiles(const std::vector<std::string>& files, float delay,
                                          unsigned loops = 1);

    // Through the texture cache: a missing image becomes the cache's placeholder frame.
    void addSpriteFrameWithFileName(const std::string& file);
    void addSpriteFrame(Ptr<Texture2D> texture);
    const std::vector<Ptr<Texture2D>>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
    float getDelayPerUnit() const { return delay_; }
    // 0 loops shows nothing and takes no time.
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // On: a finished Animate puts the sprite's image from before it started back.
    // Off: the sprite keeps the last frame shown (also when the Animate is stopped early).
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }
    // Seconds for one loop.
    float getDuration() const { return float(frames_.size()) * delay_; }

protected:
    Animation() = default;

    std::vector<Ptr<Texture2D>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

// Shows frame k of each loop from k * delay to (k + 1) * delay on its target, which must be
// a sprite (any other node is left alone, with a log line).
class Animate : public ActionInterval {
public:
    // Null when `animation` is null.
    static Ptr<Animate> create(Ptr<Animation> animation);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::string describe() const override { return "Animate"; }
    Animation* getAnimation() const { return animation_.get(); }

protected:
    Animate() = default;

    Ptr<Animation> animation_;
    Sprite* sprite_ = nullptr;
    size_t shown_ = 0;
    bool anyShown_ = false;
    Ptr<Texture2D> originalTexture_;
    Rect originalRect_;
    Size originalSize_;
};

}  // namespace engine
