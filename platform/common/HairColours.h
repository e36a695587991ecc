#pragma once
// The strand images of every hair colour, made from the shapes file the baker writes beside
// them ("hair_shapes.bin", "hair_shapes@2x.bin") when the game reads one: a page that carries
// the one shapes file instead of 51 colours of images still finds every strand image under its
// name, with the same pixels as the baked file.
#include "engine/resources/FileUtils.h"

namespace platform {

// For FileUtils::setMaker: makes "<dir>/hair_<set><c>_<n>[@2x].png" where "<dir>" holds the
// shapes file of that scale and no such image. A shapes file that does not decode is logged
// once and makes nothing.
engine::FileUtils::Maker hairColoursFromShapes();

}  // namespace platform
