/*
 * Builds images from raw bytes or as a checkerboard, and works out which columns of each row hold
 * anything to draw. createPlaceholder goes through createWithPixels, so both share its size check
 * and its alpha scan. rowCoverage runs later, on first request, and fills a table that
 * RowCoverage::rows reads with two lookups. Once mutablePixels has been called it answers null.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine {

Ptr<Texture2D> Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> pixels,
                                           std::string name) {
    // The sides are widened to size_t before multiplying, so a large image cannot overflow int. A
    // 2 x 3 image must bring exactly 24 bytes.
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height) * 4)
        return nullptr;
    Ptr<Texture2D> t(new Texture2D());
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(pixels);
    t->name_ = std::move(name);
    bool opaque = true;
    // Starts at the first alpha byte and steps a pixel at a time; the first alpha below 255 ends
    // the scan.
    for (size_t i = 3; i < t->pixels_.size() && opaque; i += 4) opaque = t->pixels_[i] == 255;
    t->opaque_ = opaque;
    return t;
}

const Texture2D::RowCoverage* Texture2D::rowCoverage() const {
    if (mutable_) return nullptr;
    std::call_once(coverageOnce_, [this] {
        const size_t h = size_t(height_);
        // One level per power of two that fits the height: 5 rows give 3 levels, for runs of 1, 2
        // and 4 rows.
        const int levels = std::bit_width(unsigned(height_));
        std::vector<RowSpan>& spans = coverage_.levels;
        spans.resize(size_t(levels) * h);
        coverage_.opaque.resize(h);
        coverage_.height = height_;
        for (int y = 0; y < height_; ++y) {
            const uint8_t* row = pixels_.data() + size_t(y) * size_t(width_) * 4;
            auto clear = [&](int x) {
                const uint8_t* p = row + size_t(x) * 4;
                return (p[0] | p[1] | p[2] | p[3]) == 0;
            };
            int begin = 0, end = width_;
            while (begin < end && clear(begin)) ++begin;
            while (end > begin && clear(end - 1)) --end;
            // A clear row as {width, 0}, so that unions of spans need no test for it.
            spans[size_t(y)] = begin < end ? RowSpan{begin, end} : RowSpan{width_, 0};
            RowSpan longest{0, 0};
            // Each turn measures one opaque run. On a texel that is not opaque the run is empty,
            // and x must be stepped by hand or the loop would stand still. Of equal runs the
            // leftmost stays.
            for (int x = begin; x < end;) {
                int from = x;
                while (x < end && row[size_t(x) * 4 + 3] == 255) ++x;
                if (x - from > longest.end - longest.begin) longest = {from, x};
                if (x == from) ++x;
            }
            coverage_.opaque[size_t(y)] = longest;
        }
        for (int k = 1; k < levels; ++k) {
            const RowSpan* below = &spans[size_t(k - 1) * h];
            RowSpan* level = &spans[size_t(k) * h];
            const int half = 1 << (k - 1);
            // Joins two runs of `half` rows into one twice as long. With 5 rows, level 1 is filled
            // for y = 0..3; the entry for y = 4 would reach past the last row, and rows() does not
            // ask for it.
            for (int y = 0; y + 2 * half <= height_; ++y)
                level[y] = {std::min(below[y].begin, below[y + half].begin),
                            std::max(below[y].end, below[y + half].end)};
        }
    });
    return &coverage_;
}

// Magenta and black squares: impossible to mistake for art, so a missing file shows on screen.
Ptr<Texture2D> Texture2D::createPlaceholder(std::string name) {
    constexpr int kSide = 64, kCell = 8;
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Cell numbers that add up to an even value are magenta: pixel (8, 0) gives 1, black,
            // and pixel (8, 8) gives 2, magenta.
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
