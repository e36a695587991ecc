#pragma once
// One item panel of the salon (the colour swatches, a wardrobe's thumbnails): its items side
// by side, 200 item widths wide whatever the count, parked, hidden and disabled until a button
// opens it.
#include <functional>
#include <string>

#include "SalonContext.h"
#include "engine/base/Math.h"

class MenuPanel;
namespace engine {
class MenuItemImage;
}  // namespace engine

struct PanelLayout {
    const char* member;
    const char* itemsMember;
    int firstTag;
    float spacing;
    engine::Vec2 parkedAt;  // design point
};

// Fills `slots` (count of them) with the items, item i tagged firstTag + i, its image
// itemFile(tag); the item tagged 1 gives the panel its height.
MenuPanel* addItemPanel(const SalonContext& ctx, const PanelLayout& layout, engine::MenuItemImage** slots,
                        int count, const std::function<std::string(int tag)>& itemFile,
                        const engine::MenuCallback& pressed);
