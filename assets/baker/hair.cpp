// Beard strands (straight, curly and blow frames for all 51 colours), the short stubs, and the
// invisible probes whose sizes are hit areas.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "art.h"
#include "gamedata.h"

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

// A ribbon of varying width along part of a centre line, with rounded ends. The body and its
// two round caps are filled one after the other (their windings would cancel in one path),
// so the colours given to it are opaque.
void ribbon(cairo_t* cr, const Shape& s, size_t from, size_t to, double widthScale, double widthAdd,
            double offset, const Color& colour) {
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
    setColor(cr, colour);
    cairo_new_path(cr);
    for (size_t i = 0; i < side.size(); ++i) cairo_line_to(cr, side[i][0], side[i][1]);
    for (size_t i = side.size(); i-- > 0;) cairo_line_to(cr, side[i][2], side[i][3]);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (size_t k : {size_t{0}, side.size() - 1}) {
        size_t i = from + k;
        double r = (s[i].w * widthScale + widthAdd) / 2;
        circle(cr, (side[k][0] + side[k][2]) / 2, (side[k][1] + side[k][3]) / 2, r);
        cairo_fill(cr);
    }
}

struct StrandColours {
    Color edge, base, shade, shine;
    explicit StrandColours(const Color& c, double dim = 0)
        : edge(darker(c, 0.42)), base(darker(c, dim)), shade(darker(c, 0.18 + dim)),
          shine(lighter(darker(c, dim), 0.32)) {}
};

// No outline over the first points (softRoot): roots melt into each other and the skin
// instead of standing out as a row of rounded ends.
void drawChunk(cairo_t* cr, const Shape& s, size_t from, size_t to, const StrandColours& k, size_t softRoot) {
    if (size_t e = std::max(from, softRoot); e < to) ribbon(cr, s, e, to, 1.0, 1.6, 0.0, k.edge);
    ribbon(cr, s, from, to, 1.0, 0.0, 0.0, k.base);
    ribbon(cr, s, from, to, 0.35, 0.0, 0.28, k.shade);
    ribbon(cr, s, from, to, 0.26, 0.0, -0.2, k.shine);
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
void drawStrand(Canvas& c, const Shape& s, const Color& base) {
    cairo_t* cr = c.cr();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    const StrandColours k(base), behind(base, 0.12);
    struct Hair {
        double side, reach, share;
        bool back;
    };
    // The two outer hairs first and a shade darker, the middle one over them.
    for (const Hair& hair : {Hair{-0.2, 0.9, 0.6, true}, Hair{0.22, 0.95, 0.58, true}, Hair{0.0, 1.0, 0.62, false}}) {
        Shape h = hairOfLock(s, hair.side, hair.reach, hair.share);
        if (h.size() < 2) continue;
        const StrandColours& col = hair.back ? behind : k;
        const size_t last = h.size() - 1;
        ribbon(cr, h, 0, last, 1.0, 1.4, 0.0, col.edge);
        ribbon(cr, h, 0, last, 1.0, 0.0, 0.0, col.base);
        ribbon(cr, h, 0, last * 9 / 10, 0.3, 0.0, 0.26, col.shade);
        ribbon(cr, h, 0, last * 4 / 5, 0.2, 0.0, -0.24, col.shine);
    }
}

void drawCurl(Canvas& c, const Curl& curl, const Color& base) {
    cairo_t* cr = c.cr();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    StrandColours back(base, 0.3), front(base);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t h = 0; h + 1 < curl.cuts.size(); ++h)
            if (curl.front[h] == (pass == 1))
                drawChunk(cr, curl.shape, curl.cuts[h], curl.cuts[h + 1], pass ? front : back, curl.shape.size() / 20);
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
    std::vector<Shape> straight, blow;
    std::vector<Curl> curly;
    for (int f = 1; f <= 3; ++f) straight.push_back(straightShape(f));
    for (int f = 1; f <= 3; ++f) curly.push_back(curlShape(f));
    for (int f = 1; f <= 4; ++f) blow.push_back(blowShape(f));

    for (int c = 0; c < kColourCount; ++c) {
        Color base = swatch(c);
        // "hair_<set><c>_<frame>.png", frames from 1, all on the strand canvas.
        auto frames = [&](const std::string& set, const auto& shapes, auto draw) {
            for (size_t f = 0; f < shapes.size(); ++f) {
                Canvas cv(kStrandW, kStrandH);
                draw(cv, shapes[f], base);
                out.png("hair_" + set + std::to_string(c) + "_" + std::to_string(f + 1) + ".png", cv);
            }
        };
        frames("straight", straight, drawStrand);
        frames("curly", curly, drawCurl);
        frames("blow", blow, drawStrand);
        bakeStub(out, c);
    }
}

void bakeProbes(Output& out) {
    // Fully transparent: only their sizes matter (the tools' hit areas and the dryer's region).
    Canvas small(16, 16), large(64, 64), region(360, 300);
    out.png("hide_dot.png", small);
    out.png("hide_dot_large.png", large);
    out.png("hair-dote.png", region);
}

}  // namespace bake
