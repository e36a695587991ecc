// Builds the salon's nodes when the scene is created, in the order they are drawn among
// equals: the character first, then (after the hair) the washing stage, the tool bars, the
// item panels and the paint button.
#include "Globals.h"
#include "MenuPanel.h"
#include "Names.h"
#include "PlayArea.h"
#include "SalonTags.h"
#include "WashingTools.h"
#include "engine/actions/Actions.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemImage;
using engine::Ptr;
using engine::Sprite;
using engine::Vec2;

namespace {

// Window points far outside the window, where nodes wait until they are needed.
constexpr Vec2 kParkedRaw{10000, 10000};

// Design points in the 768 x 1024 layout, passed through design() when the drops are placed. Entry
// i belongs to waterDrops[i]. A list longer than the count does not compile, but a shorter one
// does and leaves the last drops on a default point.
constexpr Vec2 kWaterDropPoints[kWaterDropCount] = {
    {257, 418}, {519, 395}, {393, 304}, {302, 283}, {499, 268}};

// Design points again, entry i for shampooBubbles[i], so changing kBubbleCount means changing this
// list with it.
constexpr Vec2 kBubblePoints[kBubbleCount] = {
    {234, 510}, {295, 468}, {242, 423}, {311, 389}, {249, 332}, {247, 251}, {308, 212},
    {373, 194}, {453, 198}, {330, 294}, {385, 358}, {407, 279}, {471, 388}, {482, 310},
    {497, 234}, {531, 345}, {533, 425}, {392, 426}, {486, 467}, {540, 506}};

// Seconds each frame of the colour spray shows: ten frames a second.
constexpr float kColourSprayDelay = 0.1f;

// A vector of Ptr<MenuItemImage> does not convert to the vector of Ptr<MenuItem> that a menu is
// made from, so the pointers are converted one by one. The order is kept, and it decides the order
// of the items in the menu.
std::vector<Ptr<MenuItem>> asItems(std::initializer_list<Ptr<MenuItemImage>> items) {
    return std::vector<Ptr<MenuItem>>(items.begin(), items.end());
}

}  // namespace

// The local Ptr ends with the call, so it is the scene's child list that keeps the sprite alive,
// and the returned pointer is good only while the sprite stays a child. `at` is a window point:
// callers convert design points with design() first. The scale set here is the window's own, and
// callers that need another one (eyeballs, bubbles) set it afterwards.
Sprite* PlayArea::addSprite(const std::string& member, const std::string& file, Vec2 at, int z) {
    Ptr<Sprite> sprite = Sprite::create(file);
    sprite->setName(member);
    sprite->setPosition(at);
    sprite->setScale(scaleX, scaleY);
    addChild(sprite.get(), z);
    return sprite.get();
}

// The same file serves as normal and pressed image, so a press shows no change of picture by
// itself. The tag is how a callback shared by several items tells them apart. The item comes back
// as a Ptr because nothing else owns it until a menu takes it, and unscaled, so each caller sets
// the scale.
Ptr<MenuItemImage> PlayArea::makeItem(const std::string& member, const std::string& file,
                                      void (PlayArea::*callback)(engine::Ref*), int tag) {
    Ptr<MenuItemImage> item = MenuItemImage::create(file, file, engine::makeMenuCallback(this, callback));
    item->setName(member);
    item->setTag(tag);
    return item;
}

// Nodes of equal z are drawn in the order they are added, so the order of the calls here is the
// layering of the face: moving a line can put one layer behind another.
void PlayArea::addCharacter() {
    const Vec2 centre{winSize.width / 2, winSize.height / 2};
    background = addSprite("background", "playareabg.jpeg", centre, 0);

    // The back-button menu with its hidden sound item: the item can be neither seen nor hit,
    // so the play area has no sound control of its own.
    Ptr<MenuItemImage> sound = MenuItemImage::create("soundon.png", "soundon.png", [](engine::Ref*) {});
    sound->setName("soundItem");
    sound->setScaleX(0);
    sound->setScaleY(0);
    soundItem = sound.get();

    Ptr<MenuItemImage> back = MenuItemImage::create("back_choose.png", "back_choose.png",
                                                    engine::makeMenuCallback(this, &PlayArea::menu_selection));
    back->setName("backItem");
    // The 0.2 is taken off the scale itself and is not a proportion: a scale of 1 gives 0.8, a
    // scale of 0.5 gives 0.3.
    back->setScale(scaleX - 0.2f, scaleY - 0.2f);
    back->setTag(salon_tags::kBack);
    backItem = back.get();

    Ptr<Menu> top = Menu::createWithItems({back, sound});
    top->setName("topMenu");
    top->setPosition(winSize.width / 2, 884 * scaleY);
    addChild(top.get(), 0);
    top->alignItemsHorizontallyWithPadding(400 * scaleX);
    topMenu = top.get();
    soundItem->setNormalImage(Sprite::create(music == 1 ? "soundon.png" : "soundoff.png"));

    // Both probes start parked and hidden. kParkedRaw is already a window point, so it goes in
    // without design().
    touchProbe = addSprite("touchProbe", "hide_dot.png", kParkedRaw, 0);
    touchProbe->setVisible(false);
    touchProbeLarge = addSprite("touchProbeLarge", "hide_dot_large.png", kParkedRaw, 0);
    touchProbeLarge->setVisible(false);

    body = addSprite("body", record_.bodyImage, centre, 0);
    const Vec2 facePoint = design(kFacePoint);
    // The face layers share one point, so images drawn to the same frame line up without offsets
    // of their own. The lips alone have z 3, which keeps them over the water drops and bubbles at
    // z 2.
    face = addSprite("face", record_.faceImage("face.png"), facePoint, 0);
    eyeWhites = addSprite("eyeWhites", record_.faceImage("eye.png"), facePoint, 0);
    lips = addSprite("lips", record_.faceImage("lips_normal happy.png"), facePoint, 3);

    // Added after the whites and before the eyelids, so the eyeballs show over the one and are
    // covered by the other.
    rightEyeball = addSprite("rightEyeball", record_.faceImage("eye1.png"), design(record_.rightEyeball), 0);
    leftEyeball = addSprite("leftEyeball", record_.faceImage("eye2.png"), design(record_.leftEyeball), 0);
    for (Sprite* eyeball : {rightEyeball, leftEyeball}) {
        eyeball->setAnchorPoint({0.5f, 0.5f});
        // Without `uniform` the eyeball keeps the scaleX and scaleY that addSprite gave it. With
        // it both axes get the same value, such as 0.75 * baseScale() for characters 3 and 4, so
        // the eyeball keeps its proportions on a window of another shape.
        if (record_.eyeballScale.uniform) eyeball->setScale(record_.eyeballScale.factor * baseScale());
    }

    eyelids = addSprite("eyelids", record_.startEyelids, facePoint, 0);
    eyebrows = addSprite("eyebrows", record_.faceImage("eyebrow_normal.png"), design(kBrowPoint), 0);
    dress = addSprite("dress", "dress1.png", design(kDressPoint), 0);
    hairArea = addSprite("hairArea", "hair-dote.png", design(379, 424), 0);
    hairArea->setVisible(false);

    // The list must not be empty, because its first frame is also the sprite's starting image.
    const std::vector<std::string> sprayFrames = colourSprayFrames();
    colourSprayAnim = addSprite("colourSprayAnim", sprayFrames.front(), kParkedRaw, 100);
    // The animation runs from the start, even while the sprite is parked, so bringing the spray
    // into view takes only a move. Its z of 100 puts it over the paint menu at 50.
    colourSprayAnim->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithFiles(sprayFrames, kColourSprayDelay))));

    // The goggles are added after the hair piece at the same z, so they are drawn over it.
    wornHair = addSprite("wornHair", record_.startHairPiece, design(kHairPiecePoint), 0);
    goggles = addSprite("goggles", "goggles_1.png", design(record_.gogglesStart), 0);
    goggles->setVisible(false);
}

// The z values set the layers here: drops and bubbles at 2, the platform and the tools on it at 3,
// the cap at 5. The item panels are also at 5 but are added later, so they cover the cap.
void PlayArea::addWashingStage() {
    cap = addSprite("cap", "cap1.png", design(kCapPoint), 5);
    cap->setVisible(false);

    // The drops and bubbles are created here too, but each gets its own point from the tables
    // straight afterwards.
    const Vec2 platformPoint = design(384, 73);
    for (int i = 0; i < kWaterDropCount; ++i) {
        waterDrops[i] = addSprite(memberAt("waterDrops", i), "waterdrop_ipad.png", platformPoint, 2);
        waterDrops[i]->setVisible(false);
        waterDrops[i]->setPosition(design(kWaterDropPoints[i]));
    }
    // The bubbles are there from the start, at scale 0 until the sponge lathers them up.
    for (int i = 0; i < kBubbleCount; ++i) {
        shampooBubbles[i] = addSprite(memberAt("shampooBubbles", i), "Shampoo_Bubble.png", platformPoint, 2);
        shampooBubbles[i]->setScale(0, 0);
        shampooBubbles[i]->setPosition(design(kBubblePoints[i]));
    }

    platform = addSprite("platform", "Platform.png", platformPoint, 3);
    // This design point lies far outside the 768 x 1024 layout. The button is parked, not hidden,
    // so moving it into the window is enough to show it.
    closeButton = addSprite("closeButton", "close.png", design(621000, 167000), 3);

    Ptr<MenuItemImage> next = makeItem("nextItem", "next_choose.png", &PlayArea::menu_selection, salon_tags::kNext);
    next->setScale(baseScale());
    nextItem = next.get();
    Ptr<MenuItemImage> previous = makeItem("previousItem", "pre_choose.png", &PlayArea::menu_selection, salon_tags::kPrevious);
    previous->setScale(baseScale());
    // Disabled with opacity 100 is the same state setArrowEnabled(arrow, false) gives, so enabling
    // the arrow through that function brings it back to full brightness.
    previous->setEnabled(false);
    previous->setOpacity(100);
    previousItem = previous.get();
    Ptr<Menu> stages = Menu::createWithItems(asItems({previous, next}));
    stages->setName("stageMenu");
    stages->setPosition(winSize.width / 2, 250 * scaleY);
    // The record decides the layer: at 0 (character 1) the platform and tool bars at z 3 are drawn
    // over the arrows, at 4 (the others) the arrows are drawn over them.
    addChild(stages.get(), record_.stageMenuZ);
    stages->alignItemsHorizontallyWithPadding(500 * scaleX);
    stageMenu = stages.get();

    // The same z as the platform but added after it, so the three tools lie on top of it.
    towel = addSprite("towel", "towel.png", design(kTowelHome), 3);
    sponge = addSprite("sponge", "sponge.png", design(kSpongeHome), 3);
    shower = addSprite("shower", "shower.png", design(kShowerHome), 3);

    Ptr<engine::ParticleSystem> spray = engine::ParticleSystem::create("shave_shower.plist");
    // An unreadable definition leaves an empty system, so the shower still has its handle.
    if (!spray) spray = engine::ParticleSystem::createWithTotalParticles(0);
    spray->setName("showerParticles");
    spray->setPosition(design(381, 155));
    spray->setScale(scaleX, scaleY);
    spray->setVisible(false);
    // Off until the shower is picked up and moved: drops made while it waits on the platform
    // would fall there when it is shown.
    spray->stopSystem();
    addChild(spray.get(), 100);
    showerParticles = spray.get();
}

void PlayArea::addToolBars() {
    // Every bar waits below the window until its stage comes.
    const Vec2 parkedBar{winSize.width / 2, 80000 * scaleY};
    // Takes items that are already scaled, turns them into the menu's item type as asItems does,
    // and returns a pointer that the scene's child list keeps alive. `spacing` is in design units.
    auto addBar = [&](const char* member, const std::vector<Ptr<MenuItemImage>>& items, float spacing) {
        Ptr<Menu> bar = Menu::createWithItems(std::vector<Ptr<MenuItem>>(items.begin(), items.end()));
        bar->setName(member);
        bar->setPosition(parkedBar);
        addChild(bar.get(), 3);
        bar->alignItemsHorizontallyWithPadding(spacing * scaleX);
        return bar.get();
    };
    // Fills the member through the reference and also returns the owning Ptr, so one call inside a
    // list both records the button and hands it to the menu. The scale is the same on both axes,
    // unlike the bar items, which take scaleX and scaleY.
    auto button = [&](MenuItemImage*& member, const char* name, const char* file, int tag) {
        Ptr<MenuItemImage> item = makeItem(name, file, &PlayArea::product_selection, tag);
        item->setScale(0.7f * baseScale());
        member = item.get();
        return item;
    };
    // One bar of the tool table, its places from the left; the colour bottle, which opens the
    // colour panel, ends the third.
    auto barItems = [&](int bar) {
        std::vector<Ptr<MenuItemImage>> items;
        for (int slot = 0; slot < kToolBarSlots; ++slot) {
            const ToolRow* row = toolAt(bar, slot);
            const bool bottle = bar == kColourBottle.bar && slot == kColourBottle.slot;
            // A place with neither a tool nor the bottle is skipped, so the items after it close
            // up and leave no gap.
            if (!row && !bottle) continue;
            Ptr<MenuItemImage> item = row ? makeItem(row->item, row->image, &PlayArea::product_selection, row->tag())
                                          : makeItem(kColourBottle.item, kColourBottle.image,
                                                     &PlayArea::product_selection, kColourBottle.tag());
            item->setScale(scaleX, scaleY);
            // The raw pointer is stored before the move below, which empties `item`. toolItems is
            // indexed by tool, not by place in the bar, so moving a tool in the table leaves
            // lookups by tool unchanged.
            if (row) toolItems[toolIndex(row->tool)] = item.get();
            else colourBottleItem = item.get();
            items.push_back(std::move(item));
        }
        return items;
    };

    // The table counts bars from 0, the members from 1.
    toolBar1 = addBar("toolBar1", barItems(0), 20);
    toolBar2 = addBar("toolBar2", barItems(1), 20);
    toolBar3 = addBar("toolBar3", barItems(2), 20);
    dressUpBar = addBar("dressUpBar",
                        {button(hairButton, "hairButton", "hair_btn.png", salon_tags::kHairButton),
                         button(clothesButton, "clothesButton", "cloths_btn.png", salon_tags::kClothesButton),
                         button(capButton, "capButton", "cap_btn.png", salon_tags::kCapButton),
                         button(gogglesButton, "gogglesButton", "goggles_btn.png", salon_tags::kGogglesButton)},
                        50);

    Ptr<Menu> adjust = Menu::createWithItems(asItems({
        button(zoomInItem, "zoomInItem", "zoomin.png", salon_tags::kZoomIn),
        button(zoomOutItem, "zoomOutItem", "zoomout.png", salon_tags::kZoomOut),
        button(rotateRightItem, "rotateRightItem", "rotaterigth.png", salon_tags::kTurnRight),
        button(rotateLeftItem, "rotateLeftItem", "rotateleft.png", salon_tags::kTurnLeft),
    }));
    // The four tags are the ones Wardrobe::adjust switches on. The menu is visible from the start
    // and is only parked far to the side.
    adjust->setName("adjustMenu");
    adjust->setPosition(10000000 * scaleX, winSize.height / 2);
    addChild(adjust.get(), 0);
    adjust->alignItemsVerticallyWithPadding(10 * scaleX);
    adjustMenu = adjust.get();
}

namespace {

struct PanelLayout {
    const char* member;
    const char* itemsMember;
    // The tag of slot 0; slot i gets firstTag + i. The same number goes into the thumbnail's file
    // name, so it must match where the image numbering starts: a dress panel with firstTag 1 shows
    // dress_thumb1.png in slot 0.
    int firstTag;
    float spacing;
    // A design point, unlike the tool bars' parking place, which is in window points.
    Vec2 parkedAt;
};

}  // namespace

void PlayArea::addItemPanels() {
    // One panel: its items side by side, 200 item widths wide whatever the count, parked,
    // hidden and disabled until a button opens it.
    auto build = [&](const PanelLayout& layout, auto& slots, auto itemFile,
                     void (PlayArea::*callback)(engine::Ref*)) -> MenuPanel* {
        std::vector<Ptr<MenuItem>> items;
        // The panel is sized by the item with tag 1: slot 0 when tags start at 1, slot 1 when they
        // start at 0. So a panel whose tags start at 0 needs at least two slots, or there is no
        // item to measure.
        MenuItemImage* sizeItem = nullptr;
        for (size_t i = 0; i < slots.size(); ++i) {
            const int tag = layout.firstTag + int(i);
            Ptr<MenuItemImage> item = makeItem(memberAt(layout.itemsMember, int(i)), itemFile(tag), callback, tag);
            item->setScale(scaleX, scaleY);
            slots[i] = item.get();
            if (tag == 1) sizeItem = item.get();
            items.emplace_back(std::move(item));
        }
        Ptr<MenuPanel> panel = MenuPanel::createWithItems(items);
        panel->setName(layout.member);
        panel->alignItemsHorizontallyWithPadding(layout.spacing * scaleX);
        const engine::Size itemSize = sizeItem->getContentSize();
        // The content size is unscaled, so the scale is applied here: an item 100 wide at scaleX
        // 0.5 gives a panel 10000 wide.
        panel->setContentSize({scaleX * itemSize.width * 200, scaleY * itemSize.height});
        addChild(panel.get(), 5);
        panel->setPosition(design(layout.parkedAt));
        panel->setVisible(false);
        panel->setEnabled(false);
        return panel.get();
    };
    // The returned function keeps only the pointer to the format, which is fine for the string
    // literals used below.
    auto formatted = [](const char* format) { return [format](int tag) { return indexedName(format, tag); }; };

    colourPanel = build({"colourPanel", "colourSwatches", 0, 60, {4800, 70}}, colourSwatches,
                        [](int) { return std::string("Shavethumb.png"); }, &PlayArea::Haircolor_Pannel_Action);
    // Every swatch has the same picture and differs only by this tint. Tags start at 0 here, so a
    // swatch's tag is also its index in the record's colours.
    for (int i = 0; i < kSwatchCount; ++i) colourSwatches[i]->setColor(record_.swatchColours[i]);

    dressPanel = build({"dressPanel", "dressThumbs", 1, 60, {1700, 100}}, dressThumbs,
                       formatted("dress_thumb%d.png"), &PlayArea::wear_dress);
    capPanel = build({"capPanel", "capThumbs", 0, 20, {3100, 70}}, capThumbs,
                     formatted("cap_thumb%d.png"), &PlayArea::wear_cap);
    gogglesPanel = build({"gogglesPanel", "gogglesThumbs", 0, 20, {3100, 70}}, gogglesThumbs,
                         formatted("goggle_thumb%d.png"), &PlayArea::wear_goggle);
    hairPanel = build({"hairPanel", "hairThumbs", 1, 20, {3000, 70}}, hairThumbs,
                      formatted("hair_thumb%d.png"), &PlayArea::wear_hair);
}

// The position uses the whole window size, not design(): a 768 x 1024 window gives x = 768 * 100 /
// 1024 = 75 and y = 1024 * 590 / 768 - 50, about 737. The item needs no real tag because
// method_paint serves this button alone.
void PlayArea::addPaintButton() {
    Ptr<MenuItemImage> paint = makeItem("paintItem", "paint.png", &PlayArea::method_paint, engine::kNodeTagInvalid);
    paint->setScale(scaleX, scaleY * 0.8f);
    paintItem = paint.get();
    Ptr<Menu> menu = Menu::createWithItems(asItems({paint}));
    menu->setName("paintMenu");
    // Window points: the x divides by the height's 1024 and the y by the width's 768.
    menu->setPosition(winSize.width * 100 / 1024, winSize.height * 590 / 768 - 50);
    addChild(menu.get(), 50);
    paintMenu = menu.get();
}

// The schedule makes its first call one interval from now, so a record with blinkAtEntry gets one
// extra call at once; without it (character 1) the face stays still for the first interval.
void PlayArea::startIdleFace() {
    schedule(ENGINE_SELECTOR(PlayArea, normal_animation), kIdleFaceInterval);
    if (record_.blinkAtEntry) normal_animation();
}
