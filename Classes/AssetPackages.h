#pragma once
// Which package of the browser page carries each file of the asset list: the page fetches them
// one after another in the order a child meets the scenes, and a scene's touches wait for the
// packages of the scenes they may lead to. Every row of the list (AssetNames.h) has exactly one
// package here, the compile fails otherwise; a few names of a family go with an earlier scene
// than the rest of it (the first wardrobe piece of each kind, worn at the salon's entry, and the
// colour each character's stubble starts in). The baker writes the result out beside names.txt
// as packages.txt, and the page's packer proves each package with the native game.
// It includes nothing of the engine.
#include <array>
#include <string_view>

#include "AssetNames.h"
#include "playarea/CharacterLook.h"

namespace assets {

enum class Package { Splash, Menu, Choose, Album, Characters, Salon, Wardrobe, Drawing, Colours };

// The packages in the order the page fetches them, by the names their files carry.
inline constexpr std::array<const char*, 9> kPackageNames = {
    "splash", "menu", "choose", "album", "characters", "salon", "wardrobe", "drawing", "colours"};

struct PackageOfRow {
    const char* format;  // the row's format, as the list spells it
    Package package;
};

inline constexpr PackageOfRow kPackageOfRow[] = {
    // The beard's strands are made in the page from the salon's shapes file: the salon's.
    {"hair_straight%d_%d.png", Package::Salon},
    {"hair_curly%d_%d.png", Package::Salon},
    {"hair_blow%d_%d.png", Package::Salon},
    {"hair_short_%d.png", Package::Colours},  // each character's own colour: the salon's
    {"HairColorSpray%d_Animation.png", Package::Salon},
    {"Main_Brush_%d.png", Package::Drawing},
    {"Category%d_Clip_Art_%d.png", Package::Drawing},
    {"Mainpanel_%d_paint.png", Package::Drawing},
    {"Album_Digit%d.png", Package::Menu},  // the menu's album button counts the pictures
    {"CHARACTER_%d.png", Package::Characters},
    {"char%d.png", Package::Choose},
    {"hair_%d.png", Package::Wardrobe},
    {"dress%d.png", Package::Wardrobe},
    {"cap%d.png", Package::Wardrobe},
    {"goggles_%d.png", Package::Wardrobe},
    {"hair_thumb%d.png", Package::Salon},  // the dress-up bar is built at the salon's entry
    {"dress_thumb%d.png", Package::Salon},
    {"cap_thumb%d.png", Package::Salon},
    {"goggle_thumb%d.png", Package::Salon},
    {"star_animation%d.png", Package::Salon},
    {"eye animtion1.png", Package::Characters}, {"%deye animtion1.png", Package::Characters},
    {"eye-animtion2.png", Package::Characters}, {"%deye-animtion2.png", Package::Characters},
    {"eye-animtion3.png", Package::Characters}, {"%deye-animtion3.png", Package::Characters},
    {"eye-animtion4.png", Package::Characters}, {"%deye-animtion4.png", Package::Characters},
    {"eye.png", Package::Characters}, {"%deye.png", Package::Characters},
    {"eye1.png", Package::Characters}, {"%deye1.png", Package::Characters},
    {"eye2.png", Package::Characters}, {"%deye2.png", Package::Characters},
    {"eyea-lash1.png", Package::Characters}, {"%deyea-lash1.png", Package::Characters},
    {"eyebrow_blow.png", Package::Characters}, {"%deyebrow_blow.png", Package::Characters},
    {"eyebrow_happy.png", Package::Characters}, {"%deyebrow_happy.png", Package::Characters},
    {"eyebrow_normal.png", Package::Characters}, {"%deyebrow_normal.png", Package::Characters},
    {"face.png", Package::Characters}, {"%dface.png", Package::Characters},
    {"lips_happy.png", Package::Characters}, {"%dlips_happy.png", Package::Characters},
    {"lips_normal happy.png", Package::Characters}, {"%dlips_normal happy.png", Package::Characters},
    {"lips_normal1.png", Package::Characters}, {"%dlips_normal1.png", Package::Characters},
    {"lips_sad.png", Package::Characters}, {"%dlips_sad.png", Package::Characters},
    {"Album_Badge.png", Package::Menu},
    {"Album_Bg.jpeg", Package::Album},
    {"Album_Bin.png", Package::Album},
    {"Album_BinFill.png", Package::Album},
    {"Album_BinGlyph.png", Package::Album},
    {"Album_Button.png", Package::Menu},
    {"Album_Card.png", Package::Album},
    {"Album_Column.png", Package::Album},
    {"Album_DigitPlus.png", Package::Menu},
    {"Album_Empty.png", Package::Album},
    {"Album_Frame.png", Package::Album},
    {"Album_Shade.png", Package::Album},
    {"Album_Share.png", Package::Album},
    {"Album_Title.png", Package::Album},
    {"Background_Drawing.png", Package::Drawing},
    {"Bg.jpeg", Package::Menu},
    {"Bg_choose.jpeg", Package::Choose},
    {"Btn Press.mp3", Package::Menu},
    {"BtnSound.mp3", Package::Menu},
    {"Button.m4a", Package::Menu},
    {"Camera_Flash.png", Package::Menu},  // the menu's share flashes too
    {"Camera_Save.png", Package::Drawing},
    {"Camera_Shutter.mp3", Package::Menu},
    {"Home_More.png", Package::Drawing},
    {"Keepsake_Card.png", Package::Drawing},
    {"MainScreen.mp3", Package::Menu},
    {"Mainpanel.png", Package::Drawing},
    {"Picked_Glow.png", Package::Drawing},
    {"Platform.png", Package::Salon},
    {"Redo_Paint.png", Package::Drawing},
    {"Setting_share.png", Package::Menu},
    {"Setting_sound-off.png", Package::Menu},
    {"Setting_sound-on.png", Package::Menu},
    {"Shampoo_Bubble.png", Package::Salon},
    {"Shavethumb.png", Package::Salon},
    {"Shower.mp3", Package::Salon},
    {"Trail_Dot.png", Package::Drawing},
    {"Trail_Dot_Button.png", Package::Drawing},
    {"Trail_Heart.png", Package::Drawing},
    {"Trail_Heart_Button.png", Package::Drawing},
    {"Trail_Star.png", Package::Drawing},
    {"Trail_Star_Button.png", Package::Drawing},
    {"Undo_Paint.png", Package::Drawing},
    {"back_choose.png", Package::Choose},
    {"cap_btn.png", Package::Salon},
    {"close.png", Package::Salon},
    {"cloths_btn.png", Package::Salon},
    {"colour_bottle.png", Package::Salon},
    {"comb.png", Package::Salon},
    {"dress2.plist", Package::Wardrobe},
    {"dress_particle.plist", Package::Wardrobe},
    {"electric_razor.png", Package::Salon},
    {"eraser.png", Package::Drawing},
    {"goggles_btn.png", Package::Salon},
    {"hair-dote.png", Package::Salon},
    {"hair-dryer.png", Package::Salon},
    {"hair_12.png", Package::Characters},  // each character's hair piece at the salon's entry
    {"hair_34.png", Package::Characters},
    {"hair_47.png", Package::Characters},
    {"hair_8.png", Package::Characters},
    {"hair_btn.png", Package::Salon},
    {"hand_comb.png", Package::Salon},
    {"hand_dryer.png", Package::Salon},
    {"hand_electric_razor.png", Package::Salon},
    {"hand_oil.png", Package::Salon},
    {"hand_razor.png", Package::Salon},
    {"hand_roller.png", Package::Salon},
    {"hand_scissors.png", Package::Salon},
    {"hand_spray.png", Package::Salon},
    {"hand_straightener.png", Package::Salon},
    {"hide_dot.png", Package::Salon},
    {"hide_dot_large.png", Package::Salon},
    {"multicolor.png", Package::Drawing},
    {"next_choose.png", Package::Choose},
    {"oil_bottle.png", Package::Salon},
    {"other button.mp3", Package::Menu},
    {"paint.png", Package::Salon},
    {"panel_down.png", Package::Drawing},
    {"pencil-icon01.png", Package::Drawing},
    {"pencil-icon02.png", Package::Drawing},
    {"play_portrait.png", Package::Splash},
    {"playareabg.jpeg", Package::Salon},
    {"pre_choose.png", Package::Choose},
    {"razor.png", Package::Salon},
    {"roller.png", Package::Salon},
    {"rotateleft.png", Package::Salon},
    {"rotaterigth.png", Package::Salon},
    {"sccissor.png", Package::Salon},
    {"scissor.mp3", Package::Salon},
    {"shave_shower.plist", Package::Salon},
    {"shower.png", Package::Salon},
    {"soundoff.png", Package::Choose},
    {"soundon.png", Package::Choose},
    {"splash_vantelo_portarit.png", Package::Splash},
    {"sponge.png", Package::Salon},
    {"star_pl.plist", Package::Menu},
    {"start.png", Package::Menu},
    {"straitner.png", Package::Salon},
    {"title.png", Package::Menu},
    {"tool_mark.png", Package::Salon},
    {"towel.png", Package::Salon},
    {"waterdrop_ipad.png", Package::Salon},
    {"zoomin.png", Package::Salon},
    {"zoomout.png", Package::Salon},
    {"sponge_squish.ogg", Package::Salon},
    {"towel_rub.ogg", Package::Salon},
    {"dryer_whirr.ogg", Package::Salon},
    {"comb_zip.ogg", Package::Salon},
    {"electric_razor_buzz.ogg", Package::Salon},
    {"razor_scrape.ogg", Package::Salon},
    {"oil_glug.ogg", Package::Salon},
    {"oil_sparkle.ogg", Package::Salon},
    {"roller_twirl.ogg", Package::Salon},
    {"straightener_sizzle.ogg", Package::Salon},
    {"spray_hiss.ogg", Package::Salon},
    {"play_chime.ogg", Package::Menu},
    {"stage_arrow.ogg", Package::Salon},
    {"swatch_pick.ogg", Package::Salon},
    {"dress_sparkle.ogg", Package::Wardrobe},
    {"close_button.ogg", Package::Salon},
    {"drag_pickup.ogg", Package::Salon},
    {"scribble_pencil.ogg", Package::Drawing},
    {"scribble_brush.ogg", Package::Drawing},
    {"scribble_eraser.ogg", Package::Drawing},
    {"scribble_rainbow.ogg", Package::Drawing},
    {"sticker_pop.ogg", Package::Drawing},
    {"sticker_flip.ogg", Package::Drawing},
    {"sticker_pinch.ogg", Package::Drawing},
    {"clear_whoosh.ogg", Package::Drawing},
    {"home_button.ogg", Package::Drawing},
    {"album_page.ogg", Package::Album},
    {"bin_fill.ogg", Package::Album},
    {"bin_crumple.ogg", Package::Album},
    {"album_empty.ogg", Package::Album},
    {"voice%d_giggle.ogg", Package::Characters},
    {"voice%d_oh.ogg", Package::Characters},
    {"voice%d_brrr.ogg", Package::Characters},
    {"voice%d_hum.ogg", Package::Characters},
};

// The wardrobe pieces the salon puts on the character, hidden, as it opens.
inline constexpr const char* kWornAtEntry[] = {"cap1.png", "dress1.png", "goggles_1.png"};

namespace detail {

// Stops at the first character that differs: the compile-time check below compares every row
// with every entry.
constexpr bool same(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

}  // namespace detail

// Every row of the list has one package, and every entry here is a row of it (as many entries
// as rows, each row matched by one).
consteval bool everyRowHasOnePackage() {
    if (std::size(kPackageOfRow) != std::size(kNames)) return false;
    for (const Name& row : kNames) {
        int found = 0;
        for (const PackageOfRow& p : kPackageOfRow) found += detail::same(p.format, row.format);
        if (found != 1) return false;
    }
    for (const char* name : kWornAtEntry)
        if (!listed(name)) return false;
    return true;
}
static_assert(everyRowHasOnePackage(),
              "a row of the asset list (AssetNames.h) has no package or two in AssetPackages.h, or a package names no row");

// The package of the name `name` of `row`, whose first index is `index`.
inline Package packageOf(const Name& row, const std::string_view name, int index) {
    for (const char* worn : kWornAtEntry)
        if (name == worn) return Package::Salon;
    for (const PackageOfRow& p : kPackageOfRow) {
        if (!detail::same(p.format, row.format)) continue;
        if (p.package == Package::Colours)
            for (const CharacterLook& look : kCharacterLooks)
                if (look.naturalColour == index) return Package::Salon;
        return p.package;
    }
    return Package::Colours;  // not reached: every row has its package (above)
}

// Calls `visit` with every name of the list and its package.
template <class Visit>
void forEachNameAndPackage(Visit&& visit) {
    for (const Name& row : kNames)
        forEachNameOf(row, [&](const std::string& name, int index) { visit(name, packageOf(row, name, index)); });
}

}  // namespace assets
