/*
 * Places the salon's backdrop, the top menu and the paint button, and shows or hides the two
 * buttons a player can press. The callbacks come from the caller, so nothing here decides what a
 * press does. Plain pointers to the back and paint items are kept for hide() and show(), while the
 * menus on the layer own the items. Both menus must therefore be added before either of those is
 * called.
 */
#include "SalonButtons.h"

#include <vector>

#include "AssetNames.h"
#include "Globals.h"
#include "SalonTags.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

using engine::MenuItemImage;
using engine::Ptr;

void SalonButtons::addBackground() {
    const engine::Size& w = ctx_.window();
    ctx_.addSprite("background", assets::file("playareabg.jpeg"), {w.width / 2, w.height / 2}, 0);
}

void SalonButtons::addTopMenu(const engine::MenuCallback& backPressed) {
    // The back-button menu with its hidden sound item: the item can be neither seen nor hit,
    // so the play area has no sound control of its own.
    Ptr<MenuItemImage> sound =
        MenuItemImage::create(assets::file("soundon.png"), assets::file("soundon.png"), [](engine::Ref*) {});
    sound->setName("soundItem");
    sound->setScaleX(0);
    sound->setScaleY(0);

    Ptr<MenuItemImage> back =
        ctx_.makeItem("backItem", assets::file("back_choose.png"), backPressed, salon_tags::kBack);
    // Drawn 0.2 below the window's scales, a fixed step and not a proportion: at scale 1 it is
    // 0.8, at scale 2 it is 1.8.
    back->setScale(ctx_.scaleX() - 0.2f, ctx_.scaleY() - 0.2f);
    backItem_ = back.get();

    // The order matters for the alignment below, which lays the items out side by side with the
    // back button first.
    Ptr<engine::Menu> top = engine::Menu::createWithItems({back, sound});
    top->setName("topMenu");
    top->setPosition(ctx_.window().width / 2, 884 * ctx_.scaleY());
    ctx_.layer.addChild(top.get(), 0);
    top->alignItemsHorizontallyWithPadding(400 * ctx_.scaleX());
    // The picture follows the shared music setting as it stands now: 1 gives the "on" image, any
    // other value the "off" one.
    sound->setNormalImage(
        engine::Sprite::create(music == 1 ? assets::file("soundon.png") : assets::file("soundoff.png")));
}

void SalonButtons::addPaintButton(const engine::MenuCallback& paintPressed) {
    // It needs no tag of its own, since its callback is passed in for this button alone.
    Ptr<MenuItemImage> paint =
        ctx_.makeItem("paintItem", assets::file("paint.png"), paintPressed, engine::kNodeTagInvalid);
    paint->setScale(ctx_.scaleX(), ctx_.scaleY() * 0.8f);
    paintItem_ = paint.get();
    Ptr<engine::Menu> menu = engine::Menu::createWithItems(std::vector<Ptr<engine::MenuItem>>{paint});
    menu->setName("paintMenu");
    // Window points: the x divides by the height's 1024 and the y by the width's 768.
    menu->setPosition(ctx_.space.acrossPer1024(100), ctx_.space.upPer768(590) - 50);
    ctx_.layer.addChild(menu.get(), 50);
}

// Only the items are hidden; their menus stay on the layer, so show() has just these two flags to
// restore.
void SalonButtons::hide() const {
    paintItem_->setVisible(false);
    backItem_->setVisible(false);
}

void SalonButtons::show() const {
    paintItem_->setVisible(true);
    backItem_->setVisible(true);
}
