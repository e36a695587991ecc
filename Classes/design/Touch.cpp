// The drawing scene's touch handlers: the home button, picking a sticker, then either a
// sticker gesture or painting. Any one touch of the set stands for the finger.
#include "Design.h"
#include "SceneRouter.h"
#include "SoundPlayer.h"
#include "WindowPoint.h"
#include "engine/runtime/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

void Design::touchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    touchPoint = windowPoint(touches.front());

    if (homeButton->boundingBox().containsPoint(touchPoint)) {
        playClick();
        // Home with a two-note call, beside the button's click.
        sounds::play(Sound::HomeButton);
        router::open(SceneId::MainMenu);
        return;
    }
    if (saveButton->boundingBox().containsPoint(touchPoint)) {
        touchOnSaveButton = true;
        saveDrawing();
        return;
    }
    selectStickerAt(touchPoint);
    if (selectedSticker != 0) willChangeSticker(selectedSticker);
    if (touches.size() == 2) touchMode = 2;
    else if (selectedSticker == 0) paintDot(touchPoint);
}

void Design::touchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    const engine::Touch* touch = touches.front();
    touchPoint = windowPoint(touch);
    if (touchOnSaveButton) return;

    if (selectedSticker == 0) {
        paintStroke(windowPoint(touch), engine::Director::instance().windowPreviousLocation(touch));
        return;
    }
    engine::Sprite* sticker = selectedStickerSprite();
    if (!sticker) return;
    willChangeSticker(selectedSticker);
    if (touches.size() == 2 && sticker->boundingBox().containsPoint(touchPoint)) pinchSticker(sticker, touches);
    if (touchMode == 1) dragSticker(sticker, touch);
}

void Design::touchesEnded(const std::vector<engine::Touch*>& touches) {
    if (!touches.empty()) touchPoint = windowPoint(touches.front());
    paintLoop.stop();
    selectedSticker = 0;
    touchMode = 1;
    touchOnSaveButton = false;
    commitStep();
}

// A cancelled touch (the game went to the background) ends the gesture as a lift does, so
// the next touch does not drag a sticker chosen before.
void Design::touchesCancelled(const std::vector<engine::Touch*>& touches) { touchesEnded(touches); }
