// The face at rest and under the tools, and the star that twinkles under the oil.
#include "Face.h"

#include <cmath>
#include <string>
#include <vector>

#include "AssetNames.h"
#include "Degrees.h"
#include "SoundPlayer.h"
#include "engine/base/Atan2.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using engine::Animate;
using engine::Animation;
using engine::Sprite;

namespace {

constexpr float kBlinkFrameDelay = 0.3f;
constexpr float kLipsFrameDelay = 8.0f;
constexpr float kSmileDelay = 3.0f;
constexpr float kStarFrameDelay = 0.1f;
// Raw window point where the star waits while no oil is applied.
constexpr engine::Vec2 kStarParked{10000, 10000};
// The eyeball images look right at rotation 5.
constexpr float kEyeballRestRotation = 5;

// Timer names, kept so that pausing the face on every move builds no strings.
const std::string kNormalAnimation = "normal_animation";
// pauseIdle cancels by these names, while resumeIdle and happy schedule under the literals
// "normal_animation" and "smile". The spellings must stay identical, or the cancel finds no timer
// and the face changes under a working finger.
const std::string kSmile = "smile";

}  // namespace

// The caller picks the mood as a pointer to a VoiceRow member, so one function serves every
// character's row. A record with a null voice stays silent.
void CharacterFace::sayOutLoud(Sound VoiceRow::*mood) const {
    if (ctx_.record.voice) sounds::react(ctx_.record.voice->*mood);
}

// Both negative branches add a full turn: -90 becomes 270 and -135 becomes 225, while 0 to 180
// pass through. An angle outside -180 to 180 comes back unchanged.
float fullTurnDegrees(float angle) {
    if (angle >= 0 && angle <= 180) return angle;
    if (angle >= -90 && angle < 0) return angle + 360;
    if (angle >= -180 && angle < -90) return angle + 360;
    return angle;
}

// Must run before any mood or trackEyes, which use these sprite pointers without a null check.
// Parts that share z 0 rely on the order of the calls: whites, then eyeballs, then eyelids, so
// that the lids can cover the eyes. The lips sit above them at z 3.
void CharacterFace::addFace() {
    const CharacterRecord& record = ctx_.record;
    const engine::Size& w = ctx_.window();
    body_ = ctx_.addSprite("body", record.bodyImage, {w.width / 2, w.height / 2}, 0);
    const engine::Vec2 facePoint = ctx_.design(kFacePoint);
    face_ = ctx_.addSprite("face", record.faceImage(assets::faceLayer("face.png")), facePoint, 0);
    eyeWhites_ = ctx_.addSprite("eyeWhites", record.faceImage(assets::faceLayer("eye.png")), facePoint, 0);
    lips_ = ctx_.addSprite("lips", record.faceImage(assets::faceLayer("lips_normal happy.png")), facePoint, 3);

    rightEyeball_ = ctx_.addSprite("rightEyeball", record.faceImage(assets::faceLayer("eye1.png")),
                                   ctx_.design(record.rightEyeball), 0);
    leftEyeball_ = ctx_.addSprite("leftEyeball", record.faceImage(assets::faceLayer("eye2.png")),
                                  ctx_.design(record.leftEyeball), 0);
    for (Sprite* eyeball : {rightEyeball_, leftEyeball_}) {
        eyeball->setAnchorPoint({0.5f, 0.5f});
        // Without the uniform flag the eyeball keeps the scale it got from addSprite.
        if (record.eyeballScale.uniform) eyeball->setScale(record.eyeballScale.factor * ctx_.baseScale());
    }

    eyelids_ = ctx_.addSprite("eyelids", record.startEyelids, facePoint, 0);
    eyebrows_ = ctx_.addSprite("eyebrows", record.faceImage(assets::faceLayer("eyebrow_normal.png")),
                               ctx_.design(kBrowPoint), 0);
}

void CharacterFace::addStar() {
    engine::Ptr<Sprite> star = Sprite::create(assets::file("star_animation1.png"));
    star->setName("starSprite");
    star->setPosition(kStarParked);
    star->setScale(ctx_.scaleX(), ctx_.scaleY());
    // star_ does not own the sprite. The local Ptr keeps it alive until addChild hands it to the
    // layer, so the child must be added before this function returns.
    star_ = star.get();

    starAnimation_ = Animation::createWithFiles(
        {assets::file("star_animation1.png"), assets::file("star_animation2.png")}, kStarFrameDelay);
    starAnimate_ = Animate::create(starAnimation_);
    star_->runAction(engine::RepeatForever::create(starAnimate_));
    ctx_.layer.addChild(star_, 100);
}

void CharacterFace::startIdle() {
    resumeIdle();
    if (ctx_.record.blinkAtEntry) blink();
}

// Only the timers are cancelled; a blink already running on the sprites plays on.
void CharacterFace::pauseIdle() {
    ctx_.unschedule(kNormalAnimation);
    ctx_.unschedule(kSmile);
}

void CharacterFace::resumeIdle() { ctx_.schedule("normal_animation", [this] { blink(); }, kIdleFaceInterval); }

// Swaps the image only. An animation still running on the part can replace it at its next frame,
// which is why blow stops the eyelids first.
void CharacterFace::show(Sprite* part, const char* stem) {
    part->setTexture(engine::TextureCache::instance().addImage(ctx_.record.faceImage(stem)));
}

void CharacterFace::blink() {
    // Neither animation stops what still runs on the sprite: each call starts a 16 s lips
    // animation, so two of them overlap when the 8 s timer comes round again.
    const CharacterRecord& record = ctx_.record;
    // The first image comes again as the fifth frame, so the lids end as they began, after 5 x 0.3
    // = 1.5 seconds.
    std::vector<std::string> frames;
    for (const char* stem : {assets::faceLayer("eye animtion1.png"), assets::faceLayer("eye-animtion2.png"),
                             assets::faceLayer("eye-animtion3.png"), assets::faceLayer("eye-animtion4.png"),
                             assets::faceLayer("eye animtion1.png")})
        frames.push_back(record.faceImage(stem));
    eyelids_->runAction(Animate::create(Animation::createWithFiles(frames, kBlinkFrameDelay)));

    std::vector<std::string> mouth{record.faceImage(assets::faceLayer("lips_normal1.png")),
                                   record.faceImage(assets::faceLayer("lips_normal happy.png"))};
    lips_->runAction(Animate::create(Animation::createWithFiles(mouth, kLipsFrameDelay)));
}

void CharacterFace::happy() {
    show(eyelids_, assets::faceLayer("eye animtion1.png"));
    show(eyebrows_, assets::faceLayer("eyebrow_happy.png"));
    show(lips_, assets::faceLayer("lips_happy.png"));
    sayOutLoud(&VoiceRow::giggle);
    // Only the lips change when this fires; the happy eyebrows stay until another mood replaces
    // them. pauseIdle can cancel it before then.
    ctx_.scheduleOnce("smile", [this] { smile(); }, kSmileDelay);
}

void CharacterFace::happyLater(float delay) { ctx_.scheduleOnce("happy_animation", [this] { happy(); }, delay); }

void CharacterFace::smile() { show(lips_, assets::faceLayer("lips_normal happy.png")); }

void CharacterFace::sad() {
    show(eyelids_, assets::faceLayer("eye animtion1.png"));
    show(eyebrows_, assets::faceLayer("eyebrow_normal.png"));
    show(lips_, assets::faceLayer("lips_sad.png"));
    sayOutLoud(&VoiceRow::oh);
}

void CharacterFace::blow() {
    // A blink cut short leaves the eyes half closed, which is the squint under the dryer.
    eyelids_->stopAllActions();
    show(eyelids_, assets::faceLayer("eye-animtion3.png"));
    show(eyebrows_, assets::faceLayer("eyebrow_blow.png"));
    show(lips_, assets::faceLayer("lips_normal1.png"));
    sayOutLoud(&VoiceRow::brrr);
}

// atan2 counts counterclockwise and sprite rotation clockwise, so the angle is subtracted from the
// rest rotation. A finger level to the right gives 0 and rotation 5; one straight above gives 90
// and -85; one straight below gives -90, mapped to 270, and -265. Each eyeball measures from its
// own position, so the two angles differ slightly when the finger is near.
void CharacterFace::trackEyes(engine::Vec2 finger) {
    for (Sprite* eyeball : {rightEyeball_, leftEyeball_}) {
        const engine::Vec2 at = eyeball->getPosition();
        float angle = engine::atan2f(finger.y - at.y, finger.x - at.x) * kDegreesPerRadian;
        angle = fullTurnDegrees(angle);
        eyeball->setRotation(kEyeballRestRotation - angle);
    }
}

void CharacterFace::showStar(engine::Vec2 at) {
    star_->setPosition(at.x, at.y);
    sayOutLoud(&VoiceRow::hum);
}

// The star is moved away rather than stopped, so its endless twinkle is still running when
// showStar brings it back.
void CharacterFace::hideStar() { star_->setPosition(kStarParked); }
