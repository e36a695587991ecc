// Synthesized sounds, encoded as MP3 with LAME: button clicks, the scissors' snip, running
// water for the shower (loopable) and the 24 s main-screen music loop.
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "art.h"
#include "dsp.h"
#include "sound_makers.h"

namespace bake {

namespace {

std::vector<uint8_t> encodeMp3(const Samples& in, int kbps) {
    lame_global_flags* gf = lame_init();
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_in_samplerate(gf, kRate);
    lame_set_out_samplerate(gf, kRate);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 5);
    lame_set_bWriteVbrTag(gf, 1);  // an Info frame with the encoder delay, for gapless loops
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) {
        std::fprintf(stderr, "trimora_bake: LAME rejected its settings\n");
        std::exit(1);
    }
    std::vector<short> pcm(in.size());
    for (size_t i = 0; i < in.size(); ++i)
        pcm[i] = static_cast<short>(std::lround(std::clamp(in[i], -1.0f, 1.0f) * 32000.0f));
    std::vector<uint8_t> out(static_cast<size_t>(1.25 * pcm.size() + 7200 + 16384));
    int n = lame_encode_buffer(gf, pcm.data(), nullptr, static_cast<int>(pcm.size()), out.data(),
                               static_cast<int>(out.size()));
    int m = lame_encode_flush(gf, out.data() + n, static_cast<int>(out.size()) - n);
    out.resize(static_cast<size_t>(n + m));
    // LAME left a placeholder first frame for the Info tag; fill it in now that it is known.
    unsigned char tag[2880];
    size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
    if (tagSize > 0 && tagSize <= out.size()) std::copy(tag, tag + tagSize, out.begin());
    lame_close(gf);
    return out;
}

Samples click() {  // "Btn Press.mp3": a round pop
    return tone(0.14, [](double t) {
        double f = 520 + 500 * std::exp(-t / 0.02);
        return std::sin(2 * M_PI * f * t) * env(t, 0.002, 0.035) * 0.9;
    });
}

Samples blip() {  // "other button.mp3": a two-note blip
    return tone(0.2, [](double t) {
        double f = t < 0.08 ? 660 : 990, local = t < 0.08 ? t : t - 0.08;
        double sq = std::sin(2 * M_PI * f * t) + 0.3 * std::sin(6 * M_PI * f * t);
        return sq * env(local, 0.004, 0.05) * 0.6;
    });
}

Samples tick() {  // "Button.m4a": a woodblock tick
    return tone(0.12, [](double t) {
        return (std::sin(2 * M_PI * 1250 * t) + 0.5 * std::sin(2 * M_PI * 2650 * t)) * env(t, 0.001, 0.022) * 0.7;
    });
}

Samples bloop() {  // "BtnSound.mp3": a bright rising bloop for picking a colour
    return tone(0.28, [](double t) {
        // Frequency 380 + 900 (t / 0.28)^2 Hz, integrated into the phase.
        double phase = 2 * M_PI * (380 * t + 900 * t * t * t / (3 * 0.28 * 0.28));
        return std::sin(phase) * env(t, 0.01, 0.09) * 0.8;
    });
}

Samples snip() {  // "scissor.mp3": two metallic snips
    Samples s(static_cast<size_t>(0.3 * kRate));
    Rng rng(61);
    LowPass lp(7000);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate, v = 0;
        for (double at : {0.0, 0.13}) {
            double u = t - at;
            if (u < 0) continue;
            v += (std::sin(2 * M_PI * 4200 * u) * 0.6 + std::sin(2 * M_PI * 6900 * u) * 0.4) * env(u, 0.0005, 0.012);
            v += (rng.uniform(-1, 1)) * env(u, 0.001, 0.03) * 0.5;
        }
        s[i] = static_cast<float>(lp(v));
    }
    normalise(s, 0.85f);
    return s;
}

Samples shutter() {  // "Camera_Shutter.mp3": a camera's click-clack, for a picture kept
    Samples s(static_cast<size_t>(0.32 * kRate));
    Rng rng(83);
    LowPass lp(5200);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate, v = 0;
        for (auto [at, pitch, loud] : {std::tuple{0.0, 1800.0, 1.0}, std::tuple{0.11, 1300.0, 0.8}}) {
            double u = t - at;
            if (u < 0) continue;
            v += loud * (rng.uniform(-1, 1) * env(u, 0.0008, 0.018) + 0.5 * std::sin(2 * M_PI * pitch * u) * env(u, 0.0005, 0.01));
        }
        s[i] = static_cast<float>(lp(v));
    }
    normalise(s, 0.85f);
    return s;
}

Samples water() {  // "Shower.mp3": running water, 3 s, seamless when looped
    const double seconds = 3.0;
    size_t n = static_cast<size_t>(seconds * kRate);
    Samples s(n);
    Rng rng(3);
    LowPass lp1(3500), lp2(300);
    for (size_t i = 0; i < n; ++i) {
        double x = rng.uniform(-1, 1);
        double hi = lp1(x) - lp2(lp1.y);  // band of hiss
        double t = static_cast<double>(i) / kRate;
        // Gurgle: amplitude wobbles whose periods divide the loop length.
        double wob = 0.75 + 0.15 * std::sin(2 * M_PI * t * 7 / seconds) + 0.1 * std::sin(2 * M_PI * t * 19 / seconds);
        s[i] = static_cast<float>(hi * wob);
    }
    // Cross-fade the last 0.3 s into the start so the loop has no seam.
    size_t fade = static_cast<size_t>(0.3 * kRate);
    Samples loop(s.begin(), s.end() - static_cast<long>(fade));
    for (size_t i = 0; i < fade; ++i) {
        double w = static_cast<double>(i) / fade;
        loop[i] = static_cast<float>(loop[i] * w + s[n - fade + i] * (1 - w));
    }
    normalise(loop, 0.6f);
    return loop;
}

// --- Music ---------------------------------------------------------------------------------

double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void addNote(Samples& s, double start, double length, int note, double volume, int voice) {
    size_t a = static_cast<size_t>(start * kRate), b = std::min(s.size(), static_cast<size_t>((start + length + 0.3) * kRate));
    double f = midi(note);
    for (size_t i = a; i < b; ++i) {
        double t = static_cast<double>(i - a) / kRate, ph = 2 * M_PI * f * t, v;
        double release = t > length ? std::exp(-(t - length) / 0.06) : 1.0;
        switch (voice) {
            case 0:  // lead: a soft square with a little vibrato
                ph += 0.15 * std::sin(2 * M_PI * 5.5 * t) * std::min(1.0, t * 4);
                v = (std::sin(ph) + std::sin(3 * ph) / 3 + std::sin(5 * ph) / 5) * env(t, 0.01, 0.35) * release;
                break;
            case 1:  // bass: sine with a touch of second harmonic
                v = (std::sin(ph) + 0.3 * std::sin(2 * ph)) * env(t, 0.005, 0.25) * release;
                break;
            default:  // chord pad: mellow triangle
                v = (2 / M_PI) * std::asin(std::sin(ph)) * std::min(1.0, t / 0.05) * release;
        }
        s[i] += static_cast<float>(v * volume);
    }
}

void addDrum(Samples& s, double start, int kind, Rng& rng) {
    size_t a = static_cast<size_t>(start * kRate), b = std::min(s.size(), a + static_cast<size_t>(0.25 * kRate));
    LowPass lp(kind == 2 ? 9000 : 2500);
    for (size_t i = a; i < b; ++i) {
        double t = static_cast<double>(i - a) / kRate, v;
        if (kind == 0) v = std::sin(2 * M_PI * (50 + 110 * std::exp(-t / 0.03)) * t) * env(t, 0.001, 0.12);  // kick
        else if (kind == 1) v = (lp(rng.uniform(-1, 1)) * 0.9 + std::sin(2 * M_PI * 190 * t) * 0.3) * env(t, 0.001, 0.07);  // snare
        else v = (rng.uniform(-1, 1) - lp(rng.uniform(-1, 1))) * env(t, 0.0005, 0.02) * 0.5;  // hat
        s[i] += static_cast<float>(v * (kind == 0 ? 0.32 : (kind == 1 ? 0.2 : 0.12)));
    }
}

Samples music() {  // "MainScreen.mp3": 12 bars at 120 bpm in C major, 24 s, loops
    const double beat = 0.5, bar = 4 * beat, seconds = 12 * bar;
    Samples s(static_cast<size_t>(seconds * kRate), 0.0f);
    const int chords[4][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};  // C G Am F
    const int bass[4] = {36, 43, 45, 41};
    // Melody in eighths per bar (0 = rest), three variations over the C G Am F turn.
    const int tunes[3][4][8] = {
        {{72, 0, 76, 79, 76, 0, 72, 74}, {74, 0, 71, 74, 79, 0, 77, 76}, {76, 0, 72, 76, 81, 79, 76, 72}, {77, 76, 74, 72, 74, 0, 0, 0}},
        {{79, 0, 79, 76, 72, 76, 79, 0}, {81, 79, 77, 74, 71, 0, 74, 0}, {76, 79, 81, 84, 81, 79, 76, 0}, {77, 0, 74, 0, 72, 71, 72, 0}},
        {{72, 74, 76, 72, 79, 0, 76, 0}, {74, 76, 79, 74, 71, 0, 67, 0}, {69, 72, 76, 81, 79, 76, 72, 0}, {77, 79, 81, 77, 79, 0, 0, 0}},
    };
    Rng rng(120);
    for (int b = 0; b < 12; ++b) {
        int c = b % 4;
        double t0 = b * bar;
        for (int n : chords[c])
            for (int k = 0; k < 4; ++k) addNote(s, t0 + k * beat, beat * 0.8, n, 0.05, 2);  // on the beat
        for (int k = 0; k < 4; ++k) addNote(s, t0 + k * beat, beat * 0.7, bass[c] + (k % 2 ? 12 : 0), 0.22, 1);
        for (int k = 0; k < 8; ++k)
            if (int n = tunes[b / 4][c][k]) addNote(s, t0 + k * beat / 2, beat / 2 * 0.9, n, 0.17, 0);
        for (int k = 0; k < 4; ++k) addDrum(s, t0 + k * beat, k % 2, rng);
        for (int k = 0; k < 8; ++k) addDrum(s, t0 + k * beat / 2, 2, rng);
    }
    normalise(s, 0.8f);
    return s;
}

}  // namespace

void bakeSounds(Output& out) {
    out.file("Btn Press.mp3", encodeMp3(click(), 64));
    out.file("other button.mp3", encodeMp3(blip(), 64));
    out.file("BtnSound.mp3", encodeMp3(bloop(), 64));
    // Named .m4a by the game, but the player decodes by content: an MP3 stream serves.
    out.file("Button.m4a", encodeMp3(tick(), 64));
    out.file("scissor.mp3", encodeMp3(snip(), 64));
    out.file("Camera_Shutter.mp3", encodeMp3(shutter(), 64));
    out.file("Shower.mp3", encodeMp3(water(), 64));
    out.file("MainScreen.mp3", encodeMp3(music(), 96));
    bakeNewSounds(out);
}

}  // namespace bake
