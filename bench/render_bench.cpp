// Play-area-sized frames drawn by our rasterizer (on one thread, and in bands on several),
// by SDL2's software renderer, by pixman and by Skia's CPU raster backend, from the same
// draw lists: a made-up one (a 768 x 1024 opaque background, 106 strands, 106 stubs, 60
// mixed sprites and 50 particles) and the salon's real first frame. Prints milliseconds per
// frame and the ratios. Skia is reached through Node.js (bench/skia/, `npm ci` there first).
// TRIMORA_BENCH_FRAMES=DIR also writes each renderer's frame there as a PNG.
// TRIMORA_BENCH_COSTLIEST=N lists the N quads of each frame that take longest to draw.
// TRIMORA_BENCH_LOOPS=NAME draws with those loops (plain, sse2, avx2, neon) where the others
// would use the widest, as for the three above.
// TRIMORA_BENCH_BANDS=1 times each band of each frame alone, to show how fairly they share it.
// TRIMORA_BENCH_DRAW_ONLY=N draws N frames with our rasterizer and nothing else, for counting
// instructions under callgrind (--toggle-collect='*drawOurs*').
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "playarea/PlayArea.h"
#include "bench/GameBench.h"
#include "engine/runtime/Director.h"
#include "engine/resources/ImageCodec.h"
#include "engine/render/BandWorkers.h"
#include "engine/render/DrawList.h"
#include "platform/headless/Runner.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/RasterOptions.h"

using namespace engine;

namespace {

// The size in pixels of the made-up frame, and of the salon at a content scale of 1.
// makePlayAreaFrame multiplies both by the scale, so at 2 its frame is 1536 x 2048.
constexpr int kWidth = 768, kHeight = 1024;

// Deterministic numbers, so every run draws the same frame.
struct Lcg {
    // Each next() moves the state on by one step, so the order of the calls is part of the frame:
    // one more draw anywhere changes everything placed after it, and times taken before and after
    // no longer compare.
    uint32_t state = 12345;
    float next() {
        state = state * 1664525u + 1013904223u;
        // The low 8 bits are dropped and the other 24 fit a float exactly, so the result is at
        // least 0 and stays below 1: the largest is 16777215 / 16777216.
        return float(state >> 8) / float(1 << 24);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

// Adding a half before the cut rounds to the nearest byte: 127.5 gives 128 and 200.4 gives 200.
// The clamp comes first, so 255 becomes 255.5 and is still cut to 255 and not wrapped to 0.
uint8_t clampByte(float v) { return uint8_t(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// Builds a premultiplied texture from a straight colour function with coverage in [0, 1].
template <class Fn>
Ptr<Texture2D> makeTexture(int w, int h, Fn fn) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float r, g, b, a;
            // The colour function is asked at the pixel's centre, so the first pixel is (0.5,
            // 0.5). Row 0 is the top of the picture, as corners() gives v = 0 to the quad's upper
            // edge.
            fn(float(x) + 0.5f, float(y) + 0.5f, r, g, b, a);
            // Coverage is clamped before it multiplies the colours; otherwise a value above 1
            // would brighten them, and one below 0 would blacken a pixel by way of clampByte
            // alone.
            a = std::clamp(a, 0.0f, 1.0f);
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            // Colours come in as 0 to 255 and coverage as 0 to 1, so a red of 200 at half coverage
            // is stored as 100. Our rasterizer and pixman take the pixels like this; SdlTarget has
            // to undo it.
            p[0] = clampByte(r * a);
            p[1] = clampByte(g * a);
            p[2] = clampByte(b * a);
            p[3] = clampByte(a * 255);
        }
    return Texture2D::createWithPixels(w, h, std::move(px));
}

// One draw list that each renderer can replay: quads in painting order, later ones over earlier
// ones, in a space whose y axis points up. The name becomes part of the benchmark names and of the
// written file names.
struct Frame {
    std::string name;
    int width = kWidth, height = kHeight;
    // The quads point at their textures with plain pointers, so this list is what keeps them
    // alive. A texture used by a quad must be in it, and once only, because the SDL, pixman and
    // Skia paths look their own copies up by that pointer.
    std::vector<Ptr<Texture2D>> textures;
    std::vector<QuadDraw> quads;
};

// Gives the transform that scales and turns a node, then puts its anchor, measured in the node's
// own unscaled units, at the position.
AffineTransform placed(Vec2 position, Vec2 anchorPoints, float degrees, float sx, float sy) {
    float rad = degreesToRadians(degrees), c = std::cos(rad), s = std::sin(rad);
    // Clockwise rotation, then the anchor moved onto the position.
    AffineTransform t{c * sx, -s * sx, s * sy, c * sy, 0, 0};
    // With the translation still 0, this is where scaling and turning alone carry the anchor; the
    // difference to the position is the translation. An anchor of (55, 55) at scale 0.8 lands on
    // (44, 44), so a position of (184, 884) gives tx = 140 and ty = 840.
    Vec2 a = t.apply(anchorPoints);
    t.tx = position.x - a.x;
    t.ty = position.y - a.y;
    return t;
}

// Builds the list from back to front. It comes to 323 quads: the background, 60 mixed sprites, 106
// stubs, 106 strands and 50 particles, with 53 textures between them, 49 of those made by blob.
Frame buildFrame() {
    Frame f;
    auto background = makeTexture(kWidth, kHeight, [](float x, float y, float& r, float& g,
                                                       float& b, float& a) {
        // Columns 48 pixels wide alternate, the odd ones 12 brighter, so the background is not one
        // smooth ramp. Its coverage is 1 everywhere, which makes it cover all that an earlier pass
        // left on the canvas.
        float stripe = (int(x / 48) % 2) ? 12.0f : 0.0f;
        r = 120 + 80 * y / kHeight + stripe;
        g = 170 - 40 * y / kHeight + stripe;
        b = 200 - 60 * x / kWidth;
        a = 1;
    });
    auto strand = makeTexture(24, 280, [](float x, float y, float& r, float& g, float& b, float& a) {
        // The half width shrinks from 11 pixels at the top row to 2.75 at the bottom, and is 6.875
        // halfway down. Coverage then falls from 1 to 0 over one pixel at each side, which gives
        // the slanted edges their soft pixels.
        float half = 11.0f * (1.0f - 0.75f * y / 280.0f);
        a = std::clamp(half - std::fabs(x - 12.0f) + 0.5f, 0.0f, 1.0f);
        float shine = std::fabs(x - 9.0f) < 2.0f ? 40.0f : 0.0f;
        r = 110 + shine;
        g = 70 + shine;
        b = 40 + shine;
    });
    auto stub = makeTexture(16, 40, [](float x, float y, float& r, float& g, float& b, float& a) {
        // The sides are softened as for the strand, and the last four rows fade out: 0.875 at y =
        // 36.5 down to 0.125 at y = 39.5.
        a = std::clamp(6.5f - std::fabs(x - 8.0f), 0.0f, 1.0f) * (y < 36 ? 1.0f : (40 - y) / 4);
        r = 80;
        g = 50;
        b = 30;
    });
    auto particle = makeTexture(32, 32, [](float x, float y, float& r, float& g, float& b, float& a) {
        a = std::clamp(1.0f - std::hypot(x - 16, y - 16) / 16, 0.0f, 1.0f);
        // Squaring makes the glow fall off faster than a straight ramp: halfway to the rim the
        // coverage is 0.25 and not 0.5. The texture is white, so the tint alone sets a particle's
        // colour.
        a *= a;
        r = g = b = 255;
    });
    f.textures = {background, strand, stub, particle};

    // Appends one quad that shows its whole texture. It stores only a plain pointer, so the caller
    // must see to it that the texture is in f.textures; blob does that itself. The default white
    // tint leaves the texture's colours as they are.
    auto add = [&](const Ptr<Texture2D>& t, AffineTransform m, Color4B colour = {255, 255, 255, 255},
                   BlendFunc blend = kBlendNormal, bool flipX = false) {
        QuadDraw q;
        q.texture = t.get();
        q.textureRect = Rect(0, 0, float(t->width()), float(t->height()));
        q.size = t->contentSize();
        q.toTarget = m;
        q.color = colour;
        q.blend = blend;
        q.flipX = flipX;
        f.quads.push_back(q);
    };

    // A rounded shape with a soft edge and a shaded fill, like most of the game's art.
    auto blob = [&](int w, int h, float r, float g, float b, float corner) {
        auto t = makeTexture(w, h, [=](float x, float y, float& cr, float& cg, float& cb, float& ca) {
            // The corner radius is a share of the shorter half side. With corner 1 a square
            // becomes a disc, and 300 x 320 gets a radius of 150 with 20 pixels of straight side
            // left; a 56 x 56 swatch at 0.5 gets 14.
            float rx = w / 2.0f, ry = h / 2.0f, k = std::min(rx, ry) * corner;
            // dx and dy measure how far the pixel lies outside the inner rectangle that the corner
            // centres span, 0 inside it. Their length against the radius gives both the straight
            // sides and the round corners in one formula, with an edge one pixel soft.
            float dx = std::max(std::fabs(x - rx) - (rx - k), 0.0f);
            float dy = std::max(std::fabs(y - ry) - (ry - k), 0.0f);
            ca = std::clamp(k - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
            // The fill darkens from nearly full brightness at the top row to about three quarters
            // at the bottom.
            float shade = 0.75f + 0.25f * (1 - y / h);
            cr = r * shade;
            cg = g * shade;
            cb = b * shade;
        });
        f.textures.push_back(t);
        return t;
    };

    // One generator serves the whole frame from a fixed seed; the background and the character
    // take nothing from it.
    Lcg rng;
    add(background, AffineTransform::identity());
    // The character: body, face parts, dress and worn hair, unturned at scale 1 as the game places them.
    struct Part {
        int w, h;
        float r, g, b, corner;
        Vec2 position;
    };
    // Positions are the centres of the parts, as the loop below anchors each at half its size. The
    // order is the painting order and also fixes the quad numbers: part n becomes quad n + 1,
    // after the background.
    const Part character[] = {
        {460, 760, 240, 190, 160, 0.9f, {384, 512}}, {300, 320, 250, 205, 170, 1, {385, 613}},
        {220, 90, 255, 255, 255, 1, {385, 613}},     {120, 60, 210, 60, 70, 1, {385, 560}},
        {41, 41, 60, 90, 160, 1, {340, 620}},        {41, 41, 60, 90, 160, 1, {430, 620}},
        {220, 90, 230, 180, 150, 0.6f, {385, 640}},  {230, 50, 90, 60, 40, 0.5f, {380, 643}},
        {420, 330, 80, 120, 200, 0.4f, {386, 515}},  {330, 240, 120, 80, 50, 0.8f, {393, 669}},
        {768, 150, 180, 160, 140, 0.3f, {384, 73}},  {150, 110, 240, 240, 250, 0.5f, {202, 95}},
        {130, 100, 250, 220, 80, 0.7f, {419, 95}},   {150, 190, 180, 190, 200, 0.5f, {590, 151}},
        {90, 90, 90, 200, 90, 1, {134, 250}},        {90, 90, 90, 200, 90, 1, {634, 250}},
        {120, 120, 230, 120, 60, 0.5f, {244, 80}},   {120, 120, 230, 120, 60, 0.5f, {384, 80}},
        {120, 120, 230, 120, 60, 0.5f, {524, 80}},
    };
    for (const Part& p : character)
        add(blob(p.w, p.h, p.r, p.g, p.b, p.corner), placed(p.position, {p.w / 2.0f, p.h / 2.0f}, 0, 1, 1));
    // Back and paint buttons at their reduced scales, the cap and goggles zoomed and turned
    // (the goggles mirrored), the previous-stage button dimmed.
    add(blob(110, 110, 250, 250, 250, 1), placed({184, 884}, {55, 55}, 0, 0.8f, 0.8f));
    add(blob(100, 100, 250, 150, 60, 0.6f), placed({75, 736.67f}, {50, 50}, 0, 1, 0.8f));
    // Turned and zoomed quads cannot be copied row by row from their textures, so these two bring
    // resampling at an angle into the frame, here with large sprites.
    add(blob(260, 180, 200, 40, 40, 0.7f), placed({378, 765}, {130, 90}, 12, 1.15f, 1.15f));
    add(blob(240, 100, 40, 40, 40, 0.8f), placed({385, 640}, {120, 50}, -7, 1.05f, 1.05f),
        {255, 255, 255, 255}, kBlendNormal, true);
    // This must directly follow the add of the mirrored sprite, because back() is whichever quad
    // was added last.
    f.quads.back().color.a = 230;
    // Quad 15 is part 14 of the character table, the 90 x 90 disc at (134, 250). A part put in or
    // taken out before it moves the dimming to another sprite.
    f.quads[15].color.a = 100;
    // Water drops and shampoo bubbles growing in, half see-through.
    const Vec2 drops[] = {{257, 418}, {519, 395}, {393, 304}, {302, 283}, {499, 268}};
    // Each drop gets a texture of its own from blob, though all five look alike, and so does each
    // bubble below; the swatches share one. The list therefore has both many small textures and
    // repeated use of one.
    for (Vec2 d : drops) add(blob(40, 60, 120, 180, 250, 1), placed(d, {20, 30}, 0, 1, 1), {255, 255, 255, 200});
    for (int i = 0; i < 20; ++i) {
        Vec2 pos{rng.range(230, 540), rng.range(190, 510)};
        add(blob(61, 61, 245, 245, 255, 1), placed(pos, {30.5f, 30.5f}, 0, rng.range(0.6f, 1.0f), rng.range(0.6f, 1.0f)),
            {255, 255, 255, 160});
    }
    // The colour panel's swatches: one white image tinted with each colour.
    auto swatch = blob(56, 56, 255, 255, 255, 0.5f);
    // The 12 swatches sit 60 apart, their centres from x = 60 to x = 720. Only the tint differs,
    // so what they exercise is the multiplying of each colour channel.
    for (int i = 0; i < 12; ++i)
        add(swatch, placed({60.0f + 60 * i, 70}, {28, 28}, 0, 1, 1),
            {clampByte(rng.range(0, 255)), clampByte(rng.range(0, 255)), clampByte(rng.range(0, 255)), 255});

    // Stubs and strands hang from an arc along the jaw.
    for (int i = 0; i < 106; ++i) {
        // t runs from 0 to 1 inclusive because the divisor is the count less one, so the angles
        // spread from -50 to 50 degrees before the jitter of up to 6 either way. Change 105
        // together with the loop's 106.
        float t = float(i) / 105.0f, angle = -50 + 100 * t + rng.range(-6, 6);
        // The arc is an ellipse: at angle 0 the root is at (384, 450), and at 50 degrees it is
        // about 146 to the side and 39 higher, before the height's jitter of up to 8.
        Vec2 root{384 + 190 * std::sin(degreesToRadians(angle)),
                  560 - 110 * std::cos(degreesToRadians(angle)) + rng.range(-8, 8)};
        // The anchor is the middle of the stub's top edge, so it hangs down from its root. The
        // turn has the opposite sign to the angle, which makes the stubs on both sides lean
        // outwards.
        add(stub, placed(root, {8, 40}, -angle * 0.8f, 1, 1));
    }
    for (int i = 0; i < 106; ++i) {
        float t = float(i) / 105.0f, angle = -50 + 100 * t + rng.range(-6, 6);
        Vec2 root{384 + 190 * std::sin(degreesToRadians(angle)),
                  560 - 110 * std::cos(degreesToRadians(angle)) + rng.range(-8, 8)};
        Color4B colour{255, 255, 255, 255};
        // Strands 0, 3, 6 and so on to 105 are tinted, 36 of the 106; the rest are drawn with
        // their texture's own colours, so both cases are timed on the same shape.
        if (i % 3 == 0) colour = {clampByte(rng.range(80, 255)), clampByte(rng.range(80, 255)),
                                  clampByte(rng.range(80, 255)), 255};
        add(strand, placed(root, {12, 280}, -angle * 0.6f, 1, rng.range(0.8f, 1.05f)), colour);
    }
    for (int i = 0; i < 50; ++i) {
        Vec2 pos{rng.range(100, 668), rng.range(500, 1000)};
        Color4B colour{clampByte(rng.range(128, 255)), clampByte(rng.range(128, 255)), 255,
                       clampByte(rng.range(100, 255))};
        float angle = rng.range(0, 360), scale = rng.range(0.5f, 1.5f);
        // Odd particles add their light and even ones blend normally, all from one texture. A
        // renderer that keeps the blend mode with the texture has to switch it for each quad.
        add(particle, placed(pos, {16, 16}, angle, scale, scale), colour,
            i % 2 ? kBlendAdditive : kBlendNormal);
    }
    return f;
}

const Frame& frame() {
    // Built on the first call and then kept to the end of the program. That matters because the
    // registered benchmarks hold only its address and run long after main's loop has passed.
    static Frame f = [] {
        Frame made = buildFrame();
        made.name = "made-up";
        return made;
    }();
    return f;
}

// The salon of character 2 as it first shows at a content scale of 1 or 2, kept as the quads
// its draw list holds.
Frame makePlayAreaFrame(int scale) {
        Frame made;
        made.name = scale == 1 ? "play-area" : "play-area-2x";
        made.width = kWidth * scale;
        made.height = kHeight * scale;
        // Declared before the runner so that it is destroyed after it: the game's data folder must
        // still be there while the runner closes.
        bench::ScratchFolder data("trimora-render-bench");
        headless::Options options;
        options.data = data.path();
        options.contentScale = scale;
        headless::Runner runner(options);
        Director::instance().replaceScene(playarea_character2::scene());
        runner.runFrames(2);
        DrawList list;
        // This canvas records the draws into the list and paints nothing, so what comes out is the
        // quads in the order the scene draws them.
        Canvas recorder = Canvas::recorder(made.width, made.height, list);
        Director::instance().drawScene(recorder);
        std::map<const Texture2D*, bool> seen;
        size_t triangles = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            DrawList::Entry e = list.at(i);
            // Entries with vertices of their own, or without a texture, are counted and left out,
            // as the other renderers here are only given textured quads. All renderers thus draw
            // the same remaining list.
            if (e.vertexCount > 0 || !e.quad.texture) {
                ++triangles;
                continue;
            }
            made.quads.push_back(e.quad);
            if (!seen[e.quad.texture]) {
                seen[e.quad.texture] = true;
                // The quads outlive the scene and the runner, so the frame takes its own hold on
                // each texture the first time it meets it. The const_cast is there because the
                // recorded quad has a pointer to const and the list holds non-const ones.
                made.textures.push_back(Ptr<Texture2D>(const_cast<Texture2D*>(e.quad.texture)));
            }
        }
        if (triangles) std::printf("%s frame: %zu triangle or solid draws left out\n", made.name.c_str(), triangles);
        return made;
}

const Frame& playAreaFrame() {
    static Frame f = makePlayAreaFrame(1);
    return f;
}

const Frame& playAreaFrame2x() {
    static Frame f = makePlayAreaFrame(2);
    return f;
}

// Corners of a quad in device space (y down) and their texture coordinates (0..1).
struct Corner {
    float x, y, u, v;
};
void corners(const QuadDraw& q, Corner out[4], int height) {
    const float w = q.size.width, h = q.size.height;
    // The order is lower left, lower right, upper right, upper left. Corner 0 to 1 is therefore
    // the width edge and 0 to 3 the height edge, which PixmanTarget's mapping and SdlTarget's two
    // triangles both rely on.
    const Vec2 node[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = q.toTarget.apply(node[i]);
        float u = node[i].x / w, v = 1 - node[i].y / h;
        if (q.flipX) u = 1 - u;
        if (q.flipY) v = 1 - v;
        // Node space has y up and the targets have y down, so y is taken from the height. For the
        // background, corner 0 becomes (0, 1024) with u 0 and v 1, and corner 3 becomes (0, 0)
        // with u 0 and v 0.
        out[i] = {p.x, float(height) - p.y, u, v};
    }
}

// ---- Our rasterizer

[[gnu::noinline]] void drawOurs(Canvas& canvas, const Frame& f = frame()) {
    // This function is kept out of line so that callgrind can find it by name and count the
    // instructions of the drawing alone.
    for (const QuadDraw& q : f.quads) canvas.drawQuad(q);
}

void BM_Trimora(benchmark::State& state, const Frame* f) {
    // The canvas is made once, outside the timed loop, and not cleared between passes, so the time
    // holds neither the allocation nor a fill.
    Canvas canvas(f->width, f->height);
    for (auto _ : state) {
        drawOurs(canvas, *f);
        // Nothing here reads the finished pixels, so these two calls make the compiler treat them
        // as used and keep the drawing in the loop.
        benchmark::DoNotOptimize(canvas.pixels());
        benchmark::ClobberMemory();
    }
}

// The same without the AVX2 loops: what a processor with SSE2 only gets.
void BM_TrimoraSse2(benchmark::State& state, const Frame* f) {
    raster::useLoops(raster::Loops::Sse2);
    Canvas canvas(f->width, f->height);
    for (auto _ : state) {
        drawOurs(canvas, *f);
        benchmark::DoNotOptimize(canvas.pixels());
        benchmark::ClobberMemory();
    }
    raster::useWidestLoops();
}

// The draw list built once, then a few bands of rows per thread, each about the same work (as
// the frame renderer splits them), each band drawing the quads that reach into it, clipped to
// its rows.
struct Banded {
    DrawList list;
    BandWorkers workers;
    Canvas canvas;
    // Row edges of the last split: band b covers the rows from edges[b] up to but not including
    // edges[b + 1]. It is filled by draw(), and printBandWork reads it afterwards.
    std::vector<int> edges;
    bool evenRows = false;  // one band of even rows per thread instead, as before, for comparison
    explicit Banded(const Frame& f, int threads = 0) : workers(threads), canvas(f.width, f.height) {
        // The list is filled when the object is made, so the benchmarks time the splitting and
        // drawing but not the building of the list.
        for (const QuadDraw& q : f.quads) list.addQuad(q, f.width, f.height);
    }
    void draw() {
        const int bands = evenRows ? workers.threads() : workers.bands(), w = canvas.width(), h = canvas.height();
        // The edges are worked out again on each draw, so the cost of the split is part of the
        // measured frame. The code below needs bands + 1 of them.
        edges = list.bandEdges({canvas.bounds()}, bands);
        // Even rows overwrite the edges just computed, so this variant pays for the split as well
        // and the two differ only in where the edges lie. For 1024 rows in 3 bands they are 0,
        // 341, 682 and 1024.
        if (evenRows)
            for (int b = 0; b <= bands; ++b) edges[size_t(b)] = h * b / bands;
        workers.run(bands, [&](int band) {
            // Each band has its own Canvas object over the same pixels. The bands share no rows,
            // so the threads write to separate memory and need no lock, and within a band the
            // quads keep their painting order.
            Canvas part(w, h, canvas.pixels());
            list.replay(part, {0, edges[size_t(band)], w, edges[size_t(band) + 1]});
        });
    }
};

void BM_TrimoraBands(benchmark::State& state, const Frame* f) {
    Banded banded(*f);
    for (auto _ : state) {
        banded.draw();
        benchmark::DoNotOptimize(banded.canvas.pixels());
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = banded.workers.threads();
}

// The same bands of even rows, as the frame was split before: what sharing out the work gains.
void BM_TrimoraEvenBands(benchmark::State& state, const Frame* f) {
    Banded banded(*f);
    banded.evenRows = true;
    for (auto _ : state) {
        banded.draw();
        benchmark::DoNotOptimize(banded.canvas.pixels());
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = banded.workers.threads();
}

// ---- SDL2's software renderer

struct SdlTarget {
    // The renderer draws into the surface, and the textures belong to the renderer. The
    // constructor makes them in that order and the destructor frees them in reverse.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::map<const Texture2D*, SDL_Texture*> textures;

    // Only a reference is kept, so the frame must outlive the target; the frames measured here are
    // static.
    const Frame& f;
    explicit SdlTarget(const Frame& frame) : f(frame) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, f.width, f.height, 32, SDL_PIXELFORMAT_ABGR8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        for (const Ptr<Texture2D>& t : f.textures) {
            // SDL blends straight alpha.
            std::vector<uint8_t> straight(t->pixels(), t->pixels() + size_t(t->width()) * t->height() * 4);
            for (size_t i = 0; i < straight.size(); i += 4) {
                // Undoes the premultiplying with rounding: a stored 100 at alpha 128 gives (25500
                // + 64) / 128 = 199. The limit of 255 is for colour bytes above their alpha, and a
                // pixel with alpha 0 becomes 0 to avoid dividing by it.
                uint8_t a = straight[i + 3];
                for (int c = 0; c < 3; ++c)
                    straight[i + c] = a ? uint8_t(std::min(255, (straight[i + c] * 255 + a / 2) / a)) : 0;
            }
            SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                                 SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
            SDL_UpdateTexture(tex, nullptr, straight.data(), t->width() * 4);
            // Linear filtering matches the bilinear filter that PixmanTarget sets, so the two are
            // compared on the same kind of sampling.
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            textures[t.get()] = tex;
        }
    }
    ~SdlTarget() {
        for (auto& [key, tex] : textures) SDL_DestroyTexture(tex);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void draw() {
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        for (const QuadDraw& q : f.quads) {
            SDL_Texture* tex = textures[q.texture];
            // SDL keeps the blend mode on the texture and not on the draw call, so it is set again
            // for each quad: the particles use one texture with both modes in turn.
            SDL_SetTextureBlendMode(tex, q.blend == kBlendAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            Corner c[4];
            corners(q, c, f.height);
            SDL_Vertex v[4];
            for (int i = 0; i < 4; ++i)
                v[i] = {{c[i].x, c[i].y}, {q.color.r, q.color.g, q.color.b, q.color.a}, {c[i].u, c[i].v}};
            SDL_RenderGeometry(renderer, tex, v, 4, indices, 6);
        }
        // SDL may only queue the geometry calls. Without the flush, the loop could time the
        // queueing and leave the drawing itself undone when the pass ends.
        SDL_RenderFlush(renderer);
    }
};

void BM_Sdl2Software(benchmark::State& state, const Frame* f) {
    // Making the target converts and uploads the textures, so it stays outside the timed loop.
    SdlTarget target(*f);
    for (auto _ : state) {
        target.draw();
        benchmark::DoNotOptimize(target.surface->pixels);
        benchmark::ClobberMemory();
    }
}

// ---- pixman

struct PixmanTarget {
    std::vector<uint8_t> pixels;
    pixman_image_t* dst = nullptr;
    std::map<const Texture2D*, pixman_image_t*> images;
    std::vector<pixman_image_t*> masks;  // per quad, null when there is no tint

    const Frame& f;
    explicit PixmanTarget(const Frame& frame) : f(frame) {
        pixels.assign(size_t(f.width) * f.height * 4, 0);
        // pixman draws straight into the vector's memory and does not own it, so the vector must
        // not be resized while dst exists.
        dst = pixman_image_create_bits(PIXMAN_a8b8g8r8, f.width, f.height,
                                       reinterpret_cast<uint32_t*>(pixels.data()), f.width * 4);
        for (const Ptr<Texture2D>& t : f.textures) {
            // The source images also refer to the textures' own pixels without a copy. No
            // conversion is needed, since pixman works with premultiplied colour.
            pixman_image_t* img = pixman_image_create_bits(
                PIXMAN_a8b8g8r8, t->width(), t->height(),
                reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(t->pixels())), t->width() * 4);
            pixman_image_set_filter(img, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            // Samples outside the texture count as transparent. draw() depends on this: it
            // composites a turned quad's whole bounding box, and the parts of the box beyond the
            // quad must leave the target as it was.
            pixman_image_set_repeat(img, PIXMAN_REPEAT_NONE);
            images[t.get()] = img;
        }
        // One entry goes in for each quad, null ones included, because draw() takes masks[i] for
        // quads[i]. Without a tint there is no mask, which spares pixman a multiplication per
        // pixel.
        for (const QuadDraw& q : f.quads) {
            Color4B c = q.color;
            if (c == Color4B{255, 255, 255, 255}) {
                masks.push_back(nullptr);
                continue;
            }
            // pixman's colours are premultiplied and 16 bits wide. Multiplying by 257 stretches a
            // byte over the full range, 255 to 65535; a channel of 200 at alpha 128 becomes 100,
            // then 25700.
            auto premul = [&](uint8_t v) { return uint16_t(v * c.a / 255 * 257); };
            pixman_color_t colour{premul(c.r), premul(c.g), premul(c.b), uint16_t(c.a * 257)};
            pixman_image_t* mask = pixman_image_create_solid_fill(&colour);
            // With component alpha each mask channel multiplies its own source channel, which is
            // what a coloured tint needs. A white tint only fades, so the mask's alpha alone will
            // do.
            pixman_image_set_component_alpha(mask, !(c.r == 255 && c.g == 255 && c.b == 255));
            masks.push_back(mask);
        }
    }
    ~PixmanTarget() {
        for (pixman_image_t* m : masks)
            if (m) pixman_image_unref(m);
        for (auto& [key, img] : images) pixman_image_unref(img);
        pixman_image_unref(dst);
    }
    void draw() {
        const std::vector<QuadDraw>& quads = f.quads;
        for (size_t i = 0; i < quads.size(); ++i) {
            const QuadDraw& q = quads[i];
            pixman_image_t* src = images[q.texture];
            Corner c[4];
            corners(q, c, f.height);
            // pixman maps destination pixels back to source texels.
            double x0 = c[0].x, y0 = c[0].y;
            // e is the quad's width edge and f its height edge on the target, both from corner 0.
            // Together they form the matrix from quad to target, which is inverted below because
            // pixman asks for the opposite direction.
            double ex = c[1].x - x0, ey = c[1].y - y0, fx = c[3].x - x0, fy = c[3].y - y0;
            double det = ex * fy - fx * ey;
            double tw = q.texture->width(), th = q.texture->height();
            // How far the texture position moves, in texels, along each of the two edges. Taking
            // it from the corners' u and v brings in mirroring without a case of its own.
            double du0 = (c[1].u - c[0].u) * tw, dv0 = (c[1].v - c[0].v) * th;
            double du1 = (c[3].u - c[0].u) * tw, dv1 = (c[3].v - c[0].v) * th;
            // (s, t) along the two edges from device coordinates.
            double sX = fy / det, sY = -fx / det, tX = -ey / det, tY = ex / det;
            // Chains the two steps: target pixel to position along the edges, then to texels. For
            // the unturned background det is -786432, sX is 1/768 and tY is -1/1024, which gives
            // uX = 1, vY = 1 and zeros elsewhere: the identity.
            double uX = du0 * sX + du1 * tX, uY = du0 * sY + du1 * tY;
            double vX = dv0 * sX + dv1 * tX, vY = dv0 * sY + dv1 * tY;
            // The constants are chosen so that corner 0 of the quad falls exactly on its own
            // texel; the background's vC is 1024 - 1024 = 0.
            double uC = c[0].u * tw - uX * x0 - uY * y0, vC = c[0].v * th - vX * x0 - vY * y0;
            pixman_transform_t t;
            pixman_transform_init_identity(&t);
            t.matrix[0][0] = pixman_double_to_fixed(uX);
            t.matrix[0][1] = pixman_double_to_fixed(uY);
            t.matrix[0][2] = pixman_double_to_fixed(uC);
            t.matrix[1][0] = pixman_double_to_fixed(vX);
            t.matrix[1][1] = pixman_double_to_fixed(vY);
            t.matrix[1][2] = pixman_double_to_fixed(vC);
            // The transform stays on the image, and several quads share one image, so each quad
            // sets its own before it is composited.
            pixman_image_set_transform(src, &t);
            float minX = float(f.width), minY = float(f.height), maxX = 0, maxY = 0;
            for (const Corner& k : c) {
                minX = std::min(minX, k.x);
                minY = std::min(minY, k.y);
                maxX = std::max(maxX, k.x);
                maxY = std::max(maxY, k.y);
            }
            // The box is rounded outwards, so that partly covered pixels are included, and cut to
            // the target. A quad wholly outside gets a width or height of 0 or less and is skipped
            // below.
            int bx = std::max(0, int(std::floor(minX))), by = std::max(0, int(std::floor(minY)));
            int bw = std::min(f.width, int(std::ceil(maxX))) - bx;
            int bh = std::min(f.height, int(std::ceil(maxY))) - by;
            if (bw <= 0 || bh <= 0) continue;
            pixman_op_t op = q.blend == kBlendAdditive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
            // The source position is given as (bx, by), the same as the target's, because the
            // transform expects target coordinates. With 0, 0 the texture would shift by the box's
            // offset. The mask is one solid colour, so its position does not matter.
            pixman_image_composite32(op, src, masks[i], dst, bx, by, 0, 0, bx, by, bw, bh);
        }
    }
};

void BM_Pixman(benchmark::State& state, const Frame* f) {
    PixmanTarget target(*f);
    for (auto _ : state) {
        target.draw();
        benchmark::DoNotOptimize(target.pixels.data());
        benchmark::ClobberMemory();
    }
}

// The names stand in the same order as the functions in registerAll, and main looks the times up
// by them, so a renamed or moved entry has to be changed in all three places.
const char* const kRenderers[] = {"trimora", "trimora-bands", "trimora-even-bands", "trimora-sse2",
                                  "sdl2-software", "pixman"};

// Registers each renderer under a name such as trimora/made-up. Only the frame's address is stored
// for the later run, so f must not be a temporary.
void registerAll(const Frame& f) {
    using Fn = void (*)(benchmark::State&, const Frame*);
    const Fn fns[] = {BM_Trimora, BM_TrimoraBands, BM_TrimoraEvenBands, BM_TrimoraSse2, BM_Sdl2Software, BM_Pixman};
    for (size_t i = 0; i < std::size(fns); ++i)
        benchmark::RegisterBenchmark((std::string(kRenderers[i]) + "/" + f.name).c_str(), fns[i], &f)
            ->Unit(benchmark::kMillisecond);
}

// ---- Skia's CPU raster backend, through Node.js

// Writes the list and its textures for the Node script.
bool exportFrame(const Frame& f, const std::string& dir) {
    nlohmann::json list{{"name", f.name}, {"width", f.width}, {"height", f.height}};
    std::map<const Texture2D*, size_t> index;
    for (const Ptr<Texture2D>& t : f.textures) {
        std::string file = "texture" + std::to_string(index.size()) + ".rgba";
        // The right side is evaluated before the new key is inserted, so the first texture gets 0.
        // The number is the texture's place in the list's "textures" array, by which the quads
        // refer to it.
        index[t.get()] = index.size();
        std::ofstream out(dir + "/" + file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(t->pixels()), std::streamsize(size_t(t->width()) * t->height() * 4));
        if (!out) return false;
        list["textures"].push_back({{"file", file}, {"width", t->width()}, {"height", t->height()}});
    }
    for (const QuadDraw& q : f.quads) {
        const AffineTransform& m = q.toTarget;
        // The quads are written in painting order and with their transforms unchanged, so y still
        // points up in them. at() throws for a texture that is not in the frame's list.
        list["quads"].push_back({{"texture", index.at(q.texture)},
                                 {"rect", {q.textureRect.origin.x, q.textureRect.origin.y,
                                           q.textureRect.size.width, q.textureRect.size.height}},
                                 {"size", {q.size.width, q.size.height}},
                                 {"transform", {m.a, m.b, m.c, m.d, m.tx, m.ty}},
                                 {"color", {q.color.r, q.color.g, q.color.b, q.color.a}},
                                 {"additive", q.blend == kBlendAdditive},
                                 {"flipX", q.flipX},
                                 {"flipY", q.flipY}});
    }
    std::ofstream out(dir + "/list.json", std::ios::binary | std::ios::trunc);
    out << list.dump();
    return bool(out);
}

struct SkiaTimes {
    double filtered = 0, nearest = 0;
    // Empty when the two times were measured; otherwise it holds the reason, which main prints in
    // place of the Skia rows.
    std::string error;
};

// Runs the Node script on the exported list (no shell: the arguments are passed as they are).
SkiaTimes measureSkia(const Frame& f) {
    SkiaTimes times;
    const std::string script = std::string(TRIMORA_BENCH_DIR) + "/skia/draw_list.mjs";
    // Checked before anything is exported, so a machine without the Node packages gets its answer
    // at once and the other renderers' results are still printed.
    if (access((std::string(TRIMORA_BENCH_DIR) + "/skia/node_modules/@napi-rs/canvas").c_str(), R_OK) != 0) {
        times.error = "run `npm ci` in bench/skia first";
        return times;
    }
    // The exported list weighs megabytes (every texture raw): it goes when the script is done.
    bench::ScratchFolder list("trimora-skia-list");
    std::string dir = list.path();
    if (!exportFrame(f, dir)) {
        times.error = "cannot write the list to " + dir;
        return times;
    }
    int out[2];
    if (pipe(out) != 0) {
        times.error = "no pipe";
        return times;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's writing end, and it gives up the reading end,
    // which only this process uses.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string node = "node";
    char* argv[] = {node.data(), const_cast<char*>(script.c_str()), dir.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp looks for node on the PATH and returns an error number instead of setting
    // errno, so 0 is the only success.
    int spawned = posix_spawnp(&pid, "node", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // This must come before the reading: while this process holds a writing end itself, read never
    // reports the end of the output and the loop would wait for ever.
    close(out[1]);
    std::string text;
    char buffer[4096];
    // The output is read to its end before waitpid. The other way round, a child with more output
    // than the pipe holds would block on writing while this process waits for it. If no child
    // started, the first read ends the loop.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        times.error = "node did not run the script";
        return times;
    }
    // With exceptions turned off, text that is no JSON comes back as a discarded value, so a
    // script's stray message ends up in the error and does not stop the program.
    auto result = nlohmann::json::parse(text, nullptr, false);
    if (result.is_discarded() || !result.contains("filtered")) {
        times.error = "unexpected output: " + text;
        return times;
    }
    times.filtered = result["filtered"].get<double>();
    times.nearest = result["nearest"].get<double>();
    return times;
}

// Keeps each benchmark's time per frame, the quickest of its repetitions (the one the rest of
// the machine disturbed least), so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> msPerFrame;
    // Prints the usual table first, then stores the times. With repetitions the library also
    // reports means and deviations as runs; the type check keeps those out. Repetitions of 4.2,
    // 3.9 and 4.0 ms leave 3.9.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                if (auto [it, added] = msPerFrame.try_emplace(r.benchmark_name(), r.GetAdjustedRealTime()); !added)
                    it->second = std::min(it->second, r.GetAdjustedRealTime());  // in the run's unit (ms)
    }
};

// Draws the frame once with each renderer on a fresh target, writes the pictures, and checks on
// the way that drawing in bands equals drawing in one go, byte for byte.
void writeFrames(const char* dir, const Frame& f) {
    std::string base = std::string(dir) + "/render_bench_";
    std::string name = "_" + f.name + ".png";
    const int w = f.width, h = f.height;
    Canvas ours(w, h);
    drawOurs(ours, f);
    writePng(base + "trimora" + name, w, h, ours.pixels(), false);
    Banded banded(f);
    banded.draw();
    std::printf("%s: bands give the same pixels as one thread: %s\n", f.name.c_str(),
                std::equal(ours.pixels(), ours.pixels() + size_t(w) * h * 4, banded.canvas.pixels())
                    ? "yes" : "NO");
    SdlTarget sdl(f);
    sdl.draw();
    writePng(base + "sdl2" + name, w, h, static_cast<const uint8_t*>(sdl.surface->pixels), false);
    PixmanTarget pix(f);
    pix.draw();
    writePng(base + "pixman" + name, w, h, pix.pixels.data(), false);
    double diff = 0;
    // The bytes are widened to int before subtracting. All four channels count, alpha too, so the
    // mean printed is per channel and not per pixel.
    for (size_t i = 0; i < pix.pixels.size(); ++i) diff += std::abs(int(pix.pixels[i]) - int(ours.pixels()[i]));
    std::printf("frames written to %s; mean channel difference ours vs pixman: %.3f\n", dir,
                diff / double(pix.pixels.size()));
}

}  // namespace

// Each band of the frame drawn alone on this thread, the quickest of many draws, for bands of
// even work and of even rows: how fair the split is, whatever else the machine is doing.
void printBandWork(const Frame& f) {
    constexpr int kDraws = 30;
    for (bool even : {false, true}) {
        Banded banded(f);
        banded.evenRows = even;
        // One whole draw comes first because it fills the edges that the loops below read.
        banded.draw();
        const int bands = int(banded.edges.size()) - 1, w = f.width, h = f.height;
        std::vector<double> us(size_t(bands), 1e30);
        // The bands take turns within each round, so a disturbance of the machine is spread over
        // them and does not fall on all the draws of one band.
        for (int k = 0; k < kDraws; ++k)
            for (int b = 0; b < bands; ++b) {
                Canvas part(w, h, banded.canvas.pixels());
                const auto start = std::chrono::steady_clock::now();
                banded.list.replay(part, {0, banded.edges[size_t(b)], w, banded.edges[size_t(b) + 1]});
                us[size_t(b)] = std::min(
                    us[size_t(b)], std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            }
        double total = 0, dearest = 0;
        for (double t : us) {
            total += t;
            dearest = std::max(dearest, t);
        }
        // The dearest band decides when a frame is done, so its ratio to the mean shows what the
        // split loses. Bands of 100, 100, 100 and 140 us have a mean of 110, which gives 1.27x.
        std::printf("%s: %d bands of even %s, us each:", f.name.c_str(), bands, even ? "rows" : "work");
        for (int b = 0; b < bands; ++b) std::printf(" %.0f (rows %d..%d)", us[size_t(b)], banded.edges[size_t(b)], banded.edges[size_t(b) + 1]);
        std::printf("\n  the dearest at %.2fx the mean, %.0f us in all\n", dearest * bands / total, total);
    }
}

// The `count` quads of a frame that take longest, each the quickest of many draws timed one by
// one (a draw lasts microseconds, so most of them run without the machine's other work
// stepping in): where the rasterizer's time goes.
void printCostliestQuads(const Frame& f, int count) {
    constexpr int kDraws = 200;
    Canvas canvas(f.width, f.height);
    struct Cost {
        double us;
        size_t index;
    };
    std::vector<Cost> costs;
    double total = 0;
    for (size_t i = 0; i < f.quads.size(); ++i) {
        // Starts above any real time, so the first draw always replaces it.
        double us = 1e30;
        for (int k = 0; k < kDraws; ++k) {
            const auto start = std::chrono::steady_clock::now();
            canvas.drawQuad(f.quads[i]);
            us = std::min(us, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        costs.push_back({us, i});
        total += us;
    }
    std::sort(costs.begin(), costs.end(), [](const Cost& a, const Cost& b) { return a.us > b.us; });
    std::printf("%s: %.1f us over %zu quads drawn one by one; the costliest:\n", f.name.c_str(), total, f.quads.size());
    // Stops at the end of the list when more quads are asked for than there are. A count of 0,
    // which atoi also gives for text that is no number, lists none.
    for (size_t k = 0; k < costs.size() && k < size_t(count); ++k) {
        const QuadDraw& q = f.quads[costs[k].index];
        const AffineTransform& m = q.toTarget;
        std::printf("  %7.1f us  quad %3zu  texture %4dx%-4d%s  size %.0fx%.0f  matrix (%.3f %.3f %.3f %.3f)  tint %d,%d,%d,%d\n",
                    costs[k].us, costs[k].index, q.texture->width(), q.texture->height(),
                    q.texture->isOpaque() ? " opaque" : "", q.size.width, q.size.height, m.a, m.b, m.c, m.d,
                    q.color.r, q.color.g, q.color.b, q.color.a);
    }
}

int main(int argc, char** argv) {
    if (const char* name = std::getenv("TRIMORA_BENCH_LOOPS")) {
        bool known = false;
        // Only the loops this processor offers are compared, so a name that is real but not
        // available here ends the program as an unknown one does.
        for (raster::Loops l : raster::availableLoops())
            if (std::string(name) == raster::loopsName(l)) known = raster::useLoops(l);
        if (!known) {
            std::fprintf(stderr, "render_bench: no loops named '%s' here\n", name);
            return 2;
        }
    }
    if (const char* n = std::getenv("TRIMORA_BENCH_DRAW_ONLY")) {
        Canvas canvas(kWidth, kHeight);
        // Builds the made-up frame before the loop, so that the first draw does not have to.
        // Anything below 1 in the variable still draws one frame.
        frame();
        for (int i = 0, frames = std::max(1, std::atoi(n)); i < frames; ++i) drawOurs(canvas);
        return 0;
    }
    // Takes the library's own flags out of the arguments; whatever is left over is reported as
    // unknown and ends the run.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // All three frames are made here, the two salon ones by running the game headless, so none of
    // that work falls into a timed benchmark.
    const Frame* frames[] = {&frame(), &playAreaFrame(), &playAreaFrame2x()};
    for (const Frame* f : frames) {
        std::printf("%s draw list: %zu quads, %zu textures\n", f->name.c_str(), f->quads.size(), f->textures.size());
        if (const char* dir = std::getenv("TRIMORA_BENCH_FRAMES")) writeFrames(dir, *f);
        if (const char* n = std::getenv("TRIMORA_BENCH_COSTLIEST")) printCostliestQuads(*f, std::atoi(n));
        if (std::getenv("TRIMORA_BENCH_BANDS")) printBandWork(*f);
        registerAll(*f);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& ms = reporter.msPerFrame;
    for (const Frame* f : frames) {
        SkiaTimes skia = measureSkia(*f);
        auto time = [&](const char* renderer) {
            auto it = ms.find(std::string(renderer) + "/" + f->name);
            // A renderer that was filtered out on the command line has no entry and gives 0, which
            // row and the conditions below take as not measured.
            return it == ms.end() ? 0.0 : it->second;
        };
        const double ours = time("trimora"), bands = time("trimora-bands");
        std::printf("\n%s frame, ms per frame (and how many times the time of trimora on one thread / in bands):\n",
                    f->name.c_str());
        auto row = [&](const char* what, double t) {
            if (t <= 0) return;
            std::printf("  %-34s %8.3f", what, t);
            // A ratio above 1 means slower than ours: 30 ms against our 12 ms prints 2.50x. Each
            // column is dropped when its own base was not measured.
            if (ours > 0) std::printf("   %6.2fx", t / ours);
            if (bands > 0) std::printf("   %6.2fx", t / bands);
            std::printf("\n");
        };
        row("trimora, one thread", ours);
        row("trimora, bands", bands);
        row("trimora, bands of even rows", time("trimora-even-bands"));
        row("trimora, SSE2 only", time("trimora-sse2"));
        row("SDL2 software renderer", time("sdl2-software"));
        row("pixman", time("pixman"));
        const double even = time("trimora-even-bands"), sse2 = time("trimora-sse2");
        // Here the ratio is a gain, one thread's time divided by the bands': 12 ms against 4 ms
        // prints 3.00x. The workers are made only to ask for their number of threads, with the
        // same default as in Banded.
        if (ours > 0 && bands > 0)
            std::printf("  bands on %d threads: %.2fx one thread (bands of even rows: %.2fx)\n",
                        BandWorkers().threads(), ours / bands, even > 0 ? ours / even : 0.0);
        if (ours > 0 && sse2 > 0)
            std::printf("  %s loops / SSE2 loops: %.2f of the time\n", raster::loopsName(raster::activeLoops()),
                        ours / sse2);
        if (skia.error.empty()) {
            row("Skia CPU raster, bilinear", skia.filtered);
            row("Skia CPU raster, nearest", skia.nearest);
        } else {
            std::printf("  Skia: not measured (%s)\n", skia.error.c_str());
        }
    }
    benchmark::Shutdown();
    return 0;
}
