#pragma once
#include <string>

namespace bake {

class Output;

// Writes the application's icon, `size` pixels square, as PNG to `path` (outside the baked
// set: the game never names it).
void writeAppIcon(const Output& out, const std::string& path, int size);

// The icon as an icon theme wants it: DIR/NxN/apps/trimora.png for every size desktops ask
// for (16 to 512) and DIR/scalable/apps/trimora.svg. DIR is the theme's folder ("hicolor").
void writeThemeIcons(const Output& out, const std::string& dir);

}  // namespace bake
