// The main menu's answer to a share: a white flash over the screen and the shutter, as when
// the drawing scene keeps a picture. The flash lies on the scene beside the menu's layer (the
// layer keeps exactly its own nodes) and is unseen until a share has its picture.
#include "CameraFlash.h"
#include "HelloWorld.h"
#include "Sounds.h"

namespace {

constexpr int kFlashZ = 200;  // above the layer's stars and the album's button

}  // namespace

void HelloWorld::addShareFlash(engine::Scene* scene) {
    shareFlash = camera_flash::add(scene, "shareFlash", kFlashZ, winSize);
}

void HelloWorld::showShared() {
    playSound(Sound::Shutter);
    if (shareFlash) camera_flash::fire(shareFlash);
}
