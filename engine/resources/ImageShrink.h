#pragma once
// Making a small copy of a picture: each new pixel the average of the ones it covers.
#include "engine/resources/ImageCodec.h"

namespace engine {

// The image shrunk, proportions kept, to fit inside maxWidth x maxHeight (at least 1 x 1);
// an image that already fits is copied as it is. Premultiplied pixels average without fringes.
Image shrinkToFit(const Image& image, int maxWidth, int maxHeight);

}  // namespace engine
