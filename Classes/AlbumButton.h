#pragma once
// The main menu's way into the album: a button with a badge that counts the kept pictures
// (none shown when there are none).
#include "engine/scene/MenuItem.h"

namespace albumbutton {

// The button "albumButton" at `position`, its badge "albumBadge" showing `count` (99+ above
// 99), invisible at 0; `tapped` runs when it is tapped.
engine::Ptr<engine::MenuItemImage> create(engine::Vec2 position, float scaleX, float scaleY, int count,
                                          engine::MenuCallback tapped);

}  // namespace albumbutton
