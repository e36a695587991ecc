// Stickers: made from a tap on a sticker button, they glide onto the page; a finger drags
// one (mirrored by the direction of the move), two fingers pinch it, the clear tab puts them
// all out of sight.
#include <algorithm>
#include <cstdio>

#include "AssetNames.h"
#include "Design.h"
#include "Globals.h"
#include "SoundPlayer.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace {

const engine::Vec2 kStickerLanding{370, 450};
constexpr float kGlideDuration = 0.5f;
// Window points: far outside any window.
const engine::Vec2 kClearedSticker{54665464, 6465465856.0f};
// Design y of the bottom panel's top: a sticker is not dragged below it.
constexpr float kPanelLine = 310;
constexpr float kMaxZoom = 3;

}  // namespace

void Design::Buttons_Menu_Touch(engine::Ref* sender) {
    playClick();
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (item) placeSticker(assets::file("Category1_Clip_Art_%d.png"), item->getTag() - design_tags::kCategory1Base);
}

void Design::Stickers_Menu_Touch(engine::Ref* sender) {
    playClick();
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (item) placeSticker(assets::file("Category2_Clip_Art_%d.png"), item->getTag() - design_tags::kCategory2Base);
}

void Design::placeSticker(const char* format, int k) {
    if (k < 1 || k > kStickersPerCategory) return;
    char file[64];
    std::snprintf(file, sizeof file, format, k);
    commitStep();
    willChangeSticker(design_tags::kFirstSticker + stickerCount);
    engine::Ptr<engine::Sprite> sticker = engine::Sprite::create(file);
    // It starts where the finger left its button.
    sticker->setPosition(getposX, getposY);
    sticker->setScale(sx(), sy());
    addChild(sticker.get(), 0, design_tags::kFirstSticker + stickerCount);
    sticker->runAction(engine::MoveTo::create(kGlideDuration, kStickerLanding));
    // The sticker pops onto the page, beside its button's click.
    sounds::play(Sound::StickerPop);
    ++stickerCount;
    commitStep();
}

engine::Vec2 Design::stickerLanding() { return kStickerLanding; }

void Design::selectStickerAt(engine::Vec2 p) {
    // Oldest first, so the last hit is the newest sticker under the finger (drawn on top).
    for (int tag = design_tags::kFirstSticker; tag < design_tags::kFirstSticker + stickerCount; ++tag) {
        engine::Node* sticker = getChildByTag(tag);
        // An undone sticker is out of the picture until it is redone.
        if (sticker && sticker->isVisible() && sticker->boundingBox().containsPoint(p)) selectedSticker = tag;
    }
}

engine::Sprite* Design::selectedStickerSprite() const {
    if (selectedSticker == 0) return nullptr;
    return dynamic_cast<engine::Sprite*>(getChildByTag(selectedSticker));
}

void Design::pinchSticker(engine::Sprite* sticker, const std::vector<engine::Touch*>& touches) {
    touchMode = 2;
    pinchSound.play(Sound::StickerPinch);
    const engine::Director& director = engine::Director::instance();
    const engine::Vec2 c1 = director.windowLocation(touches[0]), p1 = director.windowPreviousLocation(touches[0]);
    const engine::Vec2 c2 = director.windowLocation(touches[1]), p2 = director.windowPreviousLocation(touches[1]);
    const float now = c1.distance(c2), before = p1.distance(p2);
    const float ratio = now > 0 && before > 0 ? now / before : 1;

    const float s0 = sticker->getScale();
    const float b = baseScale();
    const float s = std::clamp(s0 * ratio, b, kMaxZoom * b);
    sticker->setScale(s);
    // Each finger keeps its spot on the sticker as far as the scale allows; the sticker goes
    // half way between where the two fingers would put it.
    const float grow = s0 > 0 ? s / s0 : 1;
    const engine::Vec2 q = sticker->getPosition();
    const engine::Vec2 a = c1 + (q - p1) * grow;
    const engine::Vec2 bPos = c2 + (q - p2) * grow;
    sticker->setPosition((a + bPos) * 0.5f);
}

void Design::dragSticker(engine::Sprite* sticker, const engine::Touch* touch) {
    // Over the bottom panel the sticker waits at its last place above it.
    if (touchPoint.y > kPanelLine * sy()) sticker->setPosition(touchPoint);
    // Mirrored while moving right; a move left or straight up or down shows it as drawn.
    const engine::Director& director = engine::Director::instance();
    const bool flip = director.windowLocation(touch).x > director.windowPreviousLocation(touch).x;
    if (flip != sticker->isFlipX()) flipSound.play(Sound::StickerFlip);
    sticker->setFlipX(flip);
}

void Design::clearPage() {
    willChangePage();
    if (canvas) canvas->clear(0, 0, 0, 0);
    // Out of sight, not removed: the numbering of later stickers goes on. A sticker still
    // gliding in stops, or its glide would bring it back.
    for (int tag = design_tags::kFirstSticker; tag < design_tags::kFirstSticker + stickerCount; ++tag) {
        engine::Node* sticker = getChildByTag(tag);
        if (!sticker) continue;
        sticker->stopAllActions();
        sticker->setPosition(kClearedSticker);
    }
    commitStep();
}
