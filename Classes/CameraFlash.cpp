/*
 * One sprite is made ahead by add() and reused by each fire(), which runs a fade that ends by
 * hiding it again.
 */
#include "CameraFlash.h"

#include "AssetNames.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

namespace {

constexpr float kFlashDuration = 0.35f;
constexpr float kFlashImageSide = 16;  // the image's side, in points

}  // namespace

namespace camera_flash {

engine::Sprite* add(engine::Node* parent, const char* name, int z, engine::Size window) {
    engine::Ptr<engine::Sprite> flash = engine::Sprite::create(assets::file("Camera_Flash.png"));
    flash->setName(name);
    flash->setPosition(window.width / 2, window.height / 2);
    // The two axes stretch separately: a window 768 wide gives a horizontal scale of 48.
    flash->setScale(window.width / kFlashImageSide, window.height / kFlashImageSide);
    flash->setOpacity(0);
    flash->setVisible(false);
    parent->addChild(flash.get(), z);
    return flash.get();
}

void fire(engine::Sprite* flash) {
    // Without this, the Hide of an earlier fade could cut the new flash short.
    flash->stopAllActions();
    flash->setVisible(true);
    flash->setOpacity(255);
    flash->runAction(engine::Sequence::create(engine::FadeOut::create(kFlashDuration), engine::Hide::create()));
}

}  // namespace camera_flash
