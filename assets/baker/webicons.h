#pragma once
#include <string>

namespace bake {

class Output;

// The browser page's own pictures, into `dir` (outside the baked set: the game never names
// them): the home-screen icons "icon-192.png" and "icon-512.png", the maskable
// "icon-maskable-512.png" (the icon inside the round safe zone on a full-bleed background, so
// a launcher's mask cuts nothing of it) and "loading.jpg", the splash art the page shows
// while the game loads.
void writeWebIcons(const Output& out, const std::string& dir);
// The loading picture at the output's bake scale: "loading.jpg", or at scale 2 "loading@2x.jpg"
// (1536 x 2048, for the page drawn at two pixels a point).
void writeWebLoading(const Output& out, const std::string& dir);

}  // namespace bake
