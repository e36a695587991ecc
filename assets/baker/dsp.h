#pragma once
// The small sound-making helpers every baked sound shares: samples at the game's rate,
// envelopes, one-pole filters, and the finishing steps (level, loops that join without a seam).
#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas.h"  // Rng

namespace bake {

inline constexpr int kRate = 44100;
using Samples = std::vector<float>;

inline size_t sampleCount(double seconds) { return static_cast<size_t>(seconds * kRate); }

inline double env(double t, double attack, double decay) {  // quick rise, exponential fall
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

inline void normalise(Samples& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : s) v *= peak / m;
}

template <class F>
Samples tone(double seconds, F f) {
    Samples s(sampleCount(seconds));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(f(static_cast<double>(i) / kRate));
    return s;
}

// A one-pole low-pass, for noise.
struct LowPass {
    double a, y = 0;
    LowPass(double cutoff) : a(1 - std::exp(-2 * M_PI * cutoff / kRate)) {}
    double operator()(double x) { return y += a * (x - y); }
};

// A one-pole high-pass: what the low-pass takes away.
struct HighPass {
    LowPass lp;
    HighPass(double cutoff) : lp(cutoff) {}
    double operator()(double x) { return x - lp(x); }
};

// A resonant two-pole band-pass (the "constant skirt" biquad), for formants and tones in noise.
struct BandPass {
    double b0, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(double centre, double q) {
        double w = 2 * M_PI * centre / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double operator()(double x) {
        double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Phase that follows a changing frequency: call once per sample with the frequency now.
struct Oscillator {
    double phase = 0;
    double operator()(double hz) {
        double p = phase;
        phase += 2 * M_PI * hz / kRate;
        if (phase > 2 * M_PI) phase -= 2 * M_PI;
        return p;
    }
};

// A loop of `seconds` from a noisy source: `source(i)` is sample i of an endless sound, called
// in order; the part after the loop's end is faded into its start with equal power, so the
// noise runs on across the join without a dip or a seam.
template <class F>
Samples seamlessNoise(double seconds, double fadeSeconds, F source) {
    size_t n = sampleCount(seconds), fade = sampleCount(fadeSeconds);
    Samples all(n + fade);
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<float>(source(i));
    Samples loop(all.begin(), all.begin() + static_cast<long>(n));
    for (size_t i = 0; i < fade; ++i) {
        double w = 0.5 * M_PI * static_cast<double>(i) / static_cast<double>(fade);
        loop[i] = static_cast<float>(loop[i] * std::sin(w) + all[n + i] * std::cos(w));
    }
    return loop;
}

// The finishing steps of every new sound: the DC taken out (a high-pass that, for a loop, runs
// round the loop twice so that it starts where it ends), then the level set so that the active
// part has the loudness `targetDb` (see activeLoudnessDb), with peaks rounded off softly below
// -2.6 dBFS; a one-shot fades out over its last 15 ms.
void finish(Samples& s, bool loop, double targetDb);
// The loudness every new sound is set to, near that of the first button click (-12).
inline constexpr double kTargetLoudness = -14;

// Loudness of a sound as the mean power of its 20 ms blocks no more than 20 dB below the
// loudest block, in dB of full scale (a sine of amplitude 1 is -3 dB): the tail of a decay
// and silence around it do not count.
double activeLoudnessDb(const Samples& s);

}  // namespace bake
