// The sounds beside the first eight: each of sound_kinds.h (the game's Ogg Vorbis sounds) made by
// its family's maker, finished and encoded as Ogg Vorbis.
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <string>

#include "art.h"
#include "sound_kinds.h"
#include "sound_makers.h"
#include "vorbis.h"

namespace bake {

namespace {

constexpr float kVorbisQuality = 0.0f;  // about 45 kbit/s for these mono sounds

const SoundMaker* makerOf(const std::string& stem) {
    for (const auto* family : {&toolSounds(), &gameSounds(), &voiceSounds()})
        for (const SoundMaker& m : *family)
            if (stem == m.stem) return &m;
    return nullptr;
}

}  // namespace

Samples makeNewSound(const SoundRow& row) {
    const std::string stem = soundStem(row);
    const SoundMaker* maker = makerOf(stem);
    if (!maker) {
        std::fprintf(stderr, "trimora_bake: no maker for the sound %s\n", stem.c_str());
        std::exit(1);
    }
    Samples s = maker->make();
    if (row.loop && s.size() != sampleCount(kLoopSeconds)) {
        std::fprintf(stderr, "trimora_bake: the loop %s is %zu samples, not %zu\n", stem.c_str(), s.size(), sampleCount(kLoopSeconds));
        std::exit(1);
    }
    return s;
}

// The encoder's ringing may lift a peak of sharp noise by a dB or two: what it decodes to is
// checked, and the sound made quieter until no peak passes -1.2 dBFS.
std::vector<uint8_t> encodeWithinPeak(Samples s) {
    constexpr float kMaxPeak = 0.87f;
    for (int attempt = 0;; ++attempt) {
        std::vector<uint8_t> bytes = encodeVorbis(s, kVorbisQuality);
        float peak = 0;
        for (float v : decodeVorbis(bytes)) peak = std::max(peak, std::fabs(v));
        if (peak <= kMaxPeak || attempt == 8) return bytes;
        for (float& v : s) v *= 0.98f * kMaxPeak / peak;
    }
}

void bakeNewSounds(Output& out) {
    for (const SoundRow* row : kNewSounds) out.file(row->file, encodeWithinPeak(makeNewSound(*row)));
}

}  // namespace bake
