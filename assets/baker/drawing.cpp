// The drawing scene: the default colouring page, the bottom panel and its tabs, pencils,
// brush shapes (white, the game tints them) and the two sticker sets.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "art.h"
#include "design/Brushes.h"
#include "gamedata.h"
#include "icons.h"

namespace bake {

namespace {

// Draws each picture on its own Canvas with cairo and hands it to Output under a file name.
// bakeDrawing() is the single way in; the rest is private to this unit. Its order matters in one
// place, because two of the tabs read back stickers that must have been baked by then. The pencil
// images are built from shared tracing functions on equal canvases so that their layers line up.
// Brushes mix ordinary cairo fills with alpha written straight into the texels, and the stickers
// are plain functions called through two tables whose order gives the file numbers.
constexpr int kPencilW = 54, kPencilH = 116, kBrush = 48, kSticker = 120;
const Color kLine = rgb(30, 30, 40);

// --- Colouring page ------------------------------------------------------------------------

void bakeColouringPage(Output& out) {
    Canvas c(kScreenW, kScreenH);
    cairo_t* cr = c.cr();
    setColor(cr, kWhite);
    cairo_paint(cr);
    // The game shows this page stretched 1.2 times vertically; draw it squeezed so that
    // circles come out round.
    cairo_translate(cr, 384, 512);
    // A height y lands at 512 + (y - 512) / 1.2, so the frame's top at 70 goes to 143.7 and its
    // bottom at 954 to 880.3. The translations on either side keep the page's centre fixed; the
    // numbers below are all unsqueezed ones.
    cairo_scale(cr, 1, 1 / 1.2);
    cairo_translate(cr, -384, -512);
    roundRect(cr, 24, 70, 720, 884, 30);
    strokePath(cr, kLine, 6);
    // A bearded friend to colour in: the head's crown, then the beard all round the chin.
    cairo_new_path(cr);
    // Cairo's angles grow clockwise with y down, so this arc runs from the left over the top to
    // the right, about (206, 448) to (562, 448). The path stays open there and the beard continues
    // it.
    cairo_arc(cr, 384, 420, 180, M_PI * 0.95, M_PI * 2.05);
    const int scallops = 9;
    for (int i = 0; i <= scallops; ++i) {  // the beard's wavy edge, right to left
        // The angle goes from 0.05 pi to 0.95 pi, right to left below the centre. Ten points come
        // out for nine scallops, since the first one only joins the beard to the end of the
        // crown's arc.
        double a = M_PI * (0.05 + 0.9 * i / scallops);
        double x = 384 + 200 * std::cos(a), y = 470 + 250 * std::sin(a);
        if (i == 0) cairo_line_to(cr, x, y);
        else {
            // Half a step back gives the angle midway between the last point and this one. Both
            // control points sit there on a larger ellipse, 235 x 290 against 200 x 250, which
            // makes the edge bulge outwards between points.
            double pa = M_PI * (0.05 + 0.9 * (i - 0.5) / scallops);
            cairo_curve_to(cr, 384 + 235 * std::cos(pa), 470 + 290 * std::sin(pa),
                           384 + 235 * std::cos(pa), 470 + 290 * std::sin(pa), x, y);
        }
    }
    // Closing joins the last point, about (186, 509), to the start of the crown's arc, so head and
    // beard become one outline that is stroked once.
    cairo_close_path(cr);
    strokePath(cr, kLine, 6);
    for (int s : {-1, 1}) {  // eyes and brows
        ellipse(cr, 384 + s * 70, 380, 38, 34);
        strokePath(cr, kLine, 5);
        // The offset of 8 is not multiplied by s, so both pupils shift to the same side and the
        // eyes look in one direction instead of crossing.
        circle(cr, 384 + s * 70 + 8, 384, 14);
        fillPath(cr, kLine);
        // cairo_arc draws a straight line from the current point if there is one. Starting a new
        // path keeps a stray line out of the brow.
        cairo_new_path(cr);
        cairo_arc(cr, 384 + s * 70, 360, 52, M_PI * 1.25, M_PI * 1.75);
        strokePath(cr, kLine, 6);
    }
    circle(cr, 384, 440, 22);  // nose
    strokePath(cr, kLine, 5);
    // The beard's upper edge around the smiling mouth, and a few locks.
    cairo_move_to(cr, 214, 470);
    cairo_curve_to(cr, 280, 520, 320, 470, 384, 490);
    cairo_curve_to(cr, 448, 470, 488, 520, 554, 470);
    strokePath(cr, kLine, 5);
    cairo_new_path(cr);
    cairo_arc(cr, 384, 500, 34, M_PI * 0.15, M_PI * 0.85);
    strokePath(cr, kLine, 5);
    // The distance from 2.5 is 2.5, 1.5, 0.5 and back again, which shapes the locks to the round
    // beard: the outer ones run from 600 to 645, the two middle ones from 584 to 681.
    for (int i = 0; i < 6; ++i) {
        double x = 270 + i * 46;
        cairo_move_to(cr, x, 580 + std::abs(i - 2.5) * 8);
        cairo_curve_to(cr, x - 12, 620, x + 12, 650, x, 690 - std::abs(i - 2.5) * 18);
        strokePath(cr, kLine, 4);
    }
    // Shapes around to colour as well.
    starPath(cr, 110, 170, 52, 22, 5);
    strokePath(cr, kLine, 5);
    starPath(cr, 660, 840, 46, 20, 5);
    strokePath(cr, kLine, 5);
    heartPath(cr, 660, 160, 90);
    strokePath(cr, kLine, 5);
    heartPath(cr, 110, 840, 80);
    strokePath(cr, kLine, 5);
    for (int s : {-1, 1}) {  // balloons
        double x = 384 + s * 290;
        // The ellipse ends at 470 + 48 = 518, which is where the string starts.
        ellipse(cr, x, 470, 40, 48);
        strokePath(cr, kLine, 5);
        cairo_move_to(cr, x, 518);
        cairo_curve_to(cr, x - 14, 560, x + 14, 600, x, 640);
        strokePath(cr, kLine, 3);
    }
    out.png("Background_Drawing.png", c);
}

// --- Panel, tabs, home ---------------------------------------------------------------------

void tabBase(cairo_t* cr, const Color& c) {
    // The shadow is the tab's own shape moved down by 4, so it ends at 86 and still fits the 90
    // points of the canvases this is drawn on.
    roundRect(cr, 6, 8, 88, 78, 20);
    fillPath(cr, alpha(kBlack, 0.25));
    roundRect(cr, 6, 4, 88, 78, 20);
    // fillLinear leaves the path in place, so the outline that follows needs no second roundRect.
    fillLinear(cr, 0, 4, lighter(c, 0.35), 0, 82, darker(c, 0.05));
    strokePath(cr, darker(c, 0.5), 4);
}

void bakePanels(Output& out) {
    Canvas main(640, 110);
    cairo_t* cr = main.cr();
    // The shape is 120 high from y = 8 and so ends at 128, below the 110 point canvas. The lower
    // corners and the bottom outline are cut off, which leaves a panel rounded at the top only.
    roundRect(cr, 2, 8, 636, 120, 30);
    fillLinear(cr, 0, 8, rgb(160, 90, 230), 0, 110, rgb(110, 50, 180));
    strokePath(cr, rgb(70, 30, 120), 4);
    cairo_move_to(cr, 30, 20);
    cairo_line_to(cr, 610, 20);
    strokePath(cr, alpha(kWhite, 0.35), 4);
    out.png("Mainpanel.png", main);

    Canvas down(640, 104);
    cr = down.cr();
    roundRect(cr, 4, 4, 632, 96, 24);
    fillLinear(cr, 0, 4, rgb(245, 235, 255), 0, 100, rgb(220, 200, 245));
    strokePath(cr, rgb(140, 90, 200), 4);
    out.png("panel_down.png", down);

    Canvas home(100, 100);
    roundButton(home.cr(), 50, 49, 44, rgb(255, 170, 50));
    house(home.cr(), 50, 50, 58, kWhite);
    out.png("Home_More.png", home);

    // Save: a camera on a tab like the panel's, so it reads as one of the drawing tools.
    Canvas save(100, 90);
    cr = save.cr();
    tabBase(cr, rgb(90, 200, 250));
    camera(cr, 50, 44, 60, kWhite);
    out.png("Camera_Save.png", save);

    // The flash over the screen when a picture is kept; the game stretches it to the window.
    out.solidTile("Camera_Flash.png", kWhite);
}


// Draws in units of a hundredth of s around (cx, cy), with the tip upwards before the turn. The
// transforms apply to a point in reverse order: scaled, turned 45 degrees clockwise, then moved.
// With s = 62 at (50, 44) the tip (0, -62) ends up near (77, 17), and the outline of 5 becomes
// about 3.1 points wide.
void pencilGlyph(cairo_t* cr, double cx, double cy, double s, const Color& body) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, M_PI / 4);
    cairo_scale(cr, s / 100, s / 100);
    cairo_rectangle(cr, -14, -30, 28, 76);
    fillStroke(cr, body, kInk, 5);
    cairo_move_to(cr, -14, -30);
    cairo_line_to(cr, 0, -62);
    cairo_line_to(cr, 14, -30);
    cairo_close_path(cr);
    fillStroke(cr, rgb(250, 210, 150), kInk, 5);
    // At y = -51 the cone's slanted sides are about 4.8 from the middle, so the lead's base of 5
    // either way lies on them. Moving the tip or the cone's base means working this out again.
    cairo_move_to(cr, -5, -51);
    cairo_line_to(cr, 0, -62);
    cairo_line_to(cr, 5, -51);
    cairo_close_path(cr);
    fillPath(cr, kInk);
    cairo_restore(cr);
}

void bakeTabs(Output& out) {
    const Color colours[] = {rgb(255, 200, 60), rgb(90, 200, 250), rgb(255, 130, 170), rgb(130, 220, 110), rgb(255, 120, 90)};
    // The tab number picks the colour, the picture and the file name, so a sixth tab needs a sixth
    // colour as well; without it the index would run past the array.
    for (int t = 1; t <= 5; ++t) {
        Canvas c(100, 90);
        cairo_t* cr = c.cr();
        tabBase(cr, colours[t - 1]);
        switch (t) {
            case 1: pencilGlyph(cr, 50, 44, 62, rgb(240, 60, 70)); break;
            case 2: {
                cairo_save(cr);
                cairo_translate(cr, 50, 44);
                cairo_rotate(cr, M_PI / 4);
                roundRect(cr, -6, -4, 12, 40, 5);
                fillStroke(cr, rgb(200, 120, 60), kInk, 3);
                cairo_rectangle(cr, -8, -14, 16, 12);
                fillStroke(cr, rgb(200, 200, 215), kInk, 3);
                cairo_move_to(cr, -8, -14);
                cairo_curve_to(cr, -12, -28, -2, -36, 0, -40);
                cairo_curve_to(cr, 2, -36, 12, -28, 8, -14);
                cairo_close_path(cr);
                fillStroke(cr, rgb(60, 140, 240), kInk, 3);
                cairo_restore(cr);
                break;
            }
            // Tabs 3 and 4 show a sticker from each set, the bow tie and the cat. The images are
            // fetched by name, so bakeStickers() must have run, and reordering its tables changes
            // what appears here.
            case 3: drawFitted(cr, out.image("Category1_Clip_Art_2.png"), 20, 12, 60, 60); break;
            case 4: drawFitted(cr, out.image("Category2_Clip_Art_1.png"), 20, 12, 60, 60); break;
            default: {  // clear: a bin
                cairo_rectangle(cr, 32, 30, 36, 42);
                fillStroke(cr, rgb(230, 235, 245), kInk, 3.5);
                for (double x : {42.0, 50.0, 58.0}) {
                    cairo_move_to(cr, x, 36);
                    cairo_line_to(cr, x, 66);
                    strokePath(cr, rgb(150, 155, 170), 3);
                }
                roundRect(cr, 26, 22, 48, 8, 3);
                fillStroke(cr, rgb(230, 235, 245), kInk, 3);
                roundRect(cr, 42, 16, 16, 7, 3);
                fillStroke(cr, rgb(230, 235, 245), kInk, 3);
            }
        }
        out.png("Mainpanel_" + std::to_string(t) + "_paint.png", c);
    }
}

// --- Pencils -------------------------------------------------------------------------------

// Pencil body (a hexagonal barrel with its point upwards), image space.
void pencilBody(cairo_t* cr) { roundRect(cr, 10, 38, 34, 68, 3); }
// The point, the wood and the body share edges: the point ends at y = 18 where the wood begins,
// and the wood ends at 38 where the body begins. Move one and the others have to follow, in the
// tinted layer as well as in the overlay.
void pencilPoint(cairo_t* cr) {
    cairo_move_to(cr, 20, 18);
    cairo_line_to(cr, 27, 4);
    cairo_line_to(cr, 34, 18);
    cairo_close_path(cr);
}
void pencilWood(cairo_t* cr) {
    cairo_move_to(cr, 10, 38);
    cairo_line_to(cr, 20, 18);
    cairo_line_to(cr, 34, 18);
    cairo_line_to(cr, 44, 38);
    cairo_close_path(cr);
}

// Lays its parts over whatever the canvas already holds. Body and point are only outlined, so the
// colour below shows through them, while the wood is opaque. On an empty canvas the same calls
// give a layer with clear windows for the colour.
void pencilOverlay(cairo_t* cr) {
    // Everything but the coloured parts: wood, outline, facets, sheen and the metal end.
    pencilWood(cr);
    fillPath(cr, rgb(250, 214, 160));
    pencilWood(cr);
    strokePath(cr, kInk, 2.5);
    pencilPoint(cr);
    strokePath(cr, kInk, 2.5);
    pencilBody(cr);
    strokePath(cr, kInk, 2.5);
    for (double x : {21.0, 33.0}) {
        cairo_move_to(cr, x, 40);
        cairo_line_to(cr, x, 104);
        strokePath(cr, alpha(kBlack, 0.18), 2);
    }
    cairo_rectangle(cr, 13, 42, 5, 60);
    fillPath(cr, alpha(kWhite, 0.55));
    // The metal end covers 102 to 114 and hides the body's lower edge at 106, so colour that runs
    // slightly past the body does not show.
    roundRect(cr, 9, 102, 36, 12, 3);
    fillStroke(cr, rgb(200, 205, 220), kInk, 2.5);
    cairo_move_to(cr, 10, 108);
    cairo_line_to(cr, 44, 108);
    strokePath(cr, rgb(150, 155, 170), 2);
}

void bakePencils(Output& out) {
    {  // The colour part, white: the game tints it with the pencil's colour.
        Canvas c(kPencilW, kPencilH);
        cairo_t* cr = c.cr();
        pencilBody(cr);
        fillPath(cr, kWhite);
        pencilPoint(cr);
        fillPath(cr, kWhite);
        // Starts at 33, the same x as the right facet line in pencilOverlay(), and stops one point
        // short of the body's edge at 44, so the outline covers the change of tone.
        cairo_rectangle(cr, 33, 40, 10, 64);  // a shaded facet that stays a darker tone
        fillPath(cr, rgb(205, 205, 205));
        out.png("pencil-icon01.png", c);
    }
    {
        Canvas c(kPencilW, kPencilH);
        pencilOverlay(c.cr());
        out.png("pencil-icon02.png", c);
    }
    {
        Canvas c(kPencilW, kPencilH);
        cairo_t* cr = c.cr();
        // Six bands share the body's height of 68, about 11.3 each, with hues 60 degrees apart
        // from 0 to 300. The extra half point makes neighbours overlap so that no seam shows; the
        // last band then ends at 106.5, under the metal end.
        for (int i = 0; i < 6; ++i) {
            cairo_rectangle(cr, 10, 38 + i * (68.0 / 6), 34, 68.0 / 6 + 0.5);
            fillPath(cr, hsv(i * 60, 0.75, 1.0));
        }
        pencilPoint(cr);
        fillPath(cr, hsv(300, 0.8, 1.0));
        pencilOverlay(cr);
        out.png("multicolor.png", c);
    }
    {  // The eraser stands like a pencil in the strip.
        Canvas c(kPencilW, kPencilH);
        cairo_t* cr = c.cr();
        roundRect(cr, 8, 10, 38, 96, 10);
        fillLinear(cr, 8, 0, rgb(255, 190, 200), 46, 0, rgb(240, 130, 150));
        strokePath(cr, kInk, 2.5);
        // The sleeve is painted over the lower half of the rubber, from 58 down to the same bottom
        // edge at 106, so only the upper part stays pink.
        cairo_rectangle(cr, 8, 58, 38, 48);
        fillStroke(cr, rgb(80, 150, 240), kInk, 2.5);
        text(cr, "E", 27, 82, 26, kWhite, kInk, 0);
        cairo_rectangle(cr, 12, 16, 6, 36);
        fillPath(cr, alpha(kWhite, 0.5));
        out.png("eraser.png", c);
    }
}

// --- Brushes (white shapes on transparency) --------------------------------------------------
//
// A stroke is the brush stamped once per point along the finger's path, so what a stroke shows
// across its width is, row by row, everything the shape holds along that row: a solid shape
// paints a plain band whatever its outline. The brushes differ by what they hold across: a wide
// or a thin solid band, a soft falloff, a core with glitter or drops thrown beside it, separate
// bristles, a scatter of specks that breaks up towards the edge, an outlined ribbon.
//
// Hard parts are drawn without antialiasing (every texel fully in or out) and the game stamps
// them texel for texel, so their strokes keep crisp edges and gaps at any sub-pixel offset.

// Sets every texel's alpha to at least alpha(x, y), with (x, y) its centre in points.
template <class AlphaAt>
void raiseAlpha(Canvas& c, AlphaAt alphaAt) {
    // Cairo may still hold drawing back, so the surface is flushed before its memory is read.
    // Marking it dirty at the end tells cairo that the texels changed behind its back; without
    // either, shapes drawn before or after could be lost or stale.
    cairo_surface_t* s = c.surface();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const double scale = double(bakeScale());
    for (int y = 0; y < h; ++y) {
        // The stride is in bytes and may be larger than four times the width, so the row is found
        // in bytes first and only then treated as 32-bit texels.
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x) {
            // Dividing by the bake scale turns texel centres into points: at scale 2 the first
            // texel asks for 0.25 and the last of a brush for 47.75, so both sets sample the same
            // shape. The clamp is needed because a caller may pass a peak above 1.
            const double a = std::clamp(alphaAt((x + 0.5) / scale, (y + 0.5) / scale), 0.0, 1.0);
            const uint32_t v = uint32_t(std::lround(a * 255));
            // ARGB32 keeps alpha in the top byte and colours multiplied by it, so white at half
            // alpha is 128 in all four bytes. Only a larger alpha is written, which lets a soft
            // halo go over a solid shape without thinning it.
            if (v > (row[x] >> 24)) row[x] = v << 24 | v << 16 | v << 8 | v;  // white, premultiplied
        }
    }
    cairo_surface_mark_dirty(s);
}

// Opaque specks one point square, scattered over the disc of radius r with a density that
// falls from `centre` to `edge` (fractions of texels set).
void specks(Canvas& c, unsigned seed, double r, double centre, double edge) {
    const double h = kBrush / 2.0;
    Rng rng(seed);
    // Decided per point square, so both bake scales scatter the same specks.
    for (int y = 0; y < kBrush; ++y)
        for (int x = 0; x < kBrush; ++x) {
            // Distance as a fraction of the radius, measured from the middle of the square, so 1
            // is the rim.
            const double d = std::hypot(x + 0.5 - h, y + 0.5 - h) / r;
            // A number is drawn for squares outside the disc too. Each square thus keeps its own
            // place in the random sequence, and changing the radius does not reshuffle the
            // pattern.
            const double roll = rng.uniform();
            // The limit slides in a straight line from centre to edge. For the spray's 0.2 and
            // 0.01, a square halfway out is set with a chance of 0.105.
            if (d < 1 && roll < centre + (edge - centre) * d) {
                cairo_rectangle(c.cr(), x, y, 1, 1);
                cairo_fill(c.cr());
            }
        }
}

void bakeBrushes(Output& out) {
    const double h = kBrush / 2.0;
    // Returns a function of position, a bell curve around the brush's centre, for raiseAlpha().
    // The inner lambda copies h, peak and sigma, so it does not depend on the outer call's
    // parameters still being alive.
    auto gauss = [&](double peak, double sigma) {
        return [=](double x, double y) {
            const double d2 = (x - h) * (x - h) + (y - h) * (y - h);
            return peak * std::exp(-d2 / (2 * sigma * sigma));
        };
    };
    // Numbers past 11 fall through to the marker, so raising kBrushCount without adding a case
    // would bake further markers under new names.
    for (int b = 1; b <= brushes::kBrushCount; ++b) {
        Canvas c(kBrush, kBrush);
        cairo_t* cr = c.cr();
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        setColor(cr, kWhite);
        switch (b) {
            case 1: circle(cr, h, h, 20); cairo_fill(cr); break;  // round: a wide solid band
            // With a peak of 1.6 the clamp keeps everything within about 5.8 points of the centre
            // solid. From there it fades, is down to half near 9.2 and rounds to nothing by about
            // 22, inside the canvas edge at 24.
            case 2: raiseAlpha(c, gauss(1.6, 6)); break;          // soft: solid middle, soft edges
            case 3: circle(cr, h, h, 5); cairo_fill(cr); break;   // fine: a thin line
            case 4: {  // star: a small star with glitter around it
                starPath(cr, h, h + 1, 13, 5.5, 5);
                cairo_fill(cr);
                Rng rng(44);
                for (int i = 0; i < 10; ++i) {
                    // Ten directions 0.63 radians apart, each shifted by up to 0.2, so neighbours
                    // cannot swap places. The radius begins at 16, clear of the star's tips. Angle
                    // and radius take their numbers in this order; swapping them would change the
                    // whole scatter.
                    const double a = i * 2 * M_PI / 10 + rng.uniform(-0.2, 0.2), r = rng.uniform(16, 22);
                    // Rounding down to whole points puts the one-point square on the texel grid at
                    // either bake scale, so the glitter stays crisp.
                    cairo_rectangle(cr, std::floor(h + r * std::cos(a)), std::floor(h + r * std::sin(a)), 1, 1);
                    cairo_fill(cr);
                }
                break;
            }
            case 5: {  // heart: a solid heart inside a see-through outline heart
                heartPath(cr, h, h + 1, 16);
                cairo_fill(cr);
                Canvas ring(kBrush, kBrush);
                // The setting belongs to a context, not to the program, so the second canvas needs
                // it again to get hard edges.
                cairo_set_antialias(ring.cr(), CAIRO_ANTIALIAS_NONE);
                heartPath(ring.cr(), h, h + 1, 44);
                strokePath(ring.cr(), kWhite, 2.5);
                // The ring is drawn opaque on its own canvas and then painted as one picture at
                // 0.3, so its faintness is even along the whole outline.
                cairo_set_source_surface(cr, ring.surface(), 0, 0);
                cairo_paint_with_alpha(cr, 0.3);
                setColor(cr, kWhite);
                break;
            }
            case 6: {  // chalk: a square of dense specks, fine gaps along the stroke
                Rng rng(66);
                for (int y = 7; y < 41; ++y)
                    for (int x = 7; x < 41; ++x)
                        if (rng.uniform() < 0.08) {
                            cairo_rectangle(cr, x, y, 1, 1);
                            cairo_fill(cr);
                        }
                break;
            }
            case 7: {  // splat: a blob with drops thrown around it
                Rng rng(77);
                circle(cr, h, h, 10);
                cairo_fill(cr);
                for (int i = 0; i < 7; ++i) {
                    // Seven directions 0.9 radians apart with up to 0.3 of shift. Even the
                    // nearest, largest drop starts at 14 - 3.2 = 10.8, outside the blob of 10, and
                    // the farthest reaches 23.2, inside the canvas edge at 24.
                    const double a = i * 2 * M_PI / 7 + rng.uniform(-0.3, 0.3), r = rng.uniform(14, 20);
                    circle(cr, h + r * std::cos(a), h + r * std::sin(a), rng.uniform(1.6, 3.2));
                    cairo_fill(cr);
                }
                break;
            }
            case 8: {  // bristles: separate lines side by side
                // Sideways the centres are 5 or 6 apart and each dot is 4 wide, so a vertical
                // stroke shows seven lines with gaps of 1 or 2. The heights lie closer together,
                // 1, 3 and 6 for example, so a horizontal stroke merges some of them.
                const P2 tips[] = {{-17, 3}, {-11, -9}, {-5, 6}, {1, -15}, {6, 1}, {12, 12}, {17, -5}};
                for (const P2& t : tips) {
                    circle(cr, h + t.x, h + t.y, 2);
                    cairo_fill(cr);
                }
                break;
            }
            case 9:  // diamond: a middling solid band
                cairo_move_to(cr, h, h - 15);
                cairo_line_to(cr, h + 15, h);
                cairo_line_to(cr, h, h + 15);
                cairo_line_to(cr, h - 15, h);
                cairo_close_path(cr);
                cairo_fill(cr);
                break;
            case 10:  // glow: a twinkle that paints a thin solid line in a wide soft halo
                starPath(cr, h, h, 9, 3, 4);
                cairo_fill(cr);
                // The halo goes on after the star: raiseAlpha() keeps the star's opaque texels and
                // fills only around them. Its peak is just 23 of 255 because stamps overlap along
                // a stroke and build it up.
                raiseAlpha(c, gauss(0.09, 9));
                break;
            case 11: specks(c, 11, 22, 0.2, 0.01); break;  // spray: specks that thin out to the edge
            default:  // marker: a flat nib, thick one way and thin the other
                cairo_save(cr);
                cairo_translate(cr, h, h);
                cairo_rotate(cr, -M_PI / 4);
                // The nib is 44 long and 8 thick, turned so that it rises to the right. Cairo
                // stores path points already transformed, so restoring the context before the fill
                // does not turn the shape back.
                ellipse(cr, 0, 0, 22, 4);
                cairo_restore(cr);
                cairo_fill(cr);
        }
        out.png(brushes::image(b), c);
    }
}

// --- Stickers ------------------------------------------------------------------------------

using Sticker = void (*)(cairo_t*);
// The middle of the sticker, 60. The sticker functions mix it with fixed coordinates made for a
// canvas of 120, so changing kSticker alone would move some parts and leave others where they are.
constexpr double S = kSticker / 2.0;

void face2(cairo_t* cr, double cx, double cy, double r) {  // two dot eyes and a smile
    for (int s : {-1, 1}) {
        circle(cr, cx + s * r * 0.35, cy - r * 0.1, r * 0.1);
        fillPath(cr, kInk);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 0.05, r * 0.35, M_PI * 0.2, M_PI * 0.8);
    strokePath(cr, kInk, r * 0.08);
}

void sMoustache(cairo_t* cr) {
    // With s as -1 and then 1, every x written as S + s * offset is mirrored about the middle, so
    // one half describes both. Several stickers below use the same trick.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, S, 56);
        cairo_curve_to(cr, S + s * 20, 36, S + s * 44, 40, S + s * 50, 56);
        cairo_curve_to(cr, S + s * 54, 44, S + s * 58, 40, S + s * 56, 34);
        // The control point at 66 lies outside the canvas, but the curve itself only gets to about
        // 58.5 of the 60 available. With half the outline added it just fits, so there is no room
        // to widen it.
        cairo_curve_to(cr, S + s * 66, 56, S + s * 46, 76, S, 66);
        cairo_close_path(cr);
        fillStroke(cr, rgb(90, 50, 30), kInk, 3);
    }
}
void sBowTie(cairo_t* cr) {
    for (int s : {-1, 1}) {
        cairo_move_to(cr, S, S);
        cairo_curve_to(cr, S + s * 30, 28, S + s * 52, 24, S + s * 54, 34);
        cairo_line_to(cr, S + s * 54, 86);
        cairo_curve_to(cr, S + s * 52, 96, S + s * 30, 92, S, S);
        fillStroke(cr, rgb(230, 40, 70), kInk, 3.5);
    }
    // The knot comes last to cover the spot where the two wings meet in a point.
    roundRect(cr, S - 12, S - 14, 24, 28, 8);
    fillStroke(cr, rgb(200, 30, 60), kInk, 3);
    for (int i = 0; i < 4; ++i) {
        // The lowest bit of i chooses the side and i / 2 the row, giving (26, 46), (94, 46), (26,
        // 74) and (94, 74).
        circle(cr, S + (i % 2 ? 34 : -34), 46 + (i / 2) * 28, 5);
        fillPath(cr, alpha(kWhite, 0.85));
    }
}
void sSunglasses(cairo_t* cr) {
    cairo_move_to(cr, 50, 52);
    cairo_curve_to(cr, 56, 46, 64, 46, 70, 52);
    // The bridge reaches from 50 to 70 while the lenses end at 52 and start at 68, so the lenses
    // painted afterwards hide its ends.
    strokePath(cr, kInk, 5);
    for (int s : {-1, 1}) {
        roundRect(cr, S + s * 32 - 24, 44, 48, 34, 14);
        fillStroke(cr, rgb(40, 40, 60), kInk, 4);
        cairo_move_to(cr, S + s * 32 - 12, 52);
        cairo_line_to(cr, S + s * 32 - 2, 52);
        strokePath(cr, alpha(kWhite, 0.7), 4);
    }
}
void sCrown(cairo_t* cr) {
    cairo_move_to(cr, 18, 88);
    cairo_line_to(cr, 14, 36);
    cairo_line_to(cr, 38, 58);
    cairo_line_to(cr, S, 24);
    cairo_line_to(cr, 82, 58);
    cairo_line_to(cr, 106, 36);
    cairo_line_to(cr, 102, 88);
    cairo_close_path(cr);
    fillLinear(cr, 0, 24, rgb(255, 240, 140), 0, 88, rgb(240, 170, 20));
    strokePath(cr, kInk, 3.5);
    for (auto [x, c] : {std::pair{38.0, rgb(230, 40, 80)}, std::pair{S, rgb(60, 130, 240)}, std::pair{82.0, rgb(50, 200, 110)}}) {
        circle(cr, x, 74, 7);
        fillStroke(cr, c, kInk, 2);
    }
}
void sPartyHat(cairo_t* cr) {
    cairo_move_to(cr, S, 12);
    cairo_line_to(cr, 92, 100);
    cairo_line_to(cr, 28, 100);
    cairo_close_path(cr);
    fillPath(cr, rgb(90, 180, 250));
    // The clip holds the stripes inside the cone and can only be lifted by restoring the context.
    // The outline is traced again after that, because under the clip its outer half would be cut
    // away.
    cairo_save(cr);
    cairo_move_to(cr, S, 12);
    cairo_line_to(cr, 92, 100);
    cairo_line_to(cr, 28, 100);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, 0, 30 + i * 22);
        cairo_line_to(cr, 120, 10 + i * 22);
        strokePath(cr, rgb(255, 220, 60), 8);
    }
    cairo_restore(cr);
    cairo_move_to(cr, S, 12);
    cairo_line_to(cr, 92, 100);
    cairo_line_to(cr, 28, 100);
    cairo_close_path(cr);
    strokePath(cr, kInk, 3.5);
    circle(cr, S, 12, 10);
    fillStroke(cr, rgb(255, 90, 140), kInk, 3);
}
void sLollipop(cairo_t* cr) {
    roundRect(cr, S - 4, 60, 8, 54, 3);
    fillStroke(cr, kWhite, kInk, 2.5);
    circle(cr, S, 44, 34);
    fillStroke(cr, rgb(255, 100, 160), kInk, 3.5);
    cairo_new_path(cr);
    // A spiral of short lines: the radius grows by 0.36 a step and ends near 32, inside the
    // sweet's 34, after about three turns. Turns lie some 10 points apart, so a white line of 5
    // leaves as much pink between. With no current point the first cairo_line_to acts as a move.
    for (int i = 0; i < 90; ++i) {
        double a = i * 0.22, r = i * 0.36;
        cairo_line_to(cr, S + r * std::cos(a), 44 + r * std::sin(a));
    }
    strokePath(cr, kWhite, 5);
}
void sFlower(cairo_t* cr) {
    cairo_move_to(cr, S, 70);
    cairo_curve_to(cr, S + 6, 90, S - 6, 100, S, 116);
    strokePath(cr, rgb(60, 170, 80), 6);
    // Petal centres are 22 apart and the petals 34 across, so each overlaps its neighbours; the
    // yellow disc painted last hides the crowded middle.
    for (int k = 0; k < 6; ++k) {
        double a = k * M_PI / 3;
        ellipse(cr, S + 22 * std::cos(a), 48 + 22 * std::sin(a), 17, 17);
        fillStroke(cr, rgb(255, 130, 190), kInk, 2.5);
    }
    circle(cr, S, 48, 15);
    fillStroke(cr, rgb(255, 210, 40), kInk, 2.5);
}
void sHeart(cairo_t* cr) {
    heartPath(cr, S, S + 4, 104);
    fillRadial(cr, S, S, 60, rgb(255, 130, 150), rgb(230, 30, 70), -16, -20);
    strokePath(cr, kInk, 3.5);
    ellipse(cr, 38, 40, 10, 6);
    fillPath(cr, alpha(kWhite, 0.8));
}
void sStarBadge(cairo_t* cr) {
    starPath(cr, S, S + 4, 54, 24, 5);
    fillRadial(cr, S, S, 54, rgb(255, 250, 170), rgb(255, 190, 20));
    strokePath(cr, kInk, 3.5);
    face2(cr, S, S + 6, 24);
}
void sKiss(cairo_t* cr) {
    cairo_move_to(cr, 16, 60);
    cairo_curve_to(cr, 34, 32, 50, 34, S, 46);
    cairo_curve_to(cr, 70, 34, 86, 32, 104, 60);
    cairo_curve_to(cr, 80, 96, 40, 96, 16, 60);
    fillStroke(cr, rgb(230, 30, 70), kInk, 3.5);
    cairo_move_to(cr, 20, 60);
    cairo_curve_to(cr, 50, 66, 70, 66, 100, 60);
    strokePath(cr, darker(rgb(230, 30, 70), 0.4), 3);
}
void sCat(cairo_t* cr) {
    Color fur = rgb(255, 170, 70);
    // The ears are painted before the head so that the head covers their lower edges.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, S + s * 44, 48);
        cairo_line_to(cr, S + s * 46, 12);
        cairo_line_to(cr, S + s * 16, 30);
        cairo_close_path(cr);
        fillStroke(cr, fur, kInk, 3);
    }
    ellipse(cr, S, 66, 48, 42);
    fillStroke(cr, fur, kInk, 3.5);
    face2(cr, S, 66, 40);
    circle(cr, S, 66, 4);
    fillPath(cr, rgb(240, 100, 130));
    for (int s : {-1, 1})
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, S + s * 24, 72 + k * 5);
            cairo_line_to(cr, S + s * 52, 68 + k * 9);
            strokePath(cr, kInk, 2);
        }
}
void sDog(cairo_t* cr) {
    Color fur = rgb(200, 150, 100);
    for (int s : {-1, 1}) {
        ellipse(cr, S + s * 44, 54, 14, 30);
        fillStroke(cr, darker(fur, 0.3), kInk, 3);
    }
    ellipse(cr, S, 60, 42, 44);
    fillStroke(cr, fur, kInk, 3.5);
    ellipse(cr, S, 82, 22, 16);
    fillStroke(cr, lighter(fur, 0.4), kInk, 2.5);
    ellipse(cr, S, 74, 9, 6);
    fillPath(cr, kInk);
    for (int s : {-1, 1}) {
        circle(cr, S + s * 16, 50, 5);
        fillPath(cr, kInk);
    }
    cairo_move_to(cr, S, 82);
    cairo_line_to(cr, S, 90);
    strokePath(cr, kInk, 2.5);
}
void sButterfly(cairo_t* cr) {
    for (int s : {-1, 1}) {
        ellipse(cr, S + s * 28, 42, 26, 28);
        fillStroke(cr, rgb(120, 120, 250), kInk, 3);
        ellipse(cr, S + s * 24, 82, 18, 20);
        fillStroke(cr, rgb(250, 120, 200), kInk, 3);
        circle(cr, S + s * 28, 42, 9);
        fillPath(cr, rgb(255, 230, 90));
    }
    // The body is 12 wide and goes over the wings, whose inner edges come within 2 to 6 points of
    // the middle, so the gap between them is covered.
    roundRect(cr, S - 6, 26, 12, 74, 6);
    fillStroke(cr, rgb(80, 60, 50), kInk, 2);
    for (int s : {-1, 1}) {
        cairo_move_to(cr, S, 28);
        cairo_curve_to(cr, S + s * 6, 14, S + s * 14, 10, S + s * 20, 8);
        strokePath(cr, kInk, 2.5);
    }
}
void sSun(cairo_t* cr) {
    for (int k = 0; k < 12; ++k) {
        double a = k * M_PI / 6;
        cairo_move_to(cr, S + 38 * std::cos(a), S + 38 * std::sin(a));
        cairo_line_to(cr, S + 56 * std::cos(a), S + 56 * std::sin(a));
        strokePath(cr, rgb(255, 170, 20), 8);
    }
    circle(cr, S, S, 34);
    fillRadial(cr, S, S, 34, rgb(255, 250, 150), rgb(255, 200, 30));
    strokePath(cr, kInk, 3.5);
    face2(cr, S, S + 4, 30);
}
void sRainbow(cairo_t* cr) {
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        // Each radius is 7 smaller than the last and the line is 7 wide, so the bands touch
        // without gaps. From pi to 2 pi the arc goes over the top, and the new path keeps one band
        // from being joined to the next.
        cairo_arc(cr, S, 88, 52 - i * 7, M_PI, 2 * M_PI);
        strokePath(cr, hsv(i * 50, 0.75, 1.0), 7);
    }
    // The clouds come last and hide the bands' flat feet at y = 88.
    for (int s : {-1, 1}) {
        circle(cr, S + s * 40, 90, 14);
        circle(cr, S + s * 26, 94, 12);
        fillPath(cr, kWhite);
    }
}
void sCupcake(cairo_t* cr) {
    cairo_move_to(cr, 28, 64);
    cairo_line_to(cr, 92, 64);
    cairo_line_to(cr, 82, 108);
    cairo_line_to(cr, 38, 108);
    cairo_close_path(cr);
    fillStroke(cr, rgb(90, 180, 250), kInk, 3);
    for (double x = 40; x < 86; x += 10) {
        cairo_move_to(cr, x, 66);
        cairo_line_to(cr, x + 2, 106);
        strokePath(cr, alpha(kWhite, 0.6), 2);
    }
    smoothClosed(cr, {{24, 66}, {30, 44}, {48, 34}, {S, 22}, {72, 34}, {90, 44}, {96, 66}});
    fillStroke(cr, rgb(255, 190, 220), kInk, 3);
    circle(cr, S, 18, 9);
    fillStroke(cr, rgb(230, 30, 60), kInk, 2.5);
}
void sBalloon(cairo_t* cr) {
    cairo_move_to(cr, S, 84);
    cairo_curve_to(cr, S - 10, 96, S + 10, 104, S, 118);
    strokePath(cr, kInk, 2);
    ellipse(cr, S, 46, 34, 40);
    fillRadial(cr, S, 46, 40, rgb(140, 230, 140), rgb(40, 170, 70), -12, -14);
    strokePath(cr, kInk, 3.5);
    cairo_move_to(cr, S - 6, 90);
    cairo_line_to(cr, S + 6, 90);
    cairo_line_to(cr, S, 84);
    cairo_close_path(cr);
    fillStroke(cr, rgb(40, 170, 70), kInk, 2);
    ellipse(cr, S - 12, 30, 7, 11);
    fillPath(cr, alpha(kWhite, 0.7));
}
void sFish(cairo_t* cr) {
    cairo_move_to(cr, 86, S);
    cairo_line_to(cr, 110, 36);
    cairo_line_to(cr, 110, 84);
    cairo_close_path(cr);
    fillStroke(cr, rgb(255, 140, 40), kInk, 3);
    ellipse(cr, 54, S, 42, 30);
    fillStroke(cr, rgb(255, 170, 60), kInk, 3.5);
    circle(cr, 32, 54, 6);
    fillPath(cr, kInk);
    // Arcs around angle 0 bulge to the right, towards the tail, since the fish faces left.
    for (double x : {56.0, 72.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, x, S, 16, -M_PI / 3, M_PI / 3);
        strokePath(cr, darker(rgb(255, 170, 60), 0.3), 3);
    }
}
void sLadybug(cairo_t* cr) {
    circle(cr, S, 30, 18);
    fillStroke(cr, kInk, kInk, 3);
    ellipse(cr, S, 68, 42, 40);
    fillStroke(cr, rgb(235, 40, 50), kInk, 3.5);
    cairo_move_to(cr, S, 30);
    cairo_line_to(cr, S, 108);
    strokePath(cr, kInk, 3);
    // The first number is an offset from the middle, the second a plain y on the canvas.
    const double spots[][2] = {{-20, 56}, {22, 52}, {-24, 84}, {20, 86}, {-8, 100}};
    for (auto& s : spots) {
        circle(cr, S + s[0], s[1], 7);
        fillPath(cr, kInk);
    }
    // The eyes wait until the body is done, because its outline reaches up over the head to about
    // their lower edge.
    for (int s : {-1, 1}) {
        circle(cr, S + s * 7, 26, 4);
        fillPath(cr, kWhite);
    }
}
void sSmiley(cairo_t* cr) {
    circle(cr, S, S, 50);
    fillRadial(cr, S, S, 50, rgb(255, 250, 150), rgb(255, 200, 30), -14, -16);
    strokePath(cr, kInk, 3.5);
    face2(cr, S, S + 6, 44);
    for (int s : {-1, 1}) {
        ellipse(cr, S + s * 30, S + 14, 8, 5);
        fillPath(cr, alpha(rgb(255, 100, 120), 0.6));
    }
}

void bakeStickers(Output& out) {
    // The place in the table gives the file number, counted from 1, so the order is part of the
    // names: moving an entry puts a different picture behind an existing name. Both tables must
    // hold ten entries, as the loop below counts to ten whatever their length.
    const Sticker set1[] = {sMoustache, sBowTie, sSunglasses, sCrown, sPartyHat,
                            sLollipop, sFlower, sHeart, sStarBadge, sKiss};
    const Sticker set2[] = {sCat, sDog, sButterfly, sSun, sRainbow, sCupcake, sBalloon, sFish, sLadybug, sSmiley};
    for (int set = 1; set <= 2; ++set)
        for (int i = 0; i < 10; ++i) {
            Canvas c(kSticker, kSticker);
            (set == 1 ? set1 : set2)[i](c.cr());
            out.png("Category" + std::to_string(set) + "_Clip_Art_" + std::to_string(i + 1) + ".png", c);
        }
}

}  // namespace

void bakeDrawing(Output& out) {
    bakeColouringPage(out);
    bakePanels(out);
    // Must stay ahead of bakeTabs(), which draws two of these stickers on its tabs. The other
    // steps do not read each other's pictures.
    bakeStickers(out);
    bakeTabs(out);
    bakePencils(out);
    bakeBrushes(out);
}

}  // namespace bake
