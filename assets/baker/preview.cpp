// A play-area screen composed from the baked layers at the positions, anchors, scales and
// z-order the play area uses, to check that the art lines up without the engine.
#include <cmath>
#include <cstdio>
#include <string>

#include "art.h"
#include "gamedata.h"
#include "playarea/ToolTable.h"
#include "sheet.h"

namespace bake {

namespace {

// The engine's tint: every colour channel multiplied by the sprite's colour.
cairo_surface_t* tinted(cairo_surface_t* img, const Color& c) {
    // The result is a new surface that the caller has to destroy; the source stays untouched.
    int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Cairo may hold back drawing, so the source is flushed before its bytes are read directly.
    // The matching mark_dirty below tells cairo that the copy was written behind its back.
    cairo_surface_flush(img);
    const unsigned char* src = cairo_image_surface_get_data(img);
    unsigned char* dst = cairo_image_surface_get_data(t);
    // Rows are stepped by each surface's own stride in bytes, which cairo may pad beyond four
    // bytes a pixel.
    int ss = cairo_image_surface_get_stride(img), ds = cairo_image_surface_get_stride(t);
    for (int y = 0; y < h; ++y) {
        const uint32_t* s = reinterpret_cast<const uint32_t*>(src + y * ss);
        uint32_t* d = reinterpret_cast<uint32_t*>(dst + y * ds);
        for (int x = 0; x < w; ++x) {
            // ARGB32 holds alpha in the top byte and colours already multiplied by it. Scaling a
            // colour by a factor of 0 to 1 keeps it at or below its alpha, so the pixel stays
            // valid: 200 at 0.5 becomes 100. A factor above 1 could spill into the neighbouring
            // channel.
            uint32_t p = s[x];
            uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            r = static_cast<uint32_t>(r * c.r + 0.5);
            g = static_cast<uint32_t>(g * c.g + 0.5);
            b = static_cast<uint32_t>(b * c.b + 0.5);
            d[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(t);
    return t;
}

// Centres of menu items laid out in a row with the engine's padding rule.
std::vector<double> row(double centre, double itemWidth, int count, double padding) {
    // The row is centred as a whole. For row(384, 100, 5, 35) the total is 640, so the centres
    // start at 114 and go on in steps of 135 to 654.
    double total = count * itemWidth + (count - 1) * padding;
    std::vector<double> xs;
    for (int i = 0; i < count; ++i) xs.push_back(centre - total / 2 + itemWidth / 2 + i * (itemWidth + padding));
    return xs;
}

}  // namespace

// The drawing scene with its pencil strip and a few stickers.
void composeDrawing(cairo_t* cr, const Output& out) {
    // A name that was not baked in this run aborts in image(), so composing the scene also checks
    // that its layers exist.
    auto img = [&](const std::string& name) { return out.image(name); };
    setColor(cr, kBlack);
    cairo_paint(cr);
    drawSprite(cr, img("Background_Drawing.png"), 384, 532, 0.5, 0.5, 0, 1, 1.2);
    drawSprite(cr, img("Mainpanel.png"), 384, 64, 0.5, 0.5, 0, 1.2, 1.15);
    drawSprite(cr, img("panel_down.png"), 384, 189, 0.5, 0.5, 0, 1.2, 1.15);
    drawSprite(cr, img("Home_More.png"), 680, 750);
    // Ten tints for the slots after the eraser and the multicolour pencil, hence the index i - 2
    // and the loop to 12. A tint added here needs a longer loop as well.
    const int pencil[][3] = {{235, 0, 0}, {89, 100, 0}, {100, 150, 236}, {122, 0, 0}, {208, 28, 112}, {235, 138, 0},
                             {231, 182, 1}, {227, 206, 100}, {0, 0, 0}, {120, 236, 50}};
    for (int i = 0; i < 12; ++i) {
        double x = 5 + 27 + i * 64;
        if (i < 2) {
            drawSprite(cr, img(i == 0 ? "eraser.png" : "multicolor.png"), x, 190);
            continue;
        }
        // Just the first layer is tinted; the second goes over it in its own colours. Each tinted
        // copy is destroyed as soon as it is drawn.
        cairo_surface_t* t = tinted(img("pencil-icon01.png"), rgb(pencil[i - 2][0], pencil[i - 2][1], pencil[i - 2][2]));
        drawSprite(cr, t, x, 190);
        cairo_surface_destroy(t);
        drawSprite(cr, img("pencil-icon02.png"), x, 190);
    }
    auto tabs = row(384, 100, 5, 35);
    for (int i = 0; i < 5; ++i) drawSprite(cr, img("Mainpanel_" + std::to_string(i + 1) + "_paint.png"), tabs[i], 65);
    drawSprite(cr, img("Category1_Clip_Art_1.png"), 370, 450);
    drawSprite(cr, img("Category2_Clip_Art_4.png"), 600, 600);
    // A stroke of brush 4 in blue, stamped one point apart as the game does.
    cairo_surface_t* brush = tinted(img("Main_Brush_4.png"), rgb(100, 150, 236));
    // The loop makes 67 stamps from x = 150 to 348, swinging 40 points about y = 820. They share
    // one tinted copy made before the loop.
    for (int i = 0; i < 200; i += 3) drawSprite(cr, brush, 150 + i, 820 + 40 * std::sin(i / 30.0));
    cairo_surface_destroy(brush);
}

// Splash (8), main menu (9) and character selection (10) as their scenes place them.
void composeMenus(cairo_t* cr, const Output& out, int stage, int n) {
    // Any stage other than 8 or 9 ends in the character selection. Just that branch uses n, for
    // the portrait and the arrows.
    auto img = [&](const std::string& name) { return out.image(name); };
    if (stage == 8) {
        drawSprite(cr, img("splash_vantelo_portarit.png"), 384, 512);
        drawSprite(cr, img("play_portrait.png"), 398, 177);
    } else if (stage == 9) {
        drawSprite(cr, img("Bg.jpeg"), 384, 512);
        drawSprite(cr, img("start.png"), 175, 90);
        drawSprite(cr, img("title.png"), 282, 662);  // where its jump ends
        drawSprite(cr, img("Setting_sound-on.png"), 80, 890, 0.5, 0.5, 0, 1, 0.8);
        drawSprite(cr, img("Setting_share.png"), 180, 890, 0.5, 0.5, 0, 1, 0.8);
        const double stars[][2] = {{60, 700}, {200, 820}, {330, 560}, {120, 420}, {420, 760}};
        for (auto& p : stars) drawSprite(cr, img("star_particle.png"), p[0], p[1]);
    } else {
        drawSprite(cr, img("Bg_choose.jpeg"), 384, 512);
        drawSprite(cr, img("back_choose.png"), 184, 120, 0.5, 0.5, 0, 0.8, 0.8);
        auto xs = row(384, 96, 2, 400);
        // An arrow with nowhere to go is drawn at 100/255 opacity: the left one for character 1,
        // the right one for character 4.
        drawSprite(cr, img("pre_choose.png"), xs[0], 450, 0.5, 0.5, 0, 1, 1, n == 1 ? 100 / 255.0 : 1);
        drawSprite(cr, img("next_choose.png"), xs[1], 450, 0.5, 0.5, 0, 1, 1, n == 4 ? 100 / 255.0 : 1);
        drawSprite(cr, img("char" + std::to_string(n) + ".png"), 384, 512);
    }
}

void writePreview(const Output& out, const std::string& file, int n, int stage) {
    // n counts from 1 and is used as an index before the stage is looked at, so it has to name a
    // character even for the scenes that show none.
    const Character& ch = characters()[n - 1];
    auto img = [&](const std::string& name) { return out.image(name); };
    Canvas c(768, 1024);
    cairo_t* cr = c.cr();
    // Stages from 7 up are whole scenes of their own: they are composed, written and left here,
    // before any play area layer is drawn.
    if (stage >= 7) {
        if (stage == 7) composeDrawing(cr, out);
        else composeMenus(cr, out, stage, n);
        writeFile(file, encodePng(c.surface()));
        std::printf("trimora_bake: preview %s (stage %d)\n", file.c_str(), stage);
        return;
    }
    // Nothing below sorts the sprites: a later call covers an earlier one, so the order of the
    // calls is the z-order and has to be kept.
    bool dressed = stage == 6;
    const std::string colour = std::to_string(ch.hairColour);

    // z 0, in creation order.
    drawSprite(cr, img("playareabg.jpeg"), 384, 512);
    drawSprite(cr, img("back_choose.png"), 184, 884, 0.5, 0.5, 0, 0.8, 0.8);
    drawSprite(cr, img("CHARACTER_" + std::to_string(n) + ".png"), kBodyX, kBodyY);
    drawSprite(cr, img(ch.prefix + "face.png"), kFaceX, kFaceY);
    drawSprite(cr, img(ch.prefix + "eye.png"), kFaceX, kFaceY);
    // Eyes turned towards a finger at the lower right, as the game turns them.
    double fx = 600, fy = 300;
    for (auto [name, x] : {std::pair{"eye1.png", ch.rightEyeX}, std::pair{"eye2.png", ch.leftEyeX}}) {
        // The angle from eye to finger is taken in degrees with y upwards and brought into 0 to
        // 360. An eye at (300, 600) looks along -45, which becomes 315, and the sprite is turned
        // by 5 - 315 = -310.
        double a = std::atan2(fy - ch.eyeY, fx - x) * 57.29578;
        if (a < 0) a += 360;
        drawSprite(cr, img(ch.prefix + name), x, ch.eyeY, 0.5, 0.5, 5 - a, ch.eyeballScale, ch.eyeballScale);
    }
    drawSprite(cr, img(ch.startEyelids), kFaceX, kFaceY);
    drawSprite(cr, img(ch.prefix + (dressed ? "eyebrow_happy.png" : "eyebrow_normal.png")), kBrowX, kBrowY);
    drawSprite(cr, img(dressed ? "dress2.png" : "dress1.png"), kDressX, kDressY);
    drawSprite(cr, img(dressed ? "hair_2.png" : ch.startHair), kHairX, kHairY);
    if (dressed) drawSprite(cr, img("goggles_1.png"), kGogglesX, n == 1 ? kGogglesCharacter1Y : kGogglesY);
    for (auto& p : kHairPoints) drawSprite(cr, img("hair_short_" + colour + ".png"), p.x, p.y);
    // z 1: the strands, hanging from their roots; stage 4 shows every other one curled.
    for (size_t i = 0; i < kHairPoints.size(); ++i) {
        bool curly = stage == 4 && i % 2 == 0;
        // The colour number follows the word directly: for hair colour 3, stage 4 asks for
        // hair_curly3_1.png at even points and hair_straight3_1.png at odd ones.
        std::string name = (curly ? "hair_curly" : "hair_straight") + colour + "_1.png";
        // The anchor is the middle of the image's lower edge, and the half turn about it makes the
        // strand hang down from the point.
        drawSprite(cr, img(name), kHairPoints[i].x, kHairPoints[i].y, 0.5, 0, 180);
    }
    // z 2: lather and drops, shown here (the game starts with them hidden).
    if (stage == 1) {
        const double drops[][2] = {{257, 418}, {519, 395}, {393, 304}, {302, 283}, {499, 268}};
        for (auto& d : drops) drawSprite(cr, img("waterdrop_ipad.png"), d[0], d[1]);
        const double bubbles[][2] = {{234, 510}, {295, 468}, {242, 423}, {311, 389}, {249, 332}, {247, 251},
                                     {308, 212}, {373, 194}, {453, 198}, {330, 294}, {385, 358}, {407, 279},
                                     {471, 388}, {482, 310}, {497, 234}, {531, 345}, {533, 425}, {392, 426},
                                     {486, 467}, {540, 506}};
        for (size_t i = 0; i < 20; i += 2) drawSprite(cr, img("Shampoo_Bubble.png"), bubbles[i][0], bubbles[i][1]);
    }
    // z 3.
    drawSprite(cr, img(ch.prefix + (dressed ? "lips_happy.png" : "lips_normal happy.png")), kFaceX, kFaceY);
    drawSprite(cr, img("Platform.png"), 384, 73);
    if (stage == 1) {
        drawSprite(cr, img("towel.png"), 202, 95);
        drawSprite(cr, img("sponge.png"), 419, 95);
        drawSprite(cr, img("shower.png"), 590, 151);
    }
    if (stage >= 2 && stage <= 4) {
        // Stages 2, 3 and 4 show bars 0, 1 and 2.
        const int bar = stage - 2;
        auto xs = row(384, 140, kToolBarSlots, 20);
        for (int slot = 0; slot < kToolBarSlots; ++slot) {
            const ToolRow* tool = toolAt(bar, slot);
            // toolAt gives null for a place without a table row, and the colour bottle, which has
            // no row of its own, is drawn there.
            drawSprite(cr, img(tool ? tool->image : kColourBottle.image), xs[slot], 80);
        }
    }
    if (stage == 5) {
        // The width is the scaled one, since the buttons are drawn at 0.7: 150 becomes 105, and
        // the centres run from 151.5 in steps of 155.
        auto xs = row(384, 150 * 0.7, 4, 50);
        const char* buttons[] = {"hair_btn.png", "cloths_btn.png", "cap_btn.png", "goggles_btn.png"};
        for (int i = 0; i < 4; ++i) drawSprite(cr, img(buttons[i]), xs[i], 110, 0.5, 0.5, 0, 0.7, 0.7);
    }
    // z 4: the stage arrows (character 1 has them at z 0, which looks the same here).
    if (stage != 6) {
        auto xs = row(384, 96, 2, 500);
        drawSprite(cr, img("pre_choose.png"), xs[0], 250, 0.5, 0.5, 0, 1, 1, stage == 1 ? 100 / 255.0 : 1);
        drawSprite(cr, img("next_choose.png"), xs[1], 250, 0.5, 0.5, 0, 1, 1, stage == 5 ? 100 / 255.0 : 1);
    }
    // z 5: the cap and an open panel.
    if (dressed) {
        drawSprite(cr, img("cap2.png"), kCapX, kCapY);
        auto xs = row(400, 105, 5, 20);
        for (int i = 0; i < 5; ++i) drawSprite(cr, img("hair_thumb" + std::to_string(i + 1) + ".png"), xs[i], 70);
        drawSprite(cr, img("close.png"), 621, 167);
        // The adjust buttons stand in a column around y = 512. Their scaled height of 63 and a gap
        // of 10 give a step of 73, so the centres are 621.5, 548.5, 475.5 and 402.5, from the top
        // down.
        double h = 90 * 0.7;
        const char* adjust[] = {"zoomin.png", "zoomout.png", "rotaterigth.png", "rotateleft.png"};
        for (int i = 0; i < 4; ++i)
            drawSprite(cr, img(adjust[i]), 100, 512 + 1.5 * (h + 10) - i * (h + 10), 0.5, 0.5, 0, 0.7, 0.7);
    }
    if (stage == 4) {  // the colour panel on its first page
        for (int i = 0; i < 5; ++i) {
            // One pale swatch image serves all the colours, tinted afresh for each place and
            // destroyed after drawing.
            cairo_surface_t* t = tinted(img("Shavethumb.png"), swatch(i));
            drawSprite(cr, t, 100 + i * 160, 70);
            cairo_surface_destroy(t);
        }
        drawSprite(cr, img("close.png"), 621, 167);
    }
    // z 50: the paint button; z 100: the star where the oil would be.
    drawSprite(cr, img("paint.png"), 75, 1024.0 * 590 / 768 - 50, 0.5, 0.5, 0, 1, 0.8);
    if (stage == 3) drawSprite(cr, img("star_animation1.png"), 430, 330);

    writeFile(file, encodePng(c.surface()));
    std::printf("trimora_bake: preview %s (character %d, stage %d)\n", file.c_str(), n, stage);
}

}  // namespace bake
