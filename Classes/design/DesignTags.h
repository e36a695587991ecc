#pragma once
// The tags of the drawing scene's strip items and stickers, named once: each strip numbers its
// items from a base of its own, so a press tells the item by its tag.
#include "design/Brushes.h"

namespace design_tags {

// The bottom panel's tabs: 101 to 105.
inline constexpr int kTabBase = 100;
// The brushes, 1001 to 1012, then the trail brushes on the same strip (1013 on).
inline constexpr int kBrushBase = 1000;
inline constexpr int kFirstTrail = kBrushBase + brushes::kBrushCount + 1;
// The pencils, 2001 to 2024.
inline constexpr int kPencilBase = 2000;
// The two sticker strips, 3001 to 3010 and 4001 to 4010.
inline constexpr int kCategory1Base = 3000;
inline constexpr int kCategory2Base = 4000;
// Sticker n (0, 1, ...) placed on the page carries this tag plus n.
inline constexpr int kFirstSticker = 999999;

}  // namespace design_tags
