// The characters' reactions: a giggle, a surprised "oh", a shivering "brrr" and a happy hum in
// each character's own voice. A voice is a pitch and a timbre: a buzzing source whose
// harmonics fall off more or less steeply, breath, and the vowel's resonances moved up for a
// smaller throat.
#include <string>

#include "sound_makers.h"

namespace bake {

namespace {

struct Voice {
    double pitch;    // Hz
    double tilt;     // how fast the harmonics fall: higher is rounder
    double throat;   // the vowels' resonances times this: higher is smaller and brighter
    double breath;   // noise beside the buzz
    unsigned seed;
};

// Characters 1 to 4: a bright little voice, a soft breathy one, a reedy one, a round low one.
constexpr Voice kVoices[4] = {
    {340, 1.15, 1.25, 0.06, 201},
    {255, 1.7, 1.12, 0.22, 202},
    {205, 0.95, 1.02, 0.05, 203},
    {150, 1.9, 0.92, 0.10, 204},
};

struct Vowel {
    double f[3], q[3], gain[3];
};
constexpr Vowel kHee = {{320, 2300, 3000}, {5, 12, 12}, {1, 0.5, 0.35}};
constexpr Vowel kOh = {{480, 820, 2700}, {5, 8, 12}, {1, 0.7, 0.15}};
constexpr Vowel kOo = {{330, 720, 2500}, {5, 8, 12}, {1, 0.4, 0.08}};
constexpr Vowel kMm = {{260, 1000, 2600}, {4, 10, 12}, {1, 0.12, 0.04}};

double seconds(size_t i) { return static_cast<double>(i) / kRate; }

// `length` seconds of the voice saying `vowel` at pitch factor `pitch(t)` (times the voice's
// pitch), loudness `loud(t)` and breathiness `breathy(t)` (times the voice's breath).
template <class P, class L, class B>
Samples speak(const Voice& v, const Vowel& vowel, double length, P pitch, L loud, B breathy) {
    Rng rng(v.seed);
    BandPass f[3] = {{vowel.f[0] * v.throat, vowel.q[0]}, {vowel.f[1] * v.throat, vowel.q[1]}, {vowel.f[2] * v.throat, vowel.q[2]}};
    Oscillator osc;
    Samples s(sampleCount(length));
    for (size_t i = 0; i < s.size(); ++i) {
        double t = seconds(i), hz = v.pitch * pitch(t), p = osc(hz), buzz = 0;
        for (int k = 1; k * hz < 6000 && k <= 40; ++k) buzz += std::sin(k * p) / std::pow(k, v.tilt);
        double x = buzz + (v.breath * breathy(t)) * 6 * rng.uniform(-1, 1), y = 0;
        for (int k = 0; k < 3; ++k) y += vowel.gain[k] * f[k](x);
        s[i] = static_cast<float>((0.4 * y + 0.05 * buzz) * loud(t));
    }
    return s;
}

double rise(double t, double attack) { return std::min(1.0, t / attack); }

Samples giggle(const Voice& v) {  // five quick "hee"s, each falling, the whole going down
    constexpr double step = 0.105, syllable = 0.075;
    return speak(v, kHee, 5 * step + 0.05,
                 [](double t) {
                     double k = std::min(4.0, std::floor(t / step)), u = t - k * step;
                     return (1.45 - 0.07 * k) * (1 - 0.6 * u);
                 },
                 [](double t) {
                     double k = std::min(4.0, std::floor(t / step)), u = t - k * step;
                     return u < syllable ? rise(u, 0.006) * (1 - u / syllable * 0.6) * (1 - 0.08 * k) : 0.0;
                 },
                 [](double t) { return 1.5 - std::fmod(t, step) / step; });
}

Samples oh(const Voice& v) {  // a surprised "oh": up, then down
    return speak(v, kOh, 0.5, [](double t) { return 1.05 + 0.4 * std::sin(M_PI * std::min(1.0, t / 0.42)) - 0.15 * t; },
                 [](double t) { return rise(t, 0.012) * (t < 0.3 ? 1 : std::exp(-(t - 0.3) / 0.06)); },
                 [](double t) { return t < 0.04 ? 2.0 : 0.6; });
}

Samples brrr(const Voice& v) {  // a shivering "brrr": lips trilling, the pitch shaking
    return speak(v, kOo, 0.62, [](double t) { return 0.85 + 0.05 * std::sin(2 * M_PI * 7 * t) - 0.1 * t; },
                 [](double t) {
                     double trill = 0.25 + 0.75 * std::pow(0.5 + 0.5 * std::cos(2 * M_PI * 27 * t), 2);
                     return rise(t, 0.006) * trill * (t < 0.5 ? 1 : std::exp(-(t - 0.5) / 0.04));
                 },
                 [](double) { return 1.2; });
}

Samples hum(const Voice& v) {  // a happy hum with the mouth shut: "mm-MM", a third up
    return speak(v, kMm, 0.7, [](double t) { return (t < 0.26 ? 1.0 : 1.26) * (1 + 0.012 * std::sin(2 * M_PI * 5.5 * t)); },
                 [](double t) {
                     double dip = 1 - 0.45 * std::exp(-std::pow((t - 0.26) / 0.02, 2));  // a breath between the notes
                     return rise(t, 0.01) * dip * (t < 0.58 ? 1 : std::exp(-(t - 0.58) / 0.04));
                 },
                 [](double) { return 0.2; });
}

template <int C, Samples (*Say)(const Voice&)>
Samples reaction() {
    Samples s = Say(kVoices[C - 1]);
    finish(s, false, kTargetLoudness);
    return s;
}

}  // namespace

const std::vector<SoundMaker>& voiceSounds() {
    static const std::vector<SoundMaker> makers = {
        {"voice1_giggle", reaction<1, giggle>}, {"voice1_oh", reaction<1, oh>}, {"voice1_brrr", reaction<1, brrr>}, {"voice1_hum", reaction<1, hum>},
        {"voice2_giggle", reaction<2, giggle>}, {"voice2_oh", reaction<2, oh>}, {"voice2_brrr", reaction<2, brrr>}, {"voice2_hum", reaction<2, hum>},
        {"voice3_giggle", reaction<3, giggle>}, {"voice3_oh", reaction<3, oh>}, {"voice3_brrr", reaction<3, brrr>}, {"voice3_hum", reaction<3, hum>},
        {"voice4_giggle", reaction<4, giggle>}, {"voice4_oh", reaction<4, oh>}, {"voice4_brrr", reaction<4, brrr>}, {"voice4_hum", reaction<4, hum>},
    };
    return makers;
}

}  // namespace bake
