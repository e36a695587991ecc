// PNG and JPEG decoding of arbitrary bytes: a decoded image is whole (its pixels fill its
// size exactly, premultiplied), anything else is a clear error.
#include <cstdlib>

#include "engine/resources/ImageCodec.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto image = engine::decodeImage(fuzz::bytesOf(data, size), &error);
    if (!image) {
        if (error.empty()) std::abort();  // a failure must say why
        return 0;
    }
    if (image->width <= 0 || image->height <= 0 ||
        image->rgba.size() != size_t(image->width) * size_t(image->height) * 4)
        std::abort();
    for (size_t i = 0; i < image->rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (image->rgba[i + c] > image->rgba[i + 3]) std::abort();  // not premultiplied
    return 0;
}
