// The four characters: bodies, face layers (one canvas centred at (385, 613) per character),
// eyeballs, eyebrows and the character-selection portraits.
#include <cmath>
#include <string>
#include <vector>

#include "art.h"
#include "gamedata.h"
#include "wardrobe.h"

namespace bake {

namespace {

// The game's facts of character `n` (1..4) and the art's own colours and eye sizes.
Character look(int n, Color skin, Color iris, Color lip, Color shirt, double eyeRx, double eyeRy) {
    // n is not checked and must be 1 to 4, because it indexes the table directly. The values below
    // are positional and have to follow the field order of Character. One eye height serves both
    // eyes, taken from the right eyeball.
    const CharacterLook& l = kCharacterLooks[size_t(n - 1)];
    return {n, l.facePrefix, l.naturalColour, l.startHairPiece, l.startEyelids, l.rightEyeball.x, l.leftEyeball.x,
            l.rightEyeball.y, l.eyeballScale.factor, skin, iris, lip, shirt, eyeRx, eyeRy};
}

// look() keeps only the right eye's height, so a table entry with uneven eyes would put the left
// one in the wrong place. This stops the build instead.
static_assert([] {
    for (const CharacterLook& l : kCharacterLooks)
        if (l.rightEyeball.y != l.leftEyeball.y) return false;
    return true;
}(), "both eyes of a character stand at one height");

}  // namespace

const std::array<Character, 4>& characters() {
    // Built on the first call and shared by reference afterwards. Entry i holds character i + 1,
    // the same numbering that faceOutline() and earX() switch on and index by.
    static const std::array<Character, 4> table = {{
        look(1, rgb(255, 212, 176), rgb(60, 140, 230), rgb(214, 84, 92), rgb(80, 150, 230), 44, 40),
        look(2, rgb(232, 176, 128), rgb(50, 160, 90), rgb(176, 78, 70), rgb(90, 190, 110), 46, 33),
        look(3, rgb(156, 98, 62), rgb(120, 72, 36), rgb(120, 56, 52), rgb(240, 150, 60), 46, 38),
        look(4, rgb(255, 226, 208), rgb(110, 140, 170), rgb(220, 100, 116), rgb(170, 110, 220), 40, 40),
    }};
    return table;
}

namespace {

constexpr double kPupilAim = 5.0;  // degrees: the game turns eyeballs by 5 - (angle to finger)
constexpr double kMouthX = 385, kMouthY = 503;

std::vector<P2> faceOutline(int n) {
    // Points are in design space with y up, starting at the chin, going up the right side, over
    // the crown and down the left. smoothClosed() joins the last to the first, so the chin point
    // is not repeated. Any number other than 1 to 3 gets the last shape.
    switch (n) {
        case 1:  // round and chubby
            return {{396, 336}, {447, 356}, {490, 396}, {518, 445}, {532, 495}, {555, 550},
                    {568, 612}, {566, 686}, {546, 750}, {500, 798}, {440, 822}, {386, 826},
                    {330, 822}, {272, 798}, {226, 750}, {204, 686}, {202, 612}, {211, 548},
                    {226, 495}, {240, 445}, {268, 398}, {312, 360}, {350, 342}};
        case 2:  // long with a pointed chin
            return {{396, 326}, {447, 352}, {490, 396}, {517, 445}, {530, 495}, {552, 550},
                    {560, 620}, {556, 700}, {534, 772}, {490, 820}, {440, 838}, {386, 842},
                    {332, 838}, {282, 820}, {238, 772}, {214, 700}, {210, 620}, {213, 548},
                    {226, 495}, {240, 445}, {268, 398}, {312, 358}, {352, 336}};
        case 3:  // square jaw, flat crown
            return {{396, 335}, {452, 342}, {500, 372}, {526, 430}, {536, 495}, {556, 550},
                    {566, 620}, {566, 700}, {554, 772}, {510, 806}, {450, 816}, {386, 818},
                    {322, 816}, {262, 806}, {218, 772}, {206, 700}, {204, 620}, {210, 548},
                    {222, 495}, {232, 430}, {258, 374}, {304, 344}, {346, 336}};
        default:  // pear: full round cheeks, narrower crown
            return {{396, 336}, {450, 352}, {496, 392}, {526, 445}, {548, 500}, {574, 556},
                    {576, 616}, {560, 690}, {532, 752}, {486, 794}, {436, 812}, {386, 816},
                    {336, 812}, {286, 794}, {240, 752}, {212, 690}, {196, 616}, {196, 556},
                    {216, 500}, {236, 445}, {266, 396}, {312, 358}, {350, 342}};
    }
}

double earX(int n, int side) {  // side -1 left, +1 right
    // These sit close to each outline's edge at ear height, so roughly half of an ear stays behind
    // the head: character 1's outline is at x = 202 near y = 612, and its left ear is centred on
    // 204. A change to faceOutline() may need a matching change here.
    const double left[] = {204, 212, 206, 198}, right[] = {566, 558, 566, 574};
    return side < 0 ? left[n - 1] : right[n - 1];
}

void drawNose(cairo_t* cr, const Character& ch) {
    Color skin = ch.skin, shade = darker(ch.skin, 0.18);
    switch (ch.number) {
        case 1:  // a button nose
            circle(cr, 384, 545, 19);
            // The highlight offset of (-6, 6) points up and to the left, because y is up here. The
            // path is still there after the gradient and strokePath() uses it for the rim.
            fillRadial(cr, 384, 545, 19, lighter(skin, 0.1), darker(skin, 0.12), -6, 6);
            strokePath(cr, darker(skin, 0.45), 3);
            circle(cr, 378, 551, 5);
            fillPath(cr, alpha(kWhite, 0.6));
            break;
        case 2:  // long and pointed
            cairo_new_path(cr);
            cairo_move_to(cr, 380, 600);
            cairo_curve_to(cr, 372, 575, 360, 545, 366, 530);
            cairo_curve_to(cr, 372, 518, 400, 518, 404, 530);
            cairo_curve_to(cr, 408, 542, 394, 546, 388, 542);
            // The path is left open. The fill closes it with a straight line from the last point
            // back to the bridge, but the stroke does not, so one side of the nose has no outline.
            fillStroke(cr, shade, darker(skin, 0.5), 3.5);
            break;
        case 3:  // broad
            ellipse(cr, 385, 540, 33, 21);
            fillRadial(cr, 385, 540, 33, lighter(skin, 0.08), darker(skin, 0.15), -8, 8);
            strokePath(cr, darker(skin, 0.5), 3);
            ellipse(cr, 370, 534, 7, 5);
            ellipse(cr, 400, 534, 7, 5);
            // Both nostrils are separate subpaths of one path, so a single fill paints the pair.
            fillPath(cr, darker(skin, 0.45));
            break;
        default: {  // big, round and rosy
            Color rose = rgb(240, 140, 130);
            circle(cr, 385, 542, 28);
            fillRadial(cr, 385, 542, 28, lighter(rose, 0.25), darker(rose, 0.1), -8, 8);
            strokePath(cr, darker(rose, 0.45), 3);
            circle(cr, 376, 552, 7);
            fillPath(cr, alpha(kWhite, 0.65));
        }
    }
}

void drawFace(cairo_t* cr, const Character& ch) {
    // The order of painting matters: ears first, so the head covers their inner halves; then
    // shading clipped to the face; then the outline, which covers the edge of that shading; and
    // the nose on top.
    const int n = ch.number;
    Color skin = ch.skin, edge = darker(skin, 0.5);
    // Ears behind the head.
    for (int s : {-1, 1}) {
        ellipse(cr, earX(n, s), 600, 24, 38);
        fillStroke(cr, skin, edge, 3.5);
        cairo_new_path(cr);
        // The angles differ by side so that the fold follows the outer rim: 108 to 252 degrees on
        // the left ear, -72 to 72 on the right.
        cairo_arc(cr, earX(n, s) + s * 3, 600, 13, s < 0 ? M_PI * 0.6 : -M_PI * 0.4, s < 0 ? M_PI * 1.4 : M_PI * 0.4);
        strokePath(cr, darker(skin, 0.25), 3);
    }
    std::vector<P2> outline = faceOutline(n);
    smoothClosed(cr, outline);
    fillRadial(cr, 372, 660, 300, lighter(skin, 0.12), darker(skin, 0.06), 0, 40);
    // The gradient fill left the outline in the path. It is dropped here and built again below,
    // because cairo_clip() uses up the path it is given.
    cairo_new_path(cr);
    cairo_save(cr);
    smoothClosed(cr, outline);
    cairo_clip(cr);
    // A soft shadow inside the jaw, and the darker skin where the beard grows. Both fade out
    // over many points, so a shaved chin shows a shadow of stubble melting into the cheeks, not
    // a patch with an edge.
    cairo_rectangle(cr, -1000, -1000, 3000, 3000);  // everything outside the face, blurred in
    // With the even-odd rule the outline cuts a face-shaped hole in the big rectangle. fillSoft()
    // blurs the surrounding coverage inwards across the edge, and the clip keeps just the part
    // inside the face.
    smoothClosed(cr, outline);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillSoft(cr, alpha(darker(skin, 0.2), 0.5), 24);
    // Back to the winding rule, so the even-odd setting does not carry over to the shapes that
    // follow.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The region follows the jaw from one cheek to the other and returns beneath the mouth: its
    // upper edge dips to y = 468, while the mouth is centred on 503.
    smoothClosed(cr, {{212, 556}, {224, 500}, {250, 440}, {300, 382}, {396, 342}, {482, 385},
                      {528, 450}, {548, 505}, {556, 562}, {520, 540}, {478, 486}, {432, 470},
                      {385, 468}, {338, 470}, {294, 486}, {250, 540}});
    fillSoft(cr, alpha(darker(skin, 0.22), 0.35), 26);
    for (int s : {-1, 1}) {  // rosy cheeks
        ellipse(cr, 385 + s * 110, 534, 34, 20);
        fillRadial(cr, 385 + s * 110, 534, 34, alpha(rgb(255, 110, 120), 0.45), alpha(rgb(255, 110, 120), 0));
        // fillRadial() keeps the path, so without this the second cheek would be filled together
        // with the first.
        cairo_new_path(cr);
    }
    if (n == 4) {  // freckles
        // A fixed seed gives the same freckles on each bake. Both cheeks draw from one sequence,
        // so they are not mirror images.
        Rng rng(4);
        for (int s : {-1, 1})
            for (int i = 0; i < 9; ++i) {
                circle(cr, 385 + s * (95 + rng.uniform(-22, 22)), 548 + rng.uniform(-14, 14), 2.6);
                fillPath(cr, alpha(rgb(200, 120, 80), 0.75));
            }
    }
    // The clip ends before the outline is stroked; otherwise the outer half of the line would be
    // cut away.
    cairo_restore(cr);
    smoothClosed(cr, outline);
    strokePath(cr, edge, 4.5);
    drawNose(cr, ch);
}

void drawEyeWhites(cairo_t* cr, const Character& ch) {
    for (double x : {ch.leftEyeX, ch.rightEyeX}) {
        ellipse(cr, x, ch.eyeY, ch.eyeRx, ch.eyeRy);
        // y points up, so the white end is at the top of the eye and the bluish shade at the
        // bottom.
        fillLinear(cr, 0, ch.eyeY + ch.eyeRy, kWhite, 0, ch.eyeY - ch.eyeRy, rgb(214, 222, 236));
        strokePath(cr, kInk, 3.5);
    }
}

// close: 0 open .. 1 shut. lashes: the flicked lashes of "eyea-lash1.png".
void drawEyelids(cairo_t* cr, const Character& ch, double close, bool lashes) {
    Color lid = darker(ch.skin, 0.07);
    for (int s : {-1, 1}) {
        double x = s < 0 ? ch.leftEyeX : ch.rightEyeX, y = ch.eyeY, rx = ch.eyeRx, ry = ch.eyeRy;
        // Height of the lid's edge at the middle of the eye, from the top at 0 to the bottom at 1.
        // With ry = 40, a close of 0.45 puts it 4 above the centre and 0.78 puts it 22.4 below.
        double ym = y + ry - close * 2 * ry;
        // A quadratic curve passes halfway between its ends' height and its control point, so the
        // control has to lie twice as far from y as ym does. For ym = y + 4 it is y + 8.
        double ctrl = 2 * ym - y;  // quadratic through the two corners and (x, ym)
        // cairo has only cubic curves, so each control point is set two thirds of the way from an
        // end to the quadratic's control. The ends reach 2 points past the corners of the eye.
        auto lidEdge = [&] {
            cairo_move_to(cr, x - rx - 2, y);
            cairo_curve_to(cr, x - rx - 2 + (2.0 / 3) * (rx + 2), y + (2.0 / 3) * (ctrl - y),
                           x + rx + 2 - (2.0 / 3) * (rx + 2), y + (2.0 / 3) * (ctrl - y), x + rx + 2, y);
        };
        if (close > 0) {
            cairo_save(cr);
            // Slightly larger than the eye, so the lid also hides the outline drawn by
            // drawEyeWhites(), which extends 1.75 points beyond the ellipse.
            ellipse(cr, x, y, rx + (close >= 1 ? 3 : 2.5), ry + (close >= 1 ? 3 : 2.5));
            cairo_clip(cr);
            if (close >= 1) {
                cairo_rectangle(cr, x - rx - 4, y - ry - 4, 2 * rx + 8, 2 * ry + 8);
            } else {
                cairo_new_path(cr);
                lidEdge();
                // Closes the shape over the top of the eye, so the part above the lid's edge is
                // filled and the part below stays clear for the eyeball.
                cairo_line_to(cr, x + rx + 4, y + ry + 4);
                cairo_line_to(cr, x - rx - 4, y + ry + 4);
                cairo_close_path(cr);
            }
            fillLinear(cr, 0, y + ry, lighter(lid, 0.08), 0, y - ry, darker(lid, 0.08));
            cairo_new_path(cr);
            cairo_restore(cr);
            // A shut eye shows only a soft lid rim and the lash line; a half-shut one its outline.
            ellipse(cr, x, y, rx, ry);
            if (close >= 1) strokePath(cr, alpha(darker(ch.skin, 0.3), 0.5), 2);
            else strokePath(cr, kInk, 3.5);
            cairo_new_path(cr);
            // Drawn after the clip is gone, so the line keeps its full thickness and its ends can
            // pass the corners. On a shut eye it curves along the bottom.
            lidEdge();
            strokePath(cr, kInk, 4.5);
        } else {
            // Open: the upper lash line along the top of the eye and a soft crease above it.
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0, 0, 1, M_PI * 0.08, M_PI * 0.92);
            // The matrix is restored before the stroke; under the uneven scale the pen itself
            // would be stretched and the line would vary in width.
            cairo_restore(cr);
            strokePath(cr, kInk, 6);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, rx + 4, ry + 12);
            cairo_arc(cr, 0, 0, 1, M_PI * 0.28, M_PI * 0.72);
            cairo_restore(cr);
            strokePath(cr, alpha(darker(ch.skin, 0.4), 0.6), 2.5);
        }
        if (lashes) {
            for (int k = 0; k < 3; ++k) {
                // Three lashes near the outer corner, mirrored between the eyes: 140.4, 153 and
                // 165.6 degrees on the left, 39.6, 27 and 14.4 on the right. They start on the
                // ellipse of the open eye, not on the lid's edge, so they suit a close of 0.
                double a = (s < 0 ? M_PI * (0.78 + 0.07 * k) : M_PI * (0.22 - 0.07 * k));
                double bx = x + rx * std::cos(a), by = y + ry * std::sin(a);
                cairo_move_to(cr, bx, by);
                // The extra 0.15 radians takes the sign of the side, which tilts the lashes of
                // both eyes upwards.
                cairo_line_to(cr, bx + 13 * std::cos(a + s * 0.15), by + 13 * std::sin(a + s * 0.15));
                strokePath(cr, kInk, 3.5);
            }
        }
    }
}

void drawEyeball(Output& out, const Character& ch, const std::string& name) {
    // Design sizes; the image is drawn 1 / scale larger because the game shrinks it.
    double k = 1.0 / ch.eyeballScale;
    // The smaller radius is used so that the iris fits whichever way the eyeball is turned. For
    // radii 44 and 40 the iris is 22.4 and its offset 14.1, which puts its far edge at 36.5, 3.5
    // inside the eye.
    double r = std::min(ch.eyeRx, ch.eyeRy);
    double iris = r * 0.56, offset = r - iris - 3.5;
    // Twice the farthest reach from the centre plus a margin of 2, so turning the picture about
    // its centre cuts nothing off. The example above gives 77 points before the enlargement by k.
    int size = static_cast<int>(std::ceil(2 * (offset + iris + 2) * k));
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    cairo_translate(cr, size / 2.0, size / 2.0);
    cairo_scale(cr, k, k);
    // Looking along +5 degrees (counter-clockwise from the right, y up): after the game's
    // rotation of 5 - a the look points at angle a, towards the finger.
    double ax = std::cos(kPupilAim * M_PI / 180), ay = -std::sin(kPupilAim * M_PI / 180);
    // This canvas has y down, unlike the face layers, hence the negative sine for a look slightly
    // upwards.
    double ix = ax * offset, iy = ay * offset;
    circle(cr, ix, iy, iris);
    fillRadial(cr, ix, iy, iris, lighter(ch.iris, 0.35), darker(ch.iris, 0.25));
    strokePath(cr, darker(ch.iris, 0.55), 2.5);
    // The pupil is pushed further along the gaze than the iris. Its far edge reaches 0.72 of the
    // iris radius, so it stays within the coloured ring.
    double px = ix + ax * iris * 0.22, py = iy + ay * iris * 0.22;
    circle(cr, px, py, iris * 0.5);
    fillPath(cr, rgb(20, 16, 24));
    circle(cr, px - iris * 0.22, py - iris * 0.24, iris * 0.2);
    fillPath(cr, alpha(kWhite, 0.95));
    circle(cr, px + iris * 0.22, py + iris * 0.2, iris * 0.08);
    fillPath(cr, alpha(kWhite, 0.8));
    out.png(name, c);
}

// mood: 0 normal, 1 happy (raised), 2 blow (squeezed down towards the nose)
void drawEyebrows(cairo_t* cr, const Character& ch, int mood) {
    Color hair = swatch(ch.hairColour);
    // Colour 11 is darkened and the others are lightened a little; the rim stroked below is darker
    // than the result in either case.
    Color brow = ch.hairColour == 11 ? darker(hair, 0.15) : lighter(hair, 0.05);
    double thick = ch.number == 4 ? 17 : (ch.number == 2 ? 9 : 12);
    for (int s : {-1, 1}) {
        double x = s < 0 ? ch.leftEyeX : ch.rightEyeX;
        double base = ch.eyeY + ch.eyeRy + 22;
        double inner, mid, outer;
        // Heights are for the inner end, the middle and the outer end, measured from 22 points
        // above the eye. In the blown look the inner end drops 20 below the outer one, which gives
        // the frown.
        if (mood == 0) {
            inner = base;
            mid = base + 8;
            outer = base + 2;
        } else if (mood == 1) {
            inner = base + 10;
            mid = base + 24;
            outer = base + 12;
        } else {
            inner = base - 12;
            mid = base - 2;
            outer = base + 8;
        }
        // s < 0: the left eye, whose inner end is on its right.
        double xi = x - s * 38, xo = x + s * 40;
        // The curve is built twice because strokePath() uses it up. The first pass is 4 wider and
        // darker, leaving a rim of 2 points around the brow colour.
        smoothOpen(cr, {{xi, inner}, {x, mid}, {xo, outer}});
        strokePath(cr, darker(brow, 0.35), thick + 4);
        smoothOpen(cr, {{xi, inner}, {x, mid}, {xo, outer}});
        strokePath(cr, brow, thick);
    }
}

// mood: 0 "normal1" (neutral), 1 "normal happy" (soft smile), 2 happy (open), 3 sad
void drawLips(cairo_t* cr, const Character& ch, int mood) {
    // w is half the width of the mouth, so the corners are at x - w and x + w.
    double x = kMouthX, y = kMouthY, w = ch.number == 3 ? 46 : 40;
    Color lip = ch.lip, line = darker(ch.lip, 0.55);
    if (mood == 2) {
        // Fill, clip and stroke each consume the path, so the mouth shape is made afresh for each
        // of them.
        auto openMouth = [&] {
            cairo_move_to(cr, x - w - 4, y + 8);
            cairo_curve_to(cr, x - w / 2, y + 2, x + w / 2, y + 2, x + w + 4, y + 8);
            cairo_curve_to(cr, x + w, y - 40, x - w, y - 40, x - w - 4, y + 8);
            cairo_close_path(cr);
        };
        cairo_new_path(cr);
        openMouth();
        fillPath(cr, rgb(120, 30, 40));
        cairo_save(cr);
        openMouth();
        cairo_clip(cr);
        cairo_rectangle(cr, x - w - 10, y - 6, 2 * w + 20, 16);  // teeth
        fillPath(cr, kWhite);
        // The mouth's lower edge is at y - 28 in the middle, while this ellipse reaches down to y
        // - 46; the clip trims it to a tongue resting on the lip. It also trims the teeth to the
        // curve of the upper lip.
        ellipse(cr, x, y - 32, 26, 14);  // tongue
        fillPath(cr, rgb(240, 110, 120));
        cairo_restore(cr);
        openMouth();
        strokePath(cr, line, 4);
        return;
    }
    // With y up, corners above the middle make a smile and corners below it a frown. The curves go
    // only three quarters of the way to their control heights: in the soft smile the mouth line
    // passes 7.25 below y at the centre, although middle is 12 below.
    double ends, middle;
    if (mood == 0) {
        ends = y;
        middle = y - 3;
    } else if (mood == 1) {
        ends = y + 6;
        middle = y - 12;
    } else {
        ends = y - 10;
        middle = y + 6;
    }
    // Lips as a soft band with a darker mouth line through it.
    cairo_new_path(cr);
    cairo_move_to(cr, x - w, ends);
    cairo_curve_to(cr, x - w / 2, middle + 10, x + w / 2, middle + 10, x + w, ends);
    cairo_curve_to(cr, x + w / 2, middle - 12, x - w / 2, middle - 12, x - w, ends);
    cairo_close_path(cr);
    fillStroke(cr, lip, darker(lip, 0.35), 2.5);
    // The mouth line runs 2 points past the corners of the lips, so it closes off their pointed
    // ends.
    cairo_move_to(cr, x - w - 2, ends + 1);
    cairo_curve_to(cr, x - w / 2, middle, x + w / 2, middle, x + w + 2, ends + 1);
    strokePath(cr, line, 4);
    if (mood == 1) {  // dimples
        for (int s : {-1, 1}) {
            cairo_move_to(cr, x + s * (w + 2), ends + 6);
            cairo_line_to(cr, x + s * (w + 6), ends - 1);
            strokePath(cr, line, 3);
        }
    }
}

void bakeBody(Output& out, const Character& ch) {
    Canvas c(kBodyW, kBodyH);
    c.designSpace(kBodyX, kBodyY);
    cairo_t* cr = c.cr();
    Color skin = ch.skin;
    // The neck, in the chin's shadow.
    cairo_new_path(cr);
    cairo_move_to(cr, 326, 450);
    // The sides bow inwards and widen towards the shoulders. The shirt is painted afterwards and
    // covers the neck wherever the two overlap.
    cairo_curve_to(cr, 330, 400, 322, 350, 312, 326);
    cairo_line_to(cr, 460, 326);
    cairo_curve_to(cr, 450, 350, 442, 400, 446, 450);
    cairo_close_path(cr);
    fillLinear(cr, 0, 450, darker(skin, 0.28), 0, 326, darker(skin, 0.1));
    strokePath(cr, darker(skin, 0.5), 4);
    // A plain tee under whatever dress is worn.
    torsoPath(cr);
    fillLinear(cr, 0, 345, lighter(ch.shirt, 0.15), 0, 92, darker(ch.shirt, 0.15));
    strokePath(cr, kInk, 5);
    out.png("CHARACTER_" + std::to_string(ch.number) + ".png", c);
}

void bakeFaceLayers(Output& out, const Character& ch) {
    const std::string& p = ch.prefix;
    // Each layer gets a fresh canvas of the same size and centre, so the pictures line up when
    // stacked at one position. The spaces and spellings in the names below are part of the file
    // names, with the character's prefix in front.
    auto layer = [&](const std::string& stem, auto draw) {
        Canvas c(kFaceW, kFaceH);
        c.designSpace(kFaceX, kFaceY);
        draw(c.cr());
        out.png(p + stem, c);
    };
    layer("face.png", [&](cairo_t* cr) { drawFace(cr, ch); });
    layer("eye.png", [&](cairo_t* cr) { drawEyeWhites(cr, ch); });
    layer("eyea-lash1.png", [&](cairo_t* cr) { drawEyelids(cr, ch, 0, true); });
    // This picture and the three after it are the steps of closing the eye, from 0 through 0.45
    // and 0.78 to 1. The lash picture above is the same open eye with the flicked lashes added.
    layer("eye animtion1.png", [&](cairo_t* cr) { drawEyelids(cr, ch, 0, false); });
    layer("eye-animtion2.png", [&](cairo_t* cr) { drawEyelids(cr, ch, 0.45, false); });
    layer("eye-animtion3.png", [&](cairo_t* cr) { drawEyelids(cr, ch, 0.78, false); });
    layer("eye-animtion4.png", [&](cairo_t* cr) { drawEyelids(cr, ch, 1.0, false); });
    layer("lips_normal1.png", [&](cairo_t* cr) { drawLips(cr, ch, 0); });
    layer("lips_normal happy.png", [&](cairo_t* cr) { drawLips(cr, ch, 1); });
    layer("lips_happy.png", [&](cairo_t* cr) { drawLips(cr, ch, 2); });
    layer("lips_sad.png", [&](cairo_t* cr) { drawLips(cr, ch, 3); });
    // The order follows the mood numbers of drawEyebrows(), since the loop index is passed
    // straight on as the mood.
    const char* brows[] = {"eyebrow_normal.png", "eyebrow_happy.png", "eyebrow_blow.png"};
    for (int m = 0; m < 3; ++m) {
        Canvas c(kBrowW, kBrowH);
        c.designSpace(kBrowX, kBrowY);
        drawEyebrows(c.cr(), ch, m);
        out.png(p + brows[m], c);
    }
    // Both names get the same drawing.
    drawEyeball(out, ch, p + "eye1.png");
    drawEyeball(out, ch, p + "eye2.png");
}

void bakePortrait(Output& out, const Character& ch) {
    Canvas c(kPortraitW, kPortraitH);
    cairo_t* cr = c.cr();
    // The figure is composed in a group so that it fades as a single picture. Fading its layers
    // one by one would let the lower ones show through the upper.
    cairo_push_group(cr);
    cairo_translate(cr, kPortraitW / 2.0, kPortraitH / 2.0);
    cairo_scale(cr, kPortraitScale, kPortraitScale);
    // composeCharacter() draws in image orientation, so the body's design height is turned into
    // 1024 - kBodyY. The three steps together put the body's centre in the middle of the portrait
    // at kPortraitScale.
    cairo_translate(cr, -kBodyX, -(1024 - kBodyY));
    composeCharacter(cr, out, ch.number);
    cairo_pattern_t* art = cairo_pop_group(cr);
    cairo_identity_matrix(cr);
    // The body fades out slowly down the chest (in the play area the platform hides where it
    // ends) and is gone at the stage floor's back edge, so the customer stands behind it.
    const double fadeEnd = kPortraitFloorRow, fadeStart = fadeEnd - 190;
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, fadeStart, 0, fadeEnd);
    for (int i = 0; i <= 16; ++i) {  // an eased curve: no kink where it begins or ends
        double t = i / 16.0;
        // Only the alpha matters to the mask. It falls from 1 at t = 0 through about 0.84 at 0.25
        // and 0.5 at 0.5 to 0 at 1; above the fade the figure stays solid, and below it nothing is
        // left.
        cairo_pattern_add_color_stop_rgba(fade, t, 0, 0, 0, 1 - t * t * (3 - 2 * t));
    }
    cairo_set_source(cr, art);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_pattern_destroy(art);
    out.png("char" + std::to_string(ch.number) + ".png", c);
}

}  // namespace

void bakeCharacters(Output& out) {
    for (const Character& ch : characters()) {
        bakeBody(out, ch);
        bakeFaceLayers(out, ch);
    }
    // A second pass, because portraits are composed from images that are already in the output,
    // including the bodies and face layers made in the loop above.
    for (const Character& ch : characters()) bakePortrait(out, ch);
}

}  // namespace bake
