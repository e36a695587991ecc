/*
 * Scales a picture down by averaging: the source is divided into one box of whole pixels for each
 * new pixel, and each channel's rounded mean over the box is stored. Pictures are never enlarged,
 * and one without pixels gives an empty Image.
 */
#include "engine/resources/ImageShrink.h"

#include <algorithm>
#include <cstdint>

namespace engine {

Image shrinkToFit(const Image& image, int maxWidth, int maxHeight) {
    if (image.width <= 0 || image.height <= 0) return {};
    if (image.width <= maxWidth && image.height <= maxHeight) return image;
    // The tighter side decides: 1920 x 1080 into 192 x 256 takes 0.1, not 0.237, and gives 192 x
    // 108.
    const double scale = std::min(double(maxWidth) / image.width, double(maxHeight) / image.height);
    Image out;
    out.width = std::max(1, int(image.width * scale + 0.5));
    out.height = std::max(1, int(image.height * scale + 0.5));
    out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
    // Whole source pixels per new pixel: the box [x0, x1) x [y0, y1), never empty.
    auto span = [](int i, int from, int to) {
        // Each box ends where the next begins, so no source pixel is skipped or counted twice: 5
        // pixels into 2 give [0, 2) and [2, 5).
        int a = int(int64_t(i) * from / to), b = int(int64_t(i + 1) * from / to);
        return std::pair<int, int>{a, std::max(b, a + 1)};
    };
    std::vector<uint32_t> sums(size_t(out.width) * 4);
    for (int y = 0; y < out.height; ++y) {
        const auto [y0, y1] = span(y, image.height, out.height);
        for (int x = 0; x < out.width; ++x) {
            const auto [x0, x1] = span(x, image.width, out.width);
            uint32_t s[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* p = image.rgba.data() + (size_t(sy) * size_t(image.width) + size_t(x0)) * 4;
                for (int sx = x0; sx < x1; ++sx, p += 4)
                    for (int c = 0; c < 4; ++c) s[c] += p[c];
            }
            const uint32_t n = uint32_t((y1 - y0) * (x1 - x0));
            uint8_t* o = out.rgba.data() + (size_t(y) * size_t(out.width) + size_t(x)) * 4;
            for (int c = 0; c < 4; ++c) o[c] = uint8_t((s[c] + n / 2) / n);
        }
    }
    return out;
}

}  // namespace engine
