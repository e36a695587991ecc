// The drawing scene's paint box beyond its pencils and brushes: the undo and redo buttons,
// the shapes a trail brush leaves and their buttons, the glow that marks what is picked, and
// the card a keepsake picture is framed in.
#include <cmath>

#include "art.h"
#include "icons.h"

namespace bake {

namespace {

// A trail's stamp is as large as a brush's (the stamp keeps its size when its image
// changes); the shape fills the middle 28 points of it.
constexpr int kTrailStamp = 48, kTrailShape = 28, kTrailButton = 48;

// Shapes in white: the game tints them with the pencil's colour.
void trailShape(cairo_t* cr, int kind, double cx, double cy, double r) {
    switch (kind) {
        case 0: starPath(cr, cx, cy, r, r * 0.45, 5); break;
        case 1: heartPath(cr, cx, cy + r * 0.1, r * 1.9); break;
        default: circle(cr, cx, cy, r * 0.75);
    }
    fillPath(cr, kWhite);
}

const char* const kTrailNames[] = {"Trail_Star", "Trail_Heart", "Trail_Dot"};

void bakeTrails(Output& out) {
    for (int kind = 0; kind < 3; ++kind) {
        Canvas shape(kTrailStamp, kTrailStamp);
        trailShape(shape.cr(), kind, kTrailStamp / 2.0, kTrailStamp / 2.0, kTrailShape / 2.0 - 1);
        out.png(std::string(kTrailNames[kind]) + ".png", shape);

        // The button: three of the shapes along a rising line, as the trail leaves them.
        Canvas button(kTrailButton, kTrailButton);
        for (int i = 0; i < 3; ++i)
            trailShape(button.cr(), kind, 9 + i * 15, 39 - i * 15, 7.5);
        out.png(std::string(kTrailNames[kind]) + "_Button.png", button);
    }
}

void historyButton(Output& out, const char* name, bool redo) {
    Canvas c(100, 100);
    roundButton(c.cr(), 50, 49, 44, rgb(250, 120, 160));
    turnArrow(c.cr(), 50, 50, 24, redo, kWhite);
    out.png(name, c);
}

// A soft golden glow with a bright rim, stretched by the game over the picked button.
void bakePickedGlow(Output& out) {
    Canvas c(64, 64);
    cairo_t* cr = c.cr();
    roundRect(cr, 4, 4, 56, 56, 16);
    fillRadial(cr, 32, 32, 40, rgb(255, 250, 190, 0.95), rgb(255, 200, 40, 0.55));
    roundRect(cr, 4, 4, 56, 56, 16);
    strokePath(cr, rgb(255, 170, 0), 4);
    out.png("Picked_Glow.png", c);
}

// The keepsake's card, 3 by 4: a warm border with a drawn rim, the picture in its clear
// window at the top, a strip of stars below. The game stretches it over the whole keepsake,
// so it is drawn at the size of one.
void bakeKeepsakeCard(Output& out) {
    constexpr int W = 768 + 2 * 40, H = 1131;
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_rectangle(cr, 40, 40, 768, 853);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillLinear(cr, 0, 0, rgb(255, 236, 200), 0, H, rgb(250, 200, 150));
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundRect(cr, 8, 8, W - 16, H - 16, 26);
    strokePath(cr, rgb(200, 120, 60), 6);
    cairo_rectangle(cr, 38, 38, 772, 857);
    strokePath(cr, rgb(160, 90, 40), 4);
    Rng rng(37);
    for (int i = 0; i < 9; ++i) {  // stars along the bottom strip
        starPath(cr, 70 + i * 88, (893 + H) / 2.0, 22, 10, 5, rng.uniform(-110, -70));
        fillPath(cr, hsv(i * 40.0, 0.6, 1.0));
    }
    out.png("Keepsake_Card.png", c);
}

}  // namespace

void bakePaintBox(Output& out) {
    bakeTrails(out);
    historyButton(out, "Undo_Paint.png", false);
    historyButton(out, "Redo_Paint.png", true);
    bakePickedGlow(out);
    bakeKeepsakeCard(out);
}

}  // namespace bake
