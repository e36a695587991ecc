#include "ToolBars.h"

#include <string>
#include <vector>

#include "AssetNames.h"
#include "Feedback.h"
#include "engine/actions/Actions.h"
#include "engine/render/Texture2D.h"  // the actions hold images by Ptr: clang needs the whole type
#include "engine/runtime/StateWriter.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

using engine::Ptr;
using engine::Vec2;

namespace {

// Window points: the third bar steps aside while the colour panel covers its place.
constexpr Vec2 kToolBar3Aside{100000, 100000};
constexpr float kBarSpacing = 20;  // design units between items
constexpr int kBarZ = 3;
constexpr const char* kMarkImage = assets::file("tool_mark.png");
// The invitation: each item grows a little and drops back with a bounce, a beat after the
// one before it, so the bounce runs along the bar.
constexpr float kInviteRise = 0.18f, kInviteFall = 0.45f, kInviteBeat = 0.12f;
constexpr float kInviteGrowth = 1.15f;

}  // namespace

void ToolBars::addMark() {
    // Waits with the bars below the window while it is hidden.
    mark_ = ctx_.addSprite("toolMark", kMarkImage, {ctx_.window().width / 2, 80000 * ctx_.scaleY()}, kBarZ);
    mark_->setVisible(false);
}

void ToolBars::addBars(const engine::MenuCallback& pressed) {
    // Every bar waits below the window until its stage comes.
    const Vec2 parkedBar{ctx_.window().width / 2, 80000 * ctx_.scaleY()};
    for (int bar = 0; bar < kToolBarCount; ++bar) {
        std::vector<Ptr<engine::MenuItem>> items;
        for (int slot = 0; slot < kToolBarSlots; ++slot) {
            const ToolRow* row = toolAt(bar, slot);
            const bool bottle = bar == kColourBottle.bar && slot == kColourBottle.slot;
            if (!row && !bottle) continue;
            Ptr<engine::MenuItemImage> item =
                row ? ctx_.makeItem(row->item, row->image, pressed, row->tag())
                    : ctx_.makeItem(kColourBottle.item, kColourBottle.image, pressed, kColourBottle.tag());
            item->setScale(ctx_.scaleX(), ctx_.scaleY());
            if (row) toolItems_[toolIndex(row->tool)] = item.get();
            else colourBottleItem_ = item.get();
            items.emplace_back(std::move(item));
        }
        Ptr<engine::Menu> menu = engine::Menu::createWithItems(items);
        menu->setName("toolBar" + std::to_string(bar + 1));
        menu->setPosition(parkedBar);
        ctx_.layer.addChild(menu.get(), kBarZ);
        menu->alignItemsHorizontallyWithPadding(kBarSpacing * ctx_.scaleX());
        bars_[size_t(bar)] = menu.get();
    }
}

void ToolBars::pulse(engine::Node* item) const { ::pulse(item, ctx_.baseScale()); }

void ToolBars::pulseColourBottle() const { pulse(colourBottleItem_); }

void ToolBars::stopItems() const {
    // A pulse cut short would leave the tool a little too large, so each item goes back to
    // the size it was built with.
    for (engine::MenuItemImage* tool : toolItems_) {
        tool->stopAllActions();
        tool->setScale(ctx_.scaleX(), ctx_.scaleY());
    }
    colourBottleItem_->stopAllActions();
    colourBottleItem_->setScale(ctx_.scaleX(), ctx_.scaleY());
}

void ToolBars::place(Vec2 bar1, Vec2 bar2, Vec2 bar3) const {
    bars_[0]->setPosition(ctx_.design(bar1));
    bars_[1]->setPosition(ctx_.design(bar2));
    bars_[2]->setPosition(ctx_.design(bar3));
}

void ToolBars::stepThirdAside() const { bars_[2]->setPosition(kToolBar3Aside); }

void ToolBars::bringThirdBack(Vec2 at) const { bars_[2]->setPosition(at); }

void ToolBars::mark(const ToolRow* picked) {
    marked_ = picked;
    if (!picked) {
        mark_->setVisible(false);
        return;
    }
    const engine::MenuItemImage* item = toolItems_[toolIndex(picked->tool)];
    mark_->setPosition(ctx_.layer.convertToNodeSpace(item->getParent()->convertToWorldSpace(item->getPosition())));
    mark_->setVisible(true);
}

void ToolBars::invite(int bar) const {
    const auto& items = bars_[size_t(bar)]->getChildren();
    for (size_t i = 0; i < items.size(); ++i) {
        engine::Node* item = items[i].get();
        const float sx = ctx_.scaleX(), sy = ctx_.scaleY();
        item->runAction(engine::Sequence::create(
            engine::DelayTime::create(kInviteBeat * float(i)),
            engine::ScaleTo::create(kInviteRise, kInviteGrowth * sx, kInviteGrowth * sy),
            engine::EaseBounceOut::create(engine::ScaleTo::create(kInviteFall, sx, sy))));
    }
}

void ToolBars::describeMark(engine::StateWriter& out) const { out.field("toolMark", marked_ ? marked_->flag : ""); }
