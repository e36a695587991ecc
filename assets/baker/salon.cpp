// The play area: background, platform and washing tools, the tool bars, the dress-up and
// adjust buttons, stage arrows, and the little effects (bubbles, drops, star, colour spray).
#include <cmath>
#include <string>

#include "art.h"
#include "gamedata.h"
#include "icons.h"
#include "playarea/ToolTable.h"
#include "wardrobe.h"

namespace bake {

namespace {

// --- Background and platform ---------------------------------------------------------------

void barberPole(cairo_t* cr, double x, double top, double bottom) {
    // fillPath uses up the path, so the same outline is built three times: for the white body, the
    // clip and the final stroke. A change of shape has to be made in all three.
    roundRect(cr, x - 22, top, 44, bottom - top, 14);
    fillPath(cr, kWhite);
    cairo_save(cr);
    roundRect(cr, x - 22, top, 44, bottom - top, 14);
    cairo_clip(cr);
    int k = 0;
    // Each stripe is 14 thick and falls 40 points from left to right, and a step of 28 leaves
    // white of the same thickness between them. Starting 60 above the top lets the lowered right
    // ends still cover the upper right corner. k alternates the two colours.
    for (double y = top - 60; y < bottom + 60; y += 28, ++k) {
        cairo_move_to(cr, x - 30, y);
        cairo_line_to(cr, x + 30, y + 40);
        cairo_line_to(cr, x + 30, y + 54);
        cairo_line_to(cr, x - 30, y + 14);
        cairo_close_path(cr);
        fillPath(cr, k % 2 ? rgb(230, 50, 60) : rgb(60, 110, 230));
    }
    cairo_rectangle(cr, x - 22, top, 16, bottom - top);
    fillPath(cr, alpha(kWhite, 0.3));
    // The clip ends before the outline is stroked, otherwise the outer half of the 3 point line
    // would be cut off.
    cairo_restore(cr);
    roundRect(cr, x - 22, top, 44, bottom - top, 14);
    strokePath(cr, kInk, 3);
    // The caps come after the pole so that they hide its rounded ends.
    for (double y : {top, bottom}) {
        roundRect(cr, x - 28, y - 12, 56, 24, 10);
        fillStroke(cr, rgb(200, 200, 215), kInk, 3);
    }
    circle(cr, x, top - 24, 14);
    fillStroke(cr, rgb(240, 200, 60), kInk, 3);
}

// base is the row the bottle stands on, and the body rises h above it. For base 540 and h 70 the
// body covers 470 to 540 and the neck 454 to 472, overlapping by 2 so that no gap shows between
// them.
void bottle(cairo_t* cr, double x, double base, double w, double h, const Color& c) {
    roundRect(cr, x - w / 2, base - h, w, h, w * 0.3);
    fillLinear(cr, x - w / 2, 0, lighter(c, 0.3), x + w / 2, 0, darker(c, 0.1));
    strokePath(cr, kInk, 2.5);
    roundRect(cr, x - w * 0.2, base - h - 16, w * 0.4, 18, 3);
    fillStroke(cr, rgb(240, 240, 250), kInk, 2.5);
    roundRect(cr, x - w * 0.35, base - h * 0.65, w * 0.7, h * 0.3, 4);
    fillPath(cr, alpha(kWhite, 0.8));
}

// The scene is painted from back to front, with later shapes covering the raw edges of earlier
// ones. Moving a block therefore changes what is hidden, not just when it is drawn.
void bakePlayBackground(Output& out) {
    Canvas c(768, 1024);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, 768, 1024);
    fillLinear(cr, 0, 0, rgb(190, 236, 228), 0, 1024, rgb(130, 206, 200));
    cairo_new_path(cr);
    for (int x = 0; x < 768; x += 64) {  // wallpaper stripes and dots
        cairo_rectangle(cr, x, 0, 26, 720);
        fillPath(cr, alpha(kWhite, 0.22));
        for (int y = 30; y < 700; y += 64) {
            // A dot sits at x + 45, the middle of the gap between a stripe's end at 26 and the
            // next stripe at 64. Odd columns are shifted down by half the spacing of 64, so the
            // dots are staggered.
            circle(cr, x + 45, y + (x / 64 % 2) * 32, 5);
            fillPath(cr, alpha(kWhite, 0.4));
        }
    }
    // Wainscot and floor.
    cairo_rectangle(cr, 0, 700, 768, 190);
    fillLinear(cr, 0, 700, rgb(255, 190, 200), 0, 890, rgb(240, 150, 170));
    cairo_new_path(cr);
    // Six panels of 100 with gaps of 24 leave the same 24 points at both edges: the last one runs
    // from 644 to 744.
    for (int x = 24; x < 768; x += 124) {
        roundRect(cr, x, 728, 100, 130, 10);
        strokePath(cr, alpha(darker(rgb(240, 150, 170), 0.2), 0.8), 4);
    }
    cairo_rectangle(cr, 0, 690, 768, 18);
    fillStroke(cr, rgb(255, 240, 245), alpha(kInk, 0.5), 2);
    // The integer division numbers the rows, and odd rows start one tile further in, which makes
    // the chequers: 880 / 36 is 24 and starts at 0, 916 / 36 is 25 and starts at 36.
    for (int y = 880; y < 1024; y += 36)
        for (int x = (y / 36) % 2 * 36; x < 768; x += 72) {
            cairo_rectangle(cr, x, y, 36, 36);
            fillPath(cr, rgb(90, 90, 120));
        }
    cairo_rectangle(cr, 0, 880, 768, 144);
    fillPath(cr, alpha(rgb(240, 240, 255), 0.25));
    // The big salon mirror behind the character.
    ellipse(cr, 384, 440, 282, 350);
    fillStroke(cr, rgb(240, 190, 70), darker(rgb(240, 190, 70), 0.45), 6);
    // The glass lies over a filled ellipse 30 points larger each way, and what remains visible of
    // that is the gold frame. A change to either size has to be followed by the studs, which sit
    // midway between them at 267 and 335.
    ellipse(cr, 384, 440, 252, 320);
    fillLinear(cr, 200, 140, rgb(225, 245, 255), 560, 760, rgb(150, 200, 235));
    strokePath(cr, darker(rgb(240, 190, 70), 0.45), 4);
    // The ellipse is built again as a clip because the stroke used it up. It stops the glints at
    // the edge of the glass, and the restore lifts it before the studs are drawn on the frame.
    cairo_save(cr);
    ellipse(cr, 384, 440, 252, 320);
    cairo_clip(cr);
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, 160 + i * 90, 300);
        cairo_line_to(cr, 300 + i * 90, 140);
        strokePath(cr, alpha(kWhite, 0.55), 26 - i * 12);
    }
    cairo_restore(cr);
    for (int i = 0; i < 12; ++i) {  // frame studs
        // Twelve studs stand 30 degrees apart, the first at the right.
        double a = i * M_PI / 6;
        circle(cr, 384 + 267 * std::cos(a), 440 + 335 * std::sin(a), 7);
        fillStroke(cr, rgb(255, 235, 150), kInk, 2);
    }
    // Awning along the top.
    for (int i = 0; i < 12; ++i) {
        // Twelve strips of 64 fill the width of 768 exactly, each ending in a half circle of
        // radius 32. The arc is built once for the fill and once for its line, since the fill uses
        // it up.
        cairo_rectangle(cr, i * 64, 0, 64, 64);
        fillPath(cr, i % 2 ? rgb(255, 120, 150) : rgb(255, 250, 250));
        cairo_new_path(cr);
        cairo_arc(cr, i * 64 + 32, 64, 32, 0, M_PI);
        fillPath(cr, i % 2 ? rgb(255, 120, 150) : rgb(255, 250, 250));
        cairo_new_path(cr);
        cairo_arc(cr, i * 64 + 32, 64, 32, 0, M_PI);
        strokePath(cr, alpha(kInk, 0.4), 2);
    }
    // Props at the sides, clear of the buttons and the character.
    barberPole(cr, 56, 420, 640);
    cairo_rectangle(cr, 652, 540, 116, 16);
    fillStroke(cr, rgb(200, 140, 90), kInk, 3);
    bottle(cr, 680, 540, 30, 70, rgb(120, 180, 255));
    bottle(cr, 722, 540, 34, 92, rgb(255, 160, 80));
    bottle(cr, 756, 540, 26, 60, rgb(170, 120, 240));
    out.jpeg("playareabg.jpeg", c, 90);
}

// The top is a rounded slab down to row 124, and the front edge is drawn over it from row 100.
// That hides the slab's lower corners, so the counter's edge is straight where the two meet.
void bakePlatform(Output& out) {
    Canvas c(768, 150);
    cairo_t* cr = c.cr();
    Color wood = rgb(230, 170, 110);
    roundRect(cr, 4, 4, 760, 120, 26);  // the counter top, seen from above
    fillLinear(cr, 0, 4, lighter(wood, 0.25), 0, 124, wood);
    strokePath(cr, darker(wood, 0.5), 4);
    for (int i = 0; i < 5; ++i) {  // wood grain
        smoothOpen(cr, {{30.0, 24.0 + i * 20}, {250.0, 18.0 + i * 20}, {520.0, 30.0 + i * 20}, {740.0, 22.0 + i * 20}});
        strokePath(cr, alpha(darker(wood, 0.2), 0.35), 2.5);
    }
    cairo_rectangle(cr, 4, 100, 760, 50);  // the front edge
    fillLinear(cr, 0, 100, darker(wood, 0.1), 0, 150, darker(wood, 0.3));
    strokePath(cr, darker(wood, 0.55), 4);
    cairo_move_to(cr, 8, 106);
    cairo_line_to(cr, 760, 106);
    strokePath(cr, alpha(kWhite, 0.45), 3);
    out.png("Platform.png", c);
}

// --- Washing tools -------------------------------------------------------------------------

void bakeTowel(Output& out) {
    Canvas c(170, 110);
    cairo_t* cr = c.cr();
    Color pink = rgb(255, 130, 170);
    // The loop runs from the lowest fold to the highest, at rows 66, 40 and 14. Each fold is 48
    // high and covers 22 points of the one beneath, and the lower ones are shaded darker.
    for (int layer = 2; layer >= 0; --layer) {  // three folds stacked
        double y = 14 + layer * 26;
        roundRect(cr, 10, y, 150, 48, 18);
        fillLinear(cr, 0, y, lighter(pink, 0.25 - layer * 0.05), 0, y + 48, darker(pink, 0.05 * layer));
        strokePath(cr, darker(pink, 0.5), 3);
        cairo_rectangle(cr, 10, y + 16, 150, 8);
        fillPath(cr, alpha(kWhite, 0.85));
    }
    for (double x = 20; x < 160; x += 12) {  // fringe
        cairo_move_to(cr, x, 88);
        cairo_line_to(cr, x, 100);
        strokePath(cr, darker(pink, 0.2), 3);
    }
    out.png("towel.png", c);
}

void bakeSponge(Output& out) {
    Canvas c(130, 96);
    cairo_t* cr = c.cr();
    Color yellow = rgb(255, 214, 60);
    // The side is drawn first and the top over it, so that just the rows from 62 to 88 remain
    // visible as the sponge's thickness.
    roundRect(cr, 10, 30, 110, 58, 16);  // side
    fillStroke(cr, darker(yellow, 0.15), darker(yellow, 0.55), 3);
    roundRect(cr, 10, 10, 110, 52, 16);  // top
    fillLinear(cr, 0, 10, lighter(yellow, 0.3), 0, 62, yellow);
    strokePath(cr, darker(yellow, 0.55), 3);
    // The holes depend on the seed and on the sequence of draws, so an extra call to rng would
    // move every hole after it. They are spread over both the top and the side.
    Rng rng(7);
    for (int i = 0; i < 16; ++i) {
        ellipse(cr, rng.uniform(22, 108), rng.uniform(18, 80), rng.uniform(3, 6), rng.uniform(2, 4.5));
        fillPath(cr, alpha(darker(yellow, 0.35), 0.8));
    }
    out.png("sponge.png", c);
}

void bakeShower(Output& out) {
    // The game puts the spray at (-30, +50) points from the shower's centre: the nozzle is there.
    Canvas c(140, 180);
    cairo_t* cr = c.cr();
    Color chrome = rgb(200, 210, 225), blue = rgb(90, 170, 240);
    // The picture's centre is (70, 90). The game's y grows upwards and the image's downwards, so
    // +50 becomes 90 - 50 and the nozzle is at (40, 40). Everything below is measured from this
    // point; another canvas size would need new values for 70 and 90.
    const double nx = 70 - 30, ny = 90 - 50;  // nozzle face centre, image space
    // Handle from the head down to the lower right.
    cairo_move_to(cr, nx + 18, ny - 6);
    // The same curve is stroked in ink at 26 and in blue at 19, which leaves an ink rim of 3.5 on
    // each side. The two curves have to stay identical, or the rim turns uneven.
    cairo_curve_to(cr, nx + 60, ny + 10, nx + 70, ny + 70, nx + 80, ny + 130);
    strokePath(cr, kInk, 26);
    cairo_move_to(cr, nx + 18, ny - 6);
    cairo_curve_to(cr, nx + 60, ny + 10, nx + 70, ny + 70, nx + 80, ny + 130);
    strokePath(cr, blue, 19);
    cairo_move_to(cr, nx + 22, ny - 8);
    cairo_curve_to(cr, nx + 58, ny + 4, nx + 66, ny + 60, nx + 74, ny + 120);
    strokePath(cr, alpha(kWhite, 0.5), 5);
    // Head: a bell opening downwards.
    cairo_new_path(cr);
    // The head follows the handle so that it covers the handle's blunt upper end.
    cairo_move_to(cr, nx - 32, ny);
    cairo_curve_to(cr, nx - 30, ny - 30, nx - 14, ny - 34, nx, ny - 34);
    cairo_curve_to(cr, nx + 14, ny - 34, nx + 30, ny - 30, nx + 32, ny);
    cairo_close_path(cr);
    fillLinear(cr, nx - 32, 0, lighter(chrome, 0.4), nx + 32, 0, darker(chrome, 0.15));
    strokePath(cr, kInk, 3);
    ellipse(cr, nx, ny, 32, 9);
    fillStroke(cr, darker(chrome, 0.2), kInk, 3);
    for (int i = -2; i <= 2; ++i) {
        // In C++ -1 % 2 is -1, which still counts as true, so the holes at -1 and 1 both go 2
        // points lower and the other three 2 points higher.
        circle(cr, nx + i * 10, ny + (i % 2 ? 2 : -2), 2);
        fillPath(cr, rgb(40, 80, 140));
    }
    out.png("shower.png", c);
}

void bakeBubble(Output& out) {
    Canvas c(72, 64);
    cairo_t* cr = c.cr();
    const double b[][3] = {{24, 38, 18}, {46, 36, 20}, {36, 22, 16}, {56, 20, 10}, {14, 20, 9}};
    // The bubbles overlap, so their highlights wait for a second loop; drawn together, a later
    // bubble would cover the highlight of an earlier one.
    for (auto& e : b) {
        circle(cr, e[0], e[1], e[2]);
        fillRadial(cr, e[0], e[1], e[2], alpha(kWhite, 0.95), alpha(rgb(200, 230, 255), 0.95), -e[2] * 0.3, -e[2] * 0.3);
        strokePath(cr, alpha(rgb(120, 170, 220), 0.9), 2);
    }
    for (auto& e : b) {
        // The highlight lies up and to the left, in proportion to the bubble: for radius 20 it is
        // 7 points off in each direction with radius 4.4.
        circle(cr, e[0] - e[2] * 0.35, e[1] - e[2] * 0.35, e[2] * 0.22);
        fillPath(cr, kWhite);
    }
    out.png("Shampoo_Bubble.png", c);
}

void bakeWaterDrop(Output& out) {
    Canvas c(36, 48);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // The outline starts at the tip, goes down the right side, round the bottom and back up the
    // left. The curves meet the arc at x = 33 and x = 3, which are 18 plus and minus its radius of
    // 15, so these numbers change together.
    cairo_move_to(cr, 18, 3);
    cairo_curve_to(cr, 24, 16, 33, 24, 33, 32);
    cairo_arc(cr, 18, 32, 15, 0, M_PI);
    cairo_curve_to(cr, 3, 24, 12, 16, 18, 3);
    cairo_close_path(cr);
    fillRadial(cr, 18, 32, 18, rgb(170, 225, 255), rgb(40, 140, 230), -5, -6);
    strokePath(cr, rgb(20, 80, 170), 2.5);
    ellipse(cr, 12, 30, 3.5, 6);
    fillPath(cr, alpha(kWhite, 0.85));
    out.png("waterdrop_ipad.png", c);
}

// --- Tool bar tools (140 x 140 on a round badge) --------------------------------------------

using ToolDraw = void (*)(cairo_t*);

// Like the other tool functions, this draws in the 140 x 140 space of the bar icon and paints no
// ground of its own. bakeTool calls it over a badge and bakeToolInHand under a different
// transform, so a badge or a fixed screen position must not be added here.
void toolDryer(cairo_t* cr) {
    Color pink = rgb(255, 100, 150);
    roundRect(cr, 70, 70, 26, 52, 10);  // handle
    fillStroke(cr, darker(pink, 0.15), kInk, 3);
    cairo_new_path(cr);  // body and nozzle pointing left
    cairo_move_to(cr, 28, 46);
    cairo_line_to(cr, 60, 38);
    // cairo_arc joins its start to the current point with a straight line, so the nozzle's upper
    // edge runs into the round back. The arc covers 126 degrees to either side of the right,
    // leaving the left open for the nozzle.
    cairo_arc(cr, 84, 56, 30, -M_PI * 0.7, M_PI * 0.7);
    cairo_line_to(cr, 28, 70);
    cairo_close_path(cr);
    fillLinear(cr, 0, 30, lighter(pink, 0.35), 0, 86, darker(pink, 0.1));
    strokePath(cr, kInk, 3.5);
    circle(cr, 88, 56, 14);
    fillStroke(cr, rgb(255, 230, 240), kInk, 2.5);
    for (int i = 0; i < 3; ++i) {  // warm air
        cairo_move_to(cr, 22, 44 + i * 12);
        cairo_curve_to(cr, 14, 40 + i * 12, 10, 50 + i * 12, 4, 46 + i * 12);
        strokePath(cr, rgb(255, 170, 60), 3);
    }
    circle(cr, 83, 100, 4);
    fillPath(cr, rgb(255, 240, 120));
}

void toolComb(cairo_t* cr) {
    cairo_save(cr);
    // The comb is drawn level around the origin, and this transform tilts it by 36 degrees about
    // the icon's centre.
    cairo_translate(cr, 70, 70);
    cairo_rotate(cr, -M_PI / 5);
    Color blue = rgb(60, 150, 240);
    roundRect(cr, -50, -22, 100, 20, 8);
    fillStroke(cr, blue, kInk, 3);
    for (int i = 0; i < 12; ++i) {
        // The teeth start 2 points inside the spine so that they join it. The two at either end
        // are 20 long instead of 26, which rounds off the comb's outline.
        roundRect(cr, -46 + i * 8, -4, 5, 26 - (i < 2 || i > 9 ? 6 : 0), 2);
        fillStroke(cr, blue, kInk, 1.8);
    }
    cairo_rectangle(cr, -44, -18, 88, 5);
    fillPath(cr, alpha(kWhite, 0.5));
    cairo_restore(cr);
}

void toolElectricRazor(cairo_t* cr) {
    Color body = rgb(70, 80, 100);
    // The body is drawn before the foil head, which covers its top from row 44 to 50.
    roundRect(cr, 46, 44, 48, 78, 20);
    fillLinear(cr, 46, 0, lighter(body, 0.3), 94, 0, darker(body, 0.2));
    strokePath(cr, kInk, 3);
    roundRect(cr, 40, 22, 60, 28, 10);  // foil head
    fillStroke(cr, rgb(210, 215, 225), kInk, 3);
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, 46 + i * 9.5, 28);
        cairo_line_to(cr, 46 + i * 9.5, 44);
        strokePath(cr, rgb(150, 155, 170), 2);
    }
    circle(cr, 70, 80, 9);
    fillStroke(cr, rgb(80, 220, 120), kInk, 2.5);
    cairo_rectangle(cr, 52, 50, 8, 64);
    fillPath(cr, alpha(kWhite, 0.25));
}

void toolRazor(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 70, 70);
    cairo_rotate(cr, M_PI / 7);
    // The handle reaches 2 points under the head, which is drawn later and hides the joint.
    roundRect(cr, -8, -10, 16, 62, 6);  // handle
    fillLinear(cr, -8, 0, rgb(120, 200, 255), 8, 0, rgb(30, 110, 200));
    strokePath(cr, kInk, 3);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, -6, 8 + i * 10);
        cairo_line_to(cr, 6, 8 + i * 10);
        strokePath(cr, alpha(kWhite, 0.6), 2);
    }
    roundRect(cr, -40, -34, 80, 26, 8);  // head
    fillStroke(cr, rgb(220, 225, 235), kInk, 3);
    cairo_rectangle(cr, -36, -26, 72, 6);
    fillPath(cr, rgb(150, 160, 175));
    cairo_restore(cr);
}

void toolOil(cairo_t* cr) {
    Color gold = rgb(250, 190, 40);
    cairo_new_path(cr);
    cairo_move_to(cr, 52, 60);
    cairo_curve_to(cr, 30, 70, 30, 116, 50, 122);
    cairo_line_to(cr, 90, 122);
    cairo_curve_to(cr, 110, 116, 110, 70, 88, 60);
    cairo_close_path(cr);
    fillLinear(cr, 34, 0, lighter(gold, 0.4), 106, 0, darker(gold, 0.15));
    strokePath(cr, kInk, 3);
    roundRect(cr, 56, 40, 28, 22, 4);
    fillStroke(cr, rgb(120, 70, 40), kInk, 3);
    roundRect(cr, 62, 16, 16, 28, 8);
    fillStroke(cr, rgb(60, 60, 70), kInk, 3);
    roundRect(cr, 46, 80, 48, 26, 6);
    fillStroke(cr, kWhite, kInk, 2);
    cairo_save(cr);
    cairo_translate(cr, 70, 93);
    cairo_scale(cr, 1, -1);
    heartPath(cr, 0, 0, 18);
    // Cairo transforms points as they are added to a path, so the heart keeps its flipped shape
    // after the restore and is then filled under the normal transform.
    cairo_restore(cr);
    fillPath(cr, rgb(240, 80, 110));
    cairo_new_path(cr);  // a drop falling
    cairo_move_to(cr, 104, 22);
    cairo_curve_to(cr, 108, 30, 112, 34, 112, 38);
    // The drop is closed by the same joins as the big water drop: the curves end at 112 and 96,
    // which are 104 plus and minus the radius of 8.
    cairo_arc(cr, 104, 38, 8, 0, M_PI);
    cairo_curve_to(cr, 96, 34, 100, 30, 104, 22);
    fillStroke(cr, gold, kInk, 2);
}

void toolScissors(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 74, 66);
    cairo_rotate(cr, -M_PI / 4);
    Color red = rgb(240, 60, 70), steel = rgb(215, 222, 235);
    // Both halves come from one description: s mirrors the y values and turns each half by 0.24
    // radians about the pivot, so the scissors stand open by about 27 degrees. The inner save and
    // restore keep the first half's turn from adding to the second's.
    for (int s : {-1, 1}) {
        cairo_save(cr);
        cairo_rotate(cr, s * 0.24);
        cairo_new_path(cr);  // blade, from the pivot to its point
        cairo_move_to(cr, -4, -8 * s);
        cairo_curve_to(cr, 20, -9 * s, 44, -4 * s, 58, 0);
        cairo_line_to(cr, -4, 7 * s);
        cairo_close_path(cr);
        fillLinear(cr, 0, -6, lighter(steel, 0.5), 0, 6, darker(steel, 0.15));
        strokePath(cr, kInk, 2.5);
        // Handle and finger ring behind the pivot.
        for (int pass = 0; pass < 2; ++pass) {
            // Handle and ring are stroked in ink at 11 and then in red at 7, which leaves a 2
            // point rim. The stroke uses up the path, so each pass builds it again.
            cairo_move_to(cr, -2, 0);
            cairo_line_to(cr, -18, 8 * s);
            ellipse(cr, -30, 20 * s, 14, 11);
            strokePath(cr, pass ? red : kInk, pass ? 7 : 11);
        }
        cairo_restore(cr);
    }
    // The screw is drawn last because it has to lie over both halves.
    circle(cr, 0, 0, 5.5);
    fillStroke(cr, rgb(255, 210, 60), kInk, 2);
    cairo_restore(cr);
}

void toolStraightener(cairo_t* cr) {
    Color purple = rgb(160, 90, 230);
    cairo_save(cr);
    cairo_translate(cr, 70, 72);
    cairo_rotate(cr, -M_PI / 6);
    for (int s : {-1, 1}) {
        // The arms are 16 thick and centred 10 above and below the axis, so a gap of 4 stays open
        // between them.
        roundRect(cr, -54, s * 10 - 8, 108, 16, 8);
        fillStroke(cr, purple, kInk, 3);
        roundRect(cr, -10, s * 10 - 5, 60, 10, 4);  // heated plate
        fillPath(cr, rgb(255, 150, 90));
    }
    // The hinge goes over the rear ends of both arms and ties them together.
    circle(cr, -52, 0, 11);
    fillStroke(cr, darker(purple, 0.2), kInk, 3);
    cairo_move_to(cr, -62, 0);
    cairo_curve_to(cr, -68, 8, -62, 18, -66, 26);
    strokePath(cr, kInk, 4);
    cairo_restore(cr);
}

void toolRoller(cairo_t* cr) {
    Color pink = rgb(255, 120, 190);
    cairo_save(cr);
    cairo_translate(cr, 70, 70);
    cairo_rotate(cr, -M_PI / 6);
    roundRect(cr, -46, -20, 92, 40, 18);
    fillLinear(cr, 0, -20, lighter(pink, 0.35), 0, 20, darker(pink, 0.15));
    strokePath(cr, kInk, 3);
    for (int i = -4; i <= 4; ++i) {  // bristles
        for (int j : {-1, 1}) {
            // The bristles start at 12, inside the body's half height of 20, and end at 25, so 5
            // points stick out. They are drawn after the body so that their inner parts show on it
            // as well.
            cairo_move_to(cr, i * 9, j * 12);
            cairo_line_to(cr, i * 9 + 2, j * 25);
            strokePath(cr, rgb(120, 60, 120), 2.5);
        }
    }
    ellipse(cr, -46, 0, 8, 20);
    fillStroke(cr, darker(pink, 0.25), kInk, 2.5);
    cairo_restore(cr);
}

void toolColourBottle(cairo_t* cr) {
    roundRect(cr, 44, 50, 52, 76, 14);
    cairo_save(cr);
    roundRect(cr, 44, 50, 52, 76, 14);
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
        // Six bands of 13 make 78 points, just enough to cover the bottle's 76; the clip cuts the
        // excess and rounds the corners. A different number of bands needs a different height.
        cairo_rectangle(cr, 44, 50 + i * 13, 52, 13);
        fillPath(cr, hsv(i * 55, 0.7, 1.0));
    }
    cairo_restore(cr);
    roundRect(cr, 44, 50, 52, 76, 14);
    strokePath(cr, kInk, 3);
    roundRect(cr, 56, 34, 28, 18, 4);
    fillStroke(cr, rgb(240, 240, 250), kInk, 3);
    cairo_new_path(cr);  // spray trigger head
    cairo_move_to(cr, 54, 34);
    cairo_line_to(cr, 54, 18);
    cairo_line_to(cr, 90, 18);
    cairo_line_to(cr, 96, 26);
    cairo_line_to(cr, 84, 34);
    cairo_close_path(cr);
    fillStroke(cr, rgb(80, 80, 100), kInk, 3);
    for (int i = 0; i < 5; ++i) {
        circle(cr, 104 + (i % 2) * 8, 12 + i * 6, 3);
        fillPath(cr, hsv(i * 70, 0.8, 1.0));
    }
}

void bakeTool(Output& out, const std::string& name, ToolDraw draw, const Color& badge) {
    Canvas c(140, 140);
    cairo_t* cr = c.cr();
    // The badge goes under the tool, and its centre is 2 points above the picture's middle.
    // bakeToolMark repeats that offset, so the two have to move together.
    roundButton(cr, 70, 68, 64, badge);
    draw(cr);
    out.png(name, c);
}

// The tool in the hand: the bar icon without its badge, bigger, placed and turned so that the
// acting part is at the finger point of the picture.
void bakeToolInHand(Output& out, const ToolPicture& p, ToolDraw draw) {
    Canvas c(p.width, p.height);
    cairo_t* cr = c.cr();
    // The last transform acts first: the icon's point (iconX, iconY) goes to the origin, is scaled
    // and perhaps mirrored, turned, and placed at (atX, atY). With scale 2 and no turn, a point 10
    // to the right of it lands 20 to the right, or 20 to the left if mirrored. Since mirroring
    // comes before the turn, a positive turn is clockwise either way.
    cairo_translate(cr, p.atX, p.atY);
    cairo_rotate(cr, p.turn * M_PI / 180);
    cairo_scale(cr, p.mirror ? -p.scale : p.scale, p.scale);
    cairo_translate(cr, -p.iconX, -p.iconY);
    draw(cr);
    out.png(p.file, c);
}

// How each tool of the table is drawn, and the colour of its badge on the bar.
struct ToolArt {
    ToolDraw draw;
    Color badge;
};

// The bar icon and the picture in the hand both take their drawing from here, so a tool looks the
// same in both. A tool without a case reaches the last return and gets the colour bottle's art, so
// a new one needs a case of its own.
ToolArt toolArt(Tool tool) {
    switch (tool) {
        case Tool::Dryer: return {toolDryer, rgb(255, 220, 120)};
        case Tool::Comb: return {toolComb, rgb(255, 200, 220)};
        case Tool::Scissors: return {toolScissors, rgb(170, 230, 255)};
        case Tool::Oil: return {toolOil, rgb(200, 240, 170)};
        case Tool::Roller: return {toolRoller, rgb(200, 240, 170)};
        case Tool::Straightener: return {toolStraightener, rgb(255, 220, 120)};
        case Tool::ElectricRazor: return {toolElectricRazor, rgb(170, 230, 255)};
        case Tool::Razor: return {toolRazor, rgb(255, 220, 120)};
    }
    return {toolColourBottle, rgb(230, 210, 255)};
}

// The bar icons place by place, the colour bottle last on the third bar, then the pictures in
// the hand in the table's order, the spray can last.
void bakeToolBars(Output& out) {
    for (int bar = 0; bar < kToolBarCount; ++bar) {
        for (int slot = 0; slot < kToolBarSlots; ++slot) {
            // toolAt gives null for a place without a tool. The bottle is baked just at its own
            // place, and any other empty place produces no file.
            if (const ToolRow* row = toolAt(bar, slot)) {
                const ToolArt art = toolArt(row->tool);
                bakeTool(out, row->image, art.draw, art.badge);
            } else if (bar == kColourBottle.bar && slot == kColourBottle.slot) {
                bakeTool(out, kColourBottle.image, toolColourBottle, rgb(230, 210, 255));
            }
        }
    }
    // row.picture is dereferenced without a check, so each row of the table has to have one.
    for (const ToolRow& row : kTools) bakeToolInHand(out, *row.picture, toolArt(row.tool).draw);
    bakeToolInHand(out, kSprayInHand, toolColourBottle);
}

// The ring the game stands behind the picked tool on its bar: a golden glow about the badge,
// clear inside so the tool shows through, with a bright rim just outside the pulse's reach.
void bakeToolMark(Output& out) {
    constexpr int kSide = 180;
    constexpr double cx = kSide / 2.0, cy = kSide / 2.0 - 2;  // the badge sits 2 points high
    Canvas c(kSide, kSide);
    cairo_t* cr = c.cr();
    // The stops are fractions of the radius 90: clear up to 63, strongest at about 76, clear again
    // at 90. A gradient keeps its first colour inside the first stop, so the middle stays empty
    // and the tool remains visible.
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, kSide / 2.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.70, 1.0, 0.85, 0.25, 0.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.84, 1.0, 0.78, 0.12, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1.00, 1.0, 0.72, 0.05, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // The rim has radius 76, where the glow is strongest. A pale line of 1.5 over a golden one of
    // 5 gives it a bright core.
    circle(cr, cx, cy, 76);
    strokePath(cr, rgb(255, 190, 30), 5);
    circle(cr, cx, cy, 76);
    strokePath(cr, rgb(255, 250, 215), 1.5);
    out.png("tool_mark.png", c);
}

// --- Buttons -------------------------------------------------------------------------------

void bakeDressButton(Output& out, const std::string& name, const std::string& label,
                     cairo_surface_t* icon, double sx, double sy, double sw, double sh, const Color& colour) {
    Canvas c(150, 150);
    cairo_t* cr = c.cr();
    // The shadow is the button's own shape 4 points lower, so just its lower edge shows once the
    // button covers it.
    roundRect(cr, 6, 10, 138, 134, 28);
    fillPath(cr, alpha(kBlack, 0.25));
    roundRect(cr, 6, 6, 138, 134, 28);
    fillLinear(cr, 0, 6, lighter(colour, 0.35), 0, 140, darker(colour, 0.1));
    strokePath(cr, darker(colour, 0.5), 5);
    roundRect(cr, 18, 14, 114, 86, 20);
    fillPath(cr, alpha(kWhite, 0.85));
    // sx, sy, sw and sh choose the part of the picture to show. The crop is a new surface and is
    // destroyed after use, while icon belongs to the output and is left alone.
    cairo_surface_t* crop = cropImage(icon, sx, sy, sw, sh);
    drawFitted(cr, crop, 22, 16, 106, 82);
    cairo_surface_destroy(crop);
    // Labels of more than five letters are set smaller to fit the width: GOGGLES gets 21, HAIR
    // gets 26.
    text(cr, label, 75, 120, label.size() > 5 ? 21 : 26, kWhite, darker(colour, 0.6), 5);
    out.png(name, c);
}

void bakeRoundIcon(Output& out, const std::string& name, int size, const Color& colour,
                   void (*glyph)(cairo_t*, double, double, double)) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // The glyph gets the same centre and radius as the button, so it scales with the size: 96
    // gives r = 44 and 60 gives r = 26. glyph is a plain function pointer, so a lambda passed for
    // it cannot capture anything.
    double r = size / 2.0 - 4;
    roundButton(cr, size / 2.0, size / 2.0 - 1, r, colour);
    glyph(cr, size / 2.0, size / 2.0 - 1, r);
    out.png(name, c);
}

void bakeButtons(Output& out) {
    bakeRoundIcon(out, "next_choose.png", 96, rgb(80, 200, 90), [](cairo_t* cr, double x, double y, double r) {
        // The arrow is moved 2 points in the direction it points, here and in the mirrored button
        // below.
        arrow(cr, x + 2, y, r * 1.25, 1, kWhite);
    });
    bakeRoundIcon(out, "pre_choose.png", 96, rgb(80, 200, 90), [](cairo_t* cr, double x, double y, double r) {
        arrow(cr, x - 2, y, r * 1.25, -1, kWhite);
    });
    {
        Canvas c(150, 92);
        cairo_t* cr = c.cr();
        pillButton(cr, 6, 6, 138, 76, rgb(255, 150, 40));
        arrow(cr, 36, 44, 40, -1, kWhite);
        text(cr, "BACK", 94, 44, 26, kWhite, darker(rgb(255, 150, 40), 0.6), 5);
        out.png("back_choose.png", c);
    }
    bakeRoundIcon(out, "close.png", 60, rgb(240, 60, 70), [](cairo_t* cr, double x, double y, double r) {
        // Both bars of the cross form one path, stroked in ink and then thinner in white. In one
        // path the bars do not draw their outlines across each other. At r = 26 the widths are
        // about 9.4 and 5.7.
        double h = r * 0.42;
        cairo_move_to(cr, x - h, y - h);
        cairo_line_to(cr, x + h, y + h);
        cairo_move_to(cr, x + h, y - h);
        cairo_line_to(cr, x - h, y + h);
        strokePath(cr, kInk, r * 0.36);
        cairo_move_to(cr, x - h, y - h);
        cairo_line_to(cr, x + h, y + h);
        cairo_move_to(cr, x + h, y - h);
        cairo_line_to(cr, x - h, y + h);
        strokePath(cr, kWhite, r * 0.22);
    });
    bakeRoundIcon(out, "paint.png", 112, rgb(255, 200, 60), [](cairo_t* cr, double x, double y, double r) {
        // A palette with blobs and a brush.
        cairo_new_path(cr);
        ellipse(cr, x - 4, y + 4, r * 0.7, r * 0.55);
        fillStroke(cr, rgb(250, 235, 200), kInk, 3);
        // The thumb hole is not cut out but painted in the colour passed for the button, so a new
        // button colour has to be repeated here.
        circle(cr, x + r * 0.2, y + r * 0.22, r * 0.12);
        fillPath(cr, rgb(255, 200, 60));
        const double blobs[][2] = {{-0.42, -0.05}, {-0.2, -0.3}, {0.12, -0.32}, {-0.35, 0.28}};
        for (int i = 0; i < 4; ++i) {
            circle(cr, x + r * blobs[i][0], y + r * blobs[i][1], r * 0.12);
            fillStroke(cr, hsv(i * 90, 0.8, 1), kInk, 2);
        }
        cairo_move_to(cr, x + r * 0.1, y + r * 0.5);
        cairo_line_to(cr, x + r * 0.62, y - r * 0.5);
        strokePath(cr, kInk, 10);
        cairo_move_to(cr, x + r * 0.1, y + r * 0.5);
        cairo_line_to(cr, x + r * 0.62, y - r * 0.5);
        strokePath(cr, rgb(200, 120, 60), 6);
        circle(cr, x + r * 0.66, y - r * 0.6, r * 0.12);
        fillStroke(cr, rgb(60, 140, 240), kInk, 2);
    });
    bakeRoundIcon(out, "zoomin.png", 90, rgb(90, 180, 250), [](cairo_t* cr, double x, double y, double r) {
        magnifier(cr, x, y, r * 1.5, true, kInk);
    });
    bakeRoundIcon(out, "zoomout.png", 90, rgb(90, 180, 250), [](cairo_t* cr, double x, double y, double r) {
        magnifier(cr, x, y, r * 1.5, false, kInk);
    });
    // The game turns by -10 degrees (anticlockwise) for "rotaterigth.png" and by +10 for
    // "rotateleft.png"; each shows the turn it makes.
    bakeRoundIcon(out, "rotaterigth.png", 90, rgb(255, 150, 60), [](cairo_t* cr, double x, double y, double r) {
        // false gives the anticlockwise arrow and true the clockwise one, the same as for the undo
        // and redo buttons.
        turnArrow(cr, x, y, r * 0.5, false, kWhite);
    });
    bakeRoundIcon(out, "rotateleft.png", 90, rgb(255, 150, 60), [](cairo_t* cr, double x, double y, double r) {
        turnArrow(cr, x, y, r * 0.5, true, kWhite);
    });
}

// --- Effects -------------------------------------------------------------------------------

void bakeStars(Output& out) {
    for (int f = 1; f <= 2; ++f) {
        Canvas c(80, 80);
        cairo_t* cr = c.cr();
        // The two frames differ in size and by 18 degrees of turn, so showing them in turn makes
        // the star twinkle.
        double big = f == 1 ? 30 : 24, turn = f == 1 ? -90 : -72;
        // The halo has the same inner radius as the star and points 4 longer, so it shows mainly
        // around the tips.
        starPath(cr, 40, 40, big + 4, big * 0.45, 5, turn);
        fillPath(cr, alpha(rgb(255, 240, 150), 0.5));
        starPath(cr, 40, 40, big, big * 0.45, 5, turn);
        fillRadial(cr, 40, 40, big, rgb(255, 255, 200), rgb(255, 190, 20));
        strokePath(cr, rgb(220, 130, 0), 2.5);
        const double sparks[2][3][3] = {{{12, 14, 6}, {68, 20, 5}, {64, 66, 7}}, {{14, 62, 7}, {66, 12, 6}, {70, 56, 4}}};
        for (auto& s : sparks[f - 1]) {
            starPath(cr, s[0], s[1], s[2], s[2] * 0.3, 4, 0);
            fillPath(cr, kWhite);
        }
        out.png("star_animation" + std::to_string(f) + ".png", c);
    }
}

void bakeSprayFrames(Output& out) {
    // White mist (the game tints it with the spray colour), drifting outwards frame by frame.
    for (int f = 1; f <= 49; ++f) {
        Canvas c(160, 160);
        cairo_t* cr = c.cr();
        // The generator starts again from the same seed in every frame, so particle k has the same
        // angle, speed and start in all 49 and just its life moves on. An extra draw inside the
        // loop would change every particle after it.
        Rng rng(1000);
        for (int k = 0; k < 90; ++k) {
            double a = rng.uniform(-0.6, 0.6), speed = rng.uniform(0.6, 1.0), start = rng.uniform(0, 1);
            // life runs from 0 at the nozzle to 1 at the far end, and fmod sends a finished
            // particle back to the nozzle. With start 0.5 and speed 1, frame 7 gives 0.5 + 0.43 =
            // 0.93: about 135 points out and nearly transparent.
            double life = std::fmod(start + f / 49.0 * 3.0 * speed, 1.0);
            double r = 10 + life * 135, x = 12 + r * std::cos(a), y = 80 + r * std::sin(a) * 0.9;
            circle(cr, x, y, 2 + life * 6);
            fillPath(cr, alpha(kWhite, 0.85 * (1 - life)));
        }
        // These three puffs are the same in each frame and keep the mist dense at the nozzle.
        for (int k = 0; k < 3; ++k) {
            circle(cr, 18 + k * 6, 80, 14 - k * 3);
            fillPath(cr, alpha(kWhite, 0.35));
        }
        out.png("HairColorSpray" + std::to_string(f) + "_Animation.png", c);
    }
}

void bakeSwatch(Output& out) {
    // White on transparency: the panel tints each copy with its swatch colour.
    Canvas c(100, 100);
    cairo_t* cr = c.cr();
    circle(cr, 50, 50, 44);
    // The tint multiplies each channel, so white takes the full colour and grey a darker shade of
    // it. The shading, rim and lock are therefore plain greys; a coloured one would spoil some of
    // the tints.
    fillRadial(cr, 50, 50, 44, kWhite, rgb(200, 200, 200), -14, -16);
    strokePath(cr, rgb(120, 120, 120), 4);
    // A lock of hair drawn into the swatch.
    smoothOpen(cr, {{38, 20}, {30, 44}, {44, 64}, {40, 84}});
    strokePath(cr, alpha(rgb(170, 170, 170), 0.8), 5);
    smoothOpen(cr, {{58, 18}, {50, 42}, {64, 62}, {58, 84}});
    strokePath(cr, alpha(rgb(170, 170, 170), 0.8), 5);
    gloss(cr, 50, 50, 44, 44, 0.8);
    out.png("Shavethumb.png", c);
}

}  // namespace

void bakeSalon(Output& out) {
    bakePlayBackground(out);
    bakePlatform(out);
    bakeTowel(out);
    bakeSponge(out);
    bakeShower(out);
    bakeBubble(out);
    bakeWaterDrop(out);
    bakeToolBars(out);
    bakeToolMark(out);
    // Dress-up buttons show a wardrobe item (cropped to where each item's art lies).
    bakeDressButton(out, "hair_btn.png", "HAIR", out.image("hair_1.png"), 0, 0, 460, 300, rgb(255, 150, 60));
    bakeDressButton(out, "cloths_btn.png", "CLOTHES", out.image("dress4.png"), 10, 576, 560, 262, rgb(90, 180, 250));
    bakeDressButton(out, "cap_btn.png", "CAP", out.image("cap1.png"), 0, 0, 440, 232, rgb(240, 90, 120));
    bakeDressButton(out, "goggles_btn.png", "GOGGLES", out.image("goggles_2.png"), 0, kGogglesArtTop, kGogglesW,
                    kGogglesArtH, rgb(120, 200, 90));
    bakeButtons(out);
    bakeStars(out);
    bakeSprayFrames(out);
    bakeSwatch(out);
}

}  // namespace bake
