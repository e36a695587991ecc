#include "dsp.h"

namespace bake {

namespace {

constexpr double kCeiling = 0.74;  // -2.6 dBFS: below the -1 dBFS the game allows, with room for the encoder
constexpr double kKnee = 0.45;

// Leaves the samples below the knee alone and bends those above it smoothly towards the ceiling.
float softLimit(float x) {
    double a = std::fabs(x);
    if (a <= kKnee) return x;
    double bent = kKnee + (kCeiling - kKnee) * std::tanh((a - kKnee) / (kCeiling - kKnee));
    return static_cast<float>(x < 0 ? -bent : bent);
}

}  // namespace

double activeLoudnessDb(const Samples& s) {
    const size_t block = sampleCount(0.02);
    std::vector<double> power;
    for (size_t at = 0; at < s.size(); at += block) {
        size_t end = std::min(s.size(), at + block);
        if (end - at < block / 2 && !power.empty()) break;  // a short rest at the end
        double sum = 0;
        for (size_t i = at; i < end; ++i) sum += double(s[i]) * s[i];
        power.push_back(sum / double(end - at));
    }
    double loudest = power.empty() ? 0 : *std::max_element(power.begin(), power.end());
    if (loudest <= 0) return -200;
    double sum = 0;
    int counted = 0;
    for (double p : power)
        if (p >= loudest / 100) {
            sum += p;
            ++counted;
        }
    return 10 * std::log10(sum / counted);
}

void finish(Samples& s, bool loop, double targetDb) {
    HighPass dc(25);
    if (loop)
        for (float v : s) dc(v);  // once round, so the filter enters the loop as it leaves it
    for (float& v : s) v = static_cast<float>(dc(v));
    if (!loop) {  // a one-shot ends at rest, never cut off in the middle of a wave
        const size_t fade = std::min(s.size(), sampleCount(0.015));
        for (size_t i = 0; i < fade; ++i)
            s[s.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(M_PI * static_cast<double>(i) / fade));
    }
    const Samples level = s;
    double gainDb = targetDb - activeLoudnessDb(level);
    for (int pass = 0; pass < 4; ++pass) {  // the limiter takes a little loudness off: aim again
        float gain = static_cast<float>(std::pow(10.0, gainDb / 20));
        for (size_t i = 0; i < s.size(); ++i) s[i] = softLimit(level[i] * gain);
        gainDb += targetDb - activeLoudnessDb(s);
    }
}

}  // namespace bake
