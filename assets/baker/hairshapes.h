#pragma once
// The beard strands of every colour from one set of shapes. A strand frame is the same shape
// in all 51 colours; only the colours of its parts (edge, body, shadow line, sheen, each also
// a shade darker for the hairs behind) differ. So a frame is kept once, as what each of its
// fills left on each pixel, and a colour's image is those fills painted again in its colours.
//
// The baker makes every strand image this way, and the browser page makes them from the same
// shapes file when the game asks for one: both get the same pixels, byte for byte. No cairo
// here (the page has none): a fill's paint is the arithmetic cairo does for an opaque colour,
// d = c * m + d * (1 - m) in 8 bits, rounded as cairo rounds it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hairshapes {

// What one fill left on one pixel: which part's colour, and how much of the pixel it covered.
struct Paint {
    uint8_t part = 0;
    uint8_t coverage = 0;
};

// One strand frame: per pixel, row by row, the fills after the last that covered it whole
// (what came before is painted over), in the order they were made.
struct Frame {
    std::string set;  // "straight", "curly", "blow"
    int number = 1;   // frames count from 1
    int width = 0, height = 0;      // pixels
    std::vector<uint8_t> counts;    // paints per pixel
    std::vector<Paint> paints;      // every pixel's paints, one pixel after the other
};

using Rgb = std::array<uint8_t, 3>;

struct Shapes {
    int scale = 1;  // pixels per point
    int parts = 0;  // colours per hair colour
    std::vector<Rgb> colours;  // hair colour c, part p at c * parts + p (opaque)
    std::vector<Frame> frames;

    int colourCount() const { return parts ? int(colours.size()) / parts : 0; }
};

// "hair_shapes.bin" and, at scale 2, "hair_shapes@2x.bin".
std::string fileName(int scale);
// The strand image of a frame in hair colour c: "hair_<set><c>_<n>.png", with "@2x" at scale 2.
std::string imageName(const Frame& frame, int colour, int scale);
// The frame and hair colour an image name stands for; nullopt for any other name.
struct Found {
    size_t frame;
    int colour;
};
std::optional<Found> find(const Shapes& shapes, const std::string& imageName);

// The pixels of frame f in hair colour c: premultiplied RGBA, top row first.
std::vector<uint8_t> paint(const Shapes& shapes, size_t frame, int colour);

// The shapes file's bytes (deflated); and back, or nullopt with `error` saying why.
std::vector<uint8_t> encode(const Shapes& shapes);
std::optional<Shapes> decode(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

}  // namespace hairshapes
