// The rasterizer: coverage, sampling, tint, blending and clipping, checked against a plain
// per-pixel reference and against golden images.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/RasterOptions.h"
#include "golden_image.h"

using namespace engine;

namespace {

using Rgba = std::array<uint8_t, 4>;

Ptr<Texture2D> makeTexture(int w, int h, const std::function<Color4B(int x, int y)>& fn) {
    return testTexture(w, h, fn);
}

// Rows top to bottom; `row` 0 is the top of the target.
Rgba at(const Canvas& c, int x, int row) {
    const uint8_t* p = c.pixels() + (size_t(row) * c.width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// An opaque picture to draw over: smooth in both directions, so sampling errors show.
Ptr<Texture2D> backdrop(int w, int h) {
    return makeTexture(w, h, [=](int x, int y) {
        return Color4B{uint8_t(40 + 150 * x / w), uint8_t(60 + 120 * y / h), uint8_t(200 - 100 * x / w), 255};
    });
}

// A sprite image with soft edges, a see-through hole and a different colour in each corner,
// so that turning, mirroring and filtering are all visible.
Ptr<Texture2D> spriteImage() {
    return makeTexture(16, 12, [](int x, int y) {
        uint8_t a = (x == 0 || y == 0 || x == 15 || y == 11) ? 128 : 255;
        if (x >= 6 && x <= 8 && y >= 5 && y <= 6) a = 0;
        return Color4B{uint8_t(x < 8 ? 230 : 30), uint8_t(y < 6 ? 210 : 40), uint8_t(x * 15), a};
    });
}

QuadDraw quadOf(const Texture2D* t, AffineTransform m) {
    QuadDraw q;
    q.texture = t;
    q.textureRect = Rect(0, 0, float(t->width()), float(t->height()));
    q.size = t->contentSize();
    q.toTarget = m;
    return q;
}

// Place a quad's centre at (x, y), turned clockwise by `degrees` and scaled.
AffineTransform placed(Size size, float x, float y, float degrees, float sx, float sy) {
    float r = degreesToRadians(degrees), c = std::cos(r), s = std::sin(r);
    AffineTransform t{c * sx, -s * sx, s * sy, c * sy, 0, 0};
    Vec2 a = t.apply({size.width / 2, size.height / 2});
    t.tx = x - a.x;
    t.ty = y - a.y;
    return t;
}

// Draws with one set of inner loops while it lives, then with the widest again.
struct LoopsInUse {
    explicit LoopsInUse(raster::Loops loops) { EXPECT_TRUE(raster::useLoops(loops)) << raster::loopsName(loops); }
    ~LoopsInUse() { raster::useWidestLoops(); }
    LoopsInUse(const LoopsInUse&) = delete;
    LoopsInUse& operator=(const LoopsInUse&) = delete;
};

// What `render` gives with each set of loops this machine runs, plain first; every other set
// is expected to give exactly its bytes.
void expectEveryLoopSetAsPlain(const std::function<std::vector<uint8_t>()>& render) {
    const std::vector<raster::Loops> sets = raster::availableLoops();
    ASSERT_EQ(sets.front(), raster::Loops::Plain);
    std::vector<uint8_t> plain;
    {
        LoopsInUse use(raster::Loops::Plain);
        plain = render();
    }
    for (raster::Loops loops : sets) {
        LoopsInUse use(loops);
        EXPECT_EQ(render(), plain) << raster::loopsName(loops) << " loops";
    }
}

void fillWith(Canvas& canvas, const Texture2D* picture) {
    canvas.drawQuad(quadOf(picture, AffineTransform::identity()));
}

// ---- The reference: each pixel centre mapped back into the texture, mixed in floating point.

struct Reference {
    // 0: outside, 1: inside, -1: too close to an edge to call.
    static int coverage(const QuadDraw& q, Vec2 node) {
        const double e = 1e-3;
        double w = q.size.width, h = q.size.height;
        if (node.x < -e || node.y < -e || node.x > w + e || node.y > h + e) return 0;
        if (node.x > e && node.y > e && node.x < w - e && node.y < h - e) return 1;
        return -1;
    }
    static std::array<double, 4> sample(const QuadDraw& q, Vec2 node) {
        const Texture2D* t = q.texture;
        const Rect& r = q.textureRect;
        double nx = q.flipX ? q.size.width - node.x : node.x;
        double ny = q.flipY ? node.y : q.size.height - node.y;
        double u = r.minX() + nx * r.size.width / q.size.width - 0.5;
        double v = r.minY() + ny * r.size.height / q.size.height - 0.5;
        int x0 = int(std::floor(r.minX())), x1 = int(std::ceil(r.maxX())) - 1;
        int y0 = int(std::floor(r.minY())), y1 = int(std::ceil(r.maxY())) - 1;
        if (q.hardStamp) {  // the texel whose centre is nearest
            const int xn = std::clamp(int(std::floor(u + 0.5)), x0, x1), yn = std::clamp(int(std::floor(v + 0.5)), y0, y1);
            std::array<double, 4> out{};
            for (int c = 0; c < 4; ++c) out[c] = t->pixels()[(size_t(yn) * t->width() + xn) * 4 + c];
            return out;
        }
        u = std::clamp(u, double(x0), double(x1));
        v = std::clamp(v, double(y0), double(y1));
        int xi = int(std::floor(u)), yi = int(std::floor(v));
        double fx = u - xi, fy = v - yi;
        auto texel = [&](int x, int y, int c) {
            x = std::clamp(x, x0, x1);
            y = std::clamp(y, y0, y1);
            return double(t->pixels()[(size_t(y) * t->width() + x) * 4 + c]);
        };
        std::array<double, 4> out{};
        for (int c = 0; c < 4; ++c)
            out[c] = (texel(xi, yi, c) * (1 - fx) + texel(xi + 1, yi, c) * fx) * (1 - fy) +
                     (texel(xi, yi + 1, c) * (1 - fx) + texel(xi + 1, yi + 1, c) * fx) * fy;
        return out;
    }
    static double factor(BlendFactor f, const std::array<double, 4>& s, const std::array<double, 4>& d, int c) {
        switch (f) {
            case BlendFactor::Zero: return 0;
            case BlendFactor::One: return 1;
            case BlendFactor::SrcColor: return s[c] / 255;
            case BlendFactor::OneMinusSrcColor: return 1 - s[c] / 255;
            case BlendFactor::SrcAlpha: return s[3] / 255;
            case BlendFactor::OneMinusSrcAlpha: return 1 - s[3] / 255;
            case BlendFactor::DstAlpha: return d[3] / 255;
            case BlendFactor::OneMinusDstAlpha: return 1 - d[3] / 255;
            case BlendFactor::DstColor: return d[c] / 255;
            case BlendFactor::OneMinusDstColor: return 1 - d[c] / 255;
        }
        return 0;
    }
    // Draws into `target` (a copy of what the canvas held before); returns the undecided mask.
    static std::vector<bool> draw(const QuadDraw& q, std::vector<uint8_t>& target, int w, int h) {
        std::vector<bool> undecided(size_t(w) * h, false);
        AffineTransform inv = q.toTarget.inverted();
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x) {
                Vec2 node = inv.apply({x + 0.5f, h - row - 0.5f});
                int cover = coverage(q, node);
                if (cover < 0) undecided[size_t(row) * w + x] = true;
                if (cover <= 0) continue;
                std::array<double, 4> s = sample(q, node), d;
                const double tint[4] = {double(q.color.r), double(q.color.g), double(q.color.b), 255.0};
                for (int c = 0; c < 4; ++c) s[c] = s[c] * tint[c] / 255 * q.color.a / 255;
                uint8_t* p = &target[(size_t(row) * w + x) * 4];
                for (int c = 0; c < 4; ++c) d[c] = p[c];
                if (q.hardStamp && q.blend == kBlendErase) {  // whatever it covers is cleared
                    if (s[3] > 0) std::fill(p, p + 4, uint8_t(0));
                    continue;
                }
                for (int c = 0; c < 4; ++c) {
                    double v = s[c] * factor(q.blend.src, s, d, c) + d[c] * factor(q.blend.dst, s, d, c);
                    p[c] = uint8_t(std::clamp(std::lround(v), 0L, 255L));
                }
            }
        return undecided;
    }
};

struct ReferenceCase {
    const char* name;
    AffineTransform toTarget;
    Color4B color;
    BlendFunc blend;
    bool flipX, flipY;
    bool hardStamp = false;
};

void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

class RasterizerMatchesReference : public ::testing::TestWithParam<ReferenceCase> {};

// Every sampling and blending path (straight copies, whole-texel steps, four-pixel runs,
// filtered runs with clamped ends) has to agree with the reference away from the edges.
TEST_P(RasterizerMatchesReference, AwayFromTheEdges) {
    const ReferenceCase& k = GetParam();
    const int W = 48, H = 40;
    auto picture = backdrop(W, H);
    auto image = spriteImage();
    QuadDraw q = quadOf(image.get(), k.toTarget);
    q.color = k.color;
    q.blend = k.blend;
    q.flipX = k.flipX;
    q.flipY = k.flipY;
    q.hardStamp = k.hardStamp;
    auto render = [&] {
        Canvas canvas(W, H);
        fillWith(canvas, picture.get());
        canvas.drawQuad(q);
        return std::vector<uint8_t>(canvas.pixels(), canvas.pixels() + size_t(W) * H * 4);
    };

    Canvas under(W, H);
    fillWith(under, picture.get());
    std::vector<uint8_t> expected(under.pixels(), under.pixels() + size_t(W) * H * 4);
    std::vector<bool> undecided = Reference::draw(q, expected, W, H);
    const std::vector<uint8_t> got = render();
    int worst = 0, worstX = 0, worstRow = 0;
    for (int row = 0; row < H; ++row)
        for (int x = 0; x < W; ++x) {
            if (undecided[size_t(row) * W + x]) continue;
            for (int c = 0; c < 4; ++c) {
                const size_t i = (size_t(row) * W + x) * 4 + size_t(c);
                int d = std::abs(int(got[i]) - int(expected[i]));
                if (d > worst) {
                    worst = d;
                    worstX = x;
                    worstRow = row;
                }
            }
        }
    // Filter weights have 7 bits and the tint is applied as one factor: a few levels at most.
    EXPECT_LE(worst, 3) << "at column " << worstX << " row " << worstRow;
    // And every width of the loops gives exactly the plain loops' bytes, edges and all.
    expectEveryLoopSetAsPlain(render);
}

const AffineTransform kAligned{1, 0, 0, 1, 10, 9};
const Color4B kWhite{255, 255, 255, 255};

INSTANTIATE_TEST_SUITE_P(
    Cases, RasterizerMatchesReference,
    ::testing::Values(
        ReferenceCase{"aligned", kAligned, kWhite, kBlendNormal, false, false},
        ReferenceCase{"alignedTinted", kAligned, {200, 120, 60, 180}, kBlendNormal, false, false},
        ReferenceCase{"alignedFlipped", kAligned, kWhite, kBlendNormal, true, true},
        ReferenceCase{"alignedErase", kAligned, kWhite, kBlendErase, false, false},
        ReferenceCase{"alignedAdditive", kAligned, {90, 200, 255, 200}, kBlendAdditive, false, false},
        // Half round on whole pixels, as strands hang: texels run right to left along a row.
        ReferenceCase{"halfTurn", placed({16, 12}, 24, 20, 180, 1, 1), kWhite, kBlendNormal, false, false},
        ReferenceCase{"halfTurnTinted", placed({16, 12}, 24, 20, 180, 1, 1), {200, 120, 60, 180}, kBlendAlpha, false, false},
        ReferenceCase{"halfTurnErase", placed({16, 12}, 24, 20, 180, 1, 1), kWhite, kBlendErase, false, true},
        ReferenceCase{"halfTurnAdditive", placed({16, 12}, 24, 20, 180, 1, 1), {90, 200, 255, 200}, kBlendAdditive, false, false},
        ReferenceCase{"halfPixel", {1, 0, 0, 1, 10.5f, 9.25f}, kWhite, kBlendNormal, false, false},
        ReferenceCase{"subPixelTinted", {1, 0, 0, 1, 7.3f, 11.8f}, {235, 36, 132, 255}, kBlendNormal, false, false},
        ReferenceCase{"scaledUp", {2.5f, 0, 0, 2, 3.3f, 2.1f}, kWhite, kBlendNormal, false, false},
        ReferenceCase{"scaledDown", {0.6f, 0, 0, 0.7f, 20.2f, 15.7f}, {255, 255, 255, 128}, kBlendNormal, false, false},
        ReferenceCase{"turned", placed({16, 12}, 24, 20, 33, 2, 2), kWhite, kBlendNormal, false, false},
        ReferenceCase{"turnedTinted", placed({16, 12}, 24, 20, -58, 1.7f, 2.2f), {255, 90, 40, 160}, kBlendAlpha, false, false},
        ReferenceCase{"turnedFlipped", placed({16, 12}, 24, 20, 120, 2, 1.5f), kWhite, kBlendNormal, true, false},
        ReferenceCase{"quarterTurn", placed({16, 12}, 24, 20, 90, 2, 2), kWhite, kBlendNormal, false, true},
        ReferenceCase{"skewed", {1.8f, 0.4f, 0.9f, 2.1f, 4, 3}, kWhite, kBlendErase, false, false},
        ReferenceCase{"mirroredByScale", {-2, 0, 0, 2, 40, 6}, kWhite, kBlendNormal, false, false},
        ReferenceCase{"multiply", placed({16, 12}, 24, 20, 15, 2, 2), kWhite,
                      BlendFunc{BlendFactor::DstColor, BlendFactor::Zero}, false, false},
        ReferenceCase{"screen", placed({16, 12}, 24, 20, -15, 2, 2), kWhite,
                      BlendFunc{BlendFactor::One, BlendFactor::OneMinusSrcColor}, false, false},
        // Hard stamps: the nearest texel at any offset, and erasing whatever they cover.
        ReferenceCase{"hardSubPixelTinted", {1, 0, 0, 1, 7.3f, 11.8f}, {235, 36, 132, 255}, kBlendNormal, false, false, true},
        ReferenceCase{"hardSubPixelErase", {1, 0, 0, 1, 10.6f, 9.4f}, kWhite, kBlendErase, false, false, true},
        ReferenceCase{"hardHalfTurnErase", placed({16, 12}, 24.3f, 20.6f, 180, 1, 1), kWhite, kBlendErase, false, false, true},
        ReferenceCase{"hardScaledUp", {2, 0, 0, 2, 3.3f, 2.1f}, {200, 120, 60, 180}, kBlendNormal, false, false, true},
        ReferenceCase{"hardTurned", placed({16, 12}, 24.2f, 20.7f, 33, 1.5f, 1.5f), kWhite, kBlendErase, false, false, true}),
    [](const ::testing::TestParamInfo<ReferenceCase>& info) { return std::string(info.param.name); });

// ---- Golden images

TEST(RenderGolden, TurnedScaledTintedHalfTransparentSprite) {
    auto picture = backdrop(64, 64);
    auto image = spriteImage();
    Canvas canvas(64, 64);
    fillWith(canvas, picture.get());
    QuadDraw q = quadOf(image.get(), placed(image->contentSize(), 30, 34, 25, 2.6f, 3.1f));
    q.color = {255, 170, 90, 128};
    canvas.drawQuad(q);
    EXPECT_TRUE(matchesGolden(canvas, "sprite_turned_tinted"));
}

TEST(RenderGolden, FlippedSprites) {
    auto picture = backdrop(64, 64);
    auto image = spriteImage();
    Canvas canvas(64, 64);
    fillWith(canvas, picture.get());
    const bool flips[4][2] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (int i = 0; i < 4; ++i) {
        QuadDraw q = quadOf(image.get(), placed(image->contentSize(), 16.0f + 32 * (i % 2), 48.0f - 32 * (i / 2), 0, 1.75f, 2));
        q.flipX = flips[i][0];
        q.flipY = flips[i][1];
        canvas.drawQuad(q);
    }
    EXPECT_TRUE(matchesGolden(canvas, "sprite_flipped"));
}

// ---- Coverage and clipping

// Two halves of one turned rectangle drawn additively: a pixel covered twice would show
// double, a gap would show nothing; both must cover exactly what the whole covers.
TEST(RenderCoverage, NeighbouringQuadsShareTheirEdgeExactly) {
    Canvas whole(64, 64), halves(64, 64);
    QuadDraw q;
    q.blend = kBlendAdditive;
    q.color = {100, 100, 100, 255};
    q.size = {40, 24};
    q.toTarget = placed(q.size, 31.3f, 30.8f, 37, 1.1f, 1.3f);
    whole.drawQuad(q);
    QuadDraw left = q, right = q;
    left.size = {17.3f, 24};
    right.size = {40 - 17.3f, 24};
    right.toTarget = q.toTarget.concat(AffineTransform{1, 0, 0, 1, 17.3f, 0});
    halves.drawQuad(left);
    halves.drawQuad(right);
    int covered = 0;
    for (int row = 0; row < 64; ++row)
        for (int x = 0; x < 64; ++x) {
            Rgba a = at(whole, x, row), b = at(halves, x, row);
            ASSERT_EQ(a, b) << "column " << x << " row " << row;
            covered += a[0] == 100;
        }
    EXPECT_NEAR(covered, 40 * 1.1 * 24 * 1.3, 40);
}

TEST(RenderCoverage, AQuadCoversThePixelsWhoseCentresItHolds) {
    Canvas canvas(8, 8);
    QuadDraw q;
    q.size = {3, 2};
    q.color = {255, 0, 0, 255};
    // x 1.5..4.5 holds centres 1.5, 2.5, 3.5 (not 4.5); y 2.0..4.0 holds centres 2.5, 3.5.
    q.toTarget = {1, 0, 0, 1, 1.5f, 2.0f};
    canvas.drawQuad(q);
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 8; ++x) {
            bool inside = x >= 1 && x <= 3 && row >= 8 - 4 && row <= 8 - 3;
            EXPECT_EQ(at(canvas, x, row)[3], inside ? 255 : 0) << "column " << x << " row " << row;
        }
}

// The part of a quad that hangs over the target's edges is cut off, and what remains is the
// same as in a larger target.
TEST(RenderCoverage, QuadsPartlyOutsideAreClipped) {
    auto image = spriteImage();
    struct Case {
        const char* name;
        AffineTransform m;
    };
    const Case cases[] = {
        {"over the left and bottom", placed(image->contentSize(), 2, 3, 20, 2, 2)},
        {"over the right and top", placed(image->contentSize(), 30, 29, -35, 2.5f, 2)},
        {"larger than the target", placed(image->contentSize(), 16, 16, 10, 6, 6)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas small(32, 32), large(96, 96);
        small.drawQuad(quadOf(image.get(), k.m));
        large.drawQuad(quadOf(image.get(), AffineTransform{1, 0, 0, 1, 32, 32}.concat(k.m)));
        // Moving the quad by whole pixels may move a sample position by a rounding error.
        for (int row = 0; row < 32; ++row)
            for (int x = 0; x < 32; ++x) {
                Rgba a = at(small, x, row), b = at(large, x + 32, row + 32);
                for (int c = 0; c < 4; ++c)
                    ASSERT_LE(std::abs(int(a[c]) - int(b[c])), 1) << "column " << x << " row " << row;
            }
    }
}

TEST(RenderCoverage, DrawsFarAwayOrDegenerateLeaveTheTargetAlone) {
    auto image = spriteImage();
    Canvas canvas(16, 16);
    canvas.clear({10, 20, 30, 255});
    std::vector<uint8_t> before(canvas.pixels(), canvas.pixels() + 16 * 16 * 4);
    const AffineTransform transforms[] = {
        {1, 0, 0, 1, 54665464.0f, 6465465856.0f},  // parked far outside the window
        {1, 0, 0, 1, -500, 8},
        {0, 0, 0, 0, 8, 8},                          // scaled to nothing
        {1, 2, 2, 4, 3, 3},                          // squashed onto a line
        {NAN, 0, 0, 1, 0, 0},
        {1e30f, 0, 0, 1e30f, 1e30f, 0},              // huge, and wholly to the right
        {4, 1e-9f, 4, 1e-9f + 1e-12f, 1, 1},         // all but degenerate: a sliver
    };
    for (const AffineTransform& m : transforms) canvas.drawQuad(quadOf(image.get(), m));
    QuadDraw empty = quadOf(image.get(), AffineTransform::identity());
    empty.size = {0, 10};
    canvas.drawQuad(empty);
    empty = quadOf(image.get(), AffineTransform::identity());
    empty.textureRect = Rect(20, 20, 5, 5);  // outside the texture
    canvas.drawQuad(empty);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), canvas.pixels()));
}

// Filtering near the edge of a texture rect repeats the rect's own border texels and never
// mixes in the neighbours outside it (sprite sheets, animation frames).
TEST(RenderSampling, TextureRectEdgesDoNotBleed) {
    auto sheet = makeTexture(12, 12, [](int x, int y) {
        bool inside = x >= 4 && x < 8 && y >= 4 && y < 8;
        return inside ? Color4B{0, 200, 0, 255} : Color4B{255, 0, 0, 255};
    });
    Canvas canvas(40, 40);
    QuadDraw q = quadOf(sheet.get(), placed({4, 4}, 20, 20, 30, 7, 7));
    q.textureRect = Rect(4, 4, 4, 4);
    q.size = {4, 4};
    canvas.drawQuad(q);
    int green = 0;
    for (int row = 0; row < 40; ++row)
        for (int x = 0; x < 40; ++x) {
            Rgba p = at(canvas, x, row);
            ASSERT_EQ(p[0], 0) << "red from outside the rect at column " << x << " row " << row;
            green += p[1] == 200;
        }
    EXPECT_GT(green, 600);
}

// ---- Blending and tint

TEST(RenderBlend, FactorPairsOnOnePixel) {
    struct Case {
        const char* name;
        BlendFunc blend;
        Color4B src;  // straight colour drawn as a solid quad
        Rgba dst;     // premultiplied target
        Rgba expected;
    };
    const Case cases[] = {
        {"over, half", kBlendNormal, {255, 0, 0, 128}, {0, 0, 200, 255}, {128, 0, 100, 255}},
        {"over, opaque replaces", kBlendNormal, {10, 20, 30, 255}, {200, 200, 200, 255}, {10, 20, 30, 255}},
        {"alpha, half", kBlendAlpha, {255, 0, 0, 128}, {0, 0, 200, 255}, {64, 0, 100, 191}},
        {"erase, opaque clears", kBlendErase, {255, 0, 0, 255}, {90, 80, 70, 255}, {0, 0, 0, 0}},
        {"erase, half lowers", kBlendErase, {255, 255, 255, 128}, {200, 100, 50, 255}, {100, 50, 25, 127}},
        {"additive saturates", kBlendAdditive, {200, 100, 10, 255}, {100, 200, 10, 255}, {255, 255, 20, 255}},
        {"multiply", {BlendFactor::DstColor, BlendFactor::Zero}, {128, 255, 0, 255}, {200, 100, 50, 255}, {100, 100, 0, 255}},
        {"copy", {BlendFactor::One, BlendFactor::Zero}, {255, 0, 0, 128}, {9, 9, 9, 255}, {128, 0, 0, 128}},
        {"under", {BlendFactor::OneMinusDstAlpha, BlendFactor::One}, {255, 0, 0, 255}, {0, 0, 100, 128}, {127, 0, 100, 255}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas canvas(1, 1);
        std::copy(k.dst.begin(), k.dst.end(), canvas.pixels());
        QuadDraw q;
        q.size = {1, 1};
        q.color = k.src;
        q.blend = k.blend;
        canvas.drawQuad(q);
        Rgba got = at(canvas, 0, 0);
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[c], k.expected[c], 1) << "channel " << c;
    }
}

// Premultiplied texel times the straight tint and the opacity: c * tint/255 * opacity/255,
// alpha * opacity/255.
TEST(RenderBlend, TintAndOpacityScaleThePremultipliedTexel) {
    auto texel = makeTexture(1, 1, [](int, int) { return Color4B{240, 160, 80, 200}; });
    Canvas canvas(1, 1);
    QuadDraw q = quadOf(texel.get(), AffineTransform::identity());
    q.color = {128, 255, 64, 100};
    q.blend = {BlendFactor::One, BlendFactor::Zero};
    canvas.drawQuad(q);
    const double premultiplied[4] = {240 * 200 / 255.0, 160 * 200 / 255.0, 80 * 200 / 255.0, 200};
    const double tint[4] = {128, 255, 64, 255};
    Rgba got = at(canvas, 0, 0);
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(got[c], premultiplied[c] * tint[c] / 255 * 100 / 255, 1.01) << "channel " << c;
}

// An untransformed opaque image is copied exactly, whichever way it is flipped vertically,
// and a clear texture leaves the target as it was.
TEST(RenderBlend, UntransformedImagesCopyExactly) {
    auto picture = backdrop(20, 10);
    for (bool flipY : {false, true}) {
        Canvas canvas(24, 14);
        QuadDraw q = quadOf(picture.get(), {1, 0, 0, 1, 3, 2});
        q.flipY = flipY;
        canvas.drawQuad(q);
        for (int row = 0; row < 10; ++row)
            for (int x = 0; x < 20; ++x) {
                int srcRow = flipY ? 9 - row : row;
                const uint8_t* t = picture->pixels() + (size_t(srcRow) * 20 + x) * 4;
                ASSERT_EQ(at(canvas, x + 3, row + 2), (Rgba{t[0], t[1], t[2], t[3]}));
            }
    }
    auto clear = makeTexture(8, 8, [](int, int) { return Color4B{0, 0, 0, 0}; });
    Canvas canvas(8, 8);
    canvas.clear({1, 2, 3, 255});
    canvas.drawQuad(quadOf(clear.get(), AffineTransform::identity()));
    EXPECT_EQ(at(canvas, 4, 4), (Rgba{1, 2, 3, 255}));
}

TEST(RenderBlend, ClearStoresThePremultipliedColour) {
    Canvas canvas(3, 2);
    canvas.clear({200, 100, 50, 128});
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(at(canvas, x, row), (Rgba{100, 50, 25, 128}));
}

// ---- Triangles

// Texture coordinates far outside 0..1, and a sliver of a triangle, draw safely.
TEST(RenderTriangles, WildCoordinatesAreSafe) {
    auto image = spriteImage();
    Canvas canvas(32, 32);
    Vertex wild[3] = {{{0, 0}, {-1e9f, 0}, {255, 0, 0, 255}}, {{32, 0}, {1e9f, 1}, {0, 255, 0, 0}},
                      {{0, 32}, {0.5f, 1e9f}, {0, 0, 255, 255}}};
    canvas.drawTriangles(image.get(), wild, 3, kBlendNormal);
    Vertex sliver[3] = {{{0, 0}, {0, 0}, {255, 0, 0, 255}}, {{32, 32}, {1, 1}, {0, 255, 0, 255}},
                        {{32.0001f, 32}, {1, 0}, {0, 0, 255, 0}}};
    canvas.drawTriangles(image.get(), sliver, 3, kBlendNormal);
    canvas.drawTriangles(nullptr, sliver, 3, kBlendAdditive);
    canvas.drawTriangles(image.get(), sliver, 2, kBlendNormal);  // not a whole triangle: nothing
    SUCCEED();
}

TEST(RenderTriangles, VertexColoursAreInterpolated) {
    Canvas canvas(64, 64);
    Vertex v[3] = {{{0, 0}, {}, {255, 0, 0, 255}}, {{64, 0}, {}, {0, 255, 0, 255}}, {{0, 64}, {}, {0, 0, 255, 255}}};
    canvas.drawTriangles(nullptr, v, 3, kBlendNormal);
    Rgba nearRed = at(canvas, 0, 63), nearGreen = at(canvas, 62, 63), nearBlue = at(canvas, 0, 1);
    EXPECT_GT(nearRed[0], 240);
    EXPECT_GT(nearGreen[1], 230);
    EXPECT_GT(nearBlue[2], 240);
    // The point (16, 16) is half red, a quarter green and a quarter blue.
    Rgba mid = at(canvas, 16, 64 - 17);
    EXPECT_NEAR(mid[0], 255 * 0.5, 6);
    EXPECT_NEAR(mid[1], 255 * 0.25, 6);
    EXPECT_NEAR(mid[2], 255 * 0.25, 6);
    EXPECT_EQ(at(canvas, 60, 4)[3], 0) << "outside the triangle";
}

// Two textured triangles over a turned quad draw what drawQuad draws.
TEST(RenderTriangles, TexturedPairMatchesTheQuad) {
    auto image = spriteImage();
    QuadDraw q = quadOf(image.get(), placed(image->contentSize(), 24, 24, 28, 2.2f, 2.2f));
    q.color = {255, 200, 150, 220};
    Canvas byQuad(48, 48), byTriangles(48, 48);
    byQuad.drawQuad(q);
    auto corner = [&](float x, float y, float u, float v) {
        return Vertex{q.toTarget.apply({x, y}), {u, v}, q.color};
    };
    Vertex v[6] = {corner(0, 0, 0, 1), corner(16, 0, 1, 1), corner(16, 12, 1, 0),
                   corner(0, 0, 0, 1), corner(16, 12, 1, 0), corner(0, 12, 0, 0)};
    byTriangles.drawTriangles(image.get(), v, 6, kBlendNormal);
    int differing = 0;
    for (int row = 0; row < 48; ++row)
        for (int x = 0; x < 48; ++x) {
            Rgba a = at(byQuad, x, row), b = at(byTriangles, x, row);
            for (int c = 0; c < 4; ++c) differing += std::abs(int(a[c]) - int(b[c])) > 2;
        }
    EXPECT_LE(differing, 4);
}

// The same draws give the same bytes, every time, with every set of loops (so a picture does
// not depend on the processor it was drawn on).
TEST(RenderDeterminism, SameDrawsSamePixels) {
    auto image = spriteImage();
    auto picture = backdrop(64, 64);
    auto render = [&] {
        Canvas canvas(64, 64);
        fillWith(canvas, picture.get());
        for (int i = 0; i < 40; ++i) {
            QuadDraw q = quadOf(image.get(), placed(image->contentSize(), float(i * 7 % 64), float(i * 13 % 64),
                                                    float(i * 29), 0.5f + i % 5 * 0.4f, 1.0f + i % 3 * 0.3f));
            q.color = {255, uint8_t(100 + i * 3), 200, uint8_t(120 + i * 3)};
            const BlendFunc blends[] = {kBlendNormal, kBlendAdditive, kBlendAlpha, kBlendErase};
            q.blend = blends[i % 4];
            q.flipX = i % 5 == 0;
            canvas.drawQuad(q);
        }
        return std::vector<uint8_t>(canvas.pixels(), canvas.pixels() + 64 * 64 * 4);
    };
    std::vector<uint8_t> first = render();
    EXPECT_EQ(first, render());
    expectEveryLoopSetAsPlain(render);
}

// Every width this processor has is built and chosen: a build that lost one would still give
// the right pixels, only slower.
TEST(RenderDeterminism, EveryWidthTheProcessorHasIsAvailable) {
    const std::vector<raster::Loops> sets = raster::availableLoops();
    auto has = [&](raster::Loops l) { return std::find(sets.begin(), sets.end(), l) != sets.end(); };
    EXPECT_TRUE(has(raster::Loops::Plain));
#if defined(__x86_64__)
    EXPECT_TRUE(has(raster::Loops::Sse2));
    EXPECT_EQ(has(raster::Loops::Avx2), bool(__builtin_cpu_supports("avx2")));
#elif defined(__aarch64__)
    EXPECT_TRUE(has(raster::Loops::Neon));
#endif
    EXPECT_EQ(raster::activeLoops(), sets.back());
    EXPECT_FALSE(raster::useLoops(raster::Loops(99)));
    EXPECT_EQ(raster::activeLoops(), sets.back());
}

// A brush stamped along a stroke: an unturned image at scale 1 at every sub-pixel offset, tinted,
// painting and erasing. The AVX2 loops read such runs row by row; the pixels of every set must
// be exactly those of the plain one.
TEST(RenderDeterminism, SubPixelStampsMatchInEveryLoopSet) {
    auto image = spriteImage();
    auto picture = backdrop(80, 64);
    for (bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard stamps" : "filtered stamps");
        auto render = [&] {
            Canvas canvas(80, 64);
            fillWith(canvas, picture.get());
            for (int i = 0; i < 120; ++i) {
                const float x = 2 + i * 0.53f, y = 3 + float(i % 17) * 2.37f;
                QuadDraw q = quadOf(image.get(), AffineTransform{1, 0, 0, 1, x, y});
                q.color = {uint8_t(40 + i * 7), uint8_t(255 - i), uint8_t(i * 13), uint8_t(i % 3 ? 255 : 140)};
                q.blend = i % 4 == 3 ? kBlendErase : kBlendNormal;
                q.hardStamp = hard;
                canvas.drawQuad(q);
            }
            return std::vector<uint8_t>(canvas.pixels(), canvas.pixels() + 80 * 64 * 4);
        };
        expectEveryLoopSetAsPlain(render);
    }
}

// Filtered rows skip the clear margins of an image; the pixels must be the ones a draw of every
// pixel gives. A texture whose pixels have been handed out for writing has no margins known, so
// the same image in such a texture is drawn pixel by pixel.
TEST(RenderClearMargins, SkippingThemChangesNoPixel) {
    // A tapering stroke in a clear frame, clear rows at both ends, and a clear-alpha texel with
    // colour (which an additive blend still shows).
    auto stroke = [](int x, int y) {
        if (y < 3 || y > 36) return Color4B{0, 0, 0, 0};
        if (x == 2 && y == 20) return Color4B{90, 0, 0, 0};
        int half = 7 - y / 7;
        if (std::abs(2 * x - 15) > 2 * half) return Color4B{0, 0, 0, 0};
        return Color4B{uint8_t(200 - 4 * y), uint8_t(60 + 10 * x), 90, uint8_t(std::abs(2 * x - 15) >= 2 * half - 2 ? 100 : 255)};
    };
    auto skipping = makeTexture(16, 40, stroke);
    auto everyPixel = makeTexture(16, 40, stroke);
    everyPixel->mutablePixels();
    auto picture = backdrop(96, 96);
    auto render = [&](const Texture2D* image) {
        Canvas canvas(96, 96);
        fillWith(canvas, picture.get());
        for (int i = 0; i < 60; ++i) {
            QuadDraw q = quadOf(image, placed(image->contentSize(), float(i * 37 % 110) - 7, float(i * 23 % 110) - 7,
                                              float(i * 17), 0.4f + i % 6 * 0.35f, 0.5f + i % 4 * 0.4f));
            const BlendFunc blends[] = {kBlendNormal, kBlendAdditive, kBlendAlpha, kBlendErase};
            q.blend = blends[i % 4];
            if (i % 3 == 1) q.color = {200, 255, 120, uint8_t(150 + i)};
            q.flipX = i % 5 == 0;
            q.flipY = i % 7 == 0;
            if (i % 4 == 3) q.textureRect = Rect(1, 2, 13, 30);
            // Unturned at scale 1 on whole pixels, where texels are copied one to one.
            // Some of them half round, where the texels run right to left.
            if (i % 3 == 2)
                q.toTarget = placed(image->contentSize(), float(i * 37 % 110) - 7, float(i * 23 % 110) - 7,
                                    i % 4 == 1 ? 180.0f : 0.0f, 1, 1);
            canvas.drawQuad(q);
        }
        return std::vector<uint8_t>(canvas.pixels(), canvas.pixels() + 96 * 96 * 4);
    };
    for (raster::Loops loops : raster::availableLoops()) {
        SCOPED_TRACE(raster::loopsName(loops));
        LoopsInUse use(loops);
        EXPECT_EQ(render(skipping.get()), render(everyPixel.get()));
    }
    expectEveryLoopSetAsPlain([&] { return render(skipping.get()); });
}

// Pixels painted into a texture after it has been drawn are drawn the next time, margins or not.
TEST(RenderClearMargins, PaintingIntoATextureIsSeen) {
    auto image = makeTexture(16, 16, [](int x, int y) {
        return x == 8 && y == 8 ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 0};
    });
    auto draw = [&] {
        Canvas canvas(32, 32);
        canvas.drawQuad(quadOf(image.get(), placed(image->contentSize(), 16, 16, 30, 1.5f, 1.5f)));
        int lit = 0;
        for (int row = 0; row < 32; ++row)
            for (int x = 0; x < 32; ++x) lit += at(canvas, x, row)[3] > 0;
        return lit;
    };
    int before = draw();
    EXPECT_GT(before, 0);
    uint8_t* pixels = image->mutablePixels();
    for (int x = 0; x < 16; ++x) std::fill_n(pixels + (1 * 16 + x) * 4, 4, uint8_t(255));
    EXPECT_GT(draw(), before + 10);
}

}  // namespace
