// Keeping the drawing: the save button, and the save shortcut (Ctrl+S in the window), put
// what the player made (the keepsake of Keepsake.cpp: the character, the paint and the
// stickers, framed, without the game's controls) into the player's pictures folder as a new
// picture, and answer with a flash over the screen and a shutter sound: nothing to read.
#include "AssetNames.h"
#include "CameraFlash.h"
#include "Design.h"
#include "NuvImage/NuvImage.h"
#include "Sounds.h"
#include "engine/base/Log.h"
#include "engine/resources/Gallery.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace {

// Above the home button, on the same side.
const engine::Vec2 kSaveButtonAt{680, 880};
// Above the strips, the stickers and the buttons.
constexpr int kSaveButtonZ = 10;
constexpr int kFlashZ = 20;

}  // namespace

void Design::addSaveControls() {
    NuvImage* button = NuvImage::imageAdd(this, assets::file("Camera_Save.png"), kSaveButtonAt.x, kSaveButtonAt.y);
    button->setName("saveButton");
    button->applyScale(baseScale());
    reorderChild(button, kSaveButtonZ);
    saveButton = button;

    saveFlash = camera_flash::add(this, "saveFlash", kFlashZ, winSize);
}

bool Design::isSticker(const engine::Node* node) const {
    const int tag = node->getTag();
    return tag >= design_tags::kFirstSticker && tag < design_tags::kFirstSticker + stickerCount;
}

void Design::saveDrawing() {
    std::vector<uint8_t> png = composeDrawing();
    if (png.empty()) {
        engine::log(engine::kGameLogTag, "Drawing not saved");
        return;
    }
    // The browser's storage answers after this frame; by then the player may have left.
    engine::Ptr<Design> self(this);
    engine::Gallery::instance().keep(png, [self](const std::string& path, const std::string&) {
        if (path.empty()) {
            // The gallery has said why; the drawing stays on screen and can be saved again.
            engine::log(engine::kGameLogTag, "Drawing not saved");
            return;
        }
        if (self->isRunning()) self->showDrawingKept();
    });
}

void Design::showDrawingKept() {
    ++savedDrawings;
    playSound(Sound::Shutter);
    camera_flash::fire(saveFlash);
}

void Design::keySaveShortcut() { saveDrawing(); }
