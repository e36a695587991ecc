#pragma once
// PNG (libpng), JPEG (libjpeg-turbo) and WebP (libwebp) decoding by content, and PNG encoding.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // premultiplied, top row first
};

// Decodes PNG, JPEG or WebP bytes, whatever the file's name says; nullopt with `error` set when
// they are none of these or are damaged.
std::optional<Image> decodeImage(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
// Encodes premultiplied RGBA as PNG bytes (alpha un-premultiplied; RGB only when `keepAlpha`
// is off); nullopt with `error` set when it cannot. `fast` compresses little, for bytes that are
// decoded again at once rather than kept.
std::optional<std::vector<uint8_t>> encodePng(int width, int height, const uint8_t* premultipliedRgba,
                                              bool keepAlpha, std::string* error = nullptr, bool fast = false);
// Writes premultiplied RGBA as PNG (alpha un-premultiplied; RGB only when `keepAlpha` is off)
// to a temporary name beside `path`, then renames it into place.
bool writePng(const std::string& path, int width, int height, const uint8_t* premultipliedRgba,
              bool keepAlpha, std::string* error = nullptr);

}  // namespace engine
