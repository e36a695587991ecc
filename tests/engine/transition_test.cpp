#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/resources/ImageCodec.h"
#include "engine/input/Touch.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TransitionPageTurn.h"
#include "platform/headless/Runner.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/golden_image.h"

using engine::Director;
using engine::Ptr;
using engine::Scene;
using engine::TransitionPageTurn;

namespace {


// A window-sized picture: stripes of two colours with a darker frame, so a curl shows
// which part of the page went where.
Ptr<engine::Texture2D> pagePicture(engine::Color4B a, engine::Color4B b) {
    const int w = 96, h = 128;
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool border = x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
            engine::Color4B c = ((x / 12 + y / 16) % 2) ? a : b;
            if (border) c = {uint8_t(c.r / 3), uint8_t(c.g / 3), uint8_t(c.b / 3), 255};
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    }
    return engine::Texture2D::createWithPixels(w, h, std::move(px));
}

// A scene that counts what happens to it; `alive` tells whether it has been released.
class ProbeScene : public Scene {
public:
    static Ptr<ProbeScene> make(engine::Color4B a, engine::Color4B b, bool* alive) {
        Ptr<ProbeScene> s(new ProbeScene());
        s->init();
        s->alive_ = alive;
        *alive = true;
        auto picture = engine::Sprite::createWithTexture(pagePicture(a, b));
        picture->setAnchorPoint({0, 0});
        picture->setScale(768.0f / 96.0f);
        s->addChild(picture.get());
        auto layer = engine::Layer::create();
        layer->setTouchEnabled(true);
        s->addChild(layer.get());
        return s;
    }
    ~ProbeScene() override { *alive_ = false; }
    void onEnter() override { ++entered; Scene::onEnter(); }
    void onEnterTransitionDidFinish() override { ++enterFinished; Scene::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { ++exitStarted; Scene::onExitTransitionDidStart(); }
    void onExit() override { ++exited; Scene::onExit(); }
    int entered = 0, enterFinished = 0, exitStarted = 0, exited = 0;

private:
    bool* alive_ = nullptr;
};

class TransitionTest : public EngineTest {
protected:
    engine::Canvas draw() {
        engine::Canvas canvas(96, 128);
        canvas.clear({0, 0, 0, 255});
        Director::instance().drawScene(canvas);
        return canvas;
    }
    bool outAlive = false, inAlive = false;
};

}  // namespace

TEST_F(TransitionTest, HalfWayTheCurlMatchesItsGolden) {
    struct Case {
        bool backwards;
        const char* golden;
    } cases[] = {{false, "page_turn_half"}, {true, "page_turn_half_backwards"}};
    for (const Case& c : cases) {
        Director::instance().reset();
        auto out = ProbeScene::make({230, 200, 120, 255}, {200, 90, 60, 255}, &outAlive);
        auto in = ProbeScene::make({120, 190, 230, 255}, {40, 80, 160, 255}, &inAlive);
        Director::instance().runWithScene(out);
        frames(1);
        Director::instance().replaceScene(TransitionPageTurn::create(1.0f, in, c.backwards));
        frames(30);  // 0.5 s
        auto* t = dynamic_cast<TransitionPageTurn*>(Director::instance().getRunningScene());
        ASSERT_NE(t, nullptr);
        EXPECT_NEAR(t->progress(), 0.5f, 1e-4);
        // Edges of the curl are sampled bilinearly across many small triangles.
        engine::Canvas canvas = draw();
        EXPECT_TRUE(matchesGolden(canvas, c.golden, toleranceOnFraction(canvas, 4, 0.01)));
    }
}

TEST_F(TransitionTest, TouchIsOffWhileItRunsAndTheNewSceneRunsAfter) {
    Director& d = Director::instance();
    auto out = ProbeScene::make({255, 255, 255, 255}, {0, 0, 0, 255}, &outAlive);
    d.runWithScene(out);
    frames(1);
    ProbeScene* in = nullptr;
    {
        auto incoming = ProbeScene::make({255, 0, 0, 255}, {0, 0, 255, 255}, &inAlive);
        in = incoming.get();
        auto turn = TransitionPageTurn::create(0.5f, incoming, true);
        ASSERT_TRUE(turn);
        EXPECT_TRUE(turn->isTransition());
        EXPECT_EQ(turn->getOutScene(), out.get());
        EXPECT_EQ(turn->getInScene(), in);
        d.replaceScene(turn);
    }
    ProbeScene* outRaw = out.get();
    out.reset();  // only the director and the transition hold it now

    frames(1);
    EXPECT_TRUE(d.getRunningScene()->isTransition());
    EXPECT_FALSE(d.touchDispatcher().isDispatchEvents());
    EXPECT_EQ(in->entered, 1);
    EXPECT_EQ(in->enterFinished, 0);
    EXPECT_EQ(outRaw->exitStarted, 1);
    EXPECT_EQ(outRaw->exited, 0);
    // Paused, the page holds still.
    d.pause();
    frames(20);
    d.resume();
    frames(28);  // 29 steps: not quite 0.5 s
    EXPECT_TRUE(d.getRunningScene()->isTransition());
    EXPECT_TRUE(outAlive);
    frames(1);   // the 30th step ends the turn; the swap is the next frame's
    EXPECT_TRUE(d.getRunningScene()->isTransition());
    frames(1);
    EXPECT_EQ(d.getRunningScene(), in);
    EXPECT_TRUE(d.touchDispatcher().isDispatchEvents());
    EXPECT_EQ(in->entered, 1);
    EXPECT_EQ(in->enterFinished, 1);
    EXPECT_FALSE(outAlive);  // exited and released with the transition
    // The picture is the new scene's, unturned.
    engine::Canvas canvas = draw();
    const uint8_t* centre = &canvas.pixels()[(size_t(64) * 96 + 48) * 4];
    EXPECT_TRUE((centre[0] == 255 && centre[2] == 0) || (centre[0] == 0 && centre[2] == 255));
}

TEST_F(TransitionTest, ReplacedBeforeItEndsBothScenesLeave) {
    Director& d = Director::instance();
    auto out = ProbeScene::make({255, 255, 255, 255}, {0, 0, 0, 255}, &outAlive);
    d.runWithScene(out);
    out.reset();
    frames(1);
    d.replaceScene(TransitionPageTurn::create(
        1.0f, ProbeScene::make({255, 0, 0, 255}, {0, 0, 255, 255}, &inAlive), false));
    frames(10);
    bool otherAlive = false;
    d.replaceScene(ProbeScene::make({0, 255, 0, 255}, {0, 0, 0, 255}, &otherAlive));
    frames(1);
    EXPECT_FALSE(d.getRunningScene()->isTransition());
    EXPECT_FALSE(outAlive);
    EXPECT_FALSE(inAlive);  // it never got to run, and nothing of it is left registered
    EXPECT_TRUE(otherAlive);
    EXPECT_TRUE(d.touchDispatcher().isDispatchEvents());
    frames(60);  // no late hand-over from the abandoned turn
    EXPECT_TRUE(otherAlive);
    EXPECT_FALSE(d.getRunningScene()->isTransition());
}

TEST_F(TransitionTest, TheCurlRollsThePageAway) {
    engine::Size page(768, 1024);
    // Flat at the start: every point where it lies.
    auto flat = TransitionPageTurn::curlFor(page, 0);
    for (engine::Vec2 p : {engine::Vec2(0, 0), engine::Vec2(768, 0), engine::Vec2(768, 1024), engine::Vec2(384, 512)}) {
        float angle = -1;
        EXPECT_EQ(TransitionPageTurn::curlPoint(flat, p, &angle), p);
        EXPECT_EQ(angle, 0);
    }
    // Half-way the bottom-right corner, which lifts first, lies face down left of the fold,
    // while the top-left corner has not moved.
    auto half = TransitionPageTurn::curlFor(page, 0.5f);
    float angle = 0;
    engine::Vec2 corner = TransitionPageTurn::curlPoint(half, {768, 0}, &angle);
    EXPECT_FLOAT_EQ(angle, 3.14159265f);
    EXPECT_LT(corner.dot(half.dir), half.fold);
    EXPECT_EQ(TransitionPageTurn::curlPoint(half, {0, 1024}), engine::Vec2(0, 1024));
    // At the end nothing of the page shows over the window.
    auto gone = TransitionPageTurn::curlFor(page, 1);
    for (float x = 0; x <= 768; x += 64) {
        for (float y = 0; y <= 1024; y += 64) {
            engine::Vec2 shown = TransitionPageTurn::curlPoint(gone, {x, y});
            float minAlong = std::min({0.0f, 768 * gone.dir.x, 1024 * gone.dir.y, 768 * gone.dir.x + 1024 * gone.dir.y});
            EXPECT_LE(shown.dot(gone.dir), minAlong + 1e-3) << x << "," << y;
        }
    }
    EXPECT_FALSE(TransitionPageTurn::create(0.5f, nullptr, false));
}
