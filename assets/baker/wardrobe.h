#pragma once
// Shapes shared between the wardrobe and the characters.
#include <cairo.h>

#include "canvas.h"

namespace bake {

// The torso silhouette in design space (shoulders at y ~318, the neckline at 318..345): the
// body and every dress fill this same outline, so any dress fits any character.
void torsoPath(cairo_t* cr);
// The rounded tile behind panel thumbnails (image space).
void thumbTile(cairo_t* cr, double w, double h, const Color& border);

}  // namespace bake
