// The rest of the game's new sounds: the splash, the salon's buttons and panels, painting and
// stickers in the drawing scene, and the album. Loops join their end to their start as the
// tools' do.
#include "sound_kinds.h"
#include "sound_makers.h"

namespace bake {

namespace {

constexpr double kLoop = kLoopSeconds;
constexpr double kFade = 0.25;

double seconds(size_t i) { return static_cast<double>(i) / kRate; }
double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// 1 until `from`, then an exponential fall.
double holdThenFall(double t, double from, double decay) { return t < from ? 1 : std::exp(-(t - from) / decay); }

// A soft mallet note: a sine with a touch of its octave and twelfth, quick to sound, dying away.
double mallet(double hz, double t, double decay) {
    if (t < 0) return 0;
    return (std::sin(2 * M_PI * hz * t) + 0.25 * std::sin(4 * M_PI * hz * t) * env(t, 0.001, decay / 3) +
            0.1 * std::sin(6 * M_PI * hz * t) * env(t, 0.001, decay / 6)) * env(t, 0.002, decay);
}

// Noise through a band-pass whose centre follows `centre(t)`; the filter is remade every 2 ms.
template <class C, class A>
Samples sweptNoise(double length, unsigned seed, double q, C centre, A amplitude) {
    Rng rng(seed);
    Samples s(sampleCount(length));
    BandPass bp(centre(0.0), q);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = seconds(i);
        if (i % 88 == 0) {
            BandPass next(centre(t), q);
            next.x1 = bp.x1, next.x2 = bp.x2, next.y1 = bp.y1, next.y2 = bp.y2;
            bp = next;
        }
        s[i] = static_cast<float>(bp(rng.uniform(-1, 1)) * amplitude(t));
    }
    return s;
}

// --- Buttons and panels ---------------------------------------------------------------------

Samples playChime() {  // bright chime: a quick rising arpeggio of glassy bells
    Samples s(sampleCount(0.9), 0.0f);
    const int notes[] = {84, 88, 91, 96};  // C E G C
    for (int k = 0; k < 4; ++k)
        for (size_t i = 0; i < s.size(); ++i) s[i] += static_cast<float>(bell(midi(notes[k]), seconds(i) - 0.06 * k, 0.35));
    finish(s, false, kTargetLoudness);
    return s;
}

Samples stageArrow() {  // soft swish-tick: air brushed aside, then a light tick
    Samples s = sweptNoise(0.16, 121, 2, [](double t) { return 900 + 14000 * t; },
                           [](double t) { return env(t, 0.004, 0.04); });
    for (size_t i = 0; i < s.size(); ++i) s[i] += static_cast<float>(0.25 * mallet(1900, seconds(i) - 0.06, 0.02));
    finish(s, false, kTargetLoudness);
    return s;
}

Samples swatchPick() {  // light plink
    Samples s = tone(0.2, [](double t) { return mallet(1568, t, 0.05) + 0.3 * mallet(3136, t, 0.02); });
    finish(s, false, kTargetLoudness);
    return s;
}

Samples dressSparkle() {  // sparkle burst: a shower of glints over a soft whoosh
    Rng rng(124);
    Samples s = sweptNoise(0.7, 124, 1.5, [](double t) { return 2500 + 3000 * t; },
                           [](double t) { return 0.25 * env(t, 0.01, 0.15); });
    for (int k = 0; k < 16; ++k) {
        double at = 0.35 * k / 16 + rng.uniform(0, 0.02), hz = midi(84 + 2 * static_cast<int>(rng.uniform(0, 10)));
        double loud = 0.35 * (1 - 0.5 * k / 16.0);
        for (size_t i = 0; i < s.size(); ++i) s[i] += static_cast<float>(loud * bell(hz, seconds(i) - at, 0.15));
    }
    finish(s, false, kTargetLoudness);
    return s;
}

Samples closeButton() {  // soft thock: a wooden knock, low and short
    Rng rng(125);
    LowPass lp(1500);
    Oscillator osc;
    Samples s = tone(0.12, [&](double t) {
        double hz = 170 + 160 * std::exp(-t / 0.01);
        return std::sin(osc(hz)) * env(t, 0.001, 0.03) + 0.4 * lp(rng.uniform(-1, 1)) * env(t, 0.0005, 0.006);
    });
    finish(s, false, kTargetLoudness);
    return s;
}

Samples dragPickup() {  // small lift: a quick soft blip that rises
    Oscillator osc;
    Samples s = tone(0.13, [&](double t) { return std::sin(osc(420 + 5000 * t)) * env(t, 0.004, 0.035); });
    finish(s, false, kTargetLoudness);
    return s;
}

// --- Painting ---------------------------------------------------------------------------------

// Strokes on paper: noise through `band`, made louder and softer by strokes `hz` times a second
// with a grain that scratches; the strokes fit the loop a whole number of times.
template <class Band>
Samples scribble(unsigned seed, double hz, double grainHz, double grainDepth, Band band) {
    Rng rng(seed);
    LowPass grain(grainHz);
    return seamlessNoise(kLoop, kFade, [&](size_t i) {
        double t = seconds(i), pressure = 0.35 + 0.65 * std::pow(0.5 - 0.5 * std::cos(2 * M_PI * hz * t), 0.7);
        double rough = 1 - grainDepth + grainDepth * std::min(2.0, 6 * std::fabs(grain(rng.uniform(-1, 1))));
        return band(rng.uniform(-1, 1)) * pressure * rough;
    });
}

Samples scribblePencil() {  // pencil on paper: a dry, bright scratching in quick strokes
    BandPass a(3800, 1.2), b(6500, 2);
    Samples s = scribble(131, 5, 120, 0.7, [&](double x) { return a(x) + 0.5 * b(x); });
    finish(s, true, kTargetLoudness);
    return s;
}

Samples scribbleBrush() {  // soft brush: a smooth, low, whispering swish in slow strokes
    LowPass lp(1400), lp2(1400);
    HighPass hp(200);
    Samples s = scribble(132, 2.5, 30, 0.2, [&](double x) { return hp(lp2(lp(x))); });
    finish(s, true, kTargetLoudness);
    return s;
}

Samples scribbleEraser() {  // rubbery rub: a squeaky, juddering rubbing
    BandPass body(650, 2.5), squeak(1300, 8);
    Samples s = scribble(133, 10 / 3.0, 45, 0.9, [&](double x) { return body(x) + 1.5 * squeak(x); });
    for (size_t i = 0; i < s.size(); ++i)  // the judder of rubber sticking and slipping: 40 Hz, 48 times a loop
        s[i] *= static_cast<float>(0.7 + 0.3 * std::sin(2 * M_PI * 40 * seconds(i)));
    finish(s, true, kTargetLoudness);
    return s;
}

Samples scribbleRainbow() {  // shimmering scribble: a pencil's scratch with twinkling notes on top
    BandPass a(3500, 1.2);
    Samples s = scribble(134, 5, 120, 0.6, [&](double x) { return a(x); });
    for (float& v : s) v *= 0.6f;
    const int notes[] = {84, 86, 88, 91, 93, 96, 93, 91};  // a pentatonic turn, round the loop
    for (int k = 0; k < 8; ++k)
        addWrapped(s, sampleCount(kLoop * k / 8), tone(0.5, [&](double t) { return 0.25 * bell(midi(notes[k]), t, 0.2); }));
    finish(s, true, kTargetLoudness);
    return s;
}

// --- Stickers ----------------------------------------------------------------------------------

Samples stickerPop() {  // pop: a cork let go
    Rng rng(141);
    Oscillator osc;
    LowPass lp(5000);
    Samples s = tone(0.12, [&](double t) {
        double hz = 300 + 900 * std::exp(-t / 0.008);
        return std::sin(osc(hz)) * env(t, 0.0008, 0.025) + 0.5 * lp(rng.uniform(-1, 1)) * env(t, 0.0003, 0.003);
    });
    finish(s, false, kTargetLoudness);
    return s;
}

Samples stickerFlip() {  // flip: a card flicked over, two quick flaps
    Samples s = sweptNoise(0.16, 142, 1.4, [](double t) { return t < 0.07 ? 1500 + 20000 * t : 2500; },
                           [](double t) { return env(t, 0.002, 0.015) + 0.7 * env(t - 0.07, 0.002, 0.02); });
    finish(s, false, kTargetLoudness);
    return s;
}

Samples stickerPinch() {  // rubbery stretch: a wobbly, nasal glide upwards
    Oscillator osc;
    BandPass nasal(1100, 3);
    Samples s = tone(0.3, [&](double t) {
        double hz = 230 + 300 * t / 0.3 + 25 * std::sin(2 * M_PI * 17 * t);
        double p = osc(hz), v = 0;
        for (int k = 1; k <= 8; ++k) v += std::sin(k * p) / k;
        return (0.5 * v + 2 * nasal(v)) * std::min(1.0, t / 0.005) * holdThenFall(t, 0.2, 0.04);
    });
    finish(s, false, kTargetLoudness);
    return s;
}

Samples clearWhoosh() {  // whoosh: a wide sweep of air, up and away
    Samples s = sweptNoise(0.55, 143, 1.2, [](double t) { return 400 + 3600 * std::sin(M_PI * std::min(1.0, t / 0.5)); },
                           [](double t) { return std::min(1.0, 0.15 + t / 0.12) * holdThenFall(t, 0.12, 0.12); });
    finish(s, false, kTargetLoudness);
    return s;
}

Samples homeButton() {  // homey two-note: a soft doorbell, high then low
    Samples s = tone(0.85, [](double t) { return mallet(midi(76), t, 0.15) + 0.9 * mallet(midi(72), t - 0.16, 0.2); });
    finish(s, false, kTargetLoudness);
    return s;
}

// --- The album -----------------------------------------------------------------------------------

Samples albumPage() {  // page turn: a sheet swept over, fluttering
    Rng rng(151);
    LowPass flutter(90);
    Samples s = sweptNoise(0.36, 152, 1, [](double t) { return 1200 + 4000 * t; },
                           [&](double t) { return (0.6 + 5 * std::fabs(flutter(rng.uniform(-1, 1)))) * env(t, 0.008, 0.1); });
    finish(s, false, kTargetLoudness);
    return s;
}

Samples binFill() {  // rising tone for the two seconds the bin takes to fill, with a ping when full
    Oscillator osc;
    Samples s = tone(2.05, [&](double t) {
        double u = std::min(t, 2.0), hz = 220 * std::pow(2.0, 2 * u / 2.0);  // two octaves up
        double p = osc(hz);
        double v = (std::sin(p) + 0.3 * std::sin(2 * p) + 0.1 * std::sin(3 * p)) * std::min(1.0, t / 0.004) * (0.55 + 0.2 * u);
        if (t > 2.0) v *= env(t - 2.0, 0.0, 0.01);
        return v + 0.6 * mallet(1760, t - 1.96, 0.03);
    });
    finish(s, false, kTargetLoudness);
    return s;
}

Samples binCrumple() {  // paper crumple: a scatter of dry crackles
    Rng rng(153);
    Samples s(sampleCount(0.5), 0.0f);
    for (int k = 0; k < 160; ++k) {
        double at = 0.4 * std::pow(rng.uniform(0, 1), 1.4), loud = rng.uniform(0.3, 0.8) * (1 - at);
        if (k == 0) at = 0, loud = 1;
        size_t from = sampleCount(at);
        for (size_t i = from; i < std::min(s.size(), from + sampleCount(0.008)); ++i)
            s[i] += static_cast<float>(rng.uniform(-1, 1) * loud * env(seconds(i) - at, 0.0002, 0.002));
    }
    BandPass band(2800, 0.8);
    for (float& v : s) v = static_cast<float>(band(v));
    finish(s, false, kTargetLoudness);
    return s;
}

Samples albumEmpty() {  // gentle descending two-note
    Samples s = tone(0.95, [](double t) { return mallet(midi(67), t, 0.2) + mallet(midi(62), t - 0.22, 0.25); });
    finish(s, false, kTargetLoudness);
    return s;
}

}  // namespace

const std::vector<SoundMaker>& gameSounds() {
    static const std::vector<SoundMaker> makers = {
        {"play_chime", playChime},           {"stage_arrow", stageArrow},
        {"swatch_pick", swatchPick},         {"dress_sparkle", dressSparkle},
        {"close_button", closeButton},       {"drag_pickup", dragPickup},
        {"scribble_pencil", scribblePencil}, {"scribble_brush", scribbleBrush},
        {"scribble_eraser", scribbleEraser}, {"scribble_rainbow", scribbleRainbow},
        {"sticker_pop", stickerPop},         {"sticker_flip", stickerFlip},
        {"sticker_pinch", stickerPinch},     {"clear_whoosh", clearWhoosh},
        {"home_button", homeButton},         {"album_page", albumPage},
        {"bin_fill", binFill},               {"bin_crumple", binCrumple},
        {"album_empty", albumEmpty},
    };
    return makers;
}

}  // namespace bake
