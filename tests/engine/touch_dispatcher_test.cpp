/*
 * Sends touches through the director's dispatcher and counts what reaches layers and menu items.
 * Targeted handlers are offered a touch singly and may claim it, and one that claims and swallows
 * it hides it from standard layers, which receive touches in lists. The tests give positions in GL
 * coordinates, which the fixture turns into the view coordinates a Touch carries. The later tests
 * change handlers or the scene from inside a callback: handlers leave at once, while the scene is
 * swapped on the next frame.
 */
#include <gtest/gtest.h>

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "tests/engine/engine_fixture.h"

using namespace engine;

namespace {

// A standard (multi-touch) layer that counts what reaches it.
class RecordingLayer : public Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    // Counts before calling the hook, so the touch is recorded even when the hook unregisters this
    // layer or replaces the scene.
    void touchesBegan(const std::vector<Touch*>& t) override { began += int(t.size()); if (onBegan) onBegan(); }
    void touchesEnded(const std::vector<Touch*>& t) override { ended += int(t.size()); }
    int began = 0, ended = 0;
    std::function<void()> onBegan;
};

// A targeted handler with a chosen priority and swallow flag that claims every touch.
class TargetedLayer : public Layer {
public:
    TargetedLayer(int priority, bool swallows) : priority_(priority), swallows_(swallows) {}
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    // Replaces the layer's own registration, so this handler takes touches one at a time with the
    // priority and swallow flag it was built with.
    void registerWithTouchDispatcher() override {
        Director::instance().touchDispatcher().addTargetedDelegate(this, priority_, swallows_);
    }
    // Returning true claims the touch, and the claim is what brings its end to this handler later.
    bool touchBegan(Touch*) override { ++began; return true; }
    void touchEnded(Touch*) override { ++ended; }
    int began = 0, ended = 0;

private:
    int priority_;
    bool swallows_;
};

}  // namespace

class TouchDispatcherTest : public EngineTest {
protected:
    // The y axis is flipped on the way: with the 768x1024 window, GL (200, 200) becomes view (200,
    // 824).
    Ptr<Touch> touchAt(Vec2 gl, int id = 0) {
        return Ptr<Touch>(new Touch(id, Director::instance().convertToUI(gl)));
    }
    // Both phases use one Touch object, kept alive by the local Ptr because the dispatcher is
    // handed raw pointers.
    void tap(Vec2 gl) {
        auto t = touchAt(gl);
        Director::instance().touchDispatcher().dispatch(TouchPhase::Began, {t.get()});
        Director::instance().touchDispatcher().dispatch(TouchPhase::Ended, {t.get()});
    }
    // The file names are empty, so the item gets its 100x50 size from the sprite set below. The
    // callback keeps the pointer to the counter, which must outlive any tap on the item.
    Ptr<MenuItemImage> item(int* hits) {
        auto it = MenuItemImage::create("", "", [hits](Ref*) { ++*hits; });
        it->setNormalImage(spriteOfSize(100, 50));
        return it;
    }
};

TEST_F(TouchDispatcherTest, SwallowingMenuHidesTouchFromLayerButNonSwallowingHandlerPassesIt) {
    Scene* scene = runScene();
    auto layer = makeInit<RecordingLayer>();
    scene->addChild(layer.get());
    int hits = 0;
    auto menu = Menu::createWithItems({item(&hits)});
    menu->setPosition(200, 200);
    layer->addChild(menu.get());
    Ptr<TargetedLayer> passer(new TargetedLayer(0, false));
    passer->init();
    scene->addChild(passer.get());

    // The item covers this point, so the menu claims and swallows the touch. The passer, at
    // priority 0, sees nothing either, which shows that the menu is asked before it.
    tap({200, 200});  // on the item
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(passer->began, 0);
    EXPECT_EQ(layer->began, 0);

    tap({600, 600});  // off the item: the menu declines, the others see it
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(passer->began, 1);
    EXPECT_EQ(passer->ended, 1);
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->ended, 1);
}

TEST_F(TouchDispatcherTest, SwallowingTargetedHandlerTakesTouchFromStandardOnes) {
    Scene* scene = runScene();
    auto layer = makeInit<RecordingLayer>();
    scene->addChild(layer.get());
    Ptr<TargetedLayer> swallower(new TargetedLayer(-10, true));
    swallower->init();
    scene->addChild(swallower.get());
    tap({10, 10});
    EXPECT_EQ(swallower->began, 1);
    EXPECT_EQ(layer->began, 0);
}

TEST_F(TouchDispatcherTest, ItemsThatCannotBeHit) {
    struct Case {
        const char* what;
        std::function<void(MenuItem&, Menu&)> setup;
    };
    const Case cases[] = {
        {"zero scale", [](MenuItem& i, Menu&) { i.setScale(0); }},
        {"zero x scale only", [](MenuItem& i, Menu&) { i.setScaleX(0); }},
        {"disabled item", [](MenuItem& i, Menu&) { i.setEnabled(false); }},
        {"invisible item", [](MenuItem& i, Menu&) { i.setVisible(false); }},
        {"disabled menu", [](MenuItem&, Menu& m) { m.setEnabled(false); }},
        {"invisible menu", [](MenuItem&, Menu& m) { m.setVisible(false); }},
        {"invisible ancestor", [](MenuItem&, Menu& m) { m.getParent()->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases run in one test body, so the director is reset to keep the previous case's scene
        // and menu from receiving these taps.
        Director::instance().reset();
        Scene* scene = runScene();
        auto holder = Layer::create();
        scene->addChild(holder.get());
        int hits = 0;
        auto it = item(&hits);
        auto menu = Menu::createWithItems({it});
        menu->setPosition(200, 200);
        holder->addChild(menu.get());
        c.setup(*it, *menu);
        tap({200, 200});
        // An item scaled to zero shrinks to the point (200, 200), which the first tap hits
        // exactly; this one lands just beside it.
        tap({199, 201});
        EXPECT_EQ(hits, 0);
    }
}

TEST_F(TouchDispatcherTest, MenuActivatesItemUnderFingerAtEndOnly) {
    Scene* scene = runScene();
    int hitsA = 0, hitsB = 0;
    auto a = item(&hitsA), b = item(&hitsB);
    auto menu = Menu::createWithItems({a, b});
    menu->alignItemsHorizontallyWithPadding(0);
    menu->setPosition(384, 512);
    scene->addChild(menu.get());
    // Items side by side: a centred at 334, b at 434.
    EXPECT_NEAR(a->getPositionX(), -50, 1e-4);
    EXPECT_NEAR(b->getPositionX(), 50, 1e-4);
    auto t = touchAt({334, 512});
    auto& d = Director::instance().touchDispatcher();
    d.dispatch(TouchPhase::Began, {t.get()});
    EXPECT_TRUE(a->isSelected());
    // The same Touch slides from a to b. Selection follows the finger, but an item is activated
    // only by the end of the touch, so a is never hit.
    t->moveTo(Director::instance().convertToUI({434, 512}));
    d.dispatch(TouchPhase::Moved, {t.get()});
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    d.dispatch(TouchPhase::Ended, {t.get()});
    EXPECT_EQ(hitsA, 0);
    EXPECT_EQ(hitsB, 1);
}

TEST_F(TouchDispatcherTest, AlignmentCountsItemWidthWithScale) {
    int hits = 0;
    auto back = item(&hits), hidden = item(&hits);
    hidden->setScale(0);
    auto menu = Menu::createWithItems({back, hidden});
    menu->alignItemsHorizontallyWithPadding(400);
    // Total width 100 + 400 + 0: the back item's centre sits 200 left of the menu's origin.
    EXPECT_NEAR(back->getPositionX(), -200, 1e-4);
    // The row runs from -250 to 250. The back item takes 100 and the padding 400, which puts the
    // zero-width item on the right edge.
    EXPECT_NEAR(hidden->getPositionX(), 250, 1e-4);
    // Heights add up to 50 + 10 + 0 = 60, so the column starts at 30 and runs down: the first
    // centre is 30 - 25 = 5, the second 30 - 50 - 10 = -30.
    menu->alignItemsVerticallyWithPadding(10);
    EXPECT_NEAR(back->getPositionY(), 5, 1e-4);
    EXPECT_NEAR(hidden->getPositionY(), -30, 1e-4);
}

TEST_F(TouchDispatcherTest, HandlerThatDisablesTouchOrReplacesSceneMidDispatchIsSafe) {
    Scene* scene = runScene();
    auto first = makeInit<RecordingLayer>();
    auto second = makeInit<RecordingLayer>();
    scene->addChild(first.get());
    scene->addChild(second.get());
    // Runs while the dispatcher is still delivering this touch, so the set of handlers changes
    // under it. The second layer must be skipped although it was registered when the dispatch
    // began.
    first->onBegan = [&] {
        second->setTouchEnabled(false);
        first->setTouchEnabled(false);
        Director::instance().replaceScene(Scene::create());
    };
    auto t = touchAt({5, 5});
    Director::instance().touchDispatcher().dispatch(TouchPhase::Began, {t.get()});
    EXPECT_EQ(first->began, 1);
    EXPECT_EQ(second->began, 0);  // unregistered before its turn
    EXPECT_EQ(Director::instance().getRunningScene(), scene);  // not before the next frame
}

TEST_F(TouchDispatcherTest, ReplaceSceneInTouchHandlerTakesEffectNextFrameAndReleasesOldLayer) {
    Scene* scene = runScene();
    RecordingLayer* raw;
    {
        // The inner block drops this Ptr at its end. Otherwise it would still count as a holder
        // when the reference count is checked after the swap.
        auto layer = makeInit<RecordingLayer>();
        raw = layer.get();
        scene->addChild(layer.get());
    }
    Ref* watched = raw;
    raw->retain();  // watch the count without keeping it alive beyond the test's check
    raw->onBegan = [] { Director::instance().replaceScene(Scene::create()); };
    auto t = touchAt({5, 5});
    Director::instance().touchDispatcher().dispatch(TouchPhase::Began, {t.get()});
    EXPECT_EQ(Director::instance().getRunningScene(), scene);
    Director::instance().runFrame();
    EXPECT_NE(Director::instance().getRunningScene(), scene);
    // Only our watch holds it now: the scene let it go and the dispatcher dropped it.
    EXPECT_EQ(watched->refCount(), 1);
    EXPECT_FALSE(raw->isRunning());
    // The old layer took the beginning of this touch but has left the dispatcher since, so the end
    // must not reach it.
    Director::instance().touchDispatcher().dispatch(TouchPhase::Ended, {t.get()});
    EXPECT_EQ(raw->ended, 0);
    // Gives back the retain made above. It is the last hold, so the layer is destroyed here and
    // raw must not be used afterwards.
    watched->release();
}

TEST_F(TouchDispatcherTest, ConvertToGLFlipsViewCoordinates) {
    Director& d = Director::instance();
    EXPECT_VEC2_NEAR(d.convertToGL({0, 0}), 0, 1024);
    EXPECT_VEC2_NEAR(d.convertToGL({768, 1024}), 768, 0);
    // The window keeps its 768x1024 size, so a view unit now spans two GL units: (192, 128) gives
    // x = 384 and y = 1024 - 256 = 768.
    d.getOpenGLView()->setFrameSize(384, 512);  // a half-size frame, exact fit
    EXPECT_VEC2_NEAR(d.convertToGL({192, 128}), 384, 768);
    EXPECT_VEC2_NEAR(d.convertToUI({384, 768}), 192, 128);
}
