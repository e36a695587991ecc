/*
 * Draws every baked image onto one PNG so the whole set can be checked by eye. The canvas height
 * is worked out from the image count first. Each image then gets a grid cell holding a
 * checkerboard, the fitted picture, a thin frame, its name on one or two lines and its pixel size.
 * Layout is in pixels with y growing downward, and the Output is only read.
 */
#include "sheet.h"

#include <algorithm>
#include <cstdio>

#include "art.h"

namespace bake {

namespace {

// Each 132 wide cell leaves 4 pixels either side of the 124 wide picture. Below it, the last
// caption baseline falls at 4 + 112 + 35 = 151 of 156.
constexpr int kCellW = 132, kCellH = 156, kPicW = 124, kPicH = 112, kColumns = 24, kHeader = 60;

void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setColor(cr, rgb(178, 186, 200));
    cairo_paint(cr);
    setColor(cr, rgb(156, 164, 180));
    for (int j = 0; j * 8 < h; ++j)
        for (int i = (j % 2); i * 8 < w; i += 2) cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Splits a label into at most two lines that fit the cell.
std::pair<std::string, std::string> wrap(cairo_t* cr, const std::string& s, double size, double w) {
    if (textWidth(cr, s, size) <= w) return {s, ""};
    size_t cut = s.size();
    while (cut > 1 && textWidth(cr, s.substr(0, cut), size) > w) --cut;
    // Each pass drops two bytes and adds "~", so "abcde" becomes "abc~", then "ab~".
    std::string rest = s.substr(cut);
    while (rest.size() > 1 && textWidth(cr, rest, size) > w) rest = rest.substr(0, rest.size() - 2) + "~";
    return {s.substr(0, cut), rest};
}

}  // namespace

void writeContactSheet(const Output& out, const std::string& file) {
    const auto& images = out.images();
    // Rounds up: 24 images give 1 row, 25 give 2, and none gives 0, leaving just the header.
    int rows = static_cast<int>((images.size() + kColumns - 1) / kColumns);
    Canvas c(kColumns * kCellW, kHeader + rows * kCellH);
    cairo_t* cr = c.cr();
    setColor(cr, rgb(250, 250, 252));
    cairo_paint(cr);
    char title[128];
    std::snprintf(title, sizeof title, "Trimora baked images: %zu (of %zu files)", images.size(), out.names().size());
    plainText(cr, title, 16, 40, 26, rgb(60, 60, 80));
    for (size_t i = 0; i < images.size(); ++i) {
        double x = (i % kColumns) * kCellW + (kCellW - kPicW) / 2.0;
        double y = kHeader + (i / kColumns) * kCellH + 4;
        checker(cr, x, y, kPicW, kPicH);
        drawFitted(cr, images[i].second, x, y, kPicW, kPicH, 1.0);
        cairo_rectangle(cr, x + 0.5, y + 0.5, kPicW - 1, kPicH - 1);
        strokePath(cr, rgb(180, 180, 195), 1);
        auto [l1, l2] = wrap(cr, images[i].first, 9.5, kCellW - 4);
        plainText(cr, l1, x + kPicW / 2.0, y + kPicH + 12, 9.5, rgb(30, 30, 40), true);
        if (!l2.empty()) plainText(cr, l2, x + kPicW / 2.0, y + kPicH + 23, 9.5, rgb(30, 30, 40), true);
        char size[32];
        std::snprintf(size, sizeof size, "%d x %d", cairo_image_surface_get_width(images[i].second),
                      cairo_image_surface_get_height(images[i].second));
        plainText(cr, size, x + kPicW / 2.0, y + kPicH + 35, 8.5, rgb(110, 110, 130), true);
    }
    writeFile(file, encodePng(c.surface()));
    std::printf("trimora_bake: contact sheet %s\n", file.c_str());
}

}  // namespace bake
