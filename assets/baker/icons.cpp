/*
 * Draws button plates and the signs that go on them straight into a cairo context, with y growing
 * downwards. Shapes are laid out as fractions of one size around a centre, except the pill, which
 * takes a corner, width and height. Each routine paints back to front, so later fills cover the
 * seams and line ends of earlier ones. The only state shared between calls is the context itself,
 * so a leftover path or line cap would carry into the next drawing.
 */
#include "icons.h"

#include <cmath>

namespace bake {

void roundButton(cairo_t* cr, double cx, double cy, double r, const Color& colour) {
    circle(cr, cx, cy + 3, r);  // drop shadow
    fillPath(cr, alpha(kBlack, 0.25));
    circle(cr, cx, cy, r);
    fillRadial(cr, cx, cy, r, lighter(colour, 0.25), darker(colour, 0.12), -r * 0.3, -r * 0.35);
    // Strokes the circle that the radial fill left as the current path. The floor keeps small
    // buttons outlined: r = 30 would give 2.1 and gets 2.5, while r = 50 gets 3.5.
    strokePath(cr, darker(colour, 0.5), std::max(2.5, r * 0.07));
    circle(cr, cx, cy, r * 0.86);
    strokePath(cr, alpha(kWhite, 0.45), std::max(1.5, r * 0.05));
    gloss(cr, cx, cy, r, r, 0.5);
}

void pillButton(cairo_t* cr, double x, double y, double w, double h, const Color& colour) {
    // Just under half the height, so a short straight piece, 0.16 h, stays at each end.
    double r = h * 0.42;
    roundRect(cr, x, y + 4, w, h, r);
    fillPath(cr, alpha(kBlack, 0.25));
    roundRect(cr, x, y, w, h, r);
    fillLinear(cr, 0, y, lighter(colour, 0.3), 0, y + h, darker(colour, 0.15));
    strokePath(cr, darker(colour, 0.5), std::max(3.0, h * 0.06));
    cairo_save(cr);
    roundRect(cr, x + h * 0.12, y + h * 0.08, w - h * 0.24, h * 0.4, r * 0.7);
    fillLinear(cr, 0, y, alpha(kWhite, 0.55), 0, y + h * 0.5, alpha(kWhite, 0.05));
    // The fill keeps its path and cairo_restore does not bring back an earlier one, so the
    // highlight's outline is dropped here lest it join the next shape.
    cairo_new_path(cr);
    cairo_restore(cr);
}

// Drawn pointing right in a box of about 100 units; dir is 1 for right or -1 to mirror it. Zero
// would make the matrix singular.
void arrow(cairo_t* cr, double cx, double cy, double s, int dir, const Color& fill) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, dir * s / 100.0, s / 100.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 48, 0);
    cairo_line_to(cr, 2, -42);
    cairo_line_to(cr, 2, -18);
    cairo_line_to(cr, -44, -18);
    cairo_line_to(cr, -44, 18);
    cairo_line_to(cr, 2, 18);
    cairo_line_to(cr, 2, 42);
    cairo_close_path(cr);
    // Restored before stroking: the points are already placed, but the pen would still be scaled.
    // At s = 50 the outline is 3 wide; under the scale it would be 1.5.
    cairo_restore(cr);
    fillStroke(cr, fill, kInk, std::max(2.5, s * 0.06));
}

void turnArrow(cairo_t* cr, double cx, double cy, double r, bool cw, const Color& fill) {
    // Both directions sweep 1.2 pi (216 degrees) over the top, as mirror images: clockwise ends at
    // the lower right, the other at the lower left.
    double a0 = cw ? -M_PI * 0.85 : -M_PI * 0.15, a1 = cw ? M_PI * 0.35 : -M_PI * 1.35;
    cairo_new_path(cr);
    if (cw) cairo_arc(cr, cx, cy, r, a0, a1);
    else cairo_arc_negative(cr, cx, cy, r, a0, a1);
    // Ink first, then a narrower fill on the same arc, leaving a rim of 0.08 r on either side.
    strokePath(cr, kInk, r * 0.5);
    cairo_new_path(cr);
    if (cw) cairo_arc(cr, cx, cy, r, a0, a1);
    else cairo_arc_negative(cr, cx, cy, r, a0, a1);
    // Flat ends stop the fill exactly at the arc's ends. The cap is left round afterwards,
    // whatever it was on entry.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    strokePath(cr, fill, r * 0.34);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The head, tangent to the arc's end.
    double ex = cx + r * std::cos(a1), ey = cy + r * std::sin(a1);
    // Unit direction of travel at the arc's end, negated for the anticlockwise case. The head's
    // base crosses that end; with r = 40 its tip lies 30 further on and the base is 54 wide.
    double tx = cw ? -std::sin(a1) : std::sin(a1), ty = cw ? std::cos(a1) : -std::cos(a1);
    double nx = -ty, ny = tx, h = r * 0.75;
    cairo_move_to(cr, ex + tx * h, ey + ty * h);
    cairo_line_to(cr, ex + nx * h * 0.9, ey + ny * h * 0.9);
    cairo_line_to(cr, ex - nx * h * 0.9, ey - ny * h * 0.9);
    cairo_close_path(cr);
    fillStroke(cr, fill, kInk, r * 0.07);
}

void speaker(cairo_t* cr, double cx, double cy, double s, bool on, const Color& fill) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.45, cy - s * 0.16);
    cairo_line_to(cr, cx - s * 0.22, cy - s * 0.16);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.16);
    cairo_line_to(cr, cx - s * 0.45, cy + s * 0.16);
    cairo_close_path(cr);
    fillStroke(cr, fill, kInk, s * 0.06);
    if (on) {
        for (int i = 1; i <= 2; ++i) {
            // Without a fresh path, cairo_arc would join the second wave to the first with a
            // straight line.
            cairo_new_path(cr);
            cairo_arc(cr, cx + s * 0.08, cy, s * 0.18 * i, -M_PI * 0.3, M_PI * 0.3);
            strokePath(cr, fill, s * 0.08);
        }
    } else {
        // The cross takes the place of the waves, clear of the cone, and stays red whatever the
        // fill.
        double x = cx + s * 0.3;
        cairo_move_to(cr, x - s * 0.13, cy - s * 0.13);
        cairo_line_to(cr, x + s * 0.13, cy + s * 0.13);
        cairo_move_to(cr, x + s * 0.13, cy - s * 0.13);
        cairo_line_to(cr, x - s * 0.13, cy + s * 0.13);
        strokePath(cr, rgb(230, 40, 50), s * 0.1);
    }
}

void shareSign(cairo_t* cr, double cx, double cy, double s, const Color& fill) {
    double ax = cx + s * 0.25, ay = cy - s * 0.28, bx = cx - s * 0.28, by = cy, dx = cx + s * 0.25, dy = cy + s * 0.28;
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, bx, by);
    cairo_line_to(cr, dx, dy);
    strokePath(cr, fill, s * 0.09);
    // The discs come after the lines to cover their ends and the corner.
    for (auto [x, y] : {std::pair{ax, ay}, std::pair{bx, by}, std::pair{dx, dy}}) {
        circle(cr, x, y, s * 0.14);
        fillStroke(cr, fill, kInk, s * 0.04);
    }
}

void house(cairo_t* cr, double cx, double cy, double s, const Color& fill) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.45, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.32, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.32, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.32, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.32, cy - s * 0.02);
    cairo_line_to(cr, cx - s * 0.45, cy - s * 0.02);
    cairo_close_path(cr);
    fillStroke(cr, fill, kInk, s * 0.05);
    // The door's foot, 0.12 + 0.28 = 0.4 s below the centre, lands on the wall's bottom edge.
    roundRect(cr, cx - s * 0.1, cy + s * 0.12, s * 0.2, s * 0.28, s * 0.04);
    fillStroke(cr, rgb(230, 120, 60), kInk, s * 0.035);
}

void camera(cairo_t* cr, double cx, double cy, double s, const Color& fill) {
    // The body sits slightly low to make room for the hump: at s = 100 the fills run from about 38
    // above cy to 36 below.
    const double w = s, h = s * 0.62, top = cy - h * 0.42;
    // The viewfinder hump, then the body over it.
    roundRect(cr, cx - w * 0.22, top - h * 0.2, w * 0.44, h * 0.3, s * 0.05);
    fillStroke(cr, fill, kInk, s * 0.05);
    roundRect(cr, cx - w / 2, top, w, h, s * 0.1);
    fillStroke(cr, fill, kInk, s * 0.05);
    // The lens: a dark ring with a glint.
    circle(cr, cx, top + h * 0.52, h * 0.36);
    fillStroke(cr, rgb(60, 70, 95), kInk, s * 0.05);
    circle(cr, cx, top + h * 0.52, h * 0.2);
    fillPath(cr, rgb(120, 190, 250));
    circle(cr, cx - h * 0.08, top + h * 0.44, h * 0.07);
    fillPath(cr, kWhite);
    // The flash, top right.
    roundRect(cr, cx + w * 0.26, top + h * 0.1, w * 0.14, h * 0.14, s * 0.02);
    fillPath(cr, rgb(255, 210, 60));
}

void magnifier(cairo_t* cr, double cx, double cy, double s, bool plus, const Color& fill) {
    // The handle starts where the lens's rim crosses the diagonal, so the lens, drawn later, hides
    // its upper end.
    cairo_move_to(cr, cx + s * 0.12, cy + s * 0.12);
    cairo_line_to(cr, cx + s * 0.4, cy + s * 0.4);
    strokePath(cr, kInk, s * 0.2);
    cairo_move_to(cr, cx + s * 0.12, cy + s * 0.12);
    cairo_line_to(cr, cx + s * 0.4, cy + s * 0.4);
    strokePath(cr, rgb(150, 90, 50), s * 0.12);
    circle(cr, cx - s * 0.08, cy - s * 0.08, s * 0.28);
    fillStroke(cr, alpha(rgb(220, 245, 255), 0.95), kInk, s * 0.07);
    double x = cx - s * 0.08, y = cy - s * 0.08, h = s * 0.15;
    cairo_move_to(cr, x - h, y);
    cairo_line_to(cr, x + h, y);
    if (plus) {
        cairo_move_to(cr, x, y - h);
        cairo_line_to(cr, x, y + h);
    }
    // One stroke for both bars, so a translucent fill would not darken where they cross.
    strokePath(cr, fill, s * 0.08);
}

}  // namespace bake
