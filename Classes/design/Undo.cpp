// Undo and redo: the two buttons under the home button and the shortcuts (Ctrl+Z,
// Ctrl+Shift+Z) step through the drawing's history. A step is one touch from down to up (a
// dot or a stroke, a sticker dragged, flipped or pinched), one sticker placed, or the bin.
#include <algorithm>
#include <cmath>

#include "AssetNames.h"
#include "Design.h"
#include "design/History.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace {

// Under the home button, the same column as the save and home buttons.
const engine::Vec2 kUndoAt{680, 620};
const engine::Vec2 kRedoAt{680, 500};
constexpr int kHistoryZ = 10;
// A button with nothing to take back or put again shows faded.
constexpr uint8_t kIdleOpacity = 110;

}  // namespace

void Design::addHistoryControls() {
    if (!canvas) return;
    PaintHistory::Stickers stickers;
    stickers.look = [this](int tag) { return stickerLook(tag); };
    stickers.apply = [this](int tag, const PaintHistory::StickerLook& look) { applyStickerLook(tag, look); };
    history_ = std::make_unique<PaintHistory>(*canvas, winSize, std::move(stickers));

    auto button = [this](const char* name, const char* file, void (Design::*callback)(engine::Ref*), engine::Vec2 at) {
        engine::Ptr<engine::MenuItemImage> item =
            engine::MenuItemImage::create(file, file, engine::makeMenuCallback(this, callback));
        item->setName(name);
        item->setScale(baseScale());
        item->setPosition(at);
        item->setOpacity(kIdleOpacity);
        return item;
    };
    engine::Ptr<engine::MenuItemImage> undo =
        button("undoItem", assets::file("Undo_Paint.png"), &Design::undoTouch, kUndoAt);
    engine::Ptr<engine::MenuItemImage> redo =
        button("redoItem", assets::file("Redo_Paint.png"), &Design::redoTouch, kRedoAt);
    undoItem = undo.get();
    redoItem = redo.get();
    engine::Ptr<engine::Menu> menu = engine::Menu::createWithItems({undo, redo});
    menu->setName("historyMenu");
    menu->setPosition(0, 0);
    addChild(menu.get(), kHistoryZ);
    historyMenu = menu.get();
}

void Design::willPaint(engine::Vec2 from, engine::Vec2 to) {
    if (!history_) return;
    // The stamp's box at both ends holds every stamp between them.
    const float w = brushStamp->boundingBox().size.width, h = brushStamp->boundingBox().size.height;
    const float x0 = std::min(from.x, to.x) - w / 2, y0 = std::min(from.y, to.y) - h / 2;
    history_->willPaint({x0, y0, std::abs(to.x - from.x) + w, std::abs(to.y - from.y) + h});
}

void Design::willChangeSticker(int tag) {
    if (history_) history_->willChangeSticker(tag);
}

void Design::willChangePage() {
    if (!history_) return;
    commitStep();
    history_->willPaintEverything();
    for (int tag = design_tags::kFirstSticker; tag < design_tags::kFirstSticker + stickerCount; ++tag)
        history_->willChangeSticker(tag);
}

void Design::commitStep() {
    if (!history_) return;
    history_->commit();
    showHistory();
}

void Design::showHistory() {
    if (undoItem) undoItem->setOpacity(history_ && history_->canUndo() ? 255 : kIdleOpacity);
    if (redoItem) redoItem->setOpacity(history_ && history_->canRedo() ? 255 : kIdleOpacity);
}

PaintHistory::StickerLook Design::stickerLook(int tag) const {
    auto* sticker = dynamic_cast<engine::Sprite*>(getChildByTag(tag));
    if (!sticker) return {};
    PaintHistory::StickerLook look;
    look.shown = sticker->isVisible();
    // A sticker still gliding in is where its glide ends.
    look.position = sticker->numberOfRunningActions() > 0 ? stickerLanding() : sticker->getPosition();
    look.scaleX = sticker->getScaleX();
    look.scaleY = sticker->getScaleY();
    look.flipX = sticker->isFlipX();
    return look;
}

void Design::applyStickerLook(int tag, const PaintHistory::StickerLook& look) {
    auto* sticker = dynamic_cast<engine::Sprite*>(getChildByTag(tag));
    if (!sticker) return;
    sticker->stopAllActions();
    sticker->setVisible(look.shown);
    sticker->setPosition(look.position);
    sticker->setScale(look.scaleX, look.scaleY);
    sticker->setFlipX(look.flipX);
}

void Design::undoStep() {
    if (history_) history_->undo();
    showHistory();
}

void Design::redoStep() {
    if (history_) history_->redo();
    showHistory();
}

void Design::undoTouch(engine::Ref*) {
    playClick();
    undoStep();
}

void Design::redoTouch(engine::Ref*) {
    playClick();
    redoStep();
}

void Design::keyUndoShortcut() { undoStep(); }

void Design::keyRedoShortcut() { redoStep(); }

int Design::historySteps() const { return history_ ? int(history_->steps()) : 0; }

int Design::undoableSteps() const { return history_ ? int(history_->undoable()) : 0; }

size_t Design::historyBytes() const { return history_ ? history_->bytes() : 0; }
