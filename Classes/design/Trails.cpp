// Trail brushes: after the brushes that paint a band, three that leave separate shapes along
// the finger (stars, hearts, dots), each a little more than its own size from the last, in
// the pencil's colour; the rainbow pencil moves on by the distance between two shapes.
#include <string>

#include "AssetNames.h"
#include "Design.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace {

struct TrailKind {
    const char* shape;   // what the stamp leaves
    const char* button;  // what its button shows
};
constexpr TrailKind kTrails[Design::kTrailCount] = {
    {assets::file("Trail_Star.png"), assets::file("Trail_Star_Button.png")},
    {assets::file("Trail_Heart.png"), assets::file("Trail_Heart_Button.png")},
    {assets::file("Trail_Dot.png"), assets::file("Trail_Dot_Button.png")},
};
// The shape's width in its stamp (the stamp is as large as a brush's), and the way from one
// shape to the next in shape widths: enough room to see each shape alone.
constexpr float kTrailShapeWidth = 28;
constexpr float kTrailSpacing = 1.4f;

}  // namespace

void Design::addTrailItems(std::vector<engine::Ptr<engine::MenuItem>>& strip, engine::Color3B ink) {
    for (int i = 0; i < kTrailCount; ++i) {
        engine::Ptr<engine::MenuItemImage> trail =
            makeItem("trailItems[" + std::to_string(i) + "]", kTrails[i].button, &Design::Brush_Menu_Touch,
                     design_tags::kFirstTrail + i);
        trail->setColor(ink);
        trailItems[size_t(i)] = trail.get();
        strip.push_back(trail);
    }
}

bool Design::selectTrail(int n) {
    if (n < 1 || n > kTrailCount) return false;
    trailShape = n;
    brushStamp->setTexture(engine::TextureCache::instance().addImage(kTrails[n - 1].shape));
    return true;
}

float Design::trailSpacing() const { return kTrailShapeWidth * sx() * kTrailSpacing; }

void Design::paintTrail(engine::Vec2 current, engine::Vec2 previous) {
    const float d = current.distance(previous), spacing = trailSpacing();
    if (!(spacing > 0)) return;
    canvas->begin();
    // The finger's path goes on from the last shape, across touch moves.
    float at = spacing - trailCarry;
    for (; at <= d; at += spacing) {
        const engine::Vec2 p = previous + (current - previous) * (at / d);
        segmentFirstStamp = p;
        stamp(p);
        if (multicolourOn == 1)
            for (int i = 0; i < int(spacing); ++i) Change_Color_Scheduler();
    }
    trailCarry = d - (at - spacing);
    canvas->end();
}
