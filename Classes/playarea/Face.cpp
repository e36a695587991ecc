// The face at rest and under the tools, and the star that twinkles under the oil.
#include <string>
#include <vector>

#include "PlayArea.h"
#include "engine/actions/Actions.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Sprite.h"

using engine::Animate;
using engine::Animation;

namespace {

constexpr float kBlinkFrameDelay = 0.3f;
constexpr float kLipsFrameDelay = 8.0f;
constexpr float kSmileDelay = 3.0f;
constexpr float kStarFrameDelay = 0.1f;
// Raw window point where the star waits while no oil is applied.
constexpr engine::Vec2 kStarParked{10000, 10000};

}  // namespace

void PlayArea::showFaceImage(engine::Sprite* part, const char* stem) {
    part->setTexture(engine::TextureCache::instance().addImage(record_.faceImage(stem)));
}

void PlayArea::normal_animation() {
    // Neither animation stops what still runs on the sprite: each call starts a 16 s lips
    // animation, so two of them overlap when the 8 s timer comes round again.
    std::vector<std::string> blink;
    for (const char* stem : {"eye animtion1.png", "eye-animtion2.png", "eye-animtion3.png",
                             "eye-animtion4.png", "eye animtion1.png"})
        blink.push_back(record_.faceImage(stem));
    eyelids->runAction(Animate::create(Animation::createWithFiles(blink, kBlinkFrameDelay)));

    std::vector<std::string> mouth{record_.faceImage("lips_normal1.png"),
                                   record_.faceImage("lips_normal happy.png")};
    lips->runAction(Animate::create(Animation::createWithFiles(mouth, kLipsFrameDelay)));
}

void PlayArea::happy_animation() {
    showFaceImage(eyelids, "eye animtion1.png");
    showFaceImage(eyebrows, "eyebrow_happy.png");
    showFaceImage(lips, "lips_happy.png");
    scheduleOnce(ENGINE_SELECTOR(PlayArea, smile), kSmileDelay);
}

void PlayArea::smile() { showFaceImage(lips, "lips_normal happy.png"); }

void PlayArea::sad_animation() {
    showFaceImage(eyelids, "eye animtion1.png");
    showFaceImage(eyebrows, "eyebrow_normal.png");
    showFaceImage(lips, "lips_sad.png");
}

void PlayArea::blow_animation() {
    // A blink cut short leaves the eyes half closed, which is the squint under the dryer.
    eyelids->stopAllActions();
    showFaceImage(eyelids, "eye-animtion3.png");
    showFaceImage(eyebrows, "eyebrow_blow.png");
    showFaceImage(lips, "lips_normal1.png");
}

void PlayArea::Set_StarAnimation() {
    engine::Ptr<engine::Sprite> star = engine::Sprite::create("star_animation1.png");
    star->setName("starSprite");
    star->setPosition(kStarParked);
    star->setScale(scaleX, scaleY);
    starSprite = star.get();

    starAnimation = Animation::createWithFiles({"star_animation1.png", "star_animation2.png"}, kStarFrameDelay);
    starAnimate = Animate::create(starAnimation);
    starSprite->runAction(engine::RepeatForever::create(starAnimate));
    addChild(starSprite, 100);
}

void PlayArea::Run_StarAnimation(float x, float y) { starSprite->setPosition(x, y); }

void PlayArea::Star_Hide() { starSprite->setPosition(kStarParked); }
