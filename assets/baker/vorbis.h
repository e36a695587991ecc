#pragma once
// Ogg Vorbis for the baked sounds: mono at the game's rate, the same bytes on every run (a fixed
// stream serial, no time stamps). The last page's granule position is the sound's exact length,
// so decoders give back as many samples as were made, neither padded nor clipped.
#include <cstdint>
#include <vector>

#include "dsp.h"

namespace bake {

// `quality` is libvorbis's -0.1 .. 1 scale.
std::vector<uint8_t> encodeVorbis(const Samples& in, float quality);
// The samples of a file encodeVorbis made (empty if it does not decode).
Samples decodeVorbis(const std::vector<uint8_t>& bytes);

}  // namespace bake
