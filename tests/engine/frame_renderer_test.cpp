// Frames drawn only where something changed, and in bands on several threads, against the
// whole frame drawn on one thread: every pixel must be the same, frame after frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/runtime/FrameRenderer.h"
#include "engine/render/BandWorkers.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/TransitionPageTurn.h"
#include "tests/engine/engine_fixture.h"

using namespace engine;

namespace {

// The reference canvas and the renderers share this size, so their buffers can be compared byte
// for byte. The scenes below place their nodes in the same space, with (384, 512) at the centre.
constexpr int kW = 768, kH = 1024;

// A picture whose every pixel differs from its neighbours, so that a pixel drawn from the
// wrong texel, or not drawn, shows.
Ptr<Texture2D> patterned(int w, int h, uint8_t alpha, int seed) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            // Pixels on one diagonal in seven are fully transparent, so blending is tested with
            // holes as well. The colours are multiplied by a / 255 to match: with alpha 200 and
            // seed 2, red at (1, 0) is 9 * 200 / 255 = 7.
            uint8_t a = (x + y) % 7 == 0 ? 0 : alpha;
            p[0] = uint8_t(((x * 7 + y * 3 + seed) & 255) * a / 255);
            p[1] = uint8_t(((x * 5 + y * 11 + seed * 3) & 255) * a / 255);
            p[2] = uint8_t((((x ^ y) + seed) & 255) * a / 255);
            p[3] = a;
        }
    return Texture2D::createWithPixels(w, h, std::move(px));
}

Ptr<Sprite> sprite(int w, int h, uint8_t alpha, int seed, Vec2 at) {
    auto s = Sprite::createWithTexture(patterned(w, h, alpha, seed));
    s->setPosition(at.x, at.y);
    return s;
}

// The reference: the whole frame on one thread.
std::vector<uint8_t> wholeFrame() {
    // Draws the scene as it stands, without advancing time, so it can be called between the
    // renderers on the same state. The pixels are copied out because the canvas goes at the end of
    // the function.
    Canvas canvas(kW, kH);
    canvas.clear({0, 0, 0, 255});
    Director::instance().drawScene(canvas);
    return {canvas.pixels(), canvas.pixels() + size_t(kW) * kH * 4};
}

// Where two frames first differ, for the message.
std::string firstDifference(const std::vector<uint8_t>& want, const uint8_t* got) {
    for (size_t i = 0; i < want.size(); ++i)
        if (want[i] != got[i]) {
            // Four bytes make a pixel and kW pixels a row: byte 3078 is in pixel 769, which is (1,
            // 1), channel 2.
            size_t px = i / 4;
            return "pixel (" + std::to_string(px % kW) + ", " + std::to_string(px / kW) + ") channel " +
                   std::to_string(i % 4) + ": " + std::to_string(int(got[i])) + " instead of " +
                   std::to_string(int(want[i]));
        }
    // Empty means that the frames are equal.
    return "";
}

// A scene to build in the running scene, and what happens to it before each frame.
struct Case {
    const char* name;
    std::function<void(Scene*)> build;
    std::function<void(Scene*, int frame)> step;
    int frames = 12;
};

void background(Scene* s) {
    // Scaled and turned a little, so that every pixel is filtered from its neighbours.
    auto bg = sprite(400, 520, 255, 1, {384, 512});
    // 400 x 520 scaled by 2.1 is 840 x 1092, a margin around the 768 x 1024 frame that keeps the
    // corners covered when the picture is turned.
    bg->setScale(2.1f);
    bg->setRotation(1.5f);
    // The low z keeps it under the sprites, and it is added first, so the steps below count their
    // sprites from index 1 of the children.
    s->addChild(bg, -10);
}

const Case kCases[] = {
    {"sprites moving, turning, fading and tinted over a filtered background",
     [](Scene* s) {
         background(s);
         for (int i = 0; i < 6; ++i) {
             // Alpha 200 leaves the sprites translucent, so what lies beneath them shows in the
             // result and has to be redrawn with them.
             auto sp = sprite(90 + i * 13, 70 + i * 9, 200, i + 2, {100.0f + i * 110, 200.0f + i * 120});
             sp->setColor({255, uint8_t(120 + i * 20), 200});
             sp->setFlipX(i % 2 == 1);
             if (i == 3) sp->setBlendFunc(kBlendAdditive);
             if (i == 4) sp->setBlendFunc(kBlendAlpha);
             // The distances are fractional on purpose: sprites that land between pixels are
             // filtered differently from frame to frame.
             sp->runAction(RepeatForever::create(MoveBy::create(0.3f, {17.3f, -9.1f})));
             if (i % 2 == 0) sp->runAction(RepeatForever::create(RotateBy::create(0.5f, 33)));
             s->addChild(sp, i);
         }
     },
     [](Scene* s, int frame) {
         // Index 3 is the sprite built with i = 2, which also moves and turns, so its fade comes
         // on top of both.
         Node* fading = s->getChildren()[3].get();
         // At frame 11 the opacity is 255 - 209 = 46. With more than 14 frames the value would
         // drop below zero and wrap round to nearly opaque.
         fading->setOpacity(uint8_t(255 - frame * 19));
     }},
    {"one small sprite that moves by fractions of a pixel, the rest still",
     [](Scene* s) {
         background(s);
         s->addChild(sprite(300, 200, 255, 5, {300, 700}), 1);
         s->addChild(sprite(40, 30, 230, 6, {200, 300}), 2);
         // This one spans x 110 .. 410 and y 260 .. 380, right over the small sprite. Redrawing
         // the small one's area must therefore put this layer back on top of it.
         s->addChild(sprite(300, 120, 180, 7, {260, 320}), 3);  // over the small one
     },
     [](Scene* s, int frame) {
         Node* small = s->getChildren()[2].get();
         // The place is computed from the frame number, not added up, so it is 200.37 at frame 1
         // and 204.07 at frame 11.
         small->setPosition(200 + frame * 0.37f, 300 - frame * 0.61f);
     }},
    {"sprites shown, hidden, reordered and removed",
     [](Scene* s) {
         background(s);
         for (int i = 0; i < 5; ++i) s->addChild(sprite(160, 160, 220, 10 + i, {150.0f + i * 100, 500.0f + i * 40}), i);
     },
     [](Scene* s, int frame) {
         // A copy of the list, so that reordering or removing a child in this step does not shift
         // the indices being used. The next frame takes a new copy in the new order.
         auto kids = s->getChildren();
         if (frame == 2) kids[2]->setVisible(false);
         if (frame == 4) kids[2]->setVisible(true);
         // The other sprites have z 0 to 4, so 9 lifts this one above them without moving it: the
         // order alone is the change.
         if (frame == 5) s->reorderChild(kids[1].get(), 9);
         if (frame == 7 && kids.size() > 4) kids[4]->removeFromParent();
         if (frame == 9) s->addChild(sprite(120, 90, 255, 30, {400, 560}), 3);
     }},
    {"bubbles shown and hidden among overlapping still sprites, several at once",
     [](Scene* s) {
         background(s);
         for (int i = 0; i < 12; ++i) {
             // Four columns and three rows, 60 apart but 90 wide, so that neighbours overlap by 30
             // pixels and the order of drawing shows.
             auto sp = sprite(90, 90, i % 3 ? 255 : 160, 50 + i, {200.0f + (i % 4) * 60, 300.0f + (i / 4) * 60});
             sp->setVisible(i % 2 == 0);
             s->addChild(sp, i);
         }
     },
     [](Scene* s, int frame) {
         // Frame 0 toggles the children 5 and 10, frame 1 the children 1, 6 and 11. Index 0, the
         // background, is left out.
         auto kids = s->getChildren();
         // Frame by frame a different mix of draws comes and goes between unchanged ones.
         for (size_t i = 1; i < kids.size(); ++i)
             if ((i * 7 + size_t(frame) * 3) % 5 == 0) kids[i]->setVisible(!kids[i]->isVisible());
         // Child 5 is toggled at frames 0, 5 and 10, so it is visible again at frame 6 and this
         // move can be seen.
         if (frame == 6) kids[5]->setPosition(kids[5]->getPosition().x + 3, kids[5]->getPosition().y);
     }},
    {"particles flowing over sprites",
     [](Scene* s) {
         background(s);
         s->addChild(sprite(200, 200, 255, 3, {384, 300}), 1);
         auto p = ParticleSystem::createWithTotalParticles(60);
         p->setTexture(patterned(16, 16, 255, 4));
         p->setDuration(kParticleDurationInfinity);
         // At 200 a second, each living 0.4 seconds, 80 particles would be alive at once, more
         // than the total of 60 given above.
         p->setEmissionRate(200);
         p->setLife(0.4f);
         p->setSpeed(400);
         p->setAngleVar(180);
         p->setStartSize(24);
         p->setEndSize(6);
         p->setStartSpinVar(90);
         p->setStartColor({1, 0.6f, 0.2f, 1});
         p->setEndColor({0.2f, 0.4f, 1, 0.2f});
         p->setPosition(384, 400);
         // The particles lie between a sprite at z 1 and one at z 3, so their changing area needs
         // both layers redrawn in order.
         s->addChild(p, 2);
         s->addChild(sprite(100, 100, 200, 8, {420, 420}), 3);
     },
     nullptr, 20},
    {"a picture painted into while it is shown",
     [](Scene* s) {
         background(s);
         auto rt = RenderTexture::create(300, 240);
         rt->setPosition(384, 600);
         // The step finds the picture by this name.
         rt->setName("paper");
         s->addChild(rt, 1);
         s->addChild(sprite(80, 80, 255, 9, {384, 600}), 2);
     },
     [](Scene* s, int frame) {
         auto* rt = dynamic_cast<RenderTexture*>(s->getChildByName("paper"));
         if (!rt || frame % 3 == 2) return;  // some frames paint nothing
         // The node keeps its place and size while its pixels change, so comparing where things
         // are drawn would not be enough to notice it. The last stroke, at frame 10, is at (230,
         // 170), still inside the 300 x 240 picture.
         auto brush = sprite(24, 24, 255, 20 + frame, {20.0f + frame * 21, 40.0f + frame * 13});
         rt->begin();
         rt->draw(brush.get());
         rt->end();
     }},
    {"a page turning between two scenes",
     [](Scene* s) {
         background(s);
         s->addChild(sprite(300, 300, 255, 2, {300, 400}), 1);
         auto next = Scene::create();
         next->addChild(sprite(500, 700, 255, 40, {384, 512}));
         next->addChild(sprite(120, 120, 200, 41, {500, 300}), 1);
         // From here the transition is what runs, not the scene passed in, which is why this case
         // has no step.
         Director::instance().replaceScene(TransitionPageTurn::create(0.25f, next, false));
     },
     nullptr, 20},
};

class FrameRendererTest : public EngineTest, public testing::WithParamInterface<Case> {};

// Nine renderers, one alone and two for each of four thread counts, live through the whole case. A
// renderer that draws only changes builds on its own last frame, so a pixel it missed earlier
// stays wrong and is caught later.
TEST_P(FrameRendererTest, EveryWayOfDrawingGivesTheWholeSingleThreadFrame) {
    const Case& c = GetParam();
    Scene* scene = runScene();
    c.build(scene);

    FrameRenderer::Options onlyChanges;
    onlyChanges.threads = 1;
    struct Way {
        Way(std::string n, FrameRenderer::Options options) : name(std::move(n)), renderer(kW, kH, options) {}
        std::string name;
        FrameRenderer renderer;
    };
    // A list builds each entry in place and does not move it afterwards, so the renderers need be
    // neither copyable nor movable.
    std::list<Way> ways;
    ways.emplace_back("only what changed", onlyChanges);
    // Bands of even work fall anywhere: every count of them must give the same pixels.
    for (int threads : {2, 3, 4, 8}) {
        FrameRenderer::Options bands;
        bands.threads = threads;
        bands.onlyChanges = false;
        // With no minimum, even the area of one small sprite may be split into bands, which puts
        // the seams inside small changes too.
        bands.bandMinimumPixels = 0;
        FrameRenderer::Options both = bands;
        both.onlyChanges = true;
        ways.emplace_back("whole frame in bands on " + std::to_string(threads) + " threads", bands);
        ways.emplace_back("what changed in bands on " + std::to_string(threads) + " threads", both);
    }

    for (int frame = 0; frame < c.frames; ++frame) {
        if (c.step) c.step(scene, frame);
        // Time advances once per frame for everyone. The reference and the renderers then draw the
        // same state, so a difference comes from the drawing alone.
        frames(1);
        std::vector<uint8_t> want = wholeFrame();
        for (Way& w : ways) {
            w.renderer.render();
            // The difference is searched for only when the comparison fails, since the message is
            // not evaluated otherwise.
            ASSERT_EQ(0, std::memcmp(want.data(), w.renderer.frame().pixels(), want.size()))
                << c.name << ", " << w.name << ", frame " << frame << ": "
                << firstDifference(want, w.renderer.frame().pixels());
        }
    }
}

// The tests are named by their index in kCases because test names may not contain the spaces and
// commas of the case names.
INSTANTIATE_TEST_SUITE_P(Scenes, FrameRendererTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::to_string(info.index); });

class StillFrameTest : public EngineTest {};

TEST_F(StillFrameTest, AFrameThatDrawsWhatTheLastDrewIsNotDrawnAgain) {
    Scene* scene = runScene();
    background(scene);
    auto moving = sprite(50, 50, 255, 3, {100, 100});
    scene->addChild(moving, 1);
    FrameRenderer renderer(kW, kH);
    frames(1);
    EXPECT_EQ(renderer.render(), (PixelRect{0, 0, kW, kH})) << "the first frame is drawn whole";
    frames(1);
    // Time has advanced, but nothing in the scene has changed, so there is no area to draw.
    EXPECT_TRUE(renderer.render().empty());
    EXPECT_TRUE(renderer.lastDamage().empty());

    // A move redraws the old and the new place and nothing far from them.
    moving->setPosition(140, 100);
    frames(1);
    PixelRect changed = renderer.render();
    EXPECT_FALSE(changed.empty());
    // The sprite is 50 wide around its position, so the move from 100 to 140 touches x 75 .. 165
    // and y 75 .. 125. Rows count from the top while y runs up, so y 125 is row kH - 125.
    EXPECT_LE(changed.x0, 75);
    EXPECT_GE(changed.x1, 165);
    EXPECT_LE(changed.y0, kH - 125);
    EXPECT_GE(changed.y1, kH - 75);
    // The two places together cover 90 x 50 = 4500 pixels; the bound of 8400 leaves room for
    // filtered edges but not for a redraw of the background.
    EXPECT_LT(changed.area(), 120 * 70);

    // Nothing but a change of colour, tint or texture is a change too.
    moving->setColor({10, 20, 30});
    frames(1);
    EXPECT_FALSE(renderer.render().empty());
    frames(1);
    EXPECT_TRUE(renderer.render().empty());

    // After this the next render draws the whole frame, although the scene is the same as before.
    renderer.invalidate();
    EXPECT_EQ(renderer.render(), (PixelRect{0, 0, kW, kH}));
}

TEST(DrawListTest, ChangesFarApartStaySeparateRectanglesAndManyAreMergedIntoFew) {
    auto tex = patterned(8, 8, 255, 1);
    auto quadAt = [&](float x, float y) {
        QuadDraw q;
        // The quad holds a plain pointer, so tex has to outlive the lists.
        q.texture = tex.get();
        q.textureRect = Rect(0, 0, 8, 8);
        q.size = Size(8, 8);
        q.toTarget = {1, 0, 0, 1, x, y};
        return q;
    };
    DrawList before, after;
    before.addQuad(quadAt(10, 10), 400, 400);
    before.addQuad(quadAt(300, 300), 400, 400);
    after.addQuad(quadAt(12, 10), 400, 400);
    after.addQuad(quadAt(300, 302), 400, 400);
    auto rects = DrawList::damage(before, after);
    ASSERT_EQ(rects.size(), 2u);
    // A quad of 8 x 8 moved by 2 covers 10 x 8 = 80 pixels, well under 256. One rectangle around
    // both changes would be far larger.
    for (const PixelRect& r : rects) EXPECT_LT(r.area(), 16 * 16);

    DrawList many, moved;
    // The quads are 13 apart and 8 wide, so the 30 changes do not touch each other and have to be
    // merged to fit the limit of 4.
    for (int i = 0; i < 30; ++i) {
        many.addQuad(quadAt(float(i * 13), float(i * 13)), 400, 400);
        moved.addQuad(quadAt(float(i * 13 + 1), float(i * 13)), 400, 400);
    }
    EXPECT_LE(DrawList::damage(many, moved, 4).size(), 4u);
    EXPECT_TRUE(DrawList::damage(many, many).empty());
}

TEST(DrawListTest, DrawsLeftAsTheyWereBetweenChangedOnesAreNotDamaged) {
    auto tex = patterned(8, 8, 255, 1);
    auto quad = [&](float x, float y, float scale = 1) {
        QuadDraw q;
        q.texture = tex.get();
        q.textureRect = Rect(0, 0, 8, 8);
        q.size = Size(8, 8);
        q.toTarget = {scale, 0, 0, scale, x, y};
        return q;
    };
    auto list = [](std::initializer_list<QuadDraw> quads) {
        DrawList l;
        for (const QuadDraw& q : quads) l.addQuad(q, 400, 400);
        return l;
    };
    // A large draw in the middle of the list, under none of the changes.
    const QuadDraw big = quad(150, 150, 10);
    // The first quad is 8 * 50 = 400 wide and fills the target, and big is 80 x 80. Adding or
    // removing a quad before big shifts its index, so comparing the lists place by place would
    // report big as changed.
    const DrawList before = list({quad(0, 0, 50), quad(10, 10), big, quad(300, 300)});
    const struct {
        const char* name;
        DrawList after;
    } cases[] = {
        {"the draws on either side moved", list({quad(0, 0, 50), quad(12, 10), big, quad(300, 302)})},
        {"a draw added before it", list({quad(0, 0, 50), quad(10, 10), quad(20, 360), big, quad(300, 302)})},
        {"a draw taken away before it", list({quad(0, 0, 50), big, quad(300, 302)})},
        {"one added and one taken away", list({quad(0, 0, 50), quad(20, 360), big, quad(350, 20)})},
    };
    for (const auto& c : cases) {
        int64_t area = 0;
        for (const PixelRect& r : DrawList::damage(before, c.after)) {
            area += r.area();
            EXPECT_TRUE(r.intersect({160, 160, 220, 220}).empty()) << c.name;
        }
        EXPECT_GT(area, 0) << c.name;
        // The changed quads cover 64 pixels each, 256 in the last case, while big alone would add
        // 6400.
        EXPECT_LT(area, 4 * 16 * 16) << c.name;
    }
}

// Bands share out the work, not the rows: where draws pile up, the bands are thinner.
TEST(DrawListTest, BandsShareTheWorkNotTheRows) {
    auto tex = patterned(40, 10, 255, 1);
    auto quadAt = [&](float x, float y, float w, float h) {
        QuadDraw q;
        q.texture = tex.get();
        q.textureRect = Rect(0, 0, 40, 10);
        q.size = Size(w, h);
        q.toTarget = {1, 0, 0, 1, x, y};
        return q;
    };
    constexpr int W = 400, H = 400;
    DrawList list;
    list.addQuad(quadAt(0, 0, W, H), W, H);  // the background: the same on every row
    // Twenty layers of wide sprites over the top 40 rows (target y runs up: rows 0 .. 40 are
    // at y 360 .. 400).
    for (int i = 0; i < 20; ++i) list.addQuad(quadAt(0, 360, W, 40), W, H);

    // Counting covered pixels, the background is 160000 and the layers 320000, so a band's share
    // is 120000. A busy row costs 21 * 400 = 8400, which puts the first edges near rows 14 and 29.
    // The third band needs the rest of the busy rows and about 60 quiet ones, and about 300 rows
    // are left for the last.
    const std::vector<int> edges = list.bandEdges({{0, 0, W, H}}, 4);
    ASSERT_EQ(edges.size(), 5u);
    EXPECT_EQ(edges.front(), 0);
    EXPECT_EQ(edges.back(), H);
    EXPECT_TRUE(std::is_sorted(edges.begin(), edges.end()));
    // The busy rows hold most of the work: the first two bands lie inside them, the last takes
    // most of the quiet rows.
    EXPECT_LE(edges[2], 40);
    EXPECT_GT(edges[4] - edges[3], 200);

    // Only the rows of the rectangles count, and only the draws' parts inside them.
    const std::vector<int> part = list.bandEdges({{0, 100, W, 200}, {0, 300, 100, 380}}, 3);
    // The edges span from the first row of the rectangles to the last, with the gap between rows
    // 200 and 300 inside that span.
    EXPECT_EQ(part.front(), 100);
    EXPECT_EQ(part.back(), 380);
    EXPECT_TRUE(std::is_sorted(part.begin(), part.end()));

    // More bands than rows, and nothing to draw, still give edges in order.
    const std::vector<int> thin = list.bandEdges({{0, 10, W, 13}}, 8);
    // Eight bands over three rows must repeat some edges; a band between two equal edges has no
    // rows.
    ASSERT_EQ(thin.size(), 9u);
    EXPECT_EQ(thin.front(), 10);
    EXPECT_EQ(thin.back(), 13);
    EXPECT_TRUE(std::is_sorted(thin.begin(), thin.end()));
    EXPECT_EQ(list.bandEdges({}, 3), std::vector<int>(4, 0));
}

TEST(BandWorkersTest, EveryBandRunsOnceWhateverTheNumberOfThreads) {
    for (int threads : {1, 2, 3, 8}) {
        BandWorkers workers(threads);
        for (int count : {0, 1, 5, 64}) {
            // The bands may run on different threads, so the counters are atomic. They start at
            // zero for each count.
            std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
            // Three rounds on the same workers show that they can be used again. The counters are
            // read right after, so run must not return before its bands are done; with a count of
            // 0 it must still return.
            for (int round = 0; round < 3; ++round) workers.run(count, [&](int i) { runs[size_t(i)]++; });
            for (int i = 0; i < count; ++i) EXPECT_EQ(runs[size_t(i)].load(), 3) << threads << " threads, band " << i;
        }
    }
}

}  // namespace
