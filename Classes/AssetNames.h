#pragma once
// Every file of the game's assets, named once: the images, particle files and sounds the game
// loads, each a row, and the families the game forms from an index (the strands of each
// colour, the wardrobe's numbered pieces) a row with the range of each index. The game checks
// the names it spells against this list while it compiles (`assets::file`), the baker fails
// unless it has made every name of it, the asset test checks every one, and the build writes
// it out one name a line as names.txt. It includes nothing of the engine.
#include <cstdio>
#include <string>

namespace assets {

// A name, or a family of names: a printf-style format with one or two %d and the range each
// takes (first to last, both included).
struct Name {
    const char* format;
    int first = 0, last = -1;    // the first %d's range: none for a plain name
    int first2 = 0, last2 = -1;  // the second's
};

inline constexpr Name kNames[] = {
    // The strands of each colour of the panel, frame by frame.
    {"hair_straight%d_%d.png", 0, 50, 1, 3},
    {"hair_curly%d_%d.png", 0, 50, 1, 3},
    {"hair_blow%d_%d.png", 0, 50, 1, 4},
    // The stubble of each colour.
    {"hair_short_%d.png", 0, 50},
    // The colour spray's mist.
    {"HairColorSpray%d_Animation.png", 1, 49},
    // The drawing scene's brushes.
    {"Main_Brush_%d.png", 1, 12},
    // The two strips of stickers.
    {"Category%d_Clip_Art_%d.png", 1, 2, 1, 10},
    // The drawing panel's tabs.
    {"Mainpanel_%d_paint.png", 1, 5},
    // The album's count.
    {"Album_Digit%d.png", 0, 9},
    // The four characters: body, portrait.
    {"CHARACTER_%d.png", 1, 4},
    {"char%d.png", 1, 4},
    // What they wear, and the wardrobe's thumbnails (0: take it off).
    {"hair_%d.png", 1, 5},
    {"dress%d.png", 1, 5},
    {"cap%d.png", 1, 5},
    {"goggles_%d.png", 1, 5},
    {"hair_thumb%d.png", 1, 5},
    {"dress_thumb%d.png", 1, 5},
    {"cap_thumb%d.png", 0, 5},
    {"goggle_thumb%d.png", 0, 5},
    // The oil's star.
    {"star_animation%d.png", 1, 2},
    // The faces' layers: the first character's as they are, the others' after their number.
    {"eye animtion1.png"}, {"%deye animtion1.png", 2, 4},
    {"eye-animtion2.png"}, {"%deye-animtion2.png", 2, 4},
    {"eye-animtion3.png"}, {"%deye-animtion3.png", 2, 4},
    {"eye-animtion4.png"}, {"%deye-animtion4.png", 2, 4},
    {"eye.png"}, {"%deye.png", 2, 4},
    {"eye1.png"}, {"%deye1.png", 2, 4},
    {"eye2.png"}, {"%deye2.png", 2, 4},
    {"eyea-lash1.png"}, {"%deyea-lash1.png", 2, 4},
    {"eyebrow_blow.png"}, {"%deyebrow_blow.png", 2, 4},
    {"eyebrow_happy.png"}, {"%deyebrow_happy.png", 2, 4},
    {"eyebrow_normal.png"}, {"%deyebrow_normal.png", 2, 4},
    {"face.png"}, {"%dface.png", 2, 4},
    {"lips_happy.png"}, {"%dlips_happy.png", 2, 4},
    {"lips_normal happy.png"}, {"%dlips_normal happy.png", 2, 4},
    {"lips_normal1.png"}, {"%dlips_normal1.png", 2, 4},
    {"lips_sad.png"}, {"%dlips_sad.png", 2, 4},
    // Everything else, one name each.
    {"Album_Badge.png"},
    {"Album_Bg.jpeg"},
    {"Album_Bin.png"},
    {"Album_BinFill.png"},
    {"Album_BinGlyph.png"},
    {"Album_Button.png"},
    {"Album_Card.png"},
    {"Album_Column.png"},
    {"Album_DigitPlus.png"},
    {"Album_Empty.png"},
    {"Album_Frame.png"},
    {"Album_Shade.png"},
    {"Album_Share.png"},
    {"Album_Title.png"},
    {"Background_Drawing.png"},
    {"Bg.jpeg"},
    {"Bg_choose.jpeg"},
    {"Btn Press.mp3"},
    {"BtnSound.mp3"},
    {"Button.m4a"},
    {"Camera_Flash.png"},
    {"Camera_Save.png"},
    {"Camera_Shutter.mp3"},
    {"Home_More.png"},
    {"Keepsake_Card.png"},
    {"MainScreen.mp3"},
    {"Mainpanel.png"},
    {"Picked_Glow.png"},
    {"Platform.png"},
    {"Redo_Paint.png"},
    {"Setting_share.png"},
    {"Setting_sound-off.png"},
    {"Setting_sound-on.png"},
    {"Shampoo_Bubble.png"},
    {"Shavethumb.png"},
    {"Shower.mp3"},
    {"Trail_Dot.png"},
    {"Trail_Dot_Button.png"},
    {"Trail_Heart.png"},
    {"Trail_Heart_Button.png"},
    {"Trail_Star.png"},
    {"Trail_Star_Button.png"},
    {"Undo_Paint.png"},
    {"back_choose.png"},
    {"cap_btn.png"},
    {"close.png"},
    {"cloths_btn.png"},
    {"colour_bottle.png"},
    {"comb.png"},
    {"dress2.plist"},
    {"dress_particle.plist"},
    {"electric_razor.png"},
    {"eraser.png"},
    {"goggles_btn.png"},
    {"hair-dote.png"},
    {"hair-dryer.png"},
    {"hair_12.png"},
    {"hair_34.png"},
    {"hair_47.png"},
    {"hair_8.png"},
    {"hair_btn.png"},
    {"hand_comb.png"},
    {"hand_dryer.png"},
    {"hand_electric_razor.png"},
    {"hand_oil.png"},
    {"hand_razor.png"},
    {"hand_roller.png"},
    {"hand_scissors.png"},
    {"hand_spray.png"},
    {"hand_straightener.png"},
    {"hide_dot.png"},
    {"hide_dot_large.png"},
    {"multicolor.png"},
    {"next_choose.png"},
    {"oil_bottle.png"},
    {"other button.mp3"},
    {"paint.png"},
    {"panel_down.png"},
    {"pencil-icon01.png"},
    {"pencil-icon02.png"},
    {"play_portrait.png"},
    {"playareabg.jpeg"},
    {"pre_choose.png"},
    {"razor.png"},
    {"roller.png"},
    {"rotateleft.png"},
    {"rotaterigth.png"},
    {"sccissor.png"},
    {"scissor.mp3"},
    {"shave_shower.plist"},
    {"shower.png"},
    {"soundoff.png"},
    {"soundon.png"},
    {"splash_vantelo_portarit.png"},
    {"sponge.png"},
    {"star_pl.plist"},
    {"start.png"},
    {"straitner.png"},
    {"title.png"},
    {"tool_mark.png"},
    {"towel.png"},
    {"waterdrop_ipad.png"},
    {"zoomin.png"},
    {"zoomout.png"},
    // The sounds that answer a touch where the menus, tools and scenes were silent.
    {"sponge_squish.ogg"},
    {"towel_rub.ogg"},
    {"dryer_whirr.ogg"},
    {"comb_zip.ogg"},
    {"electric_razor_buzz.ogg"},
    {"razor_scrape.ogg"},
    {"oil_glug.ogg"},
    {"oil_sparkle.ogg"},
    {"roller_twirl.ogg"},
    {"straightener_sizzle.ogg"},
    {"spray_hiss.ogg"},
    {"play_chime.ogg"},
    {"stage_arrow.ogg"},
    {"swatch_pick.ogg"},
    {"dress_sparkle.ogg"},
    {"close_button.ogg"},
    {"drag_pickup.ogg"},
    {"scribble_pencil.ogg"},
    {"scribble_brush.ogg"},
    {"scribble_eraser.ogg"},
    {"scribble_rainbow.ogg"},
    {"sticker_pop.ogg"},
    {"sticker_flip.ogg"},
    {"sticker_pinch.ogg"},
    {"clear_whoosh.ogg"},
    {"home_button.ogg"},
    {"album_page.ogg"},
    {"bin_fill.ogg"},
    {"bin_crumple.ogg"},
    {"album_empty.ogg"},
    // Each character's reactions, in a voice of its own.
    {"voice%d_giggle.ogg", 1, 4},
    {"voice%d_oh.ogg", 1, 4},
    {"voice%d_brrr.ogg", 1, 4},
    {"voice%d_hum.ogg", 1, 4},
};

namespace detail {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `spelled` (a name, or a format whose %d stand for any index) is one of the names of
// `row`: a number where the row has a %d must lie in that %d's range.
constexpr bool matches(const Name& row, const char* spelled) {
    const char* f = row.format;
    const char* s = spelled;
    int index = 0;
    while (*f && *s) {
        if (f[0] == '%' && f[1] == 'd') {
            const int first = index == 0 ? row.first : row.first2, last = index == 0 ? row.last : row.last2;
            ++index;
            f += 2;
            if (s[0] == '%' && s[1] == 'd') {
                s += 2;
                continue;
            }
            if (!isDigit(*s)) return false;
            int n = 0;
            for (; isDigit(*s); ++s) n = n * 10 + (*s - '0');
            if (n < first || n > last) return false;
            continue;
        }
        if (*f++ != *s++) return false;
    }
    return *f == *s;
}

}  // namespace detail

// Whether `spelled` is a name of the list (or a format of one of its families).
constexpr bool listed(const char* spelled) {
    for (const Name& row : kNames)
        if (detail::matches(row, spelled)) return true;
    return false;
}

// `name` itself, when the list holds it; the compile fails otherwise. The game spells every
// file it loads through this: `Sprite::create(assets::file("towel.png"))`, or a format it
// fills in with an index, `assets::file("hair_thumb%d.png")`.
consteval const char* file(const char* name) {
    if (!listed(name)) throw "not a name of the asset list (AssetNames.h)";
    return name;
}

// The row of the family `format` ("Main_Brush_%d.png"), so a count the game needs (how many
// brushes) is read from the list rather than written again; the compile fails for no family.
consteval const Name& family(const char* format) {
    for (const Name& row : kNames) {
        int i = 0;
        while (row.format[i] && row.format[i] == format[i]) ++i;
        if (row.format[i] == format[i] && row.last >= row.first) return row;
    }
    throw "not a family of the asset list (AssetNames.h)";
}

// Each row has as many %d as ranges, and a plain name no %.
consteval bool rowsAreWellFormed() {
    for (const Name& row : kNames) {
        int percents = 0, formats = 0;
        for (const char* c = row.format; *c; ++c)
            if (*c == '%') {
                ++percents;
                formats += c[1] == 'd';
            }
        const int ranges = (row.last >= row.first) + (row.last2 >= row.first2);
        if (percents != formats || formats != ranges || (ranges == 1 && row.last2 >= row.first2)) return false;
    }
    return true;
}
static_assert(rowsAreWellFormed(), "a row of the asset list has a %d without its range, or a range without its %d");

// A layer of the face, `stem` ("face.png"), which the first character shows as it is and the
// others after their number ("2face.png"); the compile fails unless the list holds all four.
consteval const char* faceLayer(const char* stem) {
    char prefixed[128] = {'%', 'd'};
    for (int i = 0; stem[i]; ++i) prefixed[i + 2] = stem[i];
    if (!listed(stem) || !listed(prefixed)) throw "not a face layer of the asset list (AssetNames.h)";
    return stem;
}

// Calls `visit` with every name of `row` and its first index (0 for a plain name), in the
// order of its indices.
template <class Visit>
void forEachNameOf(const Name& row, Visit&& visit) {
    char buf[128];
    if (row.last < row.first) {
        visit(std::string(row.format), 0);
        return;
    }
    for (int i = row.first; i <= row.last; ++i) {
        if (row.last2 < row.first2) {
            std::snprintf(buf, sizeof buf, row.format, i);
            visit(std::string(buf), i);
            continue;
        }
        for (int j = row.first2; j <= row.last2; ++j) {
            std::snprintf(buf, sizeof buf, row.format, i, j);
            visit(std::string(buf), i);
        }
    }
}

// Calls `visit` with every name of the list, a family's in the order of its indices.
template <class Visit>
void forEachName(Visit&& visit) {
    for (const Name& row : kNames) forEachNameOf(row, [&](const std::string& name, int) { visit(name); });
}

}  // namespace assets
