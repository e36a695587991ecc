// The album of the player's kept pictures: its button on the main menu with the badge that
// counts them, the frames the thumbnails sit in, the bin that fills while it is held, and the
// picture shown when nothing has been kept yet.
#include <cmath>
#include <string>

#include "art.h"
#include "gamedata.h"
#include "icons.h"

namespace bake {

namespace {

const Color kAlbumPurple = rgb(150, 100, 230);
const Color kBadgeRed = rgb(235, 50, 60);

// A small landscape photo: sky, a sun, two hills, in a white border.
void photoGlyph(cairo_t* cr, double cx, double cy, double w, double h, double tilt) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    roundRect(cr, -w / 2, -h / 2, w, h, w * 0.06);
    fillStroke(cr, kWhite, kInk, std::max(2.0, w * 0.05));
    const double m = w * 0.1;
    const double x0 = -w / 2 + m, y0 = -h / 2 + m, iw = w - 2 * m, ih = h - 2 * m * 1.6;
    cairo_rectangle(cr, x0, y0, iw, ih);
    fillLinear(cr, 0, y0, rgb(120, 200, 255), 0, y0 + ih, rgb(200, 235, 255));
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, iw, ih);
    cairo_clip(cr);
    circle(cr, x0 + iw * 0.75, y0 + ih * 0.3, ih * 0.16);
    fillPath(cr, rgb(255, 210, 40));
    cairo_move_to(cr, x0, y0 + ih);
    cairo_curve_to(cr, x0 + iw * 0.2, y0 + ih * 0.4, x0 + iw * 0.45, y0 + ih * 0.45, x0 + iw * 0.6, y0 + ih);
    cairo_close_path(cr);
    fillPath(cr, rgb(90, 190, 90));
    cairo_move_to(cr, x0 + iw * 0.35, y0 + ih);
    cairo_curve_to(cr, x0 + iw * 0.55, y0 + ih * 0.55, x0 + iw * 0.8, y0 + ih * 0.5, x0 + iw, y0 + ih * 0.8);
    cairo_line_to(cr, x0 + iw, y0 + ih);
    cairo_close_path(cr);
    fillPath(cr, rgb(60, 160, 80));
    cairo_restore(cr);
    cairo_restore(cr);
}

void binGlyph(cairo_t* cr, double cx, double cy, double s, const Color& fill) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s / 100, s / 100);
    roundRect(cr, -30, -22, 60, 62, 8);  // the can
    fillStroke(cr, fill, kInk, 5);
    for (int x : {-14, 0, 14}) {
        cairo_move_to(cr, x, -10);
        cairo_line_to(cr, x, 30);
    }
    strokePath(cr, kInk, 4);
    roundRect(cr, -38, -36, 76, 12, 5);  // the lid and its handle
    fillStroke(cr, fill, kInk, 5);
    roundRect(cr, -12, -46, 24, 12, 4);
    strokePath(cr, kInk, 5);
    cairo_restore(cr);
}

}  // namespace

void bakeAlbum(Output& out) {
    // The album's own background: quiet, so the pictures stand out; a wall with soft dots.
    Canvas bg(kScreenW, kScreenH);
    cairo_t* cr = bg.cr();
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    fillLinear(cr, 0, 0, rgb(236, 226, 255), 0, 1024, rgb(205, 232, 255));
    for (int k = 0; k < 60; ++k) {
        const double x = std::fmod(k * 137.5, double(kScreenW)), y = std::fmod(k * 311.3 + 40, double(kScreenH));
        circle(cr, x, y, 5 + (k % 4) * 3);
        fillPath(cr, alpha(kWhite, 0.45));
    }
    cairo_rectangle(cr, 0, 0, 768, 120);  // a shelf along the top for the title and back
    fillLinear(cr, 0, 0, rgb(190, 160, 245), 0, 120, rgb(165, 130, 235));
    cairo_rectangle(cr, 0, 116, 768, 8);
    fillPath(cr, alpha(darker(kAlbumPurple, 0.4), 0.5));
    out.jpeg("Album_Bg.jpeg", bg, 90);

    // The main menu's way in: a stack of photos on a button like the sound and share ones.
    Canvas button(90, 90);
    roundButton(button.cr(), 45, 44, 41, kAlbumPurple);
    photoGlyph(button.cr(), 40, 46, 40, 34, -0.25);
    photoGlyph(button.cr(), 50, 41, 40, 34, 0.12);
    out.png("Album_Button.png", button);

    // The badge and its digits: the game lays the digits of the count side by side on it.
    Canvas badge(44, 44);
    circle(badge.cr(), 22, 22, 19);
    fillStroke(badge.cr(), kBadgeRed, kWhite, 3.5);
    out.png("Album_Badge.png", badge);
    for (int d = 0; d <= 10; ++d) {
        Canvas digit(18, 26);
        text(digit.cr(), d == 10 ? "+" : std::to_string(d), 9, 13, 22, kWhite, darker(kBadgeRed, 0.5), 2);
        out.png(d == 10 ? "Album_DigitPlus.png" : "Album_Digit" + std::to_string(d) + ".png", digit);
    }

    // The album's title, on a ribbon as the main menu's.
    Canvas title(420, 90);
    cr = title.cr();
    roundRect(cr, 10, 12, 400, 66, 33);
    fillLinear(cr, 0, 12, lighter(kAlbumPurple, 0.25), 0, 78, darker(kAlbumPurple, 0.1));
    strokePath(cr, kInk, 4);
    text(cr, "My pictures", 210, 45, 40, kWhite, darker(kAlbumPurple, 0.6), 5);
    out.png("Album_Title.png", title);

    // A thumbnail's frame: a white card with a soft shadow; the thumbnail lies on it.
    Canvas frame(212, 276);
    cr = frame.cr();
    roundRect(cr, 6, 10, 200, 264, 14);
    fillPath(cr, alpha(kBlack, 0.22));
    roundRect(cr, 4, 4, 204, 266, 14);
    fillStroke(cr, kWhite, darker(kAlbumPurple, 0.3), 3);
    out.png("Album_Frame.png", frame);

    // A column of three frames, the size of one item of the album's strip; nothing to see.
    Canvas column(212, 846);
    out.png("Album_Column.png", column);

    // Nothing kept yet: an empty easel with a smiling sun, a brush and a word of welcome.
    Canvas empty(480, 520);
    cr = empty.cr();
    cairo_move_to(cr, 150, 500);  // the easel's legs
    cairo_line_to(cr, 240, 60);
    cairo_line_to(cr, 330, 500);
    cairo_move_to(cr, 240, 60);
    cairo_line_to(cr, 240, 480);
    strokePath(cr, rgb(160, 100, 50), 14);
    roundRect(cr, 80, 70, 320, 260, 16);
    fillStroke(cr, kWhite, kInk, 6);
    circle(cr, 240, 190, 70);
    fillRadial(cr, 240, 190, 70, rgb(255, 235, 110), rgb(255, 190, 40), -20, -25);
    strokePath(cr, darker(rgb(255, 190, 40), 0.4), 4);
    for (int k = 0; k < 12; ++k) {
        const double a = k * M_PI / 6;
        cairo_move_to(cr, 240 + std::cos(a) * 84, 190 + std::sin(a) * 84);
        cairo_line_to(cr, 240 + std::cos(a) * 104, 190 + std::sin(a) * 104);
    }
    strokePath(cr, rgb(255, 190, 40), 8);
    circle(cr, 218, 175, 8);
    circle(cr, 262, 175, 8);
    fillPath(cr, kInk);
    cairo_arc(cr, 240, 200, 30, 0.15 * M_PI, 0.85 * M_PI);
    strokePath(cr, kInk, 6);
    cairo_rectangle(cr, 100, 330, 280, 22);  // the easel's ledge
    fillStroke(cr, rgb(190, 120, 60), kInk, 4);
    cairo_save(cr);  // a brush leaning on it
    cairo_translate(cr, 372, 300);
    cairo_rotate(cr, 0.5);
    roundRect(cr, -7, -10, 14, 90, 6);
    fillStroke(cr, rgb(240, 70, 90), kInk, 4);
    cairo_rectangle(cr, -9, -26, 18, 18);
    fillStroke(cr, rgb(200, 200, 215), kInk, 4);
    cairo_move_to(cr, -9, -26);
    cairo_curve_to(cr, -12, -46, -2, -56, 0, -62);
    cairo_curve_to(cr, 2, -56, 12, -46, 9, -26);
    cairo_close_path(cr);
    fillStroke(cr, rgb(60, 140, 240), kInk, 4);
    cairo_restore(cr);
    roundRect(cr, 20, 390, 440, 80, 40);
    fillStroke(cr, kWhite, kAlbumPurple, 5);  // opaque, so the easel's legs do not show through the word
    text(cr, "Paint a picture!", 240, 430, 40, kAlbumPurple, kWhite, 0);
    out.png("Album_Empty.png", empty);

    // The bin: held for two seconds while the disc over it fills, it throws the picture away.
    Canvas bin(110, 110);
    roundButton(bin.cr(), 55, 54, 50, rgb(240, 90, 80));
    binGlyph(bin.cr(), 55, 58, 70, kWhite);
    out.png("Album_Bin.png", bin);
    Canvas fill(110, 110);
    circle(fill.cr(), 55, 54, 50);
    fillPath(fill.cr(), alpha(darker(rgb(240, 90, 80), 0.6), 0.9));
    out.png("Album_BinFill.png", fill);
    // The bin alone, drawn over the filling disc so it stays in sight.
    Canvas glyph(110, 110);
    binGlyph(glyph.cr(), 55, 58, 70, kWhite);
    out.png("Album_BinGlyph.png", glyph);

    // The card a picture opened full screen lies on; stretched to the picture's size.
    out.solidTile("Album_Card.png", kWhite);

    // Share or download (in the browser), as the main menu's share.
    Canvas share(110, 110);
    roundButton(share.cr(), 55, 54, 50, rgb(255, 170, 50));
    shareSign(share.cr(), 55, 54, 58, kWhite);
    out.png("Album_Share.png", share);

    // Behind a picture opened full screen; the game stretches it over the window.
    out.solidTile("Album_Shade.png", rgb(40, 25, 60));
}

}  // namespace bake
