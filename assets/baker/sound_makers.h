#pragma once
// The makers of the new sounds, one table per family (tools, the rest of the game, voices); the
// baker looks each sound of sound_kinds.h up by its stem.
#include <vector>

#include "dsp.h"

struct SoundRow;

namespace bake {

struct SoundMaker {
    const char* stem;
    Samples (*make)();
};

const std::vector<SoundMaker>& toolSounds();
const std::vector<SoundMaker>& gameSounds();
const std::vector<SoundMaker>& voiceSounds();

// The samples of one new sound, finished, before encoding; exits if it has no maker or if a loop
// is not kLoopSeconds long.
Samples makeNewSound(const SoundRow& row);

// Adds `event` into a loop from sample `start` on, wrapping round its end: a note that rings
// past the loop's end goes on at its start.
inline void addWrapped(Samples& loop, size_t start, const Samples& event) {
    for (size_t i = 0; i < event.size(); ++i) loop[(start + i) % loop.size()] += event[i];
}

// A struck bell or glass: partials at inharmonic ratios, the higher ones dying sooner.
inline double bell(double hz, double t, double decay) {
    if (t < 0) return 0;
    const double ratios[] = {1.0, 2.76, 5.4}, loud[] = {1.0, 0.45, 0.2};
    double v = 0;
    for (int k = 0; k < 3; ++k) v += loud[k] * std::sin(2 * M_PI * hz * ratios[k] * t) * env(t, 0.0015, decay / (1 + k));
    return v;
}

}  // namespace bake
