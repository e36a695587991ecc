#pragma once
// Button shapes shared by the scenes (image space, y down).
#include <cairo.h>

#include <string>

#include "canvas.h"

namespace bake {

// A glossy round button of radius r.
void roundButton(cairo_t* cr, double cx, double cy, double r, const Color& colour);
// A glossy rounded-rectangle button.
void pillButton(cairo_t* cr, double x, double y, double w, double h, const Color& colour);
// A fat arrow pointing right (dir = +1) or left (dir = -1).
void arrow(cairo_t* cr, double cx, double cy, double size, int dir, const Color& fill);
// A curved arrow around (cx, cy); clockwise on screen when cw is true.
void turnArrow(cairo_t* cr, double cx, double cy, double r, bool cw, const Color& fill);
// A speaker, with sound waves or a cross.
void speaker(cairo_t* cr, double cx, double cy, double s, bool on, const Color& fill);
// Three dots joined by two lines: the usual share sign.
void shareSign(cairo_t* cr, double cx, double cy, double s, const Color& fill);
// A small house.
void house(cairo_t* cr, double cx, double cy, double s, const Color& fill);
// A camera seen from the front: body, lens and flash, `s` wide.
void camera(cairo_t* cr, double cx, double cy, double s, const Color& fill);
// A magnifying glass with + or -.
void magnifier(cairo_t* cr, double cx, double cy, double s, bool plus, const Color& fill);

}  // namespace bake
