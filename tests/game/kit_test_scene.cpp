/*
 * Builds two small interactive scenes and reports what happened in them as named state fields.
 * Each scene wraps one layer whose init lays out coloured blocks; activating a block calls back
 * into the layer, which updates counters and the last tag, and describeState writes those values
 * out. The block factory and colour cycle serve both layers, so geometry and appearance come from
 * numbers in the code. The application object sets the design resolution first and only then
 * builds its scene and runs it.
 */
#include "kit_test_scene.h"

#include "Globals.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/StateWriter.h"
#include "engine/render/Texture2D.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

namespace kittest {

engine::Ptr<engine::MenuItemImage> blockItem(float width, float height, engine::Color4B colour,
                                             engine::MenuCallback callback) {
    // Fractional sizes are truncated to whole pixels; the buffer then holds four bytes per pixel,
    // row after row.
    const int w = int(width), h = int(height);
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // A darker rim shows where one block ends and the next begins.
        size_t px = (i / 4) % size_t(w), py = (i / 4) / size_t(w);
        // The far edges are tested by adding 3 to the position, because subtracting 3 from an
        // unsigned size under 3 would wrap round. A 100 x 80 block gets its rim in columns 0-2 and
        // 97-99 and rows 0-2 and 77-79.
        bool rim = px < 3 || py < 3 || px + 3 >= size_t(w) || py + 3 >= size_t(h);
        pixels[i] = rim ? colour.r / 2 : colour.r;
        pixels[i + 1] = rim ? colour.g / 2 : colour.g;
        pixels[i + 2] = rim ? colour.b / 2 : colour.b;
        pixels[i + 3] = 255;
    }
    engine::Ptr<engine::Texture2D> texture = engine::Texture2D::createWithPixels(w, h, std::move(pixels));
    engine::Ptr<engine::MenuItemImage> item(new engine::MenuItemImage());
    item->initWithCallback(std::move(callback));
    // Both states get their own sprite over one shared texture, so a pressed block has the same
    // picture as a resting one.
    item->setNormalImage(engine::Sprite::createWithTexture(texture));
    item->setSelectedImage(engine::Sprite::createWithTexture(texture));
    return item;
}

namespace {

engine::Color4B rainbow(int i) {
    static const engine::Color4B colours[] = {
        {230, 60, 60, 255}, {240, 150, 40, 255}, {240, 220, 50, 255},
        {80, 200, 80, 255}, {60, 160, 230, 255}, {150, 90, 220, 255},
    };
    // Colours repeat after six, and the index must not be negative. The column starts at index 3,
    // so its fourth block (index 6) wraps to the first colour.
    return colours[i % 6];
}

template <class Layer>
engine::Ptr<engine::Scene> sceneWith() {
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    // If the layer comes back null, the caller still gets a scene, but an empty one.
    if (engine::Ptr<Layer> layer = engine::makeInit<Layer>()) scene->addChild(layer.get());
    return scene;
}

}  // namespace

// ---- strips ----

engine::Ptr<engine::Scene> StripTestLayer::scene() { return sceneWith<StripTestLayer>(); }

bool StripTestLayer::init() {
    if (!Layer::init()) return false;
    // All blocks in both strips share this callback, so the tag alone tells them apart: 1 to 12 in
    // the row, 101 to 116 in the column.
    auto callback = engine::makeMenuCallback(this, &StripTestLayer::itemActivated);

    std::vector<engine::Ptr<engine::MenuItem>> row;
    for (int i = 0; i < kRowItems; ++i) {
        auto item = blockItem(kItemWidth, kItemHeight, rainbow(i), callback);
        item->setTag(kRowFirstTag + i);
        item->setName("rowItems[" + std::to_string(i) + "]");
        row.push_back(item);
    }
    engine::Ptr<NuvScroll> h = NuvScroll::create(row, kRowPadding, {0, kRowY}, SlideDirectionHorizontal);
    h->setName("horizontalStrip");
    addChild(h.get());
    // A plain pointer for describeState, which uses it unchecked; the strip has to stay a child of
    // this layer for as long as it is read.
    horizontalStrip = h.get();

    std::vector<engine::Ptr<engine::MenuItem>> column;
    for (int i = 0; i < kColumnItems; ++i) {
        auto item = blockItem(kItemWidth, kItemHeight, rainbow(i + 3), callback);
        item->setTag(kColumnFirstTag + i);
        item->setName("columnItems[" + std::to_string(i) + "]");
        column.push_back(item);
    }
    engine::Ptr<NuvScroll> v = NuvScroll::create(column, kColumnPadding, {kColumnX, 0}, SlideDirectionVertical);
    v->setName("verticalStrip");
    addChild(v.get());
    verticalStrip = v.get();
    return true;
}

void StripTestLayer::describeState(engine::StateWriter& w) const {
    // The prefixes keep the two strips' fields apart, since both objects write the same member
    // names.
    horizontalStrip->describeMembers(w, "horizontalStrip.");
    verticalStrip->describeMembers(w, "verticalStrip.");
    w.field("activations", activations);
    w.field("lastActivatedTag", lastActivatedTag);
}

void StripTestLayer::itemActivated(engine::Ref* sender) {
    ++activations;
    // The sender must be a Node, as the cast's result is used directly.
    lastActivatedTag = dynamic_cast<engine::Node*>(sender)->getTag();
    engine::log("KitTest", "activated %d", lastActivatedTag);
}

// ---- panel ----

engine::Ptr<engine::Scene> PanelTestLayer::scene() { return sceneWith<PanelTestLayer>(); }

bool PanelTestLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);

    auto left = blockItem(kItemWidth, kItemHeight, rainbow(0), engine::makeMenuCallback(this, &PanelTestLayer::panelSelection));
    left->setName("panelLeft");
    left->setTag(1);
    left->setPosition(200, 600);
    auto right = blockItem(kItemWidth, kItemHeight, rainbow(1), engine::makeMenuCallback(this, &PanelTestLayer::panelSelection));
    right->setName("panelRight");
    right->setTag(2);
    right->setPosition(500, 600);
    engine::Ptr<MenuPanel> p = MenuPanel::createWithItems({left, right});
    p->setName("panel");
    p->setPosition(0, 0);
    addChild(p.get());
    panel = p.get();

    auto over = blockItem(kItemWidth, kItemHeight, rainbow(4), engine::makeMenuCallback(this, &PanelTestLayer::menuSelection));
    over->setName("menuItem");
    // Same spot as the panel's right item, and the menu is added at z-order 1, above the panel.
    // The separate activation counters show which of the two took a tap there.
    over->setPosition(500, 600);
    engine::Ptr<engine::Menu> m = engine::Menu::createWithItems({over});
    m->setName("menu");
    m->setPosition(0, 0);
    addChild(m.get(), 1);
    menu = m.get();

    engine::Ptr<engine::Node> holder = engine::Node::create();
    holder->setName("imageHolder");
    holder->setPosition(100, 800);
    // The offset and scale make positions inside the holder differ from window positions: its
    // local point (30, 40) lies at (100 + 2 * 30, 800 + 2 * 40) = (160, 880).
    holder->setScale(2);
    addChild(holder.get());
    imageHolder = holder.get();
    image = NuvImage::imageAdd(imageHolder, "soundon.png", 30, 40);
    image->setName("image");
    image->applyScale(0.5f);
    return true;
}

void PanelTestLayer::describeState(engine::StateWriter& w) const {
    w.field("touchesBeganCount", touchesBeganCount);
    w.field("touchesEndedCount", touchesEndedCount);
    w.field("lastTouch", lastTouch);
    w.field("panelActivations", panelActivations);
    w.field("lastPanelTag", lastPanelTag);
    w.field("menuActivations", menuActivations);
}

void PanelTestLayer::touchesBegan(const std::vector<engine::Touch*>& touches) {
    // Counts calls, not fingers: two touches delivered together add one, and only the first is
    // recorded. The list must not be empty.
    ++touchesBeganCount;
    lastTouch = engine::Director::instance().windowLocation(touches.front());
}

void PanelTestLayer::touchesEnded(const std::vector<engine::Touch*>& touches) {
    ++touchesEndedCount;
    lastTouch = engine::Director::instance().windowLocation(touches.front());
}

void PanelTestLayer::panelSelection(engine::Ref* sender) {
    ++panelActivations;
    lastPanelTag = dynamic_cast<engine::Node*>(sender)->getTag();
}

void PanelTestLayer::menuSelection(engine::Ref*) { ++menuActivations; }

// ---- application ----

bool KitTestApplication::applicationDidFinishLaunching() {
    engine::Director& d = engine::Director::instance();
    d.getOpenGLView()->setDesignResolutionSize(engine::DesignSpace::kWidth, engine::DesignSpace::kHeight);
    d.setAnimationInterval(1.0 / 60);
    // The scene is built here through the stored function, not earlier, so that its layer's init
    // runs with the design resolution already set.
    d.runWithScene(scene_());
    return true;
}

void KitTestApplication::describeGlobals(engine::StateWriter& w) const {
    w.field("music", music);
    w.field("ScalePixels", ScalePixels);
    w.field("getposX", getposX);
    w.field("getposY", getposY);
}

}  // namespace kittest
