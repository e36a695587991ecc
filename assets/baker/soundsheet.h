#pragma once
// Review aid: every baked sound's waveform and spectrogram on one sheet, a loop drawn twice
// through so that its join shows.
#include <string>

namespace bake {

// Reads the sounds back from `dir`, where the bake wrote them, decoding them as a player would.
void writeSoundSheet(const std::string& dir, const std::string& file);

}  // namespace bake
