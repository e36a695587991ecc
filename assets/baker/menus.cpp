// Splash, main menu and character selection.
#include <cmath>
#include <string>

#include "art.h"
#include "gamedata.h"
#include "icons.h"

namespace bake {

namespace {

// The ground is filled with a, then `rays` wedges of b go over it. Each wedge takes half of the
// step of 2 * pi / rays, so the colours alternate evenly: 24 rays give a step of 15 degrees and
// wedges of 7.5. A length of 1500 reaches past the corners of a 768 x 1024 picture from the
// centres used here.
void sunburst(cairo_t* cr, double cx, double cy, const Color& a, const Color& b, int rays) {
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    fillPath(cr, a);
    for (int i = 0; i < rays; ++i) {
        double a0 = i * 2 * M_PI / rays, a1 = a0 + M_PI / rays;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 1500 * std::cos(a0), cy + 1500 * std::sin(a0));
        cairo_line_to(cr, cx + 1500 * std::cos(a1), cy + 1500 * std::sin(a1));
        cairo_close_path(cr);
        fillPath(cr, b);
    }
    // The glow runs from 55% white at the centre to nothing at radius 700. A cairo gradient holds
    // its last stop beyond its end, so painting the whole surface leaves the outer corners
    // unchanged.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 700);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// Each puff is an offset and a radius in units of s: with s = 36 the second one sits 32.4 right
// and 12.6 up, with radius 28.8. The shadows, 4 points lower, are drawn in a pass of their own,
// since otherwise the shadow of one puff would fall on the white of its neighbour.
void cloud(cairo_t* cr, double x, double y, double s) {
    const double puffs[][3] = {{0, 0, 1}, {0.9, -0.35, 0.8}, {1.7, 0.05, 0.75}, {-0.85, 0.15, 0.7}};
    for (auto& p : puffs) {
        circle(cr, x + p[0] * s, y + p[1] * s + 4, p[2] * s);
        fillPath(cr, alpha(rgb(120, 160, 210), 0.3));
    }
    for (auto& p : puffs) {
        circle(cr, x + p[0] * s, y + p[1] * s, p[2] * s);
        fillPath(cr, kWhite);
    }
}

// The game's name in fat, outlined, multicoloured letters centred on (cx, cy).
void logo(cairo_t* cr, const std::string& word, double cx, double cy, double size) {
    // The modulus 7 below is the length of this table, so a colour added or removed here has to
    // change it there too.
    const Color colours[] = {rgb(255, 80, 90), rgb(255, 160, 40), rgb(255, 215, 40), rgb(80, 200, 90),
                             rgb(60, 170, 240), rgb(150, 100, 240), rgb(255, 100, 180)};
    // The widths are measured before anything is drawn because the starting x depends on their
    // total. The factor 0.98 pulls the letters slightly together. The word is cut byte by byte, so
    // it has to be plain ASCII.
    double total = 0;
    std::vector<double> widths;
    for (char ch : word) {
        widths.push_back(textWidth(cr, std::string(1, ch), size) * 0.98);
        total += widths.back();
    }
    double x = cx - total / 2;
    for (size_t i = 0; i < word.size(); ++i) {
        // Even letters drop and odd ones rise by 5% of the size, which makes the word bounce: 7
        // points each way at size 140.
        double lx = x + widths[i] / 2, ly = cy + (i % 2 ? -size * 0.05 : size * 0.05);
        std::string s(1, word[i]);
        // The passes go from back to front: shadow, wide ink outline, thin white outline, bare
        // letter. Each is narrower than the one before and leaves its rim showing; at size 140 the
        // outlines are 22.4 and 7 wide. Another order would bury the thin lines.
        text(cr, s, lx + 4, ly + 6, size, alpha(kBlack, 0.3), kBlack, 0);
        text(cr, s, lx, ly, size, colours[i % 7], kInk, size * 0.16);
        text(cr, s, lx, ly, size, colours[i % 7], kWhite, size * 0.05);
        text(cr, s, lx, ly, size, colours[i % 7], kInk, 0);
        x += widths[i];
    }
}

void ribbon(cairo_t* cr, double cx, double cy, double w, double h, const Color& c, const std::string& label) {
    // The tails come first and start 10 points inside the band, so the band drawn afterwards hides
    // their inner ends. They reach 40 points beyond it on each side, which the canvas has to allow
    // for: a band of 300 needs 380 plus its stroke.
    for (int s : {-1, 1}) {  // the folded tails
        cairo_move_to(cr, cx + s * (w / 2 - 10), cy - h / 2 + 12);
        cairo_line_to(cr, cx + s * (w / 2 + 40), cy - h / 2 + 12);
        cairo_line_to(cr, cx + s * (w / 2 + 22), cy + 8);
        cairo_line_to(cr, cx + s * (w / 2 + 40), cy + h / 2 + 12);
        cairo_line_to(cr, cx + s * (w / 2 - 10), cy + h / 2 + 12);
        cairo_close_path(cr);
        fillStroke(cr, darker(c, 0.2), kInk, 3);
    }
    roundRect(cr, cx - w / 2, cy - h / 2, w, h, 10);
    fillLinear(cr, 0, cy - h / 2, lighter(c, 0.2), 0, cy + h / 2, darker(c, 0.05));
    strokePath(cr, kInk, 3.5);
    text(cr, label, cx, cy, h * 0.5, kWhite, darker(c, 0.6), h * 0.1);
}

void bakeSplash(Output& out) {
    Canvas c(kScreenW, kScreenH);
    cairo_t* cr = c.cr();
    sunburst(cr, 384, 420, rgb(255, 170, 60), rgb(255, 200, 90), 24);
    for (int i = 0; i < 5; ++i) cloud(cr, 60 + i * 170, 950 - (i % 2) * 30, 36);
    // The four customers peeking over the logo.
    for (int i = 0; i < 4; ++i) {
        // This needs char1.png to char4.png baked earlier in the same run, as image() aborts on an
        // unknown name. The surface still belongs to the output and is not destroyed here.
        cairo_surface_t* p = out.image("char" + std::to_string(i + 1) + ".png");
        cairo_save(cr);
        // The last transform acts on the picture first: its column 190 moves to x = 0, is scaled,
        // and is then placed. The four columns land at 132, 300, 468 and 636, evenly about the
        // middle at 384.
        cairo_translate(cr, 132 + i * 168, 70);
        cairo_scale(cr, 0.44, 0.44);
        cairo_translate(cr, -190, 0);
        cairo_set_source_surface(cr, p, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    logo(cr, "Trimora", 384, 480, 140);
    ribbon(cr, 384, 600, 380, 70, rgb(230, 60, 90), "Beard Salon");
    text(cr, "a game for little barbers", 384, 690, 28, kWhite, darker(rgb(255, 170, 60), 0.5), 5);
    // The name is also the key under which composeMenus asks for the picture, so the two spellings
    // have to stay identical.
    out.png("splash_vantelo_portarit.png", c);

    Canvas play(240, 100);
    pillButton(play.cr(), 6, 6, 228, 84, rgb(80, 200, 80));
    cairo_t* p = play.cr();
    cairo_move_to(p, 44, 26);
    cairo_line_to(p, 78, 48);
    cairo_line_to(p, 44, 70);
    cairo_close_path(p);
    fillStroke(p, kWhite, kInk, 3);
    text(p, "PLAY", 148, 48, 40, kWhite, darker(rgb(80, 200, 80), 0.6), 6);
    out.png("play_portrait.png", play);
}

void bakeMainMenu(Output& out) {
    Canvas c(kScreenW, kScreenH);
    cairo_t* cr = c.cr();
    sunburst(cr, 560, 520, rgb(110, 200, 250), rgb(140, 215, 255), 20);
    for (int i = 0; i < 4; ++i) cloud(cr, 80 + i * 210, 110 + (i % 2) * 60, 34);
    // A hill and the character on it, right of the title and the start button.
    ellipse(cr, 520, 1060, 520, 230);
    fillStroke(cr, rgb(120, 210, 110), darker(rgb(120, 210, 110), 0.45), 4);
    cairo_save(cr);
    // This puts the body's anchor at (560, 700) at 72% size. kBodyY counts upwards from the bottom
    // of a 1024 high screen, so 1024 - kBodyY turns it into an image row.
    cairo_translate(cr, 560, 700);
    cairo_scale(cr, 0.72, 0.72);
    cairo_translate(cr, -kBodyX, -(1024 - kBodyY));
    composeCharacter(cr, out, 2);
    cairo_restore(cr);
    // The hill's outline serves again as a clip, and a green fade painted through it covers the
    // figure's lower part, so it seems to stand in the grass. The clip keeps the green off the
    // sky.
    ellipse(cr, 520, 1060, 520, 230);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 880, 768, 144);
    fillLinear(cr, 0, 860, alpha(rgb(120, 210, 110), 0), 0, 930, rgb(120, 210, 110));
    // fillLinear leaves its path in place and cairo_restore does not bring back an older one, so
    // the rectangle is dropped here before the next shape starts.
    cairo_new_path(cr);
    cairo_restore(cr);
    for (int i = 0; i < 9; ++i) {  // flowers in the grass
        double x = 40 + i * 88, y = 960 + (i % 3) * 18;
        for (int k = 0; k < 5; ++k) {
            // Five petals stand 1.2566 radians apart, a fifth of a full turn, at 8 points from the
            // flower's centre.
            circle(cr, x + 8 * std::cos(k * 1.2566), y + 8 * std::sin(k * 1.2566), 6);
            fillPath(cr, i % 2 ? rgb(255, 255, 255) : rgb(255, 120, 170));
        }
        circle(cr, x, y, 5);
        fillPath(cr, rgb(255, 210, 40));
    }
    out.jpeg("Bg.jpeg", c, 90);

    // The word with its outlines and shadow and the ribbon with its tails, and a margin all
    // round. Both keep their places around the image's centre, so the title sits where it
    // always sat and reads the same size.
    Canvas title(520, 248);
    // Both y values are tied to the image's centre at row 124: the word is 20 above it and the
    // ribbon 75 below. If the canvas grew by 20 in height, both would have to move down by 10.
    logo(title.cr(), "Trimora", 260, 104, 112);
    ribbon(title.cr(), 260, 199, 300, 56, rgb(230, 60, 90), "Beard Salon");
    out.png("title.png", title);

    Canvas start(260, 110);
    pillButton(start.cr(), 6, 6, 248, 94, rgb(255, 140, 30));
    text(start.cr(), "START", 130, 53, 46, kWhite, darker(rgb(255, 140, 30), 0.6), 7);
    out.png("start.png", start);

    struct Icon {
        const char* name;
        int size;
        Color colour;
        int kind;  // 0 sound on, 1 sound off, 2 share
    };
    const Icon icons[] = {{"Setting_sound-on.png", 90, rgb(90, 200, 90), 0},
                          {"Setting_sound-off.png", 90, rgb(200, 200, 210), 1},
                          {"Setting_share.png", 90, rgb(255, 170, 50), 2},
                          {"soundon.png", 80, rgb(90, 200, 90), 0},
                          {"soundoff.png", 80, rgb(200, 200, 210), 1}};
    for (const Icon& ic : icons) {
        Canvas i(ic.size, ic.size);
        // The button's centre is one point above the middle and its radius 4 less than half the
        // side. A 90 point icon gets centre row 44 and radius 41, leaving 3 points above and 5
        // below.
        double h = ic.size / 2.0;
        roundButton(i.cr(), h, h - 1, h - 4, ic.colour);
        if (ic.kind == 2) shareSign(i.cr(), h, h - 1, h * 1.1, kWhite);
        else speaker(i.cr(), h, h - 1, h * 1.15, ic.kind == 0, kWhite);
        out.png(ic.name, i);
    }
}

void bakeChoose(Output& out) {
    Canvas c(kScreenW, kScreenH);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    fillLinear(cr, 0, 0, rgb(120, 60, 170), 0, 1024, rgb(70, 30, 110));
    cairo_new_path(cr);
    // Spotlight onto the stage.
    cairo_move_to(cr, 300, 0);
    cairo_line_to(cr, 468, 0);
    cairo_line_to(cr, 640, 830);
    cairo_line_to(cr, 128, 830);
    cairo_close_path(cr);
    fillLinear(cr, 0, 0, alpha(rgb(255, 250, 200), 0.5), 0, 880, alpha(rgb(255, 250, 200), 0.15));
    cairo_new_path(cr);
    // The stage floor.
    const double floorRow = 1024 - kStageFloorY;
    // kStageFloorY is a height above the bottom edge, so floorRow is its image row and the floor
    // fills everything beneath.
    cairo_rectangle(cr, 0, floorRow, 768, kStageFloorY);
    fillLinear(cr, 0, floorRow, rgb(200, 120, 60), 0, 1024, rgb(150, 80, 40));
    cairo_new_path(cr);
    for (int x = 0; x < 768; x += 64) {
        cairo_move_to(cr, x, floorRow);
        // The board lines spread with their distance from the middle, which gives depth: x = 384
        // stays upright, while x = 0 ends at -153.6.
        cairo_line_to(cr, x + (x - 384) * 0.4, 1024);
        strokePath(cr, alpha(darker(rgb(200, 120, 60), 0.3), 0.6), 2);
    }
    ellipse(cr, 384, 830, 250, 46);
    fillPath(cr, alpha(rgb(255, 250, 200), 0.35));
    // Curtains at both sides and along the top.
    for (int s : {-1, 1}) {
        // Subtracting s times a distance moves inwards from either edge, so one formula draws both
        // sides: 74 points in is x = 74 on the left and 694 on the right.
        double edge = s < 0 ? 0 : 768;
        for (int k = 0; k < 4; ++k) {
            double x0 = edge - s * (k * 34), x1 = edge - s * ((k + 1) * 34 + 40);
            cairo_move_to(cr, x0, 0);
            cairo_curve_to(cr, x1, 300, x0 - s * 10, 600, x1 + s * 20, 1024);
            cairo_line_to(cr, edge, 1024);
            cairo_line_to(cr, edge, 0);
            cairo_close_path(cr);
            fillPath(cr, k % 2 ? rgb(220, 40, 70) : rgb(190, 25, 55));
        }
    }
    for (int i = 0; i < 8; ++i) {
        cairo_new_path(cr);
        // With y growing downwards, 0 to pi is the lower half of the circle. The scallops are 112
        // wide at a spacing of 96, so neighbours overlap by 16. fillPath uses up the path, so the
        // arc is built again for its gold edge.
        cairo_arc(cr, 48 + i * 96, 40, 56, 0, M_PI);
        fillPath(cr, rgb(220, 40, 70));
        cairo_new_path(cr);
        cairo_arc(cr, 48 + i * 96, 40, 56, 0, M_PI);
        strokePath(cr, rgb(255, 200, 60), 5);
    }
    cairo_rectangle(cr, 0, 0, 768, 40);
    fillPath(cr, rgb(220, 40, 70));
    text(cr, "Choose your customer!", 384, 140, 44, rgb(255, 230, 90), kInk, 8);
    for (int i = 0; i < 6; ++i) {
        starPath(cr, 110 + i * 110, 200 + (i % 2) * 20, 12, 5, 5);
        fillPath(cr, alpha(rgb(255, 240, 150), 0.8));
    }
    out.jpeg("Bg_choose.jpeg", c, 90);
}

}  // namespace

// The character pictures have to be in the output before this runs, because the splash reads them
// back.
void bakeMenus(Output& out) {
    bakeSplash(out);
    bakeMainMenu(out);
    bakeChoose(out);
}

}  // namespace bake
