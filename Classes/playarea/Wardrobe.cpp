// The wardrobe: a thumbnail puts its hair piece, dress, cap or goggles on the character with
// a burst of confetti; tag 0 of the cap and goggles panels takes them off.
#include <array>

#include "Names.h"
#include "PlayArea.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

using engine::Vec2;

namespace {

constexpr float kThumbBounceStep = 0.15f;
constexpr float kThumbBounceFactor = 0.6f;
constexpr const char* kConfetti = "dress_particle.plist";
constexpr const char* kSparkles = "dress2.plist";
// Design points where the bursts go off: over the head, over the body, over the eyes.
constexpr Vec2 kHeadBurst{374, 736};
constexpr Vec2 kBodyBurst{374, 332};
constexpr Vec2 kEyesBurst{374, 616};
// Design x of the zoom and turn buttons once an accessory is worn; y is mid-window.
constexpr float kAdjustMenuX = 100;

int tagOf(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    return item ? item->getTag() : engine::kNodeTagInvalid;
}

// The thumbnail whose tag is `tag` in a panel whose first tag is `firstTag`; null if none.
template <size_t N>
engine::MenuItemImage* thumbWithTag(const std::array<engine::MenuItemImage*, N>& thumbs, int firstTag, int tag) {
    const int i = tag - firstTag;
    return i >= 0 && i < int(N) ? thumbs[i] : nullptr;
}

// The new image keeps the sprite's position, scale, rotation and texture rectangle, so an
// adjusted cap stays as the player left it.
void wearImage(engine::Sprite* worn, const char* format, int tag) {
    worn->setTexture(engine::TextureCache::instance().addImage(indexedName(format, tag)));
}

}  // namespace

void PlayArea::wear_hair(engine::Ref* sender) {
    const int t = tagOf(sender);
    playClick();
    engine::MenuItemImage* thumb = thumbWithTag(hairThumbs, 1, t);
    if (!thumb) return;
    bounce(thumb, kThumbBounceFactor * baseScale(), baseScale(), kThumbBounceStep);
    addBurst(kConfetti, kHeadBurst);
    wearImage(wornHair, "hair_%d.png", t);
}

void PlayArea::wear_dress(engine::Ref* sender) {
    const int t = tagOf(sender);
    playClick();
    engine::MenuItemImage* thumb = thumbWithTag(dressThumbs, 1, t);
    if (!thumb) return;
    bounce(thumb, kThumbBounceFactor * baseScale(), baseScale(), kThumbBounceStep);
    addBurst(kConfetti, kBodyBurst);
    wearImage(dress, "dress%d.png", t);
}

void PlayArea::wear_cap(engine::Ref* sender) {
    const int t = tagOf(sender);
    gogglesAdjustMode = 0;
    playClick();
    engine::MenuItemImage* thumb = thumbWithTag(capThumbs, 0, t);
    if (!thumb) return;
    bounce(thumb, kThumbBounceFactor * baseScale(), baseScale(), kThumbBounceStep);
    if (t == 0) {
        // Off, but still the accessory the adjust buttons act on.
        cap->setVisible(false);
        return;
    }
    if (record_.accessoryChoiceSetsAdjustMode) capAdjustMode = 1;
    adjustMenu->setPosition(kAdjustMenuX * scaleX, winSize.height / 2);
    addBurst(kConfetti, kHeadBurst);
    cap->setVisible(true);
    wearImage(cap, "cap%d.png", t);
}

void PlayArea::wear_goggle(engine::Ref* sender) {
    const int t = tagOf(sender);
    capAdjustMode = 0;
    playClick();
    engine::MenuItemImage* thumb = thumbWithTag(gogglesThumbs, 0, t);
    if (!thumb) return;
    if (t == 0) {
        // Taken off quietly: no bounce, no sparkles.
        goggles->setVisible(false);
        return;
    }
    if (record_.accessoryChoiceSetsAdjustMode) gogglesAdjustMode = 1;
    adjustMenu->setPosition(kAdjustMenuX * scaleX, winSize.height / 2);
    addBurst(kSparkles, kEyesBurst);
    goggles->setVisible(true);
    bounce(thumb, kThumbBounceFactor * baseScale(), baseScale(), kThumbBounceStep);
    wearImage(goggles, "goggles_%d.png", t);
}
