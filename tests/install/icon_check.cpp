// Checks an installed icon theme folder (".../icons/hicolor"): trimora.png at every size a
// desktop asks for, square, the rounded tile's shape (clear corners, an opaque middle and
// edges), each size the same picture as the largest made small; and scalable/apps/trimora.svg
// an SVG document with a square view box.
//
//   icon_check HICOLOR_DIR
#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageCodec.h"

namespace {

// Checks add to this and carry on, so one run reports every problem; main turns a count above zero
// into exit status 1.
int failures = 0;

void fail(const std::string& what) {
    std::fprintf(stderr, "icon check: %s\n", what.c_str());
    ++failures;
}

int alpha(const engine::Image& im, int x, int y) { return im.rgba[(size_t(y) * im.width + x) * 4 + 3]; }

// The mean difference, per channel, between `im` and `big` box-filtered down to its size.
double differenceFromLarge(const engine::Image& im, const engine::Image& big) {
    // Maps a small pixel's index to the first large pixel it covers. From 512 to 48, pixel 0
    // covers 0 to 9 and pixel 1 covers 10 to 20, since 512 / 48 = 10 and 1024 / 48 = 21. The
    // ranges meet without gaps. Both axes use the widths, so the images must be square, and `im`
    // no larger than `big`, or a range would be empty and count zero.
    auto from = [&](int i) { return i * big.width / im.width; };
    double total = 0;
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x)
            for (int c = 0; c < 4; ++c) {
                double sum = 0;
                int count = 0;
                for (int j = from(y); j < from(y + 1); ++j)
                    for (int i = from(x); i < from(x + 1); ++i, ++count) sum += big.rgba[(size_t(j) * big.width + i) * 4 + c];
                total += std::abs(sum / count - im.rgba[(size_t(y) * im.width + x) * 4 + c]);
            }
    // The result is on the 0 to 255 scale of one channel.
    return total / (double(im.width) * im.height * 4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon_check HICOLOR_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    // 512 must stay first: the smaller sizes are compared with it.
    const int sizes[] = {512, 256, 128, 64, 48, 32, 24, 16};
    engine::Image largest;
    for (int n : sizes) {
        const std::string name = std::to_string(n) + "x" + std::to_string(n) + "/apps/trimora.png";
        auto bytes = engine::FileUtils::instance().readFile(dir + "/" + name);
        std::string error;
        // A file that cannot be read never reaches the decoder, so the error text stays empty for
        // it.
        auto im = bytes ? engine::decodeImage(*bytes, &error) : std::nullopt;
        if (!im) {
            fail(name + ": missing or unreadable " + error);
            continue;
        }
        // The probes below compute their positions from n, so an image of another size is skipped.
        if (im->width != n || im->height != n) {
            fail(name + ": " + std::to_string(im->width) + " x " + std::to_string(im->height));
            continue;
        }
        // The inset is 16 pixels on a 256 tile: 32 at size 512, and 1 at both 24 and 16.
        const int last = n - 1, mid = n / 2, edge = std::max(1, n * 16 / 256);
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            if (alpha(*im, x, y) > 64) fail(name + ": the corner " + std::to_string(x) + "," + std::to_string(y) + " is not clear");
        for (auto [x, y] : {std::pair{mid, mid}, {mid, edge}, {edge, mid}, {last - edge, mid}, {mid, last - edge}})
            if (alpha(*im, x, y) < 250) fail(name + ": the tile is not opaque at " + std::to_string(x) + "," + std::to_string(y));
        if (n == 512) {
            largest = *im;
        } else if (largest.width == 512) {
            const double d = differenceFromLarge(*im, largest);
            if (d > 12) fail(name + ": not the same picture as the 512 one (mean difference " + std::to_string(d) + ")");
        }
    }

    pugi::xml_document svg;
    const std::string svgFile = dir + "/scalable/apps/trimora.svg";
    const pugi::xml_parse_result parsed = svg.load_file(svgFile.c_str());
    const pugi::xml_node root = svg.child("svg");
    if (!parsed || !root) {
        fail("scalable/apps/trimora.svg is not an SVG document: " + std::string(parsed.description()));
    } else {
        // The attribute is compared as text, and a missing one reads as an empty string and fails.
        if (std::string(root.attribute("viewBox").value()) != "0 0 256 256") fail("the SVG's view box is not square");
        // The search goes through the whole tree, so a path nested inside groups counts.
        if (!root.find_node([](const pugi::xml_node& n) { return std::string(n.name()) == "path"; }))
            fail("the SVG draws no path (the tile should be vector)");
    }
    if (failures) return 1;
    std::printf("icon check: 8 sizes and the SVG in %s\n", dir.c_str());
    return 0;
}
