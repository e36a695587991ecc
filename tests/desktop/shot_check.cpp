// Checks a screenshot of the window: its size, that the bars beside the frame are black and
// that the frame shows a picture, and optionally that the frame matches a headless shot.
//
//   trimora_shot_check SHOT.png WIDTH HEIGHT [HEADLESS_SHOT.png]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/ImageCodec.h"

namespace {

std::optional<engine::Image> load(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto image = engine::decodeImage(bytes, &error);
    if (!image) std::fprintf(stderr, "shot_check: %s: %s\n", path, error.c_str());
    return image;
}

const uint8_t* at(const engine::Image& im, int x, int y) { return &im.rgba[(size_t(y) * im.width + x) * 4]; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: trimora_shot_check SHOT.png WIDTH HEIGHT [HEADLESS_SHOT.png]\n");
        return 2;
    }
    auto shot = load(argv[1]);
    if (!shot) return 1;
    int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    if (shot->width != w || shot->height != h) {
        std::fprintf(stderr, "shot_check: %s is %dx%d, the window is %dx%d\n", argv[1], shot->width, shot->height, w, h);
        return 1;
    }
    // The frame keeps 3:4 and is centred.
    int fw = w, fh = h;
    if (int64_t(w) * 1024 <= int64_t(h) * 768) fh = int(int64_t(w) * 1024 / 768);
    else fw = int(int64_t(h) * 768 / 1024);
    int fx = (w - fw) / 2, fy = (h - fh) / 2;

    long barNonBlack = 0, barPixels = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool inFrame = x >= fx && x < fx + fw && y >= fy && y < fy + fh;
            if (inFrame) continue;
            ++barPixels;
            const uint8_t* p = at(*shot, x, y);
            if (p[0] > 8 || p[1] > 8 || p[2] > 8) ++barNonBlack;
        }
    }
    if (barNonBlack > 0) {
        std::fprintf(stderr, "shot_check: %ld of %ld pixels beside the frame are not black\n", barNonBlack, barPixels);
        return 1;
    }
    // A picture, not an empty frame: many distinct colours inside it.
    std::vector<bool> seen(1 << 15);
    long distinct = 0;
    for (int y = fy; y < fy + fh; ++y) {
        for (int x = fx; x < fx + fw; ++x) {
            const uint8_t* p = at(*shot, x, y);
            size_t key = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
            if (!seen[key]) {
                seen[key] = true;
                ++distinct;
            }
        }
    }
    if (distinct < 4) {
        std::fprintf(stderr, "shot_check: the frame shows only %ld colours\n", distinct);
        return 1;
    }
    if (argc == 5) {
        // The window's frame against the headless frame, sampled at the window's scale.
        auto ref = load(argv[4]);
        if (!ref) return 1;
        double sum = 0;
        long n = 0;
        for (int y = 2; y < fh - 2; ++y) {
            for (int x = 2; x < fw - 2; ++x) {
                int rx = int((x + 0.5) * ref->width / fw), ry = int((y + 0.5) * ref->height / fh);
                const uint8_t* a = at(*shot, fx + x, fy + y);
                const uint8_t* b = at(*ref, rx, ry);
                for (int c = 0; c < 3; ++c) sum += std::abs(int(a[c]) - int(b[c]));
                n += 3;
            }
        }
        double mean = n ? sum / double(n) : 0;
        // Scaling filters differ, so edges differ a little; a wrong picture differs a lot.
        if (mean > 12) {
            std::fprintf(stderr, "shot_check: the window's frame differs from %s by %.1f on average\n", argv[4], mean);
            return 1;
        }
        std::printf("shot_check: frame matches the headless shot (mean difference %.2f)\n", mean);
    }
    std::printf("shot_check: %s ok: %dx%d, frame %dx%d at (%d, %d), %ld colours\n", argv[1], w, h, fw, fh, fx, fy,
                distinct);
    return 0;
}
