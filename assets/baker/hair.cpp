// Beard strands (straight, curly and blow frames for all 51 colours), the short stubs, and the
// invisible probes whose sizes are hit areas. Each strand frame is drawn once as its shapes
// (what every fill covers) and painted in each colour from them (hairshapes.h), which is how
// the browser page makes them too: the shapes go into the baked set as "hair_shapes.bin".
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "art.h"
#include "gamedata.h"
#include "hairshapes.h"

namespace bake {

namespace {

struct Pt {
    double x, y, w;
};

// A strand's centre line in image pixels, root first. The root sits at the bottom centre
// (12, 280): the game anchors strands at (0.5, 0) and turns them 180 degrees to hang down.
using Shape = std::vector<Pt>;

// A lock's width along its length: full at the root, narrowing ever faster to a point.
double widthAt(double t) { return 10.5 * std::pow(std::max(0.0, 1.0 - std::pow(t, 1.6)), 0.8); }

double smoothstep(double a, double b, double x) {
    double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The root continues a few points straight down past the canvas edge, which cuts it flat: the
// lock comes out of the skin instead of ending in a rounded knob.
Shape withRootBelowTheCanvas(Shape s) {
    Pt root = s.front();
    for (double d : {6.0, 4.0, 2.0}) s.insert(s.begin(), Pt{root.x, root.y + d, root.w});
    return s;
}

Shape straightShape(int frame) {
    // Frame 1 is the natural gentle wave; frames 2 and 3 are pressed ever straighter.
    const double amp[] = {3.2, 1.5, 0.0};
    Shape s;
    const int n = 70;
    const double length = 272;
    for (int i = 0; i <= n; ++i) {
        double t = static_cast<double>(i) / n;
        double x = kStrandW / 2.0 + amp[frame - 1] * std::pow(t, 0.8) * std::sin(2 * M_PI * 1.6 * t + 0.4);
        s.push_back({x, kStrandH - length * t, widthAt(t)});
    }
    return withRootBelowTheCanvas(s);
}

Shape blowShape(int frame) {
    // The tip flutters through a quarter period per frame.
    Shape s;
    const int n = 70;
    const double length = 266;
    double phase = (frame - 1) * M_PI / 2;
    for (int i = 0; i <= n; ++i) {
        double t = static_cast<double>(i) / n;
        double x = kStrandW / 2.0 + 6.0 * std::pow(t, 1.5) * std::sin(2 * M_PI * 0.85 * t + phase);
        s.push_back({x, kStrandH - length * t, widthAt(t)});
    }
    return withRootBelowTheCanvas(s);
}

// A ringlet: a helix seen from the side, with more and tighter turns in later frames. Each
// half turn is one chunk; the chunks behind the strand's axis are drawn first and darker.
struct Curl {
    Shape shape;
    std::vector<size_t> cuts;  // chunk boundaries (indices into shape)
    std::vector<bool> front;   // per chunk
};

Curl curlShape(int frame) {
    const double turns[] = {5.0, 6.5, 8.0};
    const double length[] = {262, 248, 234};
    const double radius = 7.0;
    const int perHalf = 24;
    Curl c;
    int halves = static_cast<int>(turns[frame - 1] * 2);
    int n = halves * perHalf;
    for (int i = 0; i <= n; ++i) {
        double t = static_cast<double>(i) / n;
        double env = smoothstep(0.0, 0.06, t);
        double phi = -M_PI / 2 + M_PI * i / perHalf;  // chunks run from one side to the other
        double x = kStrandW / 2.0 + env * radius * std::sin(phi);
        double y = kStrandH - 2 - length[frame - 1] * t;
        c.shape.push_back({x, y, 7.0 * (1.0 - 0.75 * std::pow(t, 1.3))});
        if (i % perHalf == 0) c.cuts.push_back(static_cast<size_t>(i));
    }
    for (int h = 0; h < halves; ++h) c.front.push_back(h % 2 == 0);
    return c;
}

// The parts of a strand's colouring, each in three shades: as it is, a shade darker for the
// hairs behind, darker still for the back of a ringlet's turn.
enum Part { kEdge, kBase, kShade, kShine, kPartsPerShade };
enum Shade { kFront, kBehind, kBack, kShades };
constexpr double kShadeDim[kShades] = {0, 0.12, 0.3};
constexpr int part(Shade shade, Part p) { return int(shade) * int(kPartsPerShade) + int(p); }

struct StrandColours {
    Color edge, base, shade, shine;
    explicit StrandColours(const Color& c, double dim = 0)
        : edge(darker(c, 0.42)), base(darker(c, dim)), shade(darker(c, 0.18 + dim)),
          shine(lighter(darker(c, dim), 0.32)) {}
    const Color& operator[](Part p) const { return p == kEdge ? edge : p == kBase ? base : p == kShade ? shade : shine; }
};

// Records what each fill of a strand frame covers, whatever its colour: the frame's shapes.
class ShapeRecorder {
public:
    ShapeRecorder() : scratch_(kStrandW, kStrandH) { cairo_set_fill_rule(scratch_.cr(), CAIRO_FILL_RULE_WINDING); }
    cairo_t* cr() const { return scratch_.cr(); }

    // Fills the current path in opaque white on a clear canvas: its alpha is the coverage.
    void fill(int part) {
        cairo_surface_t* s = scratch_.surface();
        cairo_surface_flush(s);
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        std::memset(cairo_image_surface_get_data(s), 0, size_t(stride) * size_t(h));
        cairo_surface_mark_dirty(s);
        setColor(cr(), kWhite);
        cairo_fill(cr());
        cairo_surface_flush(s);
        Fill f{uint8_t(part), std::vector<uint8_t>(size_t(w) * size_t(h))};
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < h; ++y) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
            for (int x = 0; x < w; ++x) f.coverage[size_t(y) * size_t(w) + size_t(x)] = uint8_t(row[x] >> 24);
        }
        fills_.push_back(std::move(f));
        width_ = w, height_ = h;
    }

    // The fills as each pixel keeps them: those after the last that covered it whole.
    hairshapes::Frame frame(const std::string& set, int number) {
        hairshapes::Frame f{set, number, width_, height_, {}, {}};
        const size_t pixels = size_t(width_) * size_t(height_);
        f.counts.assign(pixels, 0);
        for (size_t i = 0; i < pixels; ++i) {
            size_t first = 0;
            for (size_t k = fills_.size(); k-- > 0;)
                if (fills_[k].coverage[i] == 255) {
                    first = k;
                    break;
                }
            for (size_t k = first; k < fills_.size(); ++k)
                if (uint8_t m = fills_[k].coverage[i]) {
                    f.paints.push_back({fills_[k].part, m});
                    ++f.counts[i];
                }
        }
        fills_.clear();
        return f;
    }

private:
    struct Fill {
        uint8_t part;
        std::vector<uint8_t> coverage;
    };
    Canvas scratch_;
    std::vector<Fill> fills_;
    int width_ = 0, height_ = 0;
};

// A ribbon of varying width along part of a centre line, with rounded ends. The body and its
// two round caps are filled one after the other (their windings would cancel in one path),
// so the colours given to it are opaque.
void ribbon(ShapeRecorder& rec, const Shape& s, size_t from, size_t to, double widthScale, double widthAdd,
            double offset, int part) {
    cairo_t* cr = rec.cr();
    std::vector<std::array<double, 4>> side;  // left x, y, right x, y
    for (size_t i = from; i <= to; ++i) {
        size_t a = i == 0 ? 0 : i - 1, b = std::min(i + 1, s.size() - 1);
        double tx = s[b].x - s[a].x, ty = s[b].y - s[a].y, len = std::hypot(tx, ty);
        if (len < 1e-9) len = 1;
        double nx = -ty / len, ny = tx / len;
        double hw = (s[i].w * widthScale + widthAdd) / 2;
        double cx = s[i].x + nx * offset * s[i].w, cy = s[i].y + ny * offset * s[i].w;
        side.push_back({cx + nx * hw, cy + ny * hw, cx - nx * hw, cy - ny * hw});
    }
    cairo_new_path(cr);
    for (size_t i = 0; i < side.size(); ++i) cairo_line_to(cr, side[i][0], side[i][1]);
    for (size_t i = side.size(); i-- > 0;) cairo_line_to(cr, side[i][2], side[i][3]);
    cairo_close_path(cr);
    rec.fill(part);
    for (size_t k : {size_t{0}, side.size() - 1}) {
        size_t i = from + k;
        double r = (s[i].w * widthScale + widthAdd) / 2;
        circle(cr, (side[k][0] + side[k][2]) / 2, (side[k][1] + side[k][3]) / 2, r);
        rec.fill(part);
    }
}

// No outline over the first points (softRoot): roots melt into each other and the skin
// instead of standing out as a row of rounded ends.
void drawChunk(ShapeRecorder& rec, const Shape& s, size_t from, size_t to, Shade k, size_t softRoot) {
    if (size_t e = std::max(from, softRoot); e < to) ribbon(rec, s, e, to, 1.0, 1.6, 0.0, part(k, kEdge));
    ribbon(rec, s, from, to, 1.0, 0.0, 0.0, part(k, kBase));
    ribbon(rec, s, from, to, 0.35, 0.0, 0.28, part(k, kShade));
    ribbon(rec, s, from, to, 0.26, 0.0, -0.2, part(k, kShine));
}

// One hair of a lock: the lock's centre line moved sideways by `side` of the lock's width (the
// tips fan out a little), ending at `reach` of its length, as wide as `share` of the lock.
Shape hairOfLock(const Shape& lock, double side, double reach, double share) {
    Shape h;
    const size_t last = lock.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
        // 0 at the root, 1 at the lock's tip.
        double t = std::clamp((lock[0].y - lock[i].y) / (lock[0].y - lock[last].y), 0.0, 1.0);
        if (t > reach) break;
        size_t a = i == 0 ? 0 : i - 1, b = std::min(i + 1, last);
        double tx = lock[b].x - lock[a].x, ty = lock[b].y - lock[a].y, len = std::hypot(tx, ty);
        double nx = len > 1e-9 ? -ty / len : 1, ny = len > 1e-9 ? tx / len : 0;
        // Out of the skin the hairs spread from a narrow tuft over the first points.
        double tuft = 0.4 + 0.6 * smoothstep(-2.0, 9.0, kStrandH - lock[i].y);
        double off = side * (tuft * lock[i].w + 10.0 * smoothstep(0.55, 1.0, t));
        double taper = std::pow(std::max(0.0, 1.0 - std::pow(t / reach, 2.0)), 0.6);
        h.push_back({lock[i].x + nx * off, lock[i].y + ny * off, share * widthAt(t) * taper * tuft});
    }
    return h;
}

// A long strand as a lock of three hairs that lie over each other and part at their tips, each
// with a fine darker edge, a shadow line and a sheen, so that overlapping strands read as hair.
void drawStrand(ShapeRecorder& rec, const Shape& s) {
    struct Hair {
        double side, reach, share;
        bool back;
    };
    // The two outer hairs first and a shade darker, the middle one over them.
    for (const Hair& hair : {Hair{-0.2, 0.9, 0.6, true}, Hair{0.22, 0.95, 0.58, true}, Hair{0.0, 1.0, 0.62, false}}) {
        Shape h = hairOfLock(s, hair.side, hair.reach, hair.share);
        if (h.size() < 2) continue;
        const Shade col = hair.back ? kBehind : kFront;
        const size_t last = h.size() - 1;
        ribbon(rec, h, 0, last, 1.0, 1.4, 0.0, part(col, kEdge));
        ribbon(rec, h, 0, last, 1.0, 0.0, 0.0, part(col, kBase));
        ribbon(rec, h, 0, last * 9 / 10, 0.3, 0.0, 0.26, part(col, kShade));
        ribbon(rec, h, 0, last * 4 / 5, 0.2, 0.0, -0.24, part(col, kShine));
    }
}

void drawCurl(ShapeRecorder& rec, const Curl& curl) {
    for (int pass = 0; pass < 2; ++pass)
        for (size_t h = 0; h + 1 < curl.cuts.size(); ++h)
            if (curl.front[h] == (pass == 1))
                drawChunk(rec, curl.shape, curl.cuts[h], curl.cuts[h + 1], pass ? kFront : kBack, curl.shape.size() / 20);
}

// Every part's colour for every hair colour, as cairo turns it into a pixel.
std::vector<hairshapes::Rgb> partColours() {
    std::vector<hairshapes::Rgb> colours;
    cairo_surface_t* dot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(dot);
    for (int c = 0; c < kColourCount; ++c)
        for (int shade = 0; shade < kShades; ++shade)
            for (int p = 0; p < kPartsPerShade; ++p) {
                setColor(cr, StrandColours(swatch(c), kShadeDim[shade])[Part(p)]);
                cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                cairo_paint(cr);
                cairo_surface_flush(dot);
                const uint32_t px = *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(dot));
                colours.push_back({uint8_t(px >> 16), uint8_t(px >> 8), uint8_t(px)});
            }
    cairo_destroy(cr);
    cairo_surface_destroy(dot);
    return colours;
}

// A strand image painted from its frame's shapes, as a canvas for the output to keep.
void bakeStrand(Output& out, const hairshapes::Shapes& shapes, size_t f, int colour) {
    const hairshapes::Frame& frame = shapes.frames[f];
    const std::vector<uint8_t> rgba = hairshapes::paint(shapes, f, colour);
    Canvas cv(kStrandW, kStrandH);
    cairo_surface_t* s = cv.surface();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < frame.height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = &rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4];
            row[x] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    }
    cairo_surface_mark_dirty(s);
    out.png(hairshapes::imageName(frame, colour, 1), cv);
}

// Stubble: a faint shadow of the hair colour that fades to nothing at the image's edge, with
// short bristles scattered in it, so neighbouring stubs melt into one shaded patch of skin.
void bakeStub(Output& out, int c) {
    Canvas cv(kStubSize, kStubSize);
    cairo_t* cr = cv.cr();
    const Color base = swatch(c);
    const double h = kStubSize / 2.0;
    circle(cr, h, h, h);
    fillRadial(cr, h, h, h, alpha(base, 0.5), alpha(base, 0));
    cairo_new_path(cr);
    Rng rng(7);  // the same scatter for every colour
    for (int i = 0; i < 24; ++i) {
        double r = 6.0 * std::sqrt(rng.uniform()), a = rng.uniform(0, 2 * M_PI);
        double x = h + r * std::cos(a), y = h + r * std::sin(a), turn = rng.uniform(0, M_PI);
        double len = rng.uniform(0.3, 0.7);
        cairo_move_to(cr, x - len * std::cos(turn), y - len * std::sin(turn));
        cairo_line_to(cr, x + len * std::cos(turn), y + len * std::sin(turn));
        // Fainter towards the rim, like the shadow they stand in.
        strokePath(cr, alpha(darker(base, 0.1), rng.uniform(0.45, 0.8) * (1 - 0.5 * r / 6.0)), rng.uniform(0.6, 0.9));
    }
    circle(cr, h + 0.5, h + 0.5, 1.0);  // one bristle in the plain hair colour, on pixel centres
    fillPath(cr, base);
    out.png("hair_short_" + std::to_string(c) + ".png", cv);
}

}  // namespace

void bakeHair(Output& out) {
    // "hair_<set><c>_<frame>.png", frames from 1, all on the strand canvas.
    hairshapes::Shapes shapes{bakeScale(), int(kShades) * int(kPartsPerShade), partColours(), {}};
    ShapeRecorder rec;
    for (int f = 1; f <= 3; ++f) drawStrand(rec, straightShape(f)), shapes.frames.push_back(rec.frame("straight", f));
    for (int f = 1; f <= 3; ++f) drawCurl(rec, curlShape(f)), shapes.frames.push_back(rec.frame("curly", f));
    for (int f = 1; f <= 4; ++f) drawStrand(rec, blowShape(f)), shapes.frames.push_back(rec.frame("blow", f));

    for (int c = 0; c < kColourCount; ++c) {
        for (size_t f = 0; f < shapes.frames.size(); ++f) bakeStrand(out, shapes, f, c);
        bakeStub(out, c);
    }
    out.file(hairshapes::fileName(bakeScale()), hairshapes::encode(shapes));
}

void bakeProbes(Output& out) {
    // Fully transparent: only their sizes matter (the tools' hit areas and the dryer's region).
    Canvas small(16, 16), large(64, 64), region(360, 300);
    out.png("hide_dot.png", small);
    out.png("hide_dot_large.png", large);
    out.png("hair-dote.png", region);
}

}  // namespace bake
