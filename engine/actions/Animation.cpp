/*
 * Turns a list of textures into timed sprite frames. An Animation holds the frames, the delay and
 * the loop count, while an Animate maps its progress t to one frame index and hands that texture
 * to the sprite. Starting saves the sprite's texture, rect and size, and stopping may put them
 * back, so updates belong between those two calls.
 */
#include "engine/actions/Animation.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

Ptr<Animation> Animation::create() { return Ptr<Animation>(new Animation()); }

Ptr<Animation> Animation::createWithFiles(const std::vector<std::string>& files, float delay,
                                          unsigned loops) {
    Ptr<Animation> a = create();
    for (const auto& f : files) a->addSpriteFrameWithFileName(f);
    a->setDelayPerUnit(delay);
    a->setLoops(loops);
    return a;
}

void Animation::addSpriteFrameWithFileName(const std::string& file) {
    addSpriteFrame(TextureCache::instance().addImage(file));
}

void Animation::addSpriteFrame(Ptr<Texture2D> texture) {
    if (texture) frames_.push_back(std::move(texture));
}

Ptr<Animate> Animate::create(Ptr<Animation> animation) {
    if (!animation) return nullptr;
    Ptr<Animate> a(new Animate());
    // The total is computed once: 3 frames at 0.1 s with 2 loops give 0.6 s. Changing the
    // Animation later does not lengthen an Animate already made from it.
    a->initWithDuration(animation->getDuration() * float(animation->getLoops()));
    a->animation_ = std::move(animation);
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    anyShown_ = false;
    originalTexture_.reset();
    if (!sprite_) {
        if (target) log("engine", "Animate: target %s is not a sprite; nothing is shown",
                        target->className().c_str());
        return;
    }
    originalTexture_ = sprite_->getTexture();
    originalRect_ = sprite_->getTextureRect();
    originalSize_ = sprite_->getContentSize();
}

void Animate::stop() {
    // anyShown_ keeps a run that never displayed a frame from touching the sprite.
    if (sprite_ && anyShown_ && animation_->getRestoreOriginalFrame()) {
        sprite_->setTexture(originalTexture_);
        sprite_->setTextureRect(originalRect_);
        sprite_->setContentSize(originalSize_);
    }
    sprite_ = nullptr;
    originalTexture_.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    const unsigned loops = animation_->getLoops();
    if (!sprite_ || frames.empty() || loops == 0) return;
    const size_t n = frames.size();
    size_t index;
    // The end needs its own case, because fmod would wrap t = 1 round to frame 0.
    if (t >= 1) {
        index = n - 1;
    } else if (t <= 0) {
        index = 0;
    } else {
        // In frame units; the small slack keeps float frame times that add up to 0.29999999
        // from showing a frame one step late.
        double units = double(t) * loops * n + 1e-5;
        // With 4 frames, 2 loops and t = 0.625, units is about 5 and the remainder about 1, so the
        // second loop shows its second frame.
        index = size_t(std::fmod(units, double(n)));
        if (index >= n) index = n - 1;
    }
    if (anyShown_ && index == shown_) return;
    shown_ = index;
    anyShown_ = true;
    sprite_->setDisplayFrame(frames[index]);
}

}  // namespace engine
