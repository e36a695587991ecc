// Worn items: hair pieces at (393, 669), dresses at (386, 515), caps at (378, 765), goggles at
// (372, 595) or (372, 560), each kind on one canvas size, drawn in design space so they sit on
// the character; and the panel thumbnails made from them.
#include <cmath>
#include <initializer_list>
#include <string>

#include "art.h"
#include "gamedata.h"
#include "wardrobe.h"

namespace bake {

namespace {

const Color kOutline = kInk;

// --- Hair pieces ---------------------------------------------------------------------------

// The area every hair piece must cover: the top of all four heads down to a forehead line
// that leaves the eyebrows (y 645..675) free.
std::vector<P2> scalpCover(double hairline, double sideBottom) {
    // Design-space y grows upward. The points climb the left side, cross the crown at 848 and come
    // down the right, then return along the forehead. Only the middle of that forehead edge
    // follows hairline: 716 gives 708, 716, 720, 716, 708, while the temple points at x 226 and
    // 560 stay at 668. sideBottom sets how far the hair hangs beside the face.
    return {{198, sideBottom}, {194, 700}, {212, 768}, {262, 818}, {325, 842}, {393, 848},
            {462, 842}, {524, 818}, {574, 768}, {592, 700}, {588, sideBottom},
            {560, 668}, {520, hairline - 8}, {460, hairline}, {393, hairline + 4},
            {326, hairline}, {266, hairline - 8}, {226, 668}};
}

// Paints and outlines the path the caller has just built. It relies on fillLinear leaving that
// path in place, because the stroke below reuses it; cairo_stroke then clears it, so a second
// layer needs a new path. The default top and bottom span the usual height of a piece, light at
// the crown and darker towards the ears.
void hairFill(cairo_t* cr, const Color& base, double top = 849, double bottom = 600) {
    fillLinear(cr, 0, top, lighter(base, 0.22), 0, bottom, darker(base, 0.12));
    setColor(cr, darker(base, 0.55));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// Strokes each point list as its own open curve in a lighter, slightly see-through shade of the
// hair colour. Call it after hairFill, or the fill would cover the lines.
void strands(cairo_t* cr, const Color& base, const std::vector<std::vector<P2>>& lines, double width = 4) {
    for (auto& l : lines) {
        smoothOpen(cr, l);
        strokePath(cr, alpha(lighter(base, 0.35), 0.8), width);
    }
}

void hairSidePart(cairo_t* cr, const Color& base) {  // hair_34: neat, side parting, swoosh
    // The base layer covers the scalp, with sides reaching down to y 600. The fringe is a second
    // closed shape with its own outline, painted afterwards so that it appears to lie on top.
    smoothClosed(cr, scalpCover(716, 600));
    hairFill(cr, base);
    // The fringe swooping from the parting over to the right.
    smoothClosed(cr, {{300, 842}, {250, 800}, {262, 728}, {330, 700}, {420, 706}, {500, 740},
                      {548, 770}, {520, 812}, {440, 840}});
    hairFill(cr, base);
    strands(cr, base, {{{300, 800}, {360, 760}, {460, 748}, {520, 770}},
                       {{290, 770}, {350, 735}, {440, 730}}, {{320, 826}, {400, 800}, {480, 800}}});
}

void hairWavy(cairo_t* cr, const Color& base) {  // hair_47: wavy, locks over the ears
    // One closed outline does the whole piece: up from the left lock end at y 548, over the crown
    // at 849, down to the right lock end, then back across the forehead. The points alternating
    // between about 690 and 722 on that return make the wavy fringe. Moving the lowest of them
    // further down would bring hair nearer the eyebrows.
    std::vector<P2> p = {{186, 548}, {172, 620}, {180, 700}, {206, 770}, {258, 822}, {330, 846},
                         {393, 849}, {456, 846}, {528, 822}, {580, 770}, {606, 700}, {614, 620},
                         {600, 548}, {578, 590}, {566, 640}, {560, 668}, {530, 700}, {500, 690},
                         {470, 716}, {436, 700}, {405, 722}, {372, 700}, {340, 722}, {306, 700},
                         {276, 716}, {246, 690}, {222, 668}, {218, 630}, {206, 590}};
    smoothClosed(cr, p);
    hairFill(cr, base);
    strands(cr, base, {{{220, 760}, {250, 720}, {240, 670}}, {{560, 760}, {530, 720}, {545, 670}},
                       {{300, 820}, {330, 780}, {310, 740}}, {{470, 820}, {450, 780}, {470, 740}},
                       {{390, 835}, {400, 790}, {385, 745}}, {{195, 640}, {205, 600}, {195, 565}},
                       {{592, 640}, {582, 600}, {592, 565}}});
}

void hairFlatTop(cairo_t* cr, const Color& base) {  // hair_8: a tall rounded flat-top
    cairo_new_path(cr);
    // The sides go down to y 610 outside the face, then step in and up to a straight front edge at
    // 705, which keeps the forehead and eyebrows clear.
    cairo_move_to(cr, 200, 610);
    cairo_curve_to(cr, 190, 700, 190, 760, 210, 810);
    cairo_curve_to(cr, 230, 846, 300, 849, 393, 849);
    cairo_curve_to(cr, 486, 849, 556, 846, 576, 810);
    cairo_curve_to(cr, 596, 760, 596, 700, 586, 610);
    cairo_line_to(cr, 560, 640);
    cairo_line_to(cr, 552, 705);
    cairo_line_to(cr, 234, 705);
    cairo_line_to(cr, 226, 640);
    cairo_close_path(cr);
    hairFill(cr, lighter(base, 0.08));
    // The generator is created here with its own constant seed, so the dots do not depend on how
    // many numbers the other pieces have used.
    Rng rng(8);
    for (int i = 0; i < 170; ++i) {  // the springy texture
        // Centres start at y 715 and radii stop at 5, so the lowest dot reaches 710 and stays
        // above the front edge at 705.
        double x = rng.uniform(215, 571), y = rng.uniform(715, 838);
        circle(cr, x, y, rng.uniform(2.5, 5));
        fillPath(cr, alpha(lighter(base, 0.3), 0.55));
    }
    cairo_move_to(cr, 240, 712);
    cairo_line_to(cr, 546, 712);
    strokePath(cr, alpha(lighter(base, 0.25), 0.7), 3);
}

void hairBalding(cairo_t* cr, const Color& base) {  // hair_12: fluffy side tufts, a comb-over
    for (int side : {-1, 1}) {
        // A cloud of small puffs over each ear.
        const double puffs[][3] = {{0, 700, 26}, {-8, 668, 28}, {4, 636, 26}, {-4, 604, 22},
                                   {18, 684, 22}, {20, 650, 22}, {14, 618, 18}};
        // Offsets are multiplied by side, which mirrors the puffs about x 393. For the puff {-8,
        // 668, 28}, side 1 gives 573 - 8 = 565 and side -1 gives 213 + 8 = 221, both 172 from the
        // middle.
        double cx = 393 + side * 180;
        // All the dark discs, 3 units larger, go down before any coloured disc. The colour then
        // hides the dark edges inside the cloud and leaves an outline only round its outside.
        // Doing both in one loop would draw the rim of each puff across its neighbours.
        for (auto& p : puffs) {
            circle(cr, cx + side * p[0], p[1], p[2] + 3);
            fillPath(cr, darker(base, 0.5));
        }
        for (auto& p : puffs) {
            circle(cr, cx + side * p[0], p[1], p[2]);
            fillPath(cr, base);
        }
        for (auto& p : puffs) {
            cairo_new_path(cr);
            // The arc covers the upper left quarter, and its -4, +4 shift is not multiplied by
            // side, so both tufts are lit from the same direction instead of being mirrored.
            cairo_arc(cr, cx + side * p[0] - 4, p[1] + 4, p[2] * 0.55, M_PI * 0.5, M_PI * 1.0);
            strokePath(cr, alpha(lighter(base, 0.4), 0.8), 3);
        }
    }
    // Three brave strands combed over the top, and the curl.
    for (int i = 0; i < 3; ++i) {
        // The strands sit at y 800, 812 and 824. Each curve is built twice, since it is stroked
        // first dark at width 8 and then in the hair colour at 4.5, leaving a rim of 1.75 on each
        // side.
        double y = 800 + i * 12;
        smoothOpen(cr, {{250.0, y - 40}, {330.0, y + 8}, {440.0, y + 6}, {520.0, y - 36}});
        strokePath(cr, darker(base, 0.5), 8);
        smoothOpen(cr, {{250.0, y - 40}, {330.0, y + 8}, {440.0, y + 6}, {520.0, y - 36}});
        strokePath(cr, base, 4.5);
    }
    // Pass 0 lays the dark line at width 9 and pass 1 the hair colour at 5 over the same curve,
    // for a rim of 2. The order matters, as the wider line would hide the narrow one.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, 393, 828);
        cairo_curve_to(cr, 380, 852, 420, 856, 418, 838);
        cairo_curve_to(cr, 416, 826, 398, 830, 404, 840);
        strokePath(cr, pass ? base : darker(base, 0.5), pass ? 5 : 9);
    }
}

void hairAfro(cairo_t* cr, const Color& base) {  // hair_1: big curly clown afro
    Rng rng(1);
    std::vector<P2> ring;
    for (int i = 0; i <= 22; ++i) {
        // The angle runs from a little below the left ear, over the crown, to a little below the
        // right one. For i = 11 it is half of pi, the top of the head: x 393, y 640 + 195 = 835.
        double a = M_PI * (-0.12 + 1.24 * i / 22.0);
        ring.push_back({393 - 205 * std::cos(a), 640 + 195 * std::sin(a)});
    }
    for (auto& p : ring) {
        // The clamp lowers that top ball from 835 to 810, so with radius 40 it ends at 850, about
        // the upper edge of the canvas, instead of at 875.
        circle(cr, p.x, std::min(p.y, 810.0), 40);
        fillStroke(cr, base, darker(base, 0.5), 4);
    }
    // Painted after the ring to hide the inner halves of the outlined balls. It is filled without
    // an outline, so no line separates the scalp from the curls around it.
    smoothClosed(cr, scalpCover(718, 630));
    fillPath(cr, base);
    for (int i = 0; i < 60; ++i) {
        double x = rng.uniform(210, 576), y = rng.uniform(720, 840);
        // cairo_arc joins itself to an existing current point with a straight line; starting a new
        // sub-path avoids that. The arc from 0.3 to 4.6 radians is about 246 degrees, which leaves
        // each curl open.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, rng.uniform(7, 12), 0.3, 4.6);
        strokePath(cr, alpha(lighter(base, 0.35), 0.8), 3);
    }
    for (int i = 0; i < 30; ++i) {
        double a = rng.uniform(0, M_PI), r = rng.uniform(150, 210);
        cairo_new_sub_path(cr);
        // Darker curls are scattered over the upper half of the ring. Capping the centre at 840
        // with radius 8 keeps the curl at or below 848, inside the canvas top of 849.
        cairo_arc(cr, 393 - r * std::cos(a), std::min(640 + r * std::sin(a), 840.0), 8, 0.5, 4.4);
        strokePath(cr, alpha(darker(base, 0.3), 0.8), 3);
    }
}

void hairPompadour(cairo_t* cr, const Color& base) {  // hair_2: a tall rock-and-roll quiff
    smoothClosed(cr, scalpCover(722, 610));
    hairFill(cr, base);
    // The quiff is a second outlined shape over the scalp layer. Its right end bulges out to x 600
    // against 240 on the left, and its underside at 730 stays above the forehead line.
    smoothClosed(cr, {{250, 760}, {240, 812}, {300, 846}, {420, 849}, {540, 840}, {600, 812},
                      {590, 770}, {540, 742}, {470, 730}, {380, 736}, {300, 740}});
    hairFill(cr, base);
    strands(cr, base, {{{270, 790}, {360, 830}, {480, 830}, {580, 800}},
                       {{280, 765}, {380, 800}, {500, 800}, {570, 780}},
                       {{300, 748}, {400, 770}, {520, 762}}});
}

void hairSpiky(cairo_t* cr, const Color& base) {  // hair_3: punk spikes all round
    cairo_new_path(cr);
    const int n = 9;
    cairo_move_to(cr, 200, 640);
    for (int i = 0; i <= n; ++i) {
        // Walks from the left (pi) to the right (0), giving ten base points with nine spikes
        // between them; the i < n test below leaves out a spike after the last base.
        double a = M_PI * (1.0 - static_cast<double>(i) / n);
        double bx = 393 + 200 * std::cos(a), by = 700 + 120 * std::sin(a);
        // The tip is half a step further on than its base point and on a larger ellipse. For i = 4
        // the base is at 100 degrees and the tip at 90, so sx is 393 and sy would be 850; the
        // limit brings it to 848 to stay on the canvas.
        double sx = 393 + 235 * std::cos(a - M_PI / (2 * n)), sy = std::min(700 + 150 * std::sin(a - M_PI / (2 * n)), 848.0);
        cairo_line_to(cr, bx, by);
        if (i < n) cairo_line_to(cr, sx, sy);
    }
    cairo_line_to(cr, 586, 640);
    cairo_line_to(cr, 560, 670);
    // These points zigzag back across the forehead between y 700 and 722 and close the outline
    // below the spikes.
    cairo_line_to(cr, 470, 712);
    cairo_line_to(cr, 430, 700);
    cairo_line_to(cr, 393, 722);
    cairo_line_to(cr, 356, 700);
    cairo_line_to(cr, 316, 712);
    cairo_line_to(cr, 226, 670);
    cairo_close_path(cr);
    hairFill(cr, base);
    strands(cr, base, {{{300, 740}, {330, 790}}, {{393, 742}, {393, 800}}, {{486, 740}, {456, 790}}}, 5);
}

void hairMohawk(cairo_t* cr, const Color& base) {  // hair_4: a green mohawk on a shaved head
    // Shaved sides: a faint stubble shadow over the scalp.
    smoothClosed(cr, scalpCover(730, 640));
    // At 0.28 opacity and with no outline, the skin still shows through and the scalp looks shaved
    // rather than covered.
    fillPath(cr, alpha(darker(base, 0.3), 0.28));
    cairo_new_path(cr);
    cairo_move_to(cr, 350, 712);
    const double tips[][2] = {{330, 770}, {345, 838}, {375, 849}, {411, 849}, {441, 838}, {456, 770}};
    double lastX = 350;
    for (auto& t : tips) {
        cairo_line_to(cr, t[0], t[1]);
        // After each tip the path drops into a notch 50 units lower. lastX moves 16 per tip, so
        // the notches fall at x 368, 384, 400, 416, 432 and 448 whatever the tip's own x. The
        // first tip (330, 770) is followed by (368, 720).
        lastX += 16;
        cairo_line_to(cr, lastX + 2, t[1] - 50);
    }
    cairo_line_to(cr, 436, 712);
    cairo_close_path(cr);
    hairFill(cr, base);
    strands(cr, base, {{{393, 730}, {393, 830}}, {{375, 740}, {368, 820}}, {{411, 740}, {418, 820}}}, 4);
}

void hairBob(cairo_t* cr, const Color& base) {  // hair_5: a shiny bob with straight bangs
    cairo_new_path(cr);
    // The outer curve and the inner edge are one closed path, so the hair frames the face without
    // covering it: the bangs end at y 700 and the sides hang to 540. The thumbnail crop takes 320
    // rows down from 849, to 529, so hair made longer than that would be cut off there.
    cairo_move_to(cr, 186, 540);
    cairo_curve_to(cr, 166, 660, 180, 800, 270, 838);
    cairo_curve_to(cr, 340, 852, 446, 852, 516, 838);
    cairo_curve_to(cr, 606, 800, 620, 660, 600, 540);
    cairo_line_to(cr, 560, 548);
    cairo_curve_to(cr, 566, 620, 566, 690, 556, 700);
    cairo_line_to(cr, 230, 700);
    cairo_curve_to(cr, 220, 690, 220, 620, 226, 548);
    cairo_close_path(cr);
    hairFill(cr, base);
    // Nine strokes, at x 250 to 538, start at y 704, just above the cut edge of the bangs, to
    // suggest separate locks.
    for (double x = 250; x < 540; x += 36) {
        cairo_move_to(cr, x, 704);
        cairo_line_to(cr, x + 8, 760);
        strokePath(cr, alpha(darker(base, 0.35), 0.6), 3);
    }
    smoothOpen(cr, {{250, 800}, {330, 830}, {440, 830}, {530, 800}});
    strokePath(cr, alpha(lighter(base, 0.6), 0.7), 8);
}

// --- Dresses -------------------------------------------------------------------------------

void collar(cairo_t* cr, const Color& c) {
    // Traces the same curve twice, 16 wide in the outline colour and then 10 wide in the collar
    // colour, which leaves 3 units of outline on each side. Its ends, (300, 345) and (472, 345),
    // are the neck corners of torsoPath, so the two have to be moved together.
    cairo_new_path(cr);
    cairo_move_to(cr, 300, 345);
    cairo_curve_to(cr, 332, 318, 362, 312, 386, 312);
    cairo_curve_to(cr, 410, 312, 440, 318, 472, 345);
    strokePath(cr, kOutline, 16);
    cairo_move_to(cr, 300, 345);
    cairo_curve_to(cr, 332, 318, 362, 312, 386, 312);
    cairo_curve_to(cr, 410, 312, 440, 318, 472, 345);
    strokePath(cr, c, 10);
}

void armLines(cairo_t* cr, const Color& c) {
    // Marks where the sleeves meet the body. The two lines mirror each other about x 386 and run
    // down to the hem at y 92.
    smoothOpen(cr, {{200, 306}, {186, 200}, {190, 92}});
    strokePath(cr, c, 3);
    smoothOpen(cr, {{572, 306}, {586, 200}, {582, 92}});
    strokePath(cr, c, 3);
}

void dressStripes(cairo_t* cr) {
    Color red = rgb(230, 57, 70), white = rgb(255, 250, 240);
    torsoPath(cr);
    fillPath(cr, white);
    // The bands are wider than the body, so they are clipped to it. cairo_clip uses up the path,
    // hence the torso is built anew for each step, and the restore has to come before the outline
    // or the outer half of that stroke would be clipped away.
    cairo_save(cr);
    torsoPath(cr);
    cairo_clip(cr);
    // Red bands 22 high every 44 units leave white bands of equal height. They start at 92, 136
    // and so on up to 356, where the clip hides the last one because the shoulders end at 345.
    for (double y = 92; y < 360; y += 44) {
        cairo_rectangle(cr, 90, y, 600, 22);
        fillPath(cr, red);
    }
    cairo_restore(cr);
    armLines(cr, darker(red, 0.4));
    torsoPath(cr);
    strokePath(cr, kOutline, 5);
    collar(cr, rgb(40, 90, 200));
}

void dressSuit(cairo_t* cr) {
    Color jacket = rgb(46, 64, 140), shirt = rgb(250, 250, 255);
    torsoPath(cr);
    fillLinear(cr, 0, 345, lighter(jacket, 0.15), 0, 92, darker(jacket, 0.15));
    // fillLinear leaves the torso path behind. Without clearing it, the shirt front would be added
    // to that path and the white fill would cover the jacket too.
    cairo_new_path(cr);
    // White shirt front with the lapels either side.
    cairo_move_to(cr, 320, 338);
    cairo_line_to(cr, 386, 120);
    cairo_line_to(cr, 452, 338);
    cairo_close_path(cr);
    fillPath(cr, shirt);
    // The sign mirrors each lapel about x 386; the top corner, for example, lands at 316 for -1
    // and 456 for 1.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, 386 + s * 70, 340);
        cairo_line_to(cr, 386 + s * 12, 120);
        cairo_line_to(cr, 386 + s * 110, 240);
        cairo_line_to(cr, 386 + s * 86, 300);
        cairo_close_path(cr);
        fillStroke(cr, darker(jacket, 0.25), kOutline, 3);
    }
    // A pocket square and buttons.
    cairo_rectangle(cr, 505, 230, 44, 10);
    fillStroke(cr, rgb(240, 200, 40), kOutline, 2);
    for (double y : {190.0, 150.0}) {
        circle(cr, 386, y, 6);
        fillStroke(cr, darker(jacket, 0.5), kOutline, 1.5);
    }
    // Bow tie at the collar.
    cairo_move_to(cr, 386, 326);
    cairo_line_to(cr, 346, 346);
    cairo_line_to(cr, 346, 306);
    cairo_close_path(cr);
    // Starts a second sub-path, so both wings are filled and outlined in one call. The knot is
    // drawn afterwards and covers the point where they meet.
    cairo_move_to(cr, 386, 326);
    cairo_line_to(cr, 426, 346);
    cairo_line_to(cr, 426, 306);
    cairo_close_path(cr);
    fillStroke(cr, rgb(220, 40, 60), kOutline, 3);
    circle(cr, 386, 326, 9);
    fillStroke(cr, rgb(190, 30, 50), kOutline, 2);
    armLines(cr, darker(jacket, 0.45));
    torsoPath(cr);
    strokePath(cr, kOutline, 5);
}

void dressHero(cairo_t* cr) {
    Color suit = rgb(130, 60, 200), cape = rgb(255, 200, 40);
    torsoPath(cr);
    fillLinear(cr, 0, 345, lighter(suit, 0.2), 0, 92, darker(suit, 0.2));
    cairo_new_path(cr);
    // Cape collar standing up behind the shoulders.
    for (int s : {-1, 1}) {
        // Each wing of the cape starts near the neck, sweeps out 250 units to y 296 and returns
        // along a lower curve, so it narrows to a point at the shoulder.
        cairo_move_to(cr, 386 + s * 86, 340);
        cairo_curve_to(cr, 386 + s * 150, 360, 386 + s * 210, 340, 386 + s * 250, 296);
        cairo_curve_to(cr, 386 + s * 200, 300, 386 + s * 140, 310, 386 + s * 96, 326);
        cairo_close_path(cr);
        fillStroke(cr, cape, kOutline, 3);
    }
    // Belt and emblem.
    cairo_rectangle(cr, 118, 120, 536, 26);
    fillStroke(cr, cape, kOutline, 3);
    starPath(cr, 386, 230, 48, 20, 5, 90);
    fillStroke(cr, cape, kOutline, 3);
    for (int s : {-1, 1}) {  // shoulder pads
        ellipse(cr, 386 + s * 205, 290, 48, 26);
        fillStroke(cr, lighter(suit, 0.35), kOutline, 3);
    }
    armLines(cr, darker(suit, 0.45));
    torsoPath(cr);
    strokePath(cr, kOutline, 5);
}

void dressHawaii(cairo_t* cr) {
    Color shirt = rgb(255, 140, 50);
    torsoPath(cr);
    fillPath(cr, shirt);
    cairo_save(cr);
    torsoPath(cr);
    cairo_clip(cr);
    Rng rng(44);
    for (int i = 0; i < 26; ++i) {  // flowers and leaves
        // The flowers sit on a loose grid of seven columns, 90 by 66 units apart, shifted at
        // random so that it does not look regular. For i = 9 the column is 2 and the row 1, giving
        // x 290 and y 176 before the shift. Those that overhang the body are cut by the clip.
        double x = 110 + (i % 7) * 90 + rng.uniform(-20, 20), y = 110 + (i / 7) * 66 + rng.uniform(-14, 14);
        for (int k = 0; k < 5; ++k) {
            // Five petals stand 72 degrees apart; adding i radians turns each flower differently.
            double a = k * 2 * M_PI / 5 + i;
            ellipse(cr, x + 11 * std::cos(a), y + 11 * std::sin(a), 9, 9);
            fillPath(cr, i % 3 == 0 ? rgb(255, 240, 90) : (i % 3 == 1 ? rgb(255, 90, 140) : rgb(255, 255, 255)));
        }
        circle(cr, x, y, 5);
        fillPath(cr, rgb(250, 200, 0));
        ellipse(cr, x + 26, y - 14, 14, 6);
        fillPath(cr, rgb(40, 170, 90));
    }
    cairo_restore(cr);
    // An open collar.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, 386 + s * 8, 312);
        cairo_line_to(cr, 386 + s * 90, 342);
        cairo_line_to(cr, 386 + s * 70, 262);
        cairo_close_path(cr);
        fillStroke(cr, lighter(shirt, 0.3), kOutline, 3);
    }
    armLines(cr, darker(shirt, 0.4));
    torsoPath(cr);
    strokePath(cr, kOutline, 5);
}

void dressHoodie(cairo_t* cr) {
    Color hood = rgb(60, 190, 120);
    torsoPath(cr);
    fillLinear(cr, 0, 345, lighter(hood, 0.15), 0, 92, darker(hood, 0.15));
    cairo_new_path(cr);
    // The hood lying round the neck.
    cairo_new_path(cr);
    // The two curves share their end points but bulge by different amounts, making a crescent. At
    // the middle they pass y 305 and 327.5, so the hood is 22.5 thick there and tapers to nothing
    // at both ends.
    cairo_move_to(cr, 270, 350);
    cairo_curve_to(cr, 300, 290, 472, 290, 502, 350);
    cairo_curve_to(cr, 470, 320, 302, 320, 270, 350);
    fillStroke(cr, darker(hood, 0.2), kOutline, 4);
    for (int s : {-1, 1}) {  // drawstrings
        cairo_move_to(cr, 386 + s * 40, 312);
        cairo_line_to(cr, 386 + s * 46, 220);
        strokePath(cr, kWhite, 6);
        circle(cr, 386 + s * 46, 216, 7);
        fillStroke(cr, kWhite, kOutline, 2);
    }
    roundRect(cr, 276, 110, 220, 80, 22);  // front pocket
    fillStroke(cr, darker(hood, 0.12), kOutline, 3);
    cairo_rectangle(cr, 118, 92, 536, 22);  // ribbed hem
    fillStroke(cr, darker(hood, 0.3), kOutline, 3);
    armLines(cr, darker(hood, 0.45));
    torsoPath(cr);
    strokePath(cr, kOutline, 5);
}

// --- Caps ----------------------------------------------------------------------------------

void capBaseball(cairo_t* cr) {
    Color red = rgb(235, 50, 60);
    cairo_new_path(cr);
    // The caps are laid out around x 378, not the 386 of the dresses or the 393 of the hair.
    cairo_move_to(cr, 208, 740);
    cairo_curve_to(cr, 205, 860, 300, 888, 378, 888);
    cairo_curve_to(cr, 456, 888, 551, 860, 548, 740);
    cairo_close_path(cr);
    fillLinear(cr, 0, 888, lighter(red, 0.25), 0, 740, darker(red, 0.1));
    strokePath(cr, kOutline, 5);
    for (double x : {300.0, 456.0}) {  // panel seams
        cairo_move_to(cr, 378, 886);
        // Both seams leave the top button and bow outward: x 300 ends at 290 and x 456 at 466. The
        // button is drawn later, over the point where they start.
        cairo_curve_to(cr, x, 860, x, 800, x + (x < 378 ? -10 : 10), 742);
        strokePath(cr, darker(red, 0.35), 3);
    }
    circle(cr, 378, 888, 10);
    fillStroke(cr, red, kOutline, 3);
    // Peak (seen from the front) and a star badge.
    cairo_new_path(cr);
    // The peak is the gap between two curves with the same ends. In the middle they pass y 703.5
    // and 732, so it is deepest in front and vanishes at the sides.
    cairo_move_to(cr, 200, 744);
    cairo_curve_to(cr, 240, 690, 516, 690, 556, 744);
    cairo_curve_to(cr, 500, 728, 256, 728, 200, 744);
    fillStroke(cr, darker(red, 0.25), kOutline, 4);
    circle(cr, 378, 800, 30);
    fillStroke(cr, kWhite, kOutline, 3);
    starPath(cr, 378, 800, 22, 9, 5, 90);
    fillPath(cr, rgb(255, 200, 30));
}

void capTopHat(cairo_t* cr) {
    Color black = rgb(40, 36, 50);
    // The brim goes down first, so the crown of the hat covers the part of the ellipse behind it.
    ellipse(cr, 378, 748, 186, 30);
    fillStroke(cr, darker(black, 0.2), kOutline, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, 278, 752);
    cairo_line_to(cr, 268, 904);
    cairo_curve_to(cr, 320, 914, 436, 914, 488, 904);
    cairo_line_to(cr, 478, 752);
    cairo_curve_to(cr, 430, 738, 326, 738, 278, 752);
    // This gradient runs across the hat, from x 268 to 488, instead of from top to bottom, which
    // makes the crown look round.
    fillLinear(cr, 268, 0, lighter(black, 0.18), 488, 0, black);
    strokePath(cr, kOutline, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, 277, 765);
    cairo_curve_to(cr, 330, 752, 426, 752, 479, 765);
    cairo_line_to(cr, 476, 800);
    cairo_curve_to(cr, 426, 788, 330, 788, 280, 800);
    cairo_close_path(cr);
    fillStroke(cr, rgb(230, 40, 80), kOutline, 3);
    // A sheen down one side.
    cairo_move_to(cr, 300, 810);
    cairo_line_to(cr, 294, 895);
    strokePath(cr, alpha(kWhite, 0.35), 10);
}

void capCrown(cairo_t* cr) {
    Color gold = rgb(255, 200, 40);
    cairo_new_path(cr);
    cairo_move_to(cr, 238, 730);
    cairo_line_to(cr, 228, 850);
    cairo_line_to(cr, 290, 800);
    cairo_line_to(cr, 333, 880);
    cairo_line_to(cr, 378, 805);
    cairo_line_to(cr, 423, 880);
    cairo_line_to(cr, 466, 800);
    cairo_line_to(cr, 528, 850);
    cairo_line_to(cr, 518, 730);
    cairo_curve_to(cr, 430, 716, 326, 716, 238, 730);
    fillLinear(cr, 0, 880, lighter(gold, 0.35), 0, 720, darker(gold, 0.2));
    strokePath(cr, kOutline, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, 236, 760);
    cairo_curve_to(cr, 326, 746, 430, 746, 520, 760);
    strokePath(cr, darker(gold, 0.3), 4);
    for (double x : {228.0, 333.0, 423.0, 528.0}) {
        // The pearls sit on the crown's points: the outer two are at y 850 and the inner two at
        // 880. The exact comparison of doubles works because x comes from the same literals. If a
        // point of the outline moves, its pearl has to be moved here as well.
        circle(cr, x, x == 228.0 || x == 528.0 ? 850 : 880, 11);
        fillStroke(cr, kWhite, kOutline, 3);
    }
    const Color gems[] = {rgb(230, 40, 80), rgb(60, 130, 240), rgb(50, 200, 110)};
    int i = 0;
    for (double x : {300.0, 378.0, 456.0}) {
        ellipse(cr, x, 740, 14, 11);
        // The index advances with the x positions, so gems must hold at least as many colours as
        // there are positions in the loop.
        fillStroke(cr, gems[i++], kOutline, 2.5);
    }
}

void capCowboy(cairo_t* cr) {
    Color leather = rgb(170, 110, 60);
    cairo_new_path(cr);
    cairo_move_to(cr, 168, 790);
    cairo_curve_to(cr, 190, 730, 300, 716, 378, 716);
    cairo_curve_to(cr, 456, 716, 566, 730, 588, 790);
    cairo_curve_to(cr, 540, 760, 470, 752, 378, 752);
    cairo_curve_to(cr, 286, 752, 216, 760, 168, 790);
    fillStroke(cr, darker(leather, 0.1), kOutline, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, 270, 748);
    cairo_curve_to(cr, 262, 830, 290, 880, 340, 884);
    // The dip between the two peaks at y 884 passes 873.5 in the middle and forms the pinch in the
    // crown.
    cairo_curve_to(cr, 360, 870, 396, 870, 416, 884);
    cairo_curve_to(cr, 466, 880, 494, 830, 486, 748);
    cairo_curve_to(cr, 440, 736, 316, 736, 270, 748);
    fillLinear(cr, 0, 884, lighter(leather, 0.2), 0, 740, leather);
    strokePath(cr, kOutline, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, 271, 765);
    cairo_curve_to(cr, 320, 752, 436, 752, 485, 765);
    cairo_line_to(cr, 484, 790);
    cairo_curve_to(cr, 436, 778, 320, 778, 272, 790);
    cairo_close_path(cr);
    fillStroke(cr, rgb(60, 40, 30), kOutline, 3);
    starPath(cr, 378, 777, 16, 7, 5, 90);
    fillPath(cr, rgb(255, 210, 60));
}

void capBeanie(cairo_t* cr) {
    Color knit = rgb(60, 170, 240), stripe = rgb(255, 255, 255);
    cairo_new_path(cr);
    cairo_move_to(cr, 222, 760);
    cairo_curve_to(cr, 222, 850, 300, 880, 378, 880);
    cairo_curve_to(cr, 456, 880, 534, 850, 534, 760);
    cairo_close_path(cr);
    fillPath(cr, knit);
    // The dome path is built three times because the fill, the clip and the outline each need it.
    // Stripes at y 790, 830 and 870 run past both sides and are trimmed by the clip; the outline
    // waits for the restore so that it keeps its full width.
    cairo_save(cr);
    cairo_move_to(cr, 222, 760);
    cairo_curve_to(cr, 222, 850, 300, 880, 378, 880);
    cairo_curve_to(cr, 456, 880, 534, 850, 534, 760);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (double y = 790; y < 880; y += 40) {
        cairo_rectangle(cr, 200, y, 360, 16);
        fillPath(cr, stripe);
    }
    cairo_restore(cr);
    cairo_move_to(cr, 222, 760);
    cairo_curve_to(cr, 222, 850, 300, 880, 378, 880);
    cairo_curve_to(cr, 456, 880, 534, 850, 534, 760);
    strokePath(cr, kOutline, 5);
    // Covers y 722 to 770 and so hides the open lower edge of the dome at 760. The ribs below stay
    // 6 units inside the band at top and bottom.
    roundRect(cr, 210, 722, 336, 48, 20);  // ribbed band
    fillStroke(cr, darker(knit, 0.2), kOutline, 4);
    for (double x = 230; x < 540; x += 18) {
        cairo_move_to(cr, x, 728);
        cairo_line_to(cr, x, 764);
        strokePath(cr, alpha(darker(knit, 0.45), 0.7), 3);
    }
    circle(cr, 378, 886, 28);
    fillStroke(cr, rgb(255, 90, 140), kOutline, 4);
    circle(cr, 370, 894, 9);
    fillPath(cr, alpha(kWhite, 0.5));
}

// --- Goggles -------------------------------------------------------------------------------

constexpr double kLensLx = 294, kLensRx = 467, kLensY = 588;

void strap(cairo_t* cr, const Color& c, double y) {
    // Two separate pieces, x 156 to 244 and 517 to 588, leave the space between the lenses empty.
    // Call this before drawing the lenses: the swim lens is 56 wide from its centre and starts at
    // x 238, so it covers the last 6 units of the strap.
    cairo_move_to(cr, 156, y);
    cairo_line_to(cr, kLensLx - 50, y);
    cairo_move_to(cr, kLensRx + 50, y);
    cairo_line_to(cr, 588, y);
    strokePath(cr, kOutline, 16);
    cairo_move_to(cr, 156, y);
    cairo_line_to(cr, kLensLx - 50, y);
    cairo_move_to(cr, kLensRx + 50, y);
    cairo_line_to(cr, 588, y);
    strokePath(cr, c, 10);
}

void lensGlint(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    // The arc lies in the upper left of the lens, and both its radius and its width scale with r:
    // r = 30 gives radius 21 and width 4.2.
    cairo_arc(cr, cx, cy, r * 0.7, M_PI * 0.55, M_PI * 0.95);
    strokePath(cr, alpha(kWhite, 0.75), r * 0.14);
}

void gogglesSwim(cairo_t* cr) {
    Color rim = rgb(30, 120, 230);
    strap(cr, rim, 596);
    cairo_move_to(cr, kLensLx + 50, 592);
    cairo_curve_to(cr, 360, 606, 400, 606, kLensRx - 50, 592);
    strokePath(cr, rim, 9);
    for (double x : {kLensLx, kLensRx}) {
        ellipse(cr, x, kLensY, 56, 48);
        // The tint is just 0.38 opaque, so the eyes remain visible through the glass. The ellipse
        // is built again below for the coloured rim.
        fillStroke(cr, alpha(rgb(120, 220, 255), 0.38), kOutline, 4);
        ellipse(cr, x, kLensY, 56, 48);
        strokePath(cr, rim, 9);
        lensGlint(cr, x, kLensY, 46);
    }
}

void gogglesStar(cairo_t* cr) {
    Color frame = rgb(255, 80, 170);
    cairo_move_to(cr, kLensLx + 40, 600);
    cairo_line_to(cr, kLensRx - 40, 600);
    strokePath(cr, frame, 10);
    for (double x : {kLensLx, kLensRx}) {
        starPath(cr, x, kLensY, 66, 34, 5, 90);
        fillStroke(cr, alpha(rgb(120, 20, 80), 0.78), frame, 9);
        starPath(cr, x, kLensY, 66, 34, 5, 90);
        // A 2.5 wide dark line is laid along the middle of the 9 wide frame, leaving 3.25 units of
        // frame colour on each side.
        strokePath(cr, kOutline, 2.5);
        lensGlint(cr, x, kLensY, 34);
    }
    cairo_move_to(cr, kLensLx - 62, 610);
    cairo_line_to(cr, 160, 618);
    cairo_move_to(cr, kLensRx + 62, 610);
    cairo_line_to(cr, 584, 618);
    strokePath(cr, frame, 8);
}

void gogglesHeart(cairo_t* cr) {
    Color frame = rgb(230, 30, 60);
    cairo_move_to(cr, kLensLx + 44, 604);
    cairo_curve_to(cr, 360, 620, 400, 620, kLensRx - 44, 604);
    strokePath(cr, frame, 9);
    for (double x : {kLensLx, kLensRx}) {
        cairo_save(cr);
        cairo_translate(cr, x, kLensY);
        // The restore undoes the flip but keeps the path, since cairo stores points already
        // transformed and the path is not part of the saved state. The fill and stroke after it
        // therefore work in ordinary design space. Because of the flip, the local offset 6 lowers
        // the heart to y 582.
        cairo_scale(cr, 1, -1);  // hearts point down in design space too
        heartPath(cr, 0, 6, 124);
        cairo_restore(cr);
        fillStroke(cr, alpha(rgb(255, 110, 140), 0.5), frame, 9);
        lensGlint(cr, x - 10, kLensY + 10, 30);
    }
    cairo_move_to(cr, kLensLx - 60, 612);
    cairo_line_to(cr, 160, 618);
    cairo_move_to(cr, kLensRx + 60, 612);
    cairo_line_to(cr, 584, 618);
    strokePath(cr, frame, 8);
}

void gogglesAviator(cairo_t* cr) {
    Color gold = rgb(220, 170, 60);
    cairo_move_to(cr, kLensLx + 44, 626);
    cairo_line_to(cr, kLensRx - 44, 626);
    // The upper bar and the curved bridge are separate sub-paths stroked together. Both start
    // inside the lens area, and the lenses painted next cover their ends.
    cairo_move_to(cr, kLensLx + 40, 608);
    cairo_curve_to(cr, 360, 618, 400, 618, kLensRx - 40, 608);
    strokePath(cr, gold, 5);
    for (int s : {-1, 1}) {
        // The lens shape is symmetrical about its own centre, so the sign just selects that centre
        // and nothing has to be mirrored.
        double x = s < 0 ? kLensLx : kLensRx;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 54, 630);
        cairo_curve_to(cr, x - 20, 640, x + 20, 640, x + 54, 630);
        cairo_curve_to(cr, x + 62, 580, x + 30, 536, x, 538);
        cairo_curve_to(cr, x - 30, 536, x - 62, 580, x - 54, 630);
        cairo_close_path(cr);
        fillLinear(cr, 0, 640, alpha(rgb(40, 60, 90), 0.92), 0, 536, alpha(rgb(120, 160, 200), 0.85));
        strokePath(cr, gold, 6);
        lensGlint(cr, x, 590, 36);
    }
    cairo_move_to(cr, kLensLx - 56, 628);
    cairo_line_to(cr, 160, 626);
    cairo_move_to(cr, kLensRx + 56, 628);
    cairo_line_to(cr, 584, 626);
    strokePath(cr, gold, 6);
}

void gogglesNerd(cairo_t* cr) {
    Color frame = rgb(30, 30, 40), arm = rgb(255, 200, 30);
    // Arms and bridge are drawn first so that the thick rings cover their ends. An arm starts 52
    // across and 20 up from the lens centre, about 55.7 away, which is within the ring's outer
    // radius of 52 + 6 = 58.
    cairo_move_to(cr, kLensLx - 52, 608);
    cairo_line_to(cr, 160, 614);
    cairo_move_to(cr, kLensRx + 52, 608);
    cairo_line_to(cr, 584, 614);
    strokePath(cr, arm, 9);
    cairo_move_to(cr, kLensLx + 50, 598);
    cairo_curve_to(cr, 360, 616, 400, 616, kLensRx - 50, 598);
    strokePath(cr, frame, 9);
    for (double x : {kLensLx, kLensRx}) {
        circle(cr, x, kLensY, 52);
        fillStroke(cr, alpha(rgb(200, 240, 255), 0.18), frame, 12);
        lensGlint(cr, x, kLensY, 44);
    }
}

// --- Thumbnails ----------------------------------------------------------------------------

void noneSign(cairo_t* cr, double w, double h) {
    // Sized from the shorter side. For 100 by 100 the radius is 30 and the slash runs from (29,
    // 71) to (71, 29), about 29.7 from the centre at each end, so it meets the ring.
    double r = std::min(w, h) * 0.3;
    circle(cr, w / 2, h / 2, r);
    strokePath(cr, rgb(230, 40, 50), 9);
    cairo_move_to(cr, w / 2 - r * 0.7, h / 2 + r * 0.7);
    cairo_line_to(cr, w / 2 + r * 0.7, h / 2 - r * 0.7);
    strokePath(cr, rgb(230, 40, 50), 9);
}

// Builds one panel tile in pixel coordinates, without the design space the items use. The sx, sy,
// sw and sh values choose the part of img to show. A null img gives the "none" sign instead. img
// itself is not destroyed here; just the cropped copy is.
void thumb(Output& out, const std::string& name, int w, int h, const Color& border,
           cairo_surface_t* img, double sx, double sy, double sw, double sh) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    thumbTile(cr, w, h, border);
    if (img) {
        // Crop the part of the item that has art in it, then fit it to the tile.
        cairo_surface_t* crop = cropImage(img, sx, sy, sw, sh);
        // A margin of 8 on every side keeps the art off the border; a 100 by 100 tile leaves 84 by
        // 84 for it.
        drawFitted(cr, crop, 8, 8, w - 16, h - 16);
        cairo_surface_destroy(crop);
    } else {
        noneSign(cr, w, h);
    }
    out.png(name, c);
}

// One kind of worn item: "<stem>1.png", "<stem>2.png", ... on one canvas, all placed at the
// same design point.
void bakeItems(Output& out, const std::string& stem, int w, int h, double x, double y,
               std::initializer_list<void (*)(cairo_t*)> draws) {
    // Numbers come from the position in the list, starting at 1, so the third dress painter makes
    // dress3.png. Inserting a painter in the middle renumbers those after it, and the thumbnails,
    // which look images up by number, follow along.
    int n = 0;
    for (auto draw : draws) {
        Canvas c(w, h);
        // Must come before draw, because the painters use design coordinates. A new canvas per
        // item also keeps one item's drawing state from reaching the next.
        c.designSpace(x, y);
        draw(c.cr());
        out.png(stem + std::to_string(++n) + ".png", c);
    }
}

}  // namespace

// Sets the current path to the body outline and paints nothing, so callers can fill, clip or
// stroke it. It drops any path already pending. The shape is symmetrical about x 386: the neck
// corners are 86 away and the hem corners 270. It runs from the left of the neck down to the hem
// at y 92, up the right side and back through the neckline, which dips to 318.
void torsoPath(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 300, 345);
    cairo_curve_to(cr, 250, 345, 215, 335, 190, 318);
    cairo_curve_to(cr, 150, 305, 130, 280, 126, 240);
    cairo_line_to(cr, 116, 92);
    cairo_line_to(cr, 656, 92);
    cairo_line_to(cr, 646, 240);
    cairo_curve_to(cr, 642, 280, 622, 305, 582, 318);
    cairo_curve_to(cr, 557, 335, 522, 345, 472, 345);
    cairo_curve_to(cr, 440, 322, 410, 318, 386, 318);
    cairo_curve_to(cr, 362, 318, 332, 322, 300, 345);
    cairo_close_path(cr);
}

void thumbTile(cairo_t* cr, double w, double h, const Color& border) {
    // The 5 wide border is centred on an edge inset by 3, so it reaches to 0.5 from the canvas
    // edge and is not cut off. The gradient again has to leave the path in place for the stroke.
    roundRect(cr, 3, 3, w - 6, h - 6, 18);
    fillLinear(cr, 0, 0, kWhite, 0, h, lighter(border, 0.8));
    setColor(cr, border);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// Bakes the full-size items first and the thumbnails last, because the thumbnails fetch the
// finished images from out by name. Moving the thumbnail loops up would ask for images that have
// not been added yet.
void bakeWardrobe(Output& out) {
    struct Piece {
        const char* name;
        void (*draw)(cairo_t*, const Color&);
        Color colour;
    };
    // Hair has its own table and loop because its painters also take a colour, which bakeItems
    // does not pass. The colour is chosen per row and not worked out from the file name: hair_34
    // takes swatch(33) while hair_8 takes swatch(1).
    const Piece pieces[] = {
        {"hair_34.png", hairSidePart, swatch(33)}, {"hair_47.png", hairWavy, swatch(46)},
        {"hair_8.png", hairFlatTop, swatch(1)},    {"hair_12.png", hairBalding, swatch(11)},
        {"hair_1.png", hairAfro, rgb(240, 80, 40)}, {"hair_2.png", hairPompadour, rgb(250, 210, 80)},
        {"hair_3.png", hairSpiky, rgb(150, 80, 230)}, {"hair_4.png", hairMohawk, rgb(70, 200, 90)},
        {"hair_5.png", hairBob, rgb(255, 120, 190)},
    };
    for (const Piece& p : pieces) {
        Canvas c(kHairW, kHairH);
        c.designSpace(kHairX, kHairY);
        p.draw(c.cr(), p.colour);
        out.png(p.name, c);
    }

    bakeItems(out, "dress", kDressW, kDressH, kDressX, kDressY,
              {dressStripes, dressSuit, dressHero, dressHawaii, dressHoodie});
    bakeItems(out, "cap", kCapW, kCapH, kCapX, kCapY, {capBaseball, capTopHat, capCrown, capCowboy, capBeanie});
    bakeItems(out, "goggles_", kGogglesW, kGogglesH, kGogglesX, kGogglesArtY,
              {gogglesSwim, gogglesStar, gogglesHeart, gogglesAviator, gogglesNerd});

    // Thumbnails: the item cropped to its art and fitted on a tile.
    const Color hairTile = rgb(255, 150, 60), dressTile = rgb(90, 180, 250), capTile = rgb(240, 90, 120),
                goggleTile = rgb(120, 200, 90);
    // Covers hair_1 to hair_5 and the five dresses; the other four hair pieces get no thumbnail
    // here.
    for (int i = 1; i <= 5; ++i) {
        // Hair canvas: x 163..623, y 489..849 in design space; the art is above y 540.
        thumb(out, "hair_thumb" + std::to_string(i) + ".png", 105, 100, hairTile,
              out.image("hair_" + std::to_string(i) + ".png"), 0, 0, kHairW, 320);
        // Dress canvas bottom rows hold the torso (design y 92..350).
        thumb(out, "dress_thumb" + std::to_string(i) + ".png", 100, 100, dressTile,
              out.image("dress" + std::to_string(i) + ".png"), 10, kDressH - 270, kDressW - 20, 262);
    }
    // Starts at 0, unlike the loop above: entry 0 passes a null image and so becomes the "none"
    // tile. Entries 1 to 5 show the items, which gives six tiles for caps and six for goggles.
    for (int i = 0; i <= 5; ++i) {
        cairo_surface_t* cap = i ? out.image("cap" + std::to_string(i) + ".png") : nullptr;
        thumb(out, "cap_thumb" + std::to_string(i) + ".png", 100, 100, capTile, cap, 0, 0, kCapW, 232);
        cairo_surface_t* gog = i ? out.image("goggles_" + std::to_string(i) + ".png") : nullptr;
        thumb(out, "goggle_thumb" + std::to_string(i) + ".png", 100, 100, goggleTile, gog, 0, kGogglesArtTop,
              kGogglesW, kGogglesArtH);
    }
}

}  // namespace bake
