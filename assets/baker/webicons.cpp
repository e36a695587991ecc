// The browser page's icons and loading picture, drawn from the desktop icon and the splash.
#include "webicons.h"

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "appicon.h"
#include "art.h"
#include "gamedata.h"
#include "output.h"

namespace bake {

namespace {

// The desktop icon at `size` pixels, as a surface (owned by the caller).
cairo_surface_t* appIconSurface(const Output& out, const std::string& scratch, int size) {
    writeAppIcon(out, scratch, size);
    cairo_surface_t* icon = cairo_image_surface_create_from_png(scratch.c_str());
    std::filesystem::remove(scratch);
    if (cairo_surface_status(icon) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "trimora_bake: cannot read back the icon \"%s\"\n", scratch.c_str());
        std::exit(1);
    }
    return icon;
}

// A maskable icon may be cut to any shape that keeps the centred circle of 80% of its side:
// the background fills the square to the edges and the tile sits well inside that circle
// (its rounded corners reach 0.38 of the side from the centre).
void writeMaskableIcon(const Output& out, const std::string& dir, int size) {
    const int tile = size * 6 / 10;
    cairo_surface_t* icon = appIconSurface(out, dir + "/.maskable-tile.png", tile);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, 0, 0, size, size);
    fillLinear(cr, 0, 0, rgb(120, 200, 255), 0, size, rgb(90, 90, 220));
    cairo_set_source_surface(cr, icon, (size - tile) / 2.0, (size - tile) / 2.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(icon);
    writeFile(dir + "/icon-maskable-" + std::to_string(size) + ".png", encodePng(surface));
    cairo_surface_destroy(surface);
}

}  // namespace

void writeWebIcons(const Output& out, const std::string& dir) {
    std::filesystem::create_directories(dir);
    for (int size : {192, 512}) writeAppIcon(out, dir + "/icon-" + std::to_string(size) + ".png", size);
    writeMaskableIcon(out, dir, 512);
    writeWebLoading(out, dir);
}

void writeWebLoading(const Output& out, const std::string& dir) {
    // The splash without its play button, small enough to arrive before anything else.
    std::filesystem::create_directories(dir);
    Output web(dir);
    Canvas loading(kScreenW, kScreenH);
    cairo_set_source_surface(loading.cr(), out.image("splash_vantelo_portarit.png"), 0, 0);
    cairo_paint(loading.cr());
    web.jpeg("loading.jpg", loading, 80);
}

}  // namespace bake
