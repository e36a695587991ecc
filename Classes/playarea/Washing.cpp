// The washing round: the sponge lathers bubbles onto the hair, the shower rinses them away
// and leaves water drops, the towel dries bubbles and drops.
#include <string>

#include "AssetNames.h"
#include "Names.h"
#include "Sounds.h"
#include "WashingStation.h"
#include "WashingTools.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/StateWriter.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using engine::Vec2;

namespace {

constexpr int kHeldToolZ = 5;  // a tool in the hand goes over the hair and the platform
constexpr int kPlatformZ = 3;
constexpr float kBubbleScaleTime = 0.3f;
constexpr uint8_t kRubStep = 5;  // opacity taken by one rub of the towel or one fade step
// The shower's last move is followed by this many fade frames, the last of which clears.
constexpr int kBubbleFadeFrames = 40;
const std::string kRemoveBubble = "remove_bubble";
// Window points where the shower's spray waits.
constexpr Vec2 kShowerParticlesParked{100000000, 100000000};

constexpr Vec2 kWaterDropPoints[kWaterDropCount] = {
    {257, 418}, {519, 395}, {393, 304}, {302, 283}, {499, 268}};

constexpr Vec2 kBubblePoints[kBubbleCount] = {
    {234, 510}, {295, 468}, {242, 423}, {311, 389}, {249, 332}, {247, 251}, {308, 212},
    {373, 194}, {453, 198}, {330, 294}, {385, 358}, {407, 279}, {471, 388}, {482, 310},
    {497, 234}, {531, 345}, {533, 425}, {392, 426}, {486, 467}, {540, 506}};

// Opacity is a byte: a rub takes what is left and never wraps round to opaque.
void fade(engine::Node* node) {
    const uint8_t o = node->getOpacity();
    node->setOpacity(o > kRubStep ? uint8_t(o - kRubStep) : uint8_t(0));
}

// Whether rubbing the node takes something the player sees: a drop or a bubble already dried
// or never lathered makes the towel no sound.
bool showsSomething(const engine::Node* node) {
    return node->isVisible() && node->getOpacity() > 0 && node->getScaleX() != 0 && node->getScaleY() != 0;
}

}  // namespace

void WashingStation::addDropsAndBubbles() {
    const Vec2 platformPoint = ctx_.design(384, 73);
    for (int i = 0; i < kWaterDropCount; ++i) {
        waterDrops_[i] =
            ctx_.addSprite(memberAt("waterDrops", i), assets::file("waterdrop_ipad.png"), platformPoint, 2);
        waterDrops_[i]->setVisible(false);
        waterDrops_[i]->setPosition(ctx_.design(kWaterDropPoints[i]));
    }
    // The bubbles are there from the start, at scale 0 until the sponge lathers them up.
    for (int i = 0; i < kBubbleCount; ++i) {
        shampooBubbles_[i] =
            ctx_.addSprite(memberAt("shampooBubbles", i), assets::file("Shampoo_Bubble.png"), platformPoint, 2);
        shampooBubbles_[i]->setScale(0, 0);
        shampooBubbles_[i]->setPosition(ctx_.design(kBubblePoints[i]));
    }
}

void WashingStation::addPlatform() {
    platform_ = ctx_.addSprite("platform", assets::file("Platform.png"), ctx_.design(384, 73), 3);
}

void WashingStation::addTools() {
    towel_ = ctx_.addSprite("towel", assets::file("towel.png"), ctx_.design(kTowelHome), 3);
    sponge_ = ctx_.addSprite("sponge", assets::file("sponge.png"), ctx_.design(kSpongeHome), 3);
    shower_ = ctx_.addSprite("shower", assets::file("shower.png"), ctx_.design(kShowerHome), 3);

    engine::Ptr<engine::ParticleSystem> spray = engine::ParticleSystem::create(assets::file("shave_shower.plist"));
    // An unreadable definition leaves an empty system, so the shower still has its handle.
    if (!spray) spray = engine::ParticleSystem::createWithTotalParticles(0);
    spray->setName("showerParticles");
    spray->setPosition(ctx_.design(381, 155));
    spray->setScale(ctx_.scaleX(), ctx_.scaleY());
    spray->setVisible(false);
    // Off until the shower is picked up and moved: drops made while it waits on the platform
    // would fall there when it is shown.
    spray->stopSystem();
    ctx_.layer.addChild(spray.get(), 100);
    showerParticles_ = spray.get();
}

bool WashingStation::pickUpTowel(Vec2 p) {
    if (!towel_->boundingBox().containsPoint(p)) return false;
    towelHeld_ = true;
    showerHeld_ = false;
    spongeHeld_ = false;
    return true;
}

bool WashingStation::pickUpShower(Vec2 p) {
    if (!shower_->boundingBox().containsPoint(p)) return false;
    // A second finger on the shower must not leave the first loop playing for ever.
    if (showerSoundId_ != 0) engine::AudioEngine::instance().stopEffect(showerSoundId_);
    showerSoundId_ = playSound(Sound::Shower);
    showerHeld_ = true;
    return true;
}

bool WashingStation::pickUpSponge(Vec2 p) {
    if (!sponge_->boundingBox().containsPoint(p)) return false;
    spongeHeld_ = true;
    return true;
}

bool WashingStation::rubTowel(Vec2 p) {
    ctx_.layer.reorderChild(towel_, kHeldToolZ);
    towel_->setPosition(p);
    const engine::Rect rubbed = towel_->boundingBox();
    bool dried = false, dropUnder = false;
    for (engine::Sprite* bubble : shampooBubbles_) {
        if (bubble->boundingBox().intersectsRect(rubbed)) {
            dried = dried || showsSomething(bubble);
            fade(bubble);
        }
    }
    // Drying a drop takes the whole move: the first drop under the towel ends it.
    for (engine::Sprite* drop : waterDrops_) {
        if (drop->boundingBox().intersectsRect(rubbed)) {
            dried = dried || showsSomething(drop);
            fade(drop);
            dropUnder = true;
            break;
        }
    }
    if (dried) towelLoop_.start(kTowelLoop);
    return !dropUnder;
}

void WashingStation::rinse(Vec2 p) {
    ctx_.layer.reorderChild(shower_, kHeldToolZ);
    shower_->setPosition(p);
    showerParticles_->setVisible(true);
    showerParticles_->setPosition(p.x - ctx_.scaleX() * 30, p.y + ctx_.scaleY() * 50);
    // The water runs only while the shower is in the hand: the first move after a pick-up
    // turns it on at the head, with no drop left from where it waited.
    if (!showerParticles_->isActive()) showerParticles_->resetSystem();
    bubbleFadeTicks_ = 1;
    for (engine::Sprite* drop : waterDrops_) {
        drop->setOpacity(255);
        drop->setVisible(true);
    }
    // Scheduling it again would only keep it running; asking first builds no callback.
    if (!engine::Director::instance().scheduler().isScheduled(&ctx_.layer, kRemoveBubble))
        ctx_.schedule("remove_bubble", [this] { fadeBubbles(); }, 0);
    shrinkBubbles();
}

void WashingStation::lather(Vec2 p) {
    ctx_.layer.reorderChild(sponge_, kHeldToolZ);
    sponge_->setPosition(p);
    const engine::Rect lathered = sponge_->boundingBox();
    const float full = (ctx_.scaleX() + ctx_.scaleY()) * 0.5f;
    for (engine::Sprite* bubble : shampooBubbles_) {
        if (!bubble->boundingBox().intersectsRect(lathered)) continue;
        spongeLoop_.start(kSpongeLoop);
        bubble->setOpacity(255);
        bubble->runAction(engine::ScaleTo::create(kBubbleScaleTime, full));
    }
}

void WashingStation::shrinkBubbles() const {
    const float none = (ctx_.scaleX() + ctx_.scaleY()) * 0.5f * 0;
    for (engine::Sprite* bubble : shampooBubbles_) bubble->runAction(engine::ScaleTo::create(kBubbleScaleTime, none));
}

void WashingStation::fadeBubbles() {
    if (bubbleFadeTicks_ < kBubbleFadeFrames) {
        for (engine::Sprite* bubble : shampooBubbles_)
            if (bubble->getOpacity() != 0) fade(bubble);
        ++bubbleFadeTicks_;
        return;
    }
    for (engine::Sprite* bubble : shampooBubbles_) bubble->setOpacity(0);
    ctx_.unschedule(kRemoveBubble);
}

void WashingStation::putBack() {
    spongeLoop_.stop();
    towelLoop_.stop();
    if (showerHeld_) {
        ctx_.layer.reorderChild(shower_, kPlatformZ);
        showerHeld_ = false;
        shower_->setPosition(ctx_.design(kShowerHome));
        showerParticles_->setPosition(kShowerParticlesParked);
        // Turned off, not only moved away: a parked spray would go on raining where it waits.
        showerParticles_->stopSystem();
    }
    if (spongeHeld_) {
        ctx_.layer.reorderChild(sponge_, kPlatformZ);
        spongeHeld_ = false;
        sponge_->setPosition(ctx_.design(kSpongeHome));
    }
    if (towelHeld_) {
        ctx_.layer.reorderChild(towel_, kPlatformZ);
        towelHeld_ = false;
        towel_->setPosition(ctx_.design(kTowelHome));
    }
}

void WashingStation::place(Vec2 towel, Vec2 sponge, Vec2 shower) const {
    towel_->setPosition(ctx_.design(towel));
    sponge_->setPosition(ctx_.design(sponge));
    shower_->setPosition(ctx_.design(shower));
}

void WashingStation::clear() const {
    for (engine::Sprite* drop : waterDrops_) drop->setVisible(false);
    // A bubble the sponge is still growing would otherwise come back on the next stage.
    for (engine::Sprite* bubble : shampooBubbles_) {
        bubble->stopAllActions();
        bubble->setScale(0, 0);
    }
}

void WashingStation::describeSound(engine::StateWriter& out) const { out.field("showerSoundId", showerSoundId_); }

void WashingStation::describeHeld(engine::StateWriter& out) const {
    out.field("showerHeld", int(showerHeld_));
    out.field("spongeHeld", int(spongeHeld_));
    out.field("towelHeld", int(towelHeld_));
}

void WashingStation::describeFade(engine::StateWriter& out) const { out.field("bubbleFadeTicks", bubbleFadeTicks_); }
