// The application's icon for the desktop (the package installs it beside the .desktop
// entry): the bearded friend of character selection on a rounded tile.
#include "appicon.h"

#include "art.h"
#include "output.h"

namespace bake {

void writeAppIcon(const Output& out, const std::string& path, int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double s = size / 256.0;
    cairo_scale(cr, s, s);
    roundRect(cr, 8, 8, 240, 240, 44);
    fillLinear(cr, 0, 8, rgb(120, 200, 255), 0, 248, rgb(90, 90, 220));
    strokePath(cr, rgb(50, 40, 140), 6);
    // The head and beard of the portrait, without the shirt.
    cairo_surface_t* head = cropImage(out.image("char2.png"), 20, 70, 340, 440);
    roundRect(cr, 8, 8, 240, 240, 44);
    cairo_clip(cr);
    drawFitted(cr, head, 28, 22, 200, 226);
    cairo_surface_destroy(head);
    writeFile(path, encodePng(c.surface()));
}

}  // namespace bake
