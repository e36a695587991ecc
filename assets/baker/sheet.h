#pragma once
// Review aids: the contact sheet of every image and a composed play-area screen.
#include <string>

#include "output.h"

namespace bake {

void writeContactSheet(const Output& out, const std::string& file);
// stage 1..5 shows that stage's tool set; 6 shows stage 5 with a cap, goggles and a worn
// hair piece from the wardrobe on; 7 the drawing scene; 8 the splash, 9 the main menu and
// 10 character selection.
void writePreview(const Output& out, const std::string& file, int character, int stage);

}  // namespace bake
