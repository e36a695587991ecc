// The drawing scene's bottom panel: five tabs and the five scrolling strips they show (two
// stacked pencil strips, the brushes, two sticker categories), one tab's strip at a time.
#include <cstdio>
#include <string>

#include "AssetNames.h"
#include "Design.h"
#include "SoundPlayer.h"
#include "design/PencilColours.h"
#include "NuvScrollview/NuvScroll.h"
#include "NuvScrollview/NuvScrollingMenu.h"
#include "engine/runtime/Director.h"
#include "engine/scene/MenuItem.h"

namespace {

const engine::Color3B kBrushButtonInk{70, 30, 120};
// Each value is a tab's tag less design_tags::kTabBase, and also the number in its Mainpanel
// picture and its tabItems slot plus one, so renumbering a tab moves all three. The clear tab has
// no strip: it acts at once.
constexpr int kPencilTab = 1, kBrushTab = 2, kCategory1Tab = 3, kCategory2Tab = 4, kClearTab = 5;

// The format must hold a single int conversion, since n is the only argument passed. A result
// longer than 63 characters is cut short without an error, so asset paths have to stay below that.
std::string indexed(const char* format, int n) {
    char file[64];
    std::snprintf(file, sizeof file, format, n);
    return file;
}

// Builds a node name that mirrors the array slot holding the node: "tabItems" with 0 gives
// "tabItems[0]".
std::string member(const char* name, int i) { return std::string(name) + "[" + std::to_string(i) + "]"; }

}  // namespace

// The same picture serves as the normal and the pressed look. A null callback gives an item that
// does nothing when tapped, and kNodeTagInvalid leaves the tag unset. Callers keep only raw
// pointers in their arrays, so the strip or menu that receives the item has to keep it alive.
engine::Ptr<engine::MenuItemImage> Design::makeItem(const std::string& name, const std::string& file,
                                                    void (Design::*callback)(engine::Ref*), int tag) {
    engine::Ptr<engine::MenuItemImage> item = engine::MenuItemImage::create(
        file, file, callback ? engine::makeMenuCallback(this, callback) : engine::MenuCallback{});
    item->setName(name);
    item->setScale(sx(), sy());
    if (tag != engine::kNodeTagInvalid) item->setTag(tag);
    return item;
}

// Every strip gets the same place and the same padding, which is what lets the two pencil strips
// line up. The scene's child list holds the strip once the local Ptr is gone, so the returned
// pointer is good only while the strip stays a child.
NuvScroll* Design::addStrip(const char* global, const std::vector<engine::Ptr<engine::MenuItem>>& items) {
    engine::Ptr<NuvScroll> strip =
        NuvScroll::create(items, int(10 * sx()), {100 * sx(), 190 * sy()}, SlideDirectionHorizontal);
    strip->setName(global);
    addChild(strip.get());
    return strip.get();
}

// Builds each pencil as two items, a coloured body and an overlay that takes the tap, in two lists
// of equal length and order, so that body n lies under overlay n. Pencil n sits in slot n - 1 of
// both arrays.
void Design::addPencilStrips() {
    std::vector<engine::Ptr<engine::MenuItem>> bodies, pencils;
    for (int n = 1; n <= kPencilCount; ++n) {
        const char* bodyImage = n == 1   ? assets::file("eraser.png")
                                : n == 2 ? assets::file("multicolor.png")
                                         : assets::file("pencil-icon01.png");
        const char* overlayImage = n == 1   ? assets::file("eraser.png")
                                   : n == 2 ? assets::file("multicolor.png")
                                            : assets::file("pencil-icon02.png");

        engine::Ptr<engine::MenuItemImage> body =
            makeItem(member("pencilColourItems", n - 1), bodyImage, nullptr, engine::kNodeTagInvalid);
        // Never hit: the pencil laid over it takes the tap (its strip's menu would otherwise
        // claim the touch first and swallow it).
        body->setEnabled(false);
        // The eraser and the multicolour pencil keep their own pictures; for them pencilColourOf
        // would also index before its table. Pencil 3 takes entry 0, {235, 0, 0}.
        if (n >= kFirstFixedColourPencil) body->setColor(pencilColourOf(n));
        pencilColourItems[n - 1] = body.get();
        bodies.push_back(body);

        engine::Ptr<engine::MenuItemImage> pencil = makeItem(member("pencilItems", n - 1), overlayImage,
                                                             &Design::Paint1_Menu_Touch, design_tags::kPencilBase + n);
        pencilItems[n - 1] = pencil.get();
        pencils.push_back(pencil);
    }
    // The bodies are added first so that the overlays are drawn over them.
    Paint1_Button_Panel_Menu = addStrip("Paint1_Button_Panel_Menu", bodies);
    Paint2_Button_Panel_Menu = addStrip("Paint2_Button_Panel_Menu", pencils);
}

void Design::addTabs() {
    std::vector<engine::Ptr<engine::MenuItem>> tabs;
    for (int t = 1; t <= kTabCount; ++t) {
        engine::Ptr<engine::MenuItemImage> tab =
            makeItem(member("tabItems", t - 1), indexed(assets::file("Mainpanel_%d_paint.png"), t),
                     &Design::Scrolling_Menu_Touch, design_tags::kTabBase + t);
        tabItems[t - 1] = tab.get();
        tabs.push_back(tab);
    }
    engine::Ptr<NuvScrollingMenu> menu = NuvScrollingMenu::createWithArray(tabs);
    menu->setName("tabMenu");
    menu->alignItemsHorizontallyWithPadding(35 * sx());
    menu->setPosition(384, 65);
    addChild(menu.get());
    tabMenu = menu.get();
}

void Design::addBrushStrip() {
    std::vector<engine::Ptr<engine::MenuItem>> brushes;
    for (int k = 1; k <= kBrushCount; ++k) {
        engine::Ptr<engine::MenuItemImage> brush = makeItem(member("brushItems", k - 1), brushes::image(k),
                                                            &Design::Brush_Menu_Touch, design_tags::kBrushBase + k);
        // The shapes are baked white so that they paint exactly the pencil's colour; the
        // buttons show them in a dark ink until they take the paint's colour (PickedMarks.cpp).
        brush->setColor(kBrushButtonInk);
        brushItems[k - 1] = brush.get();
        brushes.push_back(brush);
    }
    // The trails join the same list after the brushes, so this has to come before the strip is
    // built from it.
    addTrailItems(brushes, kBrushButtonInk);
    Brush_Button_Panel_Menu = addStrip("Brush_Button_Panel_Menu", brushes);
}

void Design::addStickerStrips() {
    std::vector<engine::Ptr<engine::MenuItem>> category1, category2;
    // One pass fills both categories. The tag bases tell them apart, and each touch handler
    // subtracts its own base to get back k, the number in the sticker's file name.
    for (int k = 1; k <= kStickersPerCategory; ++k) {
        engine::Ptr<engine::MenuItemImage> a = makeItem(member("clipArtItems1", k - 1),
                                                        indexed(assets::file("Category1_Clip_Art_%d.png"), k),
                                                        &Design::Buttons_Menu_Touch, design_tags::kCategory1Base + k);
        clipArtItems1[k - 1] = a.get();
        category1.push_back(a);
        engine::Ptr<engine::MenuItemImage> b = makeItem(member("clipArtItems2", k - 1),
                                                        indexed(assets::file("Category2_Clip_Art_%d.png"), k),
                                                        &Design::Stickers_Menu_Touch, design_tags::kCategory2Base + k);
        clipArtItems2[k - 1] = b.get();
        category2.push_back(b);
    }
    Buttons_Button_Panel_Menu = addStrip("Buttons_Button_Panel_Menu", category1);
    Stickers_Button_Panel_Menu = addStrip("Stickers_Button_Panel_Menu", category2);
}

std::array<NuvScroll*, 5> Design::strips() const {
    return {Brush_Button_Panel_Menu, Paint1_Button_Panel_Menu, Paint2_Button_Panel_Menu, Buttons_Button_Panel_Menu,
            Stickers_Button_Panel_Menu};
}

void Design::Hide_All_Panel() {
    for (NuvScroll* strip : strips()) {
        // A strip that has not been built yet is skipped.
        if (!strip) continue;
        strip->applyHidden(true);
        // Touches are switched off along with the picture, as the strips share one place and a
        // hidden one must not take the shown one's taps.
        strip->touchOff(true);
        strip->resetPosition();
    }
}

void Design::Scrolling_Menu_Touch(engine::Ref* sender) {
    playClick();
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    // A sender that is no menu item gives 0, which the range check below turns away. A tag of
    // kTabBase + 3 gives 3, the first sticker category.
    const int t = item ? item->getTag() - design_tags::kTabBase : 0;
    // Handled before the tab is marked, so the glow and the open strip stay as they were after a
    // wipe.
    if (t == kClearTab) {
        // The page is wiped with a whoosh, beside the tab's click.
        sounds::play(Sound::ClearWhoosh);
        clearPage();
        return;
    }
    // markTab uses t - 1 as an array index, so nothing out of range may pass.
    if (t < kPencilTab || t > kCategory2Tab) return;
    markTab(t);
    // Everything is hidden first and the chosen strips shown after; the other order would hide
    // them again. Tapping the open tab therefore also resets its strip's position.
    Hide_All_Panel();
    std::vector<NuvScroll*> shown;
    // The pencil tab needs both strips: the bodies carry the colours and the overlays take the
    // taps.
    if (t == kPencilTab) shown = {Paint1_Button_Panel_Menu, Paint2_Button_Panel_Menu};
    else if (t == kBrushTab) shown = {Brush_Button_Panel_Menu};
    else if (t == kCategory1Tab) shown = {Buttons_Button_Panel_Menu};
    else shown = {Stickers_Button_Panel_Menu};
    for (NuvScroll* strip : shown) {
        strip->applyHidden(false);
        strip->touchOff(false);
    }
}
