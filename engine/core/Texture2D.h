#pragma once
// An image in memory: premultiplied RGBA8, rows top to bottom.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D : public Ref {
public:
    // `pixels` holds width*height*4 premultiplied bytes, top row first.
    static Ptr<Texture2D> createWithPixels(int width, int height, std::vector<uint8_t> pixels,
                                           std::string name = "");
    // The visible stand-in for an image that could not be read.
    static Ptr<Texture2D> createPlaceholder(std::string name);

    int width() const { return width_; }
    int height() const { return height_; }
    Size contentSize() const { return Size(float(width_), float(height_)); }
    const uint8_t* pixels() const { return pixels_.data(); }
    uint8_t* mutablePixels() { return pixels_.data(); }
    // The file (asset name or path) the texture came from; empty for generated ones.
    const std::string& name() const { return name_; }
    bool isPlaceholder() const { return placeholder_; }
    // True when every pixel has alpha 255 (lets the rasterizer copy instead of blend).
    bool isOpaque() const { return opaque_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    std::string name_;
    bool placeholder_ = false;
    bool opaque_ = false;
};

}  // namespace engine
