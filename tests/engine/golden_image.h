/*
 * Makes textures for rendering tests and compares a finished canvas with a stored PNG. testTexture
 * turns a colour function into premultiplied pixels for a texture. After the test has drawn,
 * matchesGolden takes the canvas and either overwrites the PNG or decodes it and compares the two
 * pixel by pixel. Failures come back as a gtest AssertionResult whose message names the file and
 * the cause, so calls belong inside EXPECT_TRUE or ASSERT_TRUE.
 */
#pragma once
// Test images and golden-image checks for rendering tests. A golden is a PNG under
// tests/fixtures/golden/; a render matches when at most `maxDiffering` pixels differ from it
// by more than `tolerance` in any channel. TRIMORA_UPDATE_GOLDEN=1 rewrites the goldens from
// the current renders instead (look at them before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/resources/ImageCodec.h"
#include "engine/resources/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Canvas.h"

// A texture from a straight-colour function, stored premultiplied as textures are.
inline engine::Ptr<engine::Texture2D> testTexture(int w, int h,
                                                   const std::function<engine::Color4B(int x, int y)>& fn) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::Color4B c = fn(x, y);
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            // Adding 127 before the division rounds to the nearest value: 200 at alpha 128 gives
            // (25600 + 127) / 255 = 100. At alpha 0 the colour bytes all become 0.
            p[0] = uint8_t((c.r * c.a + 127) / 255);
            p[1] = uint8_t((c.g * c.a + 127) / 255);
            p[2] = uint8_t((c.b * c.a + 127) / 255);
            p[3] = c.a;
        }
    return engine::Texture2D::createWithPixels(w, h, std::move(px));
}

// With these defaults a pixel whose worst channel is off by 3 still matches, and eight pixels off
// by 4 or more pass while a ninth fails.
struct GoldenTolerance {
    int tolerance = 3;
    int maxDiffering = 8;
};

// `tolerance` per channel on all but `fraction` of the canvas's pixels.
inline GoldenTolerance toleranceOnFraction(const engine::Canvas& canvas, int tolerance, double fraction) {
    // `fraction` comes first so that the whole product is a double. The cast drops the remainder:
    // 0.01 of a 64x64 canvas is 40.96, so 40 pixels may differ.
    return {tolerance, int(fraction * canvas.width() * canvas.height())};
}

inline ::testing::AssertionResult matchesGolden(const engine::Canvas& canvas, const std::string& name,
                                                GoldenTolerance t = {}) {
    const std::string path = std::string(TRIMORA_TEST_FIXTURES) + "/golden/" + name + ".png";
    const char* update = std::getenv("TRIMORA_UPDATE_GOLDEN");
    // Any value other than exactly 1 leaves comparison on. This branch returns before comparing,
    // so in update mode a check passes whenever its file can be written.
    if (update && std::string(update) == "1") {
        std::string error;
        if (!engine::writePng(path, canvas.width(), canvas.height(), canvas.pixels(), true, &error))
            return ::testing::AssertionFailure() << "cannot write " << path << ": " << error;
        return ::testing::AssertionSuccess() << "rewrote " << path;
    }
    auto bytes = engine::FileUtils::instance().readFile(path);
    if (!bytes) return ::testing::AssertionFailure() << "no golden " << path << " (TRIMORA_UPDATE_GOLDEN=1 writes it)";
    std::string error;
    auto image = engine::decodeImage(*bytes, &error);
    if (!image) return ::testing::AssertionFailure() << path << ": " << error;
    // The loop below indexes both buffers by the canvas's size, so an image of another size has to
    // stop here or `b` would point at wrong pixels or past the end.
    if (image->width != canvas.width() || image->height != canvas.height())
        return ::testing::AssertionFailure() << path << " is " << image->width << "x" << image->height
                                             << ", the render " << canvas.width() << "x" << canvas.height();
    int differing = 0, worst = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const uint8_t* a = canvas.pixels() + (size_t(y) * canvas.width() + x) * 4;
            const uint8_t* b = image->rgba.data() + (size_t(y) * canvas.width() + x) * 4;
            int d = 0;
            for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(a[c]) - int(b[c])));
            worst = std::max(worst, d);
            // The counter moves just for pixels beyond the tolerance, and its old value of 0 marks
            // the first of them, in row order. `worst` is updated earlier and so covers pixels
            // within the tolerance too.
            if (d > t.tolerance && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    if (differing > t.maxDiffering)
        return ::testing::AssertionFailure() << differing << " pixels differ from " << path << " by more than "
                                             << t.tolerance << " (worst " << worst << ", first at column "
                                             << firstX << " row " << firstY << ")";
    return ::testing::AssertionSuccess();
}
