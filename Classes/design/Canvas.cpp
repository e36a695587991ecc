// The drawing scene's page: the picture, the transparent canvas over it, the brush stamp,
// the pencils and brushes that set the stamp up, and the strokes stamped into the canvas.
#include <cmath>
#include <string>

#include "AssetNames.h"
#include "Design.h"
#include "design/PencilColours.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace {

// One step of the rainbow: red, magenta, blue, cyan, green, yellow and back to red, each
// leg 255 steps.
struct RainbowLeg {
    int channel;   // 0 red, 1 green, 2 blue: the part that moves
    int step;      // +1 or -1
    int fixedLow;  // the part held at 0
    int fixedHigh; // the part held at 255
};
constexpr RainbowLeg kRainbow[6] = {
    {2, +1, 1, 0},  // 1: blue rises over red
    {0, -1, 1, 2},  // 2: red falls under blue
    {1, +1, 0, 2},  // 3: green rises over blue
    {2, -1, 0, 1},  // 4: blue falls under green
    {0, +1, 2, 1},  // 5: red rises over green
    {1, -1, 2, 0},  // 6: green falls under red
};

uint8_t& part(engine::Color3B& c, int channel) { return channel == 0 ? c.r : channel == 1 ? c.g : c.b; }

}  // namespace

void Design::addCanvas() {
    const std::string saved = engine::FileUtils::instance().getWritablePath() + "Image_Save.png";
    const bool fromSnapshot = useSavedPicture && engine::FileUtils::instance().isFileExist(saved);
    engine::Ptr<engine::Sprite> page =
        engine::Sprite::create(fromSnapshot ? saved : assets::file("Background_Drawing.png"));
    page->setName("picture");
    page->setPosition(winSize.width / 2, winSize.height / 2 + 20);
    page->setScaleY(1.2f * sy());
    addChild(page.get());
    picture = page.get();

    engine::Ptr<engine::RenderTexture> paint = engine::RenderTexture::create(int(winSize.width), int(winSize.height));
    if (paint) {
        paint->setName("canvas");
        paint->setPosition(winSize.width / 2, winSize.height / 2);
        addChild(paint.get());
        canvas = paint.get();
    }

    // Behind the picture: only its copies in the canvas are ever seen.
    engine::Ptr<engine::Sprite> stampSprite = engine::Sprite::create(brushes::image(1));
    stampSprite->setName("brushStamp");
    stampSprite->setScale(sx(), sy());
    stampSprite->setColor({255, 0, 0});
    // Texel for texel: wherever a stamp lands a hard shape covers whole pixels, and the eraser
    // clears every pixel its shape covers, so erasing along a stroke leaves no rim behind.
    stampSprite->setHardStamp(true);
    addChild(stampSprite.get(), -1);
    brushStamp = stampSprite.get();
}

void Design::Paint1_Menu_Touch(engine::Ref* sender) {
    playClick();
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    const int n = item ? item->getTag() - design_tags::kPencilBase : 0;
    if (n < 1 || n > kPencilCount) return;

    // The pencil hops up and snaps back into its place.
    for (engine::MenuItemImage* pencil : {pencilColourItems[n - 1], pencilItems[n - 1]}) {
        pencil->runAction(engine::Sequence::create(engine::JumpBy::create(0.15f, {0, 25 * sy()}, 15 * sy(), 1),
                                                   engine::JumpBy::create(0, {0, -25 * sy()}, 0, 1)));
    }
    multicolourOn = n == kMulticolourPencil ? 1 : 0;
    if (n >= kFirstFixedColourPencil) pencilColour = pencilColourOf(n);
    brushStamp->setColor(pencilColour);
    // The eraser lowers the canvas's colour and alpha where it is opaque and adds nothing;
    // every pencil paints premultiplied over what is there.
    brushStamp->setBlendFunc(n == kEraserPencil ? engine::kBlendErase : engine::kBlendNormal);
    markPencil(n);
}

void Design::Brush_Menu_Touch(engine::Ref* sender) {
    playClick();
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    const int k = item ? item->getTag() - design_tags::kBrushBase : 0;
    if (k >= 1 && k <= kBrushCount + kTrailCount) brushPicked = true;
    if (selectTrail(k - kBrushCount)) return markBrush(trailItems[size_t(k - kBrushCount - 1)]);
    if (k < 1 || k > kBrushCount) return;
    trailShape = 0;
    markBrush(brushItems[size_t(k - 1)]);
    // Colour, blending and scale stay: a new shape keeps the pencil.
    brushStamp->setTexture(engine::TextureCache::instance().addImage(brushes::image(k)));
}

void Design::Change_Color_Scheduler() {
    const RainbowLeg& leg = kRainbow[rainbowPhase - 1];
    part(rainbowColour, leg.fixedLow) = 0;
    part(rainbowColour, leg.fixedHigh) = 255;
    uint8_t& moving = part(rainbowColour, leg.channel);
    moving = uint8_t(moving + leg.step);
    if (moving == (leg.step > 0 ? 255 : 0)) rainbowPhase = rainbowPhase % 6 + 1;
    brushStamp->setColor(rainbowColour);
}

void Design::stamp(engine::Vec2 at) {
    brushStamp->setPosition(at);
    canvas->draw(brushStamp);
    ++stampCount;
}

void Design::paintDot(engine::Vec2 at) {
    if (!canvas) return;
    willPaint(at, at);
    trailCarry = 0;
    canvas->begin();
    segmentFirstStamp = at;
    stamp(at);
    canvas->end();
}

static_assert(loops(Sound::ScribblePencil) && loops(Sound::ScribbleBrush) && loops(Sound::ScribbleEraser) &&
                  loops(Sound::ScribbleRainbow),
              "each tool's scribble loops while the finger paints (Sounds.h)");

Sound Design::paintSound() const {
    if (brushStamp && brushStamp->getBlendFunc() == engine::kBlendErase) return Sound::ScribbleEraser;
    if (multicolourOn == 1) return Sound::ScribbleRainbow;
    return brushPicked ? Sound::ScribbleBrush : Sound::ScribblePencil;
}

void Design::paintStroke(engine::Vec2 current, engine::Vec2 previous) {
    if (!canvas) return;
    willPaint(current, previous);
    paintLoop.start(paintSound());
    if (trailShape != 0) return paintTrail(current, previous);
    canvas->begin();
    const float d = current.distance(previous);
    const int n = int(d);
    // One stamp per point, from the end nearest the previous point up to the current one.
    for (int i = n; i >= 0; --i) {
        const engine::Vec2 at = d > 0 ? current + (previous - current) * (float(i) / d) : current;
        if (i == n) segmentFirstStamp = at;
        stamp(at);
        if (multicolourOn == 1) Change_Color_Scheduler();
    }
    canvas->end();
}
