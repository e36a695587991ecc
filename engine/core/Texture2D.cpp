/*
 * Builds textures from pixel buffers. Both factories go through createWithPixels, which checks the
 * buffer size, takes the buffer over and works out opacity; the placeholder paints its pattern
 * beforehand and sets its flag afterwards.
 */
#include "engine/core/Texture2D.h"

#include <algorithm>

namespace engine {

Ptr<Texture2D> Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> pixels,
                                           std::string name) {
    // Widening to size_t before multiplying keeps large dimensions from overflowing int.
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height) * 4)
        return nullptr;
    Ptr<Texture2D> t(new Texture2D());
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(pixels);
    t->name_ = std::move(name);
    bool opaque = true;
    for (size_t i = 3; i < t->pixels_.size() && opaque; i += 4) opaque = t->pixels_[i] == 255;
    t->opaque_ = opaque;
    return t;
}

// Magenta and black squares: impossible to mistake for art, so a missing file shows on screen.
Ptr<Texture2D> Texture2D::createPlaceholder(std::string name) {
    constexpr int kSide = 64, kCell = 8;
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Pixel (8, 0) is in cell (1, 0), an odd sum, so black; (8, 8) is in cell (1, 1), sum
            // 2, so magenta.
            bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
            uint8_t* p = &pixels[(size_t(y) * kSide + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    }
    Ptr<Texture2D> t = createWithPixels(kSide, kSide, std::move(pixels), std::move(name));
    t->placeholder_ = true;
    return t;
}

}  // namespace engine
