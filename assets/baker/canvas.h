#pragma once
// Drawing surfaces and the small vector toolkit every piece of art is made with.
#include <cairo.h>

#include <string>
#include <vector>

namespace bake {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

Color rgb(int r, int g, int b, double a = 1.0);
Color mix(const Color& x, const Color& y, double t);
Color lighter(const Color& c, double t);  // t of the way to white
Color darker(const Color& c, double t);   // t of the way to black
Color alpha(Color c, double a);
Color hsv(double hueDegrees, double s, double v, double a = 1.0);

inline const Color kWhite{1, 1, 1, 1};
inline const Color kBlack{0, 0, 0, 1};
inline const Color kInk = {0.16, 0.11, 0.10, 1};  // the outline colour of the cartoon style

// Pixels per point of everything baked from now on: 1 for the plain set, 2 for the "@2x" set.
// Art is drawn in points either way; sizes, positions and images reused as sources stay in
// points (each surface carries the scale as its device scale).
void setBakeScale(int pixelsPerPoint);
int bakeScale();
// A clear ARGB32 surface of w x h points at the bake scale.
cairo_surface_t* newSurface(int w, int h);
// An image's size in points, whatever scale it was baked at.
double imageWidth(cairo_surface_t* img);
double imageHeight(cairo_surface_t* img);

// An ARGB32 image with its cairo context, cleared to transparent; width and height in points.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Work in the game's design space (768 x 1024 points, origin bottom-left, y up) with the
    // canvas centre on the design point (px, py): the image then lines up when the game places
    // it at (px, py) with anchor (0.5, 0.5) and scale 1.
    void designSpace(double px, double py);
    // Work in image pixels, origin top-left, y down (the default).
    void imageSpace();

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// --- Paths ---------------------------------------------------------------------------------
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDegrees = -90);
// Smooth curves through points (Catmull-Rom as Bezier segments).
struct P2 {
    double x, y;
};
void smoothClosed(cairo_t* cr, const std::vector<P2>& pts, double tension = 1.0);
void smoothOpen(cairo_t* cr, const std::vector<P2>& pts, double tension = 1.0);
// A heart whose point is at the bottom in image space (top in a y-up space).
void heartPath(cairo_t* cr, double cx, double cy, double size);

// --- Paint ---------------------------------------------------------------------------------
void setColor(cairo_t* cr, const Color& c);
// Fills the current path, then outlines it; keeps nothing.
void fillStroke(cairo_t* cr, const Color& fill, const Color& stroke, double lineWidth);
void fillPath(cairo_t* cr, const Color& fill);
void strokePath(cairo_t* cr, const Color& stroke, double lineWidth);
// Fills the current path with a linear gradient from (x0, y0) to (x1, y1), keeps the path.
void fillLinear(cairo_t* cr, double x0, double y0, const Color& c0, double x1, double y1,
                const Color& c1);
void fillRadial(cairo_t* cr, double cx, double cy, double r, const Color& inner,
                const Color& outer, double fx = 0, double fy = 0);
// Fills the current path with a colour whose edge fades out over about `softness` points on
// either side of the path (a blurred mask), keeps nothing: shadows that melt into the skin
// instead of ending at a line. The context's clip still applies.
void fillSoft(cairo_t* cr, const Color& fill, double softness);
// A soft white sheen in the upper part of an ellipse: the "glossy button" look.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double strength = 0.45);

// --- Text ----------------------------------------------------------------------------------
// Text is drawn as an outline from DejaVu Sans Bold, centred on (cx, cy), upright in both
// image and design space.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, const Color& fill,
          const Color& outline, double outlineWidth);
void plainText(cairo_t* cr, const std::string& s, double x, double y, double size,
               const Color& fill, bool centred = false);
double textWidth(cairo_t* cr, const std::string& s, double size);

// --- Randomness ----------------------------------------------------------------------------
// A small fixed-seed generator so that every bake draws the same "random" details.
class Rng {
public:
    explicit Rng(unsigned seed) : state_(seed * 2654435761u + 1u) {
        if (state_ == 0) state_ = 1;
    }
    unsigned next();
    double uniform(double lo = 0.0, double hi = 1.0);

private:
    unsigned state_;
};

}  // namespace bake
