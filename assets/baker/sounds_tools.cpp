// The salon tools' sounds: loops for the tools that work while the finger moves (each joins its
// end to its start: noise through seamlessNoise, tones in whole cycles of the loop), one-shots
// for those that act in steps.
#include "sound_kinds.h"
#include "sound_makers.h"

namespace bake {

namespace {

constexpr double kLoop = kLoopSeconds;
constexpr double kFade = 0.25;

double seconds(size_t i) { return static_cast<double>(i) / kRate; }

// A smooth bump 0..1..0 over one period of `hz`, phase 0 at t = 0: strokes of a rubbing hand.
double stroke(double t, double hz, double sharpness = 1) {
    return std::pow(0.5 - 0.5 * std::cos(2 * M_PI * hz * t), sharpness);
}

Samples spongeSquish() {  // soapy squish: three wet presses a loop, with small bubbles popping
    Rng rng(101);
    BandPass body(700, 1.2), slosh(1800, 3);
    LowPass soft(4000);
    Samples s = seamlessNoise(kLoop, kFade, [&](size_t i) {
        double t = seconds(i), press = stroke(t, 2.5, 1.5);
        double x = rng.uniform(-1, 1);
        return soft(body(x) * (0.3 + press) * 2.5 + slosh(x) * press * press * 1.5);
    });
    for (int k = 0; k < 14; ++k) {  // bubbles: short rising chirps
        double at = rng.uniform(0, kLoop), hz = rng.uniform(900, 2200), loud = rng.uniform(0.08, 0.2);
        addWrapped(s, sampleCount(at), tone(0.03, [=](double t) {
            return std::sin(2 * M_PI * hz * (t + 8 * t * t)) * env(t, 0.001, 0.008) * loud;
        }));
    }
    finish(s, true, kTargetLoudness);
    return s;
}

Samples towelRub() {  // cloth rub: four strokes a loop of a dry, rough swish
    Rng rng(102);
    LowPass lp(2600), grain(60);
    HighPass hp(250);
    Samples s = seamlessNoise(kLoop, kFade, [&](size_t i) {
        double t = seconds(i), rub = 0.25 + stroke(t, 10 / 3.0, 1.2);
        double rough = 0.7 + 0.6 * std::fabs(grain(rng.uniform(-1, 1)) * 8);
        return hp(lp(rng.uniform(-1, 1))) * rub * rough;
    });
    finish(s, true, kTargetLoudness);
    return s;
}

Samples dryerWhirr() {  // fan whirr: a motor's hum, the blades chopping the air, a steady rush
    Rng rng(103);
    LowPass lp(3200), lp2(5000);
    HighPass hp(180);
    Samples s = seamlessNoise(kLoop, kFade, [&](size_t) { return hp(lp(rng.uniform(-1, 1))) + 0.2 * lp2(rng.uniform(-1, 1)); });
    for (size_t i = 0; i < s.size(); ++i) {  // tones in whole cycles of the loop: 150 Hz x 1.2 s = 180
        double t = seconds(i), blade = 0.75 + 0.25 * std::sin(2 * M_PI * 450 * t);
        double motor = 0.10 * std::sin(2 * M_PI * 150 * t) + 0.05 * std::sin(2 * M_PI * 300 * t) + 0.04 * std::sin(2 * M_PI * 900 * t);
        double wobble = 1 + 0.06 * std::sin(2 * M_PI * t / kLoop * 2);
        s[i] = static_cast<float>((s[i] * 0.5 * blade + motor) * wobble);
    }
    finish(s, true, kTargetLoudness);
    return s;
}

Samples electricRazorBuzz() {  // electric buzz: a rattling 120 Hz pulse, bright and close
    Rng rng(104);
    HighPass hp(900);
    Samples hiss = seamlessNoise(kLoop, kFade, [&](size_t) { return hp(rng.uniform(-1, 1)); });
    Samples s(sampleCount(kLoop));
    BandPass bite(2800, 2);
    for (int warm = 0; warm < 2; ++warm)  // the resonance runs round once first, so the loop joins
        for (size_t i = 0; i < s.size(); ++i) {
            double t = seconds(i), v = 0;
            for (int k = 1; k <= 30; ++k) v += std::sin(2 * M_PI * 120 * k * t) / std::pow(k, 0.8) * (k % 2 ? 1 : 0.6);
            double rattle = 0.8 + 0.2 * std::sin(2 * M_PI * 30 * t);
            s[i] = static_cast<float>((0.12 * v + 1.5 * bite(v * 0.1)) * rattle + 0.08 * hiss[i]);
        }
    finish(s, true, kTargetLoudness);
    return s;
}

Samples straightenerSizzle() {  // sizzle: a hot hiss with crackles
    Rng rng(105);
    HighPass hp(2500);
    LowPass lp(9000), flutter(12);
    Samples s = seamlessNoise(kLoop, kFade, [&](size_t) {
        double crackle = rng.uniform(0, 1) > 0.9985 ? rng.uniform(-3, 3) : 0;
        return lp(hp(rng.uniform(-1, 1)) * (0.6 + 4 * std::fabs(flutter(rng.uniform(-1, 1)))) + crackle);
    });
    finish(s, true, kTargetLoudness);
    return s;
}

Samples sprayHiss() {  // aerosol hiss: a smooth, steady, high rush
    Rng rng(106);
    HighPass hp(3000), hp2(3000);
    LowPass lp(11000);
    Samples s = seamlessNoise(kLoop, kFade, [&](size_t i) {
        double t = seconds(i), flutter = 1 + 0.05 * std::sin(2 * M_PI * t * 25 / kLoop);
        return lp(hp2(hp(rng.uniform(-1, 1)))) * flutter;
    });
    finish(s, true, kTargetLoudness);
    return s;
}

Samples combZip() {  // soft zip: teeth ticking past, quicker and higher as the comb runs
    Rng rng(111);
    Samples s(sampleCount(0.18), 0.0f);
    double gap = 0.012, loud = 0.6;
    for (double at = 0; at < 0.15; at += gap, gap = std::max(0.003, gap * 0.9), loud = std::min(1.0, loud * 1.05))
        for (size_t i = sampleCount(at); i < std::min(s.size(), sampleCount(at + 0.01)); ++i)
            s[i] += static_cast<float>(rng.uniform(-1, 1) * loud * env(seconds(i) - at, 0.0002, 0.0015));
    BandPass body(2400, 1.5);
    LowPass soft(6000);
    for (float& v : s) v = static_cast<float>(soft(body(v)));
    finish(s, false, kTargetLoudness);
    return s;
}

Samples razorScrape() {  // scrape: a blade dragged over stubble, catching
    Rng rng(112);
    BandPass band(3200, 1.5);
    LowPass catchy(40);
    Samples s = tone(0.26, [&](double t) {
        double rough = 0.6 + 5 * std::fabs(catchy(rng.uniform(-1, 1)));
        return band(rng.uniform(-1, 1)) * rough * env(t, 0.004, 0.09);
    });
    finish(s, false, kTargetLoudness);
    return s;
}

Samples oilGlug() {  // glug: two bubbles rising through oil
    Samples s(sampleCount(0.36), 0.0f);
    for (auto [at, hz] : {std::pair{0.0, 190.0}, std::pair{0.15, 240.0}}) {
        Oscillator osc;
        for (size_t i = sampleCount(at); i < s.size(); ++i) {
            double t = seconds(i) - at;
            s[i] += static_cast<float>(std::sin(osc(hz * (1 + 2.2 * t / 0.12))) * env(t, 0.004, 0.05));
        }
    }
    finish(s, false, kTargetLoudness);
    return s;
}

Samples oilSparkle() {  // sparkle: quick rising glints
    Samples s(sampleCount(0.5), 0.0f);
    const double notes[] = {2093, 2637, 3136, 4186, 5274};
    for (int k = 0; k < 5; ++k)
        for (size_t i = 0; i < s.size(); ++i) s[i] += static_cast<float>(0.6 * bell(notes[k], seconds(i) - 0.05 * k, 0.12));
    finish(s, false, kTargetLoudness);
    return s;
}

Samples rollerTwirl() {  // twirl: a little whistle sliding up and round
    Oscillator osc;
    Rng rng(115);
    LowPass air(3000);
    Samples s = tone(0.34, [&](double t) {
        double hz = 520 + 600 * std::sin(M_PI * std::min(1.0, t / 0.26)) + 40 * std::sin(2 * M_PI * 14 * t);
        double p = osc(hz);
        return (std::sin(p) + 0.2 * std::sin(2 * p) + 0.15 * air(rng.uniform(-1, 1))) * env(t, 0.006, 0.12);
    });
    finish(s, false, kTargetLoudness);
    return s;
}

}  // namespace

const std::vector<SoundMaker>& toolSounds() {
    static const std::vector<SoundMaker> makers = {
        {"sponge_squish", spongeSquish}, {"towel_rub", towelRub},
        {"dryer_whirr", dryerWhirr},     {"comb_zip", combZip},
        {"electric_razor_buzz", electricRazorBuzz}, {"razor_scrape", razorScrape},
        {"oil_glug", oilGlug},           {"oil_sparkle", oilSparkle},
        {"roller_twirl", rollerTwirl},   {"straightener_sizzle", straightenerSizzle},
        {"spray_hiss", sprayHiss},
    };
    return makers;
}

}  // namespace bake
