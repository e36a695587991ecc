#pragma once
// The groups of art the baker makes, in the order main() runs them (later groups reuse
// images of earlier ones, e.g. portraits are composed from the play-area layers).
#include <string>

#include "canvas.h"
#include "output.h"

namespace bake {

void bakeHair(Output& out);        // strands, stubs
void bakeProbes(Output& out);      // invisible hit areas
void bakeWardrobe(Output& out);    // hair pieces, dresses, caps, goggles and their thumbnails
void bakeCharacters(Output& out);  // bodies, face layers, eyeballs, eyebrows, portraits
void bakeSalon(Output& out);       // play-area background, platform, tools, buttons, effects
void bakeMenus(Output& out);       // splash, main menu, character selection
void bakeDrawing(Output& out);     // the drawing scene
void bakePaintBox(Output& out);    // undo and redo, trail shapes, the picked glow, the keepsake card
void bakeAlbum(Output& out);       // the album of kept pictures and its main-menu button
void bakeParticles(Output& out);   // particle plists and their textures
void bakeSounds(Output& out);      // clicks, snip, water, music, then bakeNewSounds
void bakeNewSounds(Output& out);   // the tools', the game's and the voices' sounds (sound_kinds.h)

// Draws a baked image the way the engine draws a sprite: at design point (x, y) (y up) with
// the given anchor, clockwise rotation in degrees and scale, onto a context whose user space
// is the 768 x 1024 design screen in image orientation (y down).
void drawSprite(cairo_t* cr, cairo_surface_t* img, double x, double y, double anchorX = 0.5,
                double anchorY = 0.5, double rotation = 0, double scaleX = 1, double scaleY = 1,
                double opacity = 1);
// Draws an image scaled to fit inside a box (image space), centred, keeping its proportions.
void drawFitted(cairo_t* cr, cairo_surface_t* img, double x, double y, double w, double h,
                double maxScale = 1e9);

// A new image of part of another (owned by the caller).
cairo_surface_t* cropImage(cairo_surface_t* img, double x, double y, double w, double h);

// The play-area character in its start look (body, dress, face, hair, beard), composed onto
// a design-screen context as drawSprite() expects; used by portraits, menus and previews.
void composeCharacter(cairo_t* cr, const Output& out, int character, bool withBeard = true);

}  // namespace bake
