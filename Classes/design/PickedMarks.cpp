// What is picked shows: a golden glow behind the chosen pencil, brush or trail and the chosen
// tab (riding along as the pencil hops and the strip scrolls, since it is the button's own
// child), and the brush buttons in the colour they will paint (as dark as the strip needs).
#include <algorithm>
#include <cmath>
#include <vector>

#include "AssetNames.h"
#include "Design.h"
#include "design/PencilColours.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kGlowImageSide = 64;  // "Picked_Glow.png"
// The glow stands out this far around its button.
constexpr float kGlowMargin = 1.3f;
const engine::Color3B kEraserInk{70, 30, 120};
// How far a brush button's shape must stand out from the strip, measured as text contrast is
// (with a little room: the shapes' soft rims blend into the strip).
constexpr double kButtonContrast = 5.5;

double luminance(engine::Color3B c) {
    auto lin = [](double v) {
        v /= 255;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// The paint's colour, darkened as far as it takes to read on the strip behind the buttons
// (a pale yellow would vanish on it): the hue shows what the brush will paint.
engine::Color3B legibleOn(engine::Color3B colour, engine::Color3B strip) {
    const double behind = luminance(strip);
    for (int i = 0; i < 40 && (behind + 0.05) / (luminance(colour) + 0.05) < kButtonContrast; ++i)
        colour = {uint8_t(colour.r * 0.9), uint8_t(colour.g * 0.9), uint8_t(colour.b * 0.9)};
    return colour;
}

// The strip's colour at the height of the buttons (its middle; it shades top to bottom).
engine::Color3B stripColour() {
    engine::Ptr<engine::Texture2D> strip = engine::TextureCache::instance().addImage(assets::file("panel_down.png"));
    if (!strip || strip->width() <= 0 || strip->height() <= 0) return {230, 215, 250};
    const uint8_t* p = strip->pixels() + (size_t(strip->height() / 2) * strip->width() + strip->width() / 2) * 4;
    return {p[0], p[1], p[2]};
}

}  // namespace

void Design::addPickedMarks() {
    std::vector<engine::Ptr<engine::Sprite>> made;  // until each is on its button
    for (auto [mark, name] : {std::pair{&pencilMark, "pencilMark"}, {&brushMark, "brushMark"}, {&tabMark, "tabMark"}}) {
        made.push_back(engine::Sprite::create(assets::file("Picked_Glow.png")));
        made.back()->setName(name);
        *mark = made.back().get();
    }
    // Painting starts with the first brush, on the pencils' tab, in red; no pencil is chosen
    // yet, so its glow waits unseen behind the first one.
    markButton(pencilMark, pencilColourItems[0]);
    pencilMark->setVisible(false);
    markButton(brushMark, brushItems[0]);
    markButton(tabMark, tabItems[0]);
    showPaintColour(pencilColour);
}

void Design::markButton(engine::Sprite* mark, engine::MenuItemImage* button) {
    if (!mark || !button) return;
    engine::Ptr<engine::Sprite> keep(mark);
    if (mark->getParent()) mark->removeFromParent(false);
    // Behind the button's own picture.
    button->addChild(mark, -1);
    const engine::Size size = button->getContentSize();
    mark->setPosition(size.width / 2, size.height / 2);
    mark->setScale(size.width * kGlowMargin / kGlowImageSide, size.height * kGlowMargin / kGlowImageSide);
    mark->setVisible(true);
}

void Design::markPencil(int n) {
    // Behind the pencil's body, which lies under its overlay.
    markButton(pencilMark, pencilColourItems[size_t(n - 1)]);
    showPaintColour(n == kEraserPencil ? kEraserInk : n == kMulticolourPencil ? rainbowColour : pencilColour);
}

void Design::markBrush(engine::MenuItemImage* button) { markButton(brushMark, button); }

void Design::markTab(int t) { markButton(tabMark, tabItems[size_t(t - 1)]); }

void Design::showPaintColour(engine::Color3B paint) {
    const engine::Color3B colour = legibleOn(paint, stripColour());
    for (engine::MenuItemImage* brush : brushItems) brush->setColor(colour);
    for (engine::MenuItemImage* trail : trailItems) trail->setColor(colour);
}
