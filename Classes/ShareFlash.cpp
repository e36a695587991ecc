// The main menu's answer to a share: a white flash over the screen and the shutter, as when
// the drawing scene keeps a picture. The flash lies on the scene beside the menu's layer (the
// layer keeps exactly its own nodes) and is unseen until a share has its picture.
#include "HelloWorld.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "Sounds.h"

namespace {

constexpr int kFlashZ = 200;  // above the layer's stars and the album's button
constexpr float kFlashDuration = 0.35f;
constexpr float kFlashImageSide = 16;  // "Camera_Flash.png", stretched over the window

}  // namespace

void HelloWorld::addShareFlash(engine::Scene* scene) {
    engine::Ptr<engine::Sprite> flash = engine::Sprite::create("Camera_Flash.png");
    flash->setName("shareFlash");
    flash->setPosition(winSize.width / 2, winSize.height / 2);
    flash->setScale(winSize.width / kFlashImageSide, winSize.height / kFlashImageSide);
    flash->setOpacity(0);
    flash->setVisible(false);
    scene->addChild(flash.get(), kFlashZ);
    shareFlash = flash.get();
}

void HelloWorld::showShared() {
    playSound(Sound::Shutter);
    if (!shareFlash) return;
    shareFlash->stopAllActions();
    shareFlash->setVisible(true);
    shareFlash->setOpacity(255);
    shareFlash->runAction(engine::Sequence::create(engine::FadeOut::create(kFlashDuration), engine::Hide::create()));
}
