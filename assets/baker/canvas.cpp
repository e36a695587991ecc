/*
 * Supplies the colour arithmetic, surfaces, path shapes, paints and text that the art is drawn
 * with, all on cairo contexts. The path helpers append to the context's current path, and a paint
 * helper then uses it: the gradient fills leave the path in place for an outline to follow, while
 * the other fills and strokes consume it. One process-wide scale decides how many pixels a new
 * surface gets per point, so it has to be set before the canvases it should affect are created.
 * Text goes through one lazily loaded font face.
 */
#include "canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#ifndef TRIMORA_FONT_FILE
#define TRIMORA_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

namespace bake {

Color rgb(int r, int g, int b, double a) { return {r / 255.0, g / 255.0, b / 255.0, a}; }

// Alpha is interpolated along with the colour. t is not clamped, so a value outside 0 to 1 runs
// past the two end colours.
Color mix(const Color& x, const Color& y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

Color lighter(const Color& c, double t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a}; }
Color darker(const Color& c, double t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a}; }
Color alpha(Color c, double a) {
    c.a = a;
    return c;
}

Color hsv(double h, double s, double v, double a) {
    // fmod keeps the sign of its argument, so 360 is added and the result folded again. A hue of
    // -30 becomes 330, then 5.5 sextants: i is 5 and f is 0.5, which lands in the default case.
    h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
    int i = static_cast<int>(h);
    double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, a};
        case 1: return {q, v, p, a};
        case 2: return {p, v, t, a};
        case 3: return {p, q, v, a};
        case 4: return {t, p, v, a};
        default: return {v, p, q, a};
    }
}

namespace {
int gBakeScale = 1;
}

void setBakeScale(int pixelsPerPoint) { gBakeScale = std::max(1, pixelsPerPoint); }
int bakeScale() { return gBakeScale; }

// The surface has w and h times the scale in pixels, and the device scale lets callers keep
// drawing in points. At scale 2, a 100 x 50 request makes 200 x 100 pixels that still take
// coordinates up to 100 and 50. The caller owns the surface and must destroy it.
cairo_surface_t* newSurface(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * gBakeScale, h * gBakeScale);
    cairo_surface_set_device_scale(s, gBakeScale, gBakeScale);
    return s;
}

double imageWidth(cairo_surface_t* img) {
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(img, &sx, &sy);
    return cairo_image_surface_get_width(img) / sx;
}

double imageHeight(cairo_surface_t* img) {
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(img, &sx, &sy);
    return cairo_image_surface_get_height(img) / sy;
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    surface_ = newSurface(width, height);
    cr_ = cairo_create(surface_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Starts from the identity matrix, so it replaces any earlier transform instead of adding to it. A
// design point (x, y) lands at (width/2 + x - px, height/2 + py - y): on a 100 x 100 canvas
// centred on (385, 613), the point (385, 623) goes to (50, 40), ten points above the centre.
void Canvas::designSpace(double px, double py) {
    cairo_identity_matrix(cr_);
    cairo_translate(cr_, width_ / 2.0 - px, height_ / 2.0 + py);
    cairo_scale(cr_, 1, -1);
}

void Canvas::imageSpace() { cairo_identity_matrix(cr_); }

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is cut to half the shorter side so that opposite corners cannot overlap: a 20 x
    // 60 box asked for radius 44 gets 10 and becomes a pill. cairo_arc draws the straight sides
    // itself by joining each arc to the previous one.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// Draws a unit circle under a scaled matrix, then restores the matrix so that a later stroke has
// an even width. The path survives the restore because cairo does not keep it in the saved state.
// Neither radius may be zero, since cairo rejects a matrix that cannot be inverted.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDegrees) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Vertices alternate between the two radii, so 5 points give 10 vertices 36 degrees apart.
        // With the default rotation of -90 the first outer tip points up in image space.
        double a = (rotationDegrees + i * 180.0 / points) * M_PI / 180.0;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

namespace {
// Each segment runs from p1 to p2, with its control points set by the neighbours on either side; k
// scales those handles, and 0 gives straight lines. For an open curve through x = 0, 30, 60, the
// first segment has its controls at 5 and 20. Fewer than two points add nothing to the path.
void spline(cairo_t* cr, const std::vector<P2>& p, bool closed, double k) {
    const size_t n = p.size();
    if (n < 2) return;
    // Neighbours beyond the ends wrap round on a closed curve and repeat the end point on an open
    // one. With four closed points, index -1 reads 3 and 5 reads 1; n is added before the second
    // modulo because % keeps a negative sign.
    auto at = [&](long i) -> const P2& {
        if (closed) return p[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
        return p[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
    };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    long segs = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    for (long i = 0; i < segs; ++i) {
        const P2 &p0 = at(i - 1), &p1 = at(i), &p2 = at(i + 1), &p3 = at(i + 2);
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) * k / 6, p1.y + (p2.y - p0.y) * k / 6,
                       p2.x - (p3.x - p1.x) * k / 6, p2.y - (p3.y - p1.y) * k / 6, p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
}
}  // namespace

void smoothClosed(cairo_t* cr, const std::vector<P2>& pts, double tension) { spline(cr, pts, true, tension); }
void smoothOpen(cairo_t* cr, const std::vector<P2>& pts, double tension) { spline(cr, pts, false, tension); }

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + 0.45 * s);
    cairo_curve_to(cr, cx - 0.1 * s, cy + 0.35 * s, cx - 0.5 * s, cy + 0.1 * s, cx - 0.5 * s, cy - 0.15 * s);
    cairo_curve_to(cr, cx - 0.5 * s, cy - 0.4 * s, cx - 0.2 * s, cy - 0.5 * s, cx, cy - 0.25 * s);
    cairo_curve_to(cr, cx + 0.2 * s, cy - 0.5 * s, cx + 0.5 * s, cy - 0.4 * s, cx + 0.5 * s, cy - 0.15 * s);
    cairo_curve_to(cr, cx + 0.5 * s, cy + 0.1 * s, cx + 0.1 * s, cy + 0.35 * s, cx, cy + 0.45 * s);
    cairo_close_path(cr);
}

void setColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void fillStroke(cairo_t* cr, const Color& fill, const Color& stroke, double lineWidth) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, stroke);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void fillPath(cairo_t* cr, const Color& fill) {
    setColor(cr, fill);
    cairo_fill(cr);
}

void strokePath(cairo_t* cr, const Color& stroke, double lineWidth) {
    setColor(cr, stroke);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void fillLinear(cairo_t* cr, double x0, double y0, const Color& c0, double x1, double y1,
                const Color& c1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, c0.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, c1.a);
    cairo_set_source(cr, p);
    // The path is preserved so that strokePath() can outline the same shape. A caller that adds no
    // outline has to clear it, or the next shape joins it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, const Color& inner,
                const Color& outer, double fx, double fy) {
    // (fx, fy) moves the point where the inner colour is purest away from the centre, which places
    // a highlight off to one side. Beyond r the outer colour simply continues.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx + fx, cy + fy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

namespace {

// One pass of a running-sum box blur over a line of n values `step` apart.
void boxLine(unsigned char* line, int n, int step, int radius, std::vector<int>& tmp) {
    tmp.assign(static_cast<size_t>(n), 0);
    long sum = 0;
    const int window = 2 * radius + 1;
    auto at = [&](int i) -> int { return i < 0 || i >= n ? 0 : line[static_cast<long>(i) * step]; };
    for (int i = -radius; i <= radius; ++i) sum += at(i);
    for (int i = 0; i < n; ++i) {
        tmp[static_cast<size_t>(i)] = static_cast<int>((sum + window / 2) / window);
        sum += at(i + radius + 1) - at(i - radius);
    }
    for (int i = 0; i < n; ++i) line[static_cast<long>(i) * step] = static_cast<unsigned char>(tmp[static_cast<size_t>(i)]);
}

}  // namespace

void fillSoft(cairo_t* cr, const Color& fill, double softness) {
    cairo_surface_t* target = cairo_get_target(cr);
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(target, &sx, &sy);
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    // The path's coverage on a mask of the target's pixels, in the same user space.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_surface_set_device_scale(mask, sx, sy);
    cairo_t* m = cairo_create(mask);
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    // The matrix has to be in place before the path is appended, since cairo_copy_path() returns
    // user-space coordinates. With the same device scale as well, the mask covers the same pixels
    // as the target.
    cairo_set_matrix(m, &ctm);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_append_path(m, path);
    cairo_path_destroy(path);
    cairo_new_path(cr);
    cairo_set_fill_rule(m, cairo_get_fill_rule(cr));
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    // Three box passes each way come close to a Gaussian of the given reach.
    cairo_surface_flush(mask);
    unsigned char* px = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    // The reach in pixels is shared among the three passes. A softness of 24 gives radius 8 at
    // scale 1 and 16 at scale 2, so the fade has the same width in points in both sets.
    const int radius = std::max(1, static_cast<int>(std::lround(softness * sx / 3)));
    std::vector<int> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) boxLine(px + static_cast<long>(y) * stride, w, 1, radius, tmp);
        for (int x = 0; x < w; ++x) boxLine(px + x, h, stride, radius, tmp);
    }
    cairo_surface_mark_dirty(mask);
    cairo_save(cr);
    // The mask already holds transformed pixels, so it is laid on with no further transform. The
    // clip is unaffected by the change of matrix.
    cairo_identity_matrix(cr);
    setColor(cr, fill);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double strength) {
    cairo_save(cr);
    // The ellipse spans cy - 0.85 ry to cy - 0.05 ry, the same stretch as the gradient below, so
    // the sheen has faded to nothing at its lower edge.
    ellipse(cr, cx, cy - ry * 0.45, rx * 0.75, ry * 0.4);
    fillLinear(cr, 0, cy - ry * 0.85, alpha(kWhite, strength), 0, cy - ry * 0.05, alpha(kWhite, 0));
    cairo_new_path(cr);
    cairo_restore(cr);
}

namespace {

cairo_font_face_t* boldFace() {
    // Loaded on first use and kept for the rest of the run, since the cairo face goes on using the
    // FreeType face. A font that cannot be loaded ends the program with status 1.
    static cairo_font_face_t* face = [] {
        FT_Library lib;
        FT_Face ft;
        if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, TRIMORA_FONT_FILE, 0, &ft) != 0) {
            std::fprintf(stderr, "trimora_bake: cannot load the font %s\n", TRIMORA_FONT_FILE);
            std::exit(1);
        }
        return cairo_ft_font_face_create_for_ft_face(ft, 0);
    }();
    return face;
}

void selectFont(cairo_t* cr, double size) {
    cairo_set_font_face(cr, boldFace());
    cairo_set_font_size(cr, size);
    // Unhinted outlines: the same shapes whatever the machine's font configuration says.
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

// Moves to an upright frame at (cx, cy) even when the context's y axis points up.
void uprightAt(cairo_t* cr, double cx, double cy) {
    cairo_translate(cr, cx, cy);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // A negative yy means that y points up, where glyphs would come out upside down; flipping once
    // more sets them upright.
    if (m.yy < 0) cairo_scale(cr, 1, -1);
}

}  // namespace

double textWidth(cairo_t* cr, const std::string& s, double size) {
    cairo_save(cr);
    selectFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_restore(cr);
    return e.x_advance;
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, const Color& fill,
          const Color& outline, double outlineWidth) {
    cairo_save(cr);
    uprightAt(cr, cx, cy);
    selectFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_new_path(cr);
    // Centres the ink box, not the advance. With a bearing of 2 and a width of 20 the pen starts
    // at -12, so the ink runs from -10 to 10.
    cairo_move_to(cr, -e.x_bearing - e.width / 2, -e.y_bearing - e.height / 2);
    cairo_text_path(cr, s.c_str());
    if (outlineWidth > 0) {
        setColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        // The outline goes down first and the fill covers its inner half, so letters keep their
        // full weight and only half of outlineWidth shows.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void plainText(cairo_t* cr, const std::string& s, double x, double y, double size,
               const Color& fill, bool centred) {
    cairo_save(cr);
    uprightAt(cr, x, y);
    selectFont(cr, size);
    double dx = 0;
    if (centred) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.c_str(), &e);
        // Centring affects x only. y stays the baseline, so strings of different heights line up
        // on one row.
        dx = -e.x_advance / 2;
    }
    cairo_new_path(cr);
    cairo_move_to(cr, dx, 0);
    cairo_text_path(cr, s.c_str());
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

unsigned Rng::next() {
    // A xorshift step. Zero would map to itself for good, which is why the constructor replaces a
    // zero state.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// The remainder is at most 1000002, so hi itself is not reached by the fraction.
double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * (next() % 1000003) / 1000003.0; }

}  // namespace bake
