/*
 * Builds a row of tagged buttons into one panel and leaves it on the layer, hidden and disabled.
 * The caller gets plain pointers to the panel and its items, while the layer and the panel keep
 * them alive.
 */
#include "ItemPanel.h"

#include <vector>

#include "MenuPanel.h"
#include "Names.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

MenuPanel* addItemPanel(const SalonContext& ctx, const PanelLayout& layout, engine::MenuItemImage** slots,
                        int count, const std::function<std::string(int tag)>& itemFile,
                        const engine::MenuCallback& pressed) {
    std::vector<engine::Ptr<engine::MenuItem>> items;
    engine::MenuItemImage* sizeItem = nullptr;
    for (int i = 0; i < count; ++i) {
        // With firstTag 1 and count 3 the tags are 1, 2 and 3, and the file names follow the tag,
        // not the index.
        const int tag = layout.firstTag + i;
        engine::Ptr<engine::MenuItemImage> item =
            ctx.makeItem(memberAt(layout.itemsMember, i), itemFile(tag), pressed, tag);
        item->setScale(ctx.scaleX(), ctx.scaleY());
        slots[i] = item.get();
        // The tags must include 1, because the size below is read through this pointer.
        if (tag == 1) sizeItem = item.get();
        items.emplace_back(std::move(item));
    }
    engine::Ptr<MenuPanel> panel = MenuPanel::createWithItems(items);
    panel->setName(layout.member);
    panel->alignItemsHorizontallyWithPadding(layout.spacing * ctx.scaleX());
    const engine::Size itemSize = sizeItem->getContentSize();
    panel->setContentSize({ctx.scaleX() * itemSize.width * 200, ctx.scaleY() * itemSize.height});
    ctx.layer.addChild(panel.get(), 5);
    panel->setPosition(ctx.design(layout.parkedAt));
    panel->setVisible(false);
    panel->setEnabled(false);
    return panel.get();
}
