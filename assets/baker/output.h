#pragma once
// Where baked files go: PNG and JPEG encoders, raw files, and the record of everything written
// (the contact sheet and later art reuse the images).
#include <cairo.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "canvas.h"

namespace bake {

class Output {
public:
    explicit Output(std::string dir);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Images are written under their name, or at a bake scale above 1 with "@2x" (the scale)
    // before the extension; later art finds them by their plain name either way.
    void png(const std::string& name, const Canvas& c);
    void jpeg(const std::string& name, const Canvas& c, int quality = 90);
    void file(const std::string& name, const std::vector<uint8_t>& bytes);
    // A 16 x 16 image of one colour, which the game stretches over an area (a flash, a shade,
    // the card under a picture).
    void solidTile(const std::string& name, const Color& colour);

    // An image baked earlier in this run (owned by the output); aborts if there is none.
    cairo_surface_t* image(const std::string& name) const;
    // Every file written, in order.
    const std::vector<std::string>& names() const { return names_; }
    // Every image written, in order, with its pixels.
    const std::vector<std::pair<std::string, cairo_surface_t*>>& images() const { return images_; }

private:
    void keep(const std::string& name, cairo_surface_t* s);
    std::string fileName(const std::string& name) const;
    std::string path(const std::string& name) const;

    std::string dir_;
    std::vector<std::string> names_;
    std::vector<std::pair<std::string, cairo_surface_t*>> images_;
    std::map<std::string, cairo_surface_t*> byName_;
};

// PNG bytes of a cairo ARGB32 surface (straight alpha, no time stamp, fixed compression).
std::vector<uint8_t> encodePng(cairo_surface_t* s);

// Writes `bytes` to `path` through a temporary file beside it, so a failed bake never leaves a
// half-written file under the final name; if anything fails it says so and exits 1.
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace bake
