// Placing baked images the way the engine places sprites, for portraits, menus and previews.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "gamedata.h"

namespace bake {

// Places images on a cairo context under two conventions. drawSprite takes a position with y
// counted upwards in a space 1024 high and an anchor in fractions of the image, while drawFitted
// and cropImage keep cairo's own y-down coordinates. Both drawing helpers save and restore the
// context, so their transforms never reach the next call. composeCharacter stacks drawSprite calls
// from back to front, and a later call covers an earlier one.
void drawSprite(cairo_t* cr, cairo_surface_t* img, double x, double y, double ax, double ay,
                double rotation, double sx, double sy, double opacity) {
    double w = imageWidth(img), h = imageHeight(img);
    cairo_save(cr);
    cairo_translate(cr, x, 1024 - y);
    cairo_rotate(cr, rotation * M_PI / 180);  // y down: positive turns clockwise on screen
    cairo_scale(cr, sx, sy);
    // Runs last so that the image turns and scales about its anchor. ay counts from the bottom
    // edge: for h = 200, ay = 0 shifts the image up by 200 and its bottom edge sits on the point.
    cairo_translate(cr, -ax * w, -(1 - ay) * h);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
}

void drawFitted(cairo_t* cr, cairo_surface_t* img, double x, double y, double w, double h,
                double maxScale) {
    double iw = imageWidth(img), ih = imageHeight(img);
    // The tighter side wins, and maxScale limits enlargement: a 120 by 60 image in a 60 by 60 box
    // gets 0.5 and is then centred with 15 spare above and below.
    double s = std::min({w / iw, h / ih, maxScale});
    cairo_save(cr);
    cairo_translate(cr, x + (w - iw * s) / 2, y + (h - ih * s) / 2);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

cairo_surface_t* cropImage(cairo_surface_t* img, double x, double y, double w, double h) {
    cairo_surface_t* s = newSurface(static_cast<int>(w), static_cast<int>(h));
    cairo_t* cr = cairo_create(s);
    cairo_set_source_surface(cr, img, -x, -y);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

// n counts from 1 and indexes characters() unchecked, so it must name an existing character.
void composeCharacter(cairo_t* cr, const Output& out, int n, bool withBeard) {
    const Character& ch = characters()[n - 1];
    auto img = [&](const std::string& name) { return out.image(name); };
    auto face = [&](const std::string& stem) { return img(ch.prefix + stem); };
    const std::string c = std::to_string(ch.hairColour);
    // The play area's draw order: z 0 in creation order, then strands (z 1), then lips (z 3).
    drawSprite(cr, img("CHARACTER_" + std::to_string(n) + ".png"), kBodyX, kBodyY);
    drawSprite(cr, face("face.png"), kFaceX, kFaceY);
    drawSprite(cr, face("eye.png"), kFaceX, kFaceY);
    drawSprite(cr, face("eye1.png"), ch.rightEyeX, ch.eyeY, 0.5, 0.5, 0, ch.eyeballScale, ch.eyeballScale);
    drawSprite(cr, face("eye2.png"), ch.leftEyeX, ch.eyeY, 0.5, 0.5, 0, ch.eyeballScale, ch.eyeballScale);
    drawSprite(cr, img(ch.startEyelids), kFaceX, kFaceY);
    drawSprite(cr, face("eyebrow_normal.png"), kBrowX, kBrowY);
    drawSprite(cr, img("dress1.png"), kDressX, kDressY);
    drawSprite(cr, img(ch.startHair), kHairX, kHairY);
    if (withBeard) {
        for (auto& p : kHairPoints) drawSprite(cr, img("hair_short_" + c + ".png"), p.x, p.y);
        // A second loop, so every straight strand lies over all the short hair. With ay = 0 and a
        // half turn, each strand hangs down from its point.
        for (auto& p : kHairPoints)
            drawSprite(cr, img("hair_straight" + c + "_1.png"), p.x, p.y, 0.5, 0, 180);
    }
    drawSprite(cr, face("lips_normal happy.png"), kFaceX, kFaceY);
}

}  // namespace bake
