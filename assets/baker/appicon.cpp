// The application's icon for the desktop (the package installs it beside the .desktop
// entry): the bearded friend of character selection on a rounded tile.
#include "appicon.h"

#include <cairo-svg.h>

#include <filesystem>
#include <stdexcept>

#include "art.h"
#include "output.h"

namespace bake {

namespace {

constexpr int kThemeSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// The icon on a 256-unit square; `cr` is scaled to the output size.
void drawIcon(cairo_t* cr, const Output& out) {
    roundRect(cr, 8, 8, 240, 240, 44);
    fillLinear(cr, 0, 8, rgb(120, 200, 255), 0, 248, rgb(90, 90, 220));
    strokePath(cr, rgb(50, 40, 140), 6);
    // The head and beard of the portrait, without the shirt.
    cairo_surface_t* head = cropImage(out.image("char2.png"), 20, 70, 340, 440);
    roundRect(cr, 8, 8, 240, 240, 44);
    cairo_clip(cr);
    drawFitted(cr, head, 28, 22, 200, 226);
    cairo_surface_destroy(head);
}

}  // namespace

void writeAppIcon(const Output& out, const std::string& path, int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    cairo_scale(cr, size / 256.0, size / 256.0);
    drawIcon(cr, out);
    writeFile(path, encodePng(c.surface()));
}

void writeThemeIcons(const Output& out, const std::string& dir) {
    namespace fs = std::filesystem;
    for (int size : kThemeSizes) {
        const std::string n = std::to_string(size);
        const fs::path apps = fs::path(dir) / (n + "x" + n) / "apps";
        fs::create_directories(apps);
        writeAppIcon(out, (apps / "trimora.png").string(), size);
    }
    // Vector tile and outline; the portrait inside is the baked picture, embedded.
    const fs::path scalable = fs::path(dir) / "scalable" / "apps";
    fs::create_directories(scalable);
    const std::string svg = (scalable / "trimora.svg").string();
    cairo_surface_t* surface = cairo_svg_surface_create(svg.c_str(), 256, 256);
    cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    drawIcon(cr, out);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + svg + ": " + cairo_status_to_string(status));
}

}  // namespace bake
