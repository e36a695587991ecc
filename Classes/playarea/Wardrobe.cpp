// The wardrobe: a thumbnail puts its hair piece, dress, cap or goggles on the character with
// a burst of confetti; tag 0 of the cap and goggles panels takes them off.
#include "Wardrobe.h"

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "AssetNames.h"
#include "Feedback.h"
#include "ItemPanel.h"
#include "MenuPanel.h"
#include "Names.h"
#include "SoundPlayer.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/StateWriter.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using engine::Ptr;
using engine::Vec2;

namespace {

constexpr float kThumbBounceStep = 0.15f;
constexpr float kThumbBounceFactor = 0.6f;
constexpr float kDressUpBounceStep = 0.1f;
constexpr float kDressUpBounceLow = 0.5f;
constexpr float kDressUpRest = 0.7f;
constexpr const char* kConfetti = assets::file("dress_particle.plist");
constexpr const char* kSparkles = assets::file("dress2.plist");
constexpr int kBurstZ = 100;
// Design points where the bursts go off: over the head, over the body, over the eyes.
constexpr Vec2 kHeadBurst{374, 736};
constexpr Vec2 kBodyBurst{374, 332};
constexpr Vec2 kEyesBurst{374, 616};
// Design x of the zoom and turn buttons once an accessory is worn; y is mid-window.
constexpr float kAdjustMenuX = 100;
// Window points where the dress-up bar waits while one of its panels is open.
constexpr Vec2 kDressUpBarAside{10000, 10000};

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

void Wardrobe::addDress() { dress_ = ctx_.addSprite("dress", assets::file("dress1.png"), ctx_.design(kDressPoint), 0); }

void Wardrobe::addHairAndGoggles() {
    wornHair_ = ctx_.addSprite("wornHair", ctx_.record.startHairPiece, ctx_.design(kHairPiecePoint), 0);
    goggles_ = ctx_.addSprite("goggles", assets::file("goggles_1.png"), ctx_.design(ctx_.record.gogglesStart), 0);
    goggles_->setVisible(false);
}

void Wardrobe::addCap() {
    cap_ = ctx_.addSprite("cap", assets::file("cap1.png"), ctx_.design(kCapPoint), 5);
    cap_->setVisible(false);
}

namespace {

struct ButtonRow {
    const char* member;
    const char* file;
    int tag;
};

// The buttons of one of the wardrobe's menus, at the dress-up buttons' resting size; each is
// also kept in `kept` when it is given.
template <size_t N>
std::vector<Ptr<engine::MenuItem>> makeButtons(const SalonContext& ctx, const ButtonRow (&rows)[N],
                                               const engine::MenuCallback& pressed,
                                               engine::MenuItemImage** kept = nullptr) {
    std::vector<Ptr<engine::MenuItem>> items;
    for (size_t i = 0; i < N; ++i) {
        Ptr<engine::MenuItemImage> item = ctx.makeItem(rows[i].member, rows[i].file, pressed, rows[i].tag);
        item->setScale(kDressUpRest * ctx.baseScale());
        if (kept) kept[i] = item.get();
        items.emplace_back(std::move(item));
    }
    return items;
}

}  // namespace

void Wardrobe::addDressUpBar(const engine::MenuCallback& pressed) {
    static constexpr ButtonRow kButtons[] = {
        {"hairButton", assets::file("hair_btn.png"), salon_tags::kHairButton},
        {"clothesButton", assets::file("cloths_btn.png"), salon_tags::kClothesButton},
        {"capButton", assets::file("cap_btn.png"), salon_tags::kCapButton},
        {"gogglesButton", assets::file("goggles_btn.png"), salon_tags::kGogglesButton},
    };
    static_assert(std::size(kButtons) == std::tuple_size_v<decltype(buttons_)>);
    Ptr<engine::Menu> bar = engine::Menu::createWithItems(makeButtons(ctx_, kButtons, pressed, buttons_.data()));
    bar->setName("dressUpBar");
    // Waits below the window, as the tool bars do, until its stage comes.
    bar->setPosition(ctx_.window().width / 2, 80000 * ctx_.scaleY());
    ctx_.layer.addChild(bar.get(), 3);
    bar->alignItemsHorizontallyWithPadding(50 * ctx_.scaleX());
    dressUpBar_ = bar.get();
}

void Wardrobe::addAdjustMenu(const engine::MenuCallback& pressed) {
    static constexpr ButtonRow kButtons[] = {
        {"zoomInItem", assets::file("zoomin.png"), salon_tags::kZoomIn},
        {"zoomOutItem", assets::file("zoomout.png"), salon_tags::kZoomOut},
        {"rotateRightItem", assets::file("rotaterigth.png"), salon_tags::kTurnRight},
        {"rotateLeftItem", assets::file("rotateleft.png"), salon_tags::kTurnLeft},
    };
    Ptr<engine::Menu> adjust = engine::Menu::createWithItems(makeButtons(ctx_, kButtons, pressed));
    adjust->setName("adjustMenu");
    adjust->setPosition(10000000 * ctx_.scaleX(), ctx_.window().height / 2);
    ctx_.layer.addChild(adjust.get(), 0);
    adjust->alignItemsVerticallyWithPadding(10 * ctx_.scaleX());
    adjustMenu_ = adjust.get();
}

void Wardrobe::addPanels() {
    auto formatted = [](const char* format) { return [format](int tag) { return indexedName(format, tag); }; };
    auto wear = [this](void (Wardrobe::*method)(engine::Ref*)) { return engine::makeMenuCallback(this, method); };
    dressPanel_ = addItemPanel(ctx_, {"dressPanel", "dressThumbs", 1, 60, {1700, 100}}, dressThumbs_.data(),
                               int(dressThumbs_.size()), formatted(assets::file("dress_thumb%d.png")),
                               wear(&Wardrobe::wearDress));
    capPanel_ =
        addItemPanel(ctx_, {"capPanel", "capThumbs", 0, 20, {3100, 70}}, capThumbs_.data(), int(capThumbs_.size()),
                     formatted(assets::file("cap_thumb%d.png")), wear(&Wardrobe::wearCap));
    gogglesPanel_ = addItemPanel(ctx_, {"gogglesPanel", "gogglesThumbs", 0, 20, {3100, 70}}, gogglesThumbs_.data(),
                                 int(gogglesThumbs_.size()), formatted(assets::file("goggle_thumb%d.png")),
                                 wear(&Wardrobe::wearGoggles));
    hairPanel_ =
        addItemPanel(ctx_, {"hairPanel", "hairThumbs", 1, 20, {3000, 70}}, hairThumbs_.data(), int(hairThumbs_.size()),
                     formatted(assets::file("hair_thumb%d.png")), wear(&Wardrobe::wearHair));
}

void Wardrobe::bounceThumb(engine::Node* thumb) const {
    bounce(thumb, kThumbBounceFactor * ctx_.baseScale(), ctx_.baseScale(), kThumbBounceStep);
}

void Wardrobe::addBurst(const char* plist, Vec2 at) const {
    // One-shot: the system leaves the scene by itself once its last particle is gone.
    Ptr<engine::ParticleSystem> burst = engine::ParticleSystem::create(plist);
    if (!burst) return;  // the engine has already named the unreadable file
    burst->setPosition(ctx_.design(at));
    burst->setScale(ctx_.scaleX(), ctx_.scaleY());
    ctx_.layer.addChild(burst.get(), kBurstZ);
    // The burst sparkles out loud, beside the thumbnail's click.
    sounds::play(Sound::DressSparkle);
}

void Wardrobe::showAdjustMenu() const { adjustMenu_->setPosition(kAdjustMenuX * ctx_.scaleX(), ctx_.window().height / 2); }

void Wardrobe::wearHair(engine::Ref* sender) {
    const int t = tagOf(sender);
    playClick();
    engine::MenuItemImage* thumb = thumbWithTag(hairThumbs_, 1, t);
    if (!thumb) return;
    bounceThumb(thumb);
    addBurst(kConfetti, kHeadBurst);
    wearImage(wornHair_, assets::file("hair_%d.png"), t);
}

void Wardrobe::wearDress(engine::Ref* sender) {
    const int t = tagOf(sender);
    playClick();
    engine::MenuItemImage* thumb = thumbWithTag(dressThumbs_, 1, t);
    if (!thumb) return;
    bounceThumb(thumb);
    addBurst(kConfetti, kBodyBurst);
    wearImage(dress_, assets::file("dress%d.png"), t);
}

void Wardrobe::wearCap(engine::Ref* sender) {
    const int t = tagOf(sender);
    gogglesAdjustMode_ = false;
    playClick();
    engine::MenuItemImage* thumb = thumbWithTag(capThumbs_, 0, t);
    if (!thumb) return;
    bounceThumb(thumb);
    if (t == 0) {
        // Off, but still the accessory the adjust buttons act on.
        cap_->setVisible(false);
        return;
    }
    if (ctx_.record.accessoryChoiceSetsAdjustMode) capAdjustMode_ = true;
    showAdjustMenu();
    addBurst(kConfetti, kHeadBurst);
    cap_->setVisible(true);
    wearImage(cap_, assets::file("cap%d.png"), t);
}

void Wardrobe::wearGoggles(engine::Ref* sender) {
    const int t = tagOf(sender);
    capAdjustMode_ = false;
    playClick();
    engine::MenuItemImage* thumb = thumbWithTag(gogglesThumbs_, 0, t);
    if (!thumb) return;
    if (t == 0) {
        // Taken off quietly: no bounce, no sparkles.
        goggles_->setVisible(false);
        return;
    }
    if (ctx_.record.accessoryChoiceSetsAdjustMode) gogglesAdjustMode_ = true;
    showAdjustMenu();
    addBurst(kSparkles, kEyesBurst);
    goggles_->setVisible(true);
    bounceThumb(thumb);
    wearImage(goggles_, assets::file("goggles_%d.png"), t);
}

OpenPanel Wardrobe::openPanel(int tag, engine::Node* button) {
    struct Opening {
        MenuPanel* Wardrobe::*panel;
        Vec2 openAt;  // design point: the centre of the row of thumbnails
        OpenPanel open;
    };
    // By tag, from the hair button on: hair, clothes, cap, goggles.
    static constexpr Opening kOpenings[] = {
        {&Wardrobe::hairPanel_, {400, 70}, OpenPanel::Hair},
        {&Wardrobe::dressPanel_, {380, 100}, OpenPanel::Dress},
        {&Wardrobe::capPanel_, {400, 70}, OpenPanel::Cap},
        {&Wardrobe::gogglesPanel_, {400, 70}, OpenPanel::Goggles},
    };
    const Opening& chosen = kOpenings[tag - salon_tags::kFirstDressUp];

    if (tag == salon_tags::kCapButton) capAdjustMode_ = true;
    if (tag == salon_tags::kGogglesButton) gogglesAdjustMode_ = true;
    bounce(button, kDressUpBounceLow * ctx_.baseScale(), kDressUpRest * ctx_.baseScale(), kDressUpBounceStep);

    MenuPanel* panel = this->*chosen.panel;
    panel->setPosition(ctx_.design(chosen.openAt));
    panel->setVisible(true);
    panel->setEnabled(true);
    dressUpBar_->setPosition(kDressUpBarAside);
    return chosen.open;
}

engine::Sprite* Wardrobe::adjusted() const {
    return capAdjustMode_ ? cap_ : gogglesAdjustMode_ ? goggles_ : nullptr;
}

bool Wardrobe::dragAccessory(Vec2 finger) const {
    // The cap, when it is being adjusted, is the only candidate even off the finger.
    engine::Sprite* candidate = adjusted();
    if (!candidate || !candidate->boundingBox().containsPoint(finger)) return false;
    adjustMenu_->setPosition(ctx_.scaleX() * 100, ctx_.window().height * 0.5f);
    candidate->setPosition(finger);
    return true;
}

void Wardrobe::dismiss() {
    pinching_ = false;
    capAdjustMode_ = false;
    gogglesAdjustMode_ = false;
    adjustMenu_->setPosition(ctx_.scaleX() * 1000000, ctx_.window().height * 0.5f);
    for (MenuPanel* panel : {dressPanel_, hairPanel_, capPanel_, gogglesPanel_}) {
        panel->setVisible(false);
        panel->setEnabled(false);
    }
}

void Wardrobe::placeDressUpBar(Vec2 at) const { dressUpBar_->setPosition(ctx_.design(at)); }

void Wardrobe::bringDressUpBarBack(Vec2 at) const { dressUpBar_->setPosition(at); }

void Wardrobe::stopButtons() const {
    for (engine::MenuItemImage* button : buttons_) {
        button->stopAllActions();
        button->setScale(kDressUpRest * ctx_.baseScale());
    }
}

void Wardrobe::describeState(engine::StateWriter& out) const {
    out.field("capAdjustMode", int(capAdjustMode_));
    out.field("gogglesAdjustMode", int(gogglesAdjustMode_));
}
