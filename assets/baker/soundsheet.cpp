/*
 * Draws a contact sheet of the game's baked sounds as one PNG, for checking them by eye. Each
 * sound is read back from its encoded file, so the sheet shows what a decoder gives and not what
 * the makers computed; the files must therefore be in the directory first. The samples, doubled
 * for loops, go to a waveform plot and to a spectrogram built on a small Fourier transform. Both
 * plots share one horizontal scale, so a click in one lines up with its streak in the other.
 */
#include "soundsheet.h"

#include <lame/lame.h>

#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "dsp.h"
#include "output.h"
#include "sound_kinds.h"
#include "vorbis.h"

namespace bake {

namespace {

// A cell holds its plots with a little to spare: the spectrogram starts 28 + 56 = 84 below the
// cell's top and ends at 180 of 190; the 720 wide plot, set in by 20, ends at 740 of 760.
constexpr int kColumns = 2, kCellW = 760, kCellH = 190, kPlotW = 720, kWaveH = 56, kSpecH = 96, kHeader = 50;
// Must stay a power of two, as fft() halves its way through the array.
constexpr int kFft = 1024;
constexpr double kTopHz = 16000;

// A file that can't be opened gives an empty vector, not an error.
std::vector<uint8_t> readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

Samples decodeMp3(std::vector<uint8_t> bytes) {  // LAME's own decoder, mono
    hip_t hip = hip_decode_init();
    Samples out;
    std::vector<short> left(kRate), right(kRate);  // far more than 256 bytes decode to
    for (size_t at = 0; at < bytes.size(); at += 256) {
        size_t n = std::min<size_t>(256, bytes.size() - at);
        // Zero means the decoder wants more bytes and a negative count is an error; the loop below
        // adds nothing for either.
        int got = hip_decode(hip, bytes.data() + at, n, left.data(), right.data());
        for (int i = 0; i < got; ++i) out.push_back(left[static_cast<size_t>(i)] / 32768.0f);
    }
    hip_decode_exit(hip);
    // LAME's encoder delay and the decoder's, which a player reads from the Info frame and skips.
    constexpr size_t kDelay = 576 + 529;
    // The min keeps the erase in range: a clip shorter than the delay becomes empty.
    out.erase(out.begin(), out.begin() + static_cast<long>(std::min(kDelay, out.size())));
    return out;
}

// In-place radix-2 transform, unscaled, so callers divide by the size themselves.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Bit-reversed order: j counts with its bits mirrored. For n = 8, i = 1 gives j = 4, swapped
    // then; at i = 4, j = 1 and the test i < j stops a swap back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w(std::cos(-2 * M_PI / len), std::sin(-2 * M_PI / len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> u(1, 0);
            for (size_t k = 0; k < len / 2; ++k, u *= w) {
                auto x = a[i + k], y = a[i + k + len / 2] * u;
                a[i + k] = x + y;
                a[i + k + len / 2] = x - y;
            }
        }
    }
}

// Colour for a level 0 (quiet, -90 dB) .. 1 (loud): dark blue through red to yellow.
Color heat(double v) {
    v = std::clamp(v, 0.0, 1.0);
    return rgb(static_cast<int>(255 * std::min(1.0, v * 1.8)), static_cast<int>(255 * std::max(0.0, v * 1.6 - 0.6)),
               static_cast<int>(255 * (v < 0.4 ? 0.25 + v : std::max(0.0, 0.65 - (v - 0.4) * 1.6))));
}

void drawWave(cairo_t* cr, const Samples& s, double x, double y, size_t period) {
    setColor(cr, rgb(245, 246, 250));
    cairo_rectangle(cr, x, y, kPlotW, kWaveH);
    cairo_fill(cr);
    for (int px = 0; px < kPlotW; ++px) {
        // At least one sample a column, even when the sound has fewer samples than the plot has
        // pixels.
        size_t a = s.size() * static_cast<size_t>(px) / kPlotW, b = std::max(a + 1, s.size() * static_cast<size_t>(px + 1) / kPlotW);
        float lo = 0, hi = 0;
        for (size_t i = a; i < b && i < s.size(); ++i) lo = std::min(lo, s[i]), hi = std::max(hi, s[i]);
        cairo_move_to(cr, x + px + 0.5, y + kWaveH / 2.0 - hi * kWaveH / 2.0);
        // The extra half pixel keeps a silent column visible as a thin centre line.
        cairo_line_to(cr, x + px + 0.5, y + kWaveH / 2.0 - lo * kWaveH / 2.0 + 0.5);
    }
    strokePath(cr, rgb(40, 80, 160), 1);
    for (double level : {0.891, -0.891}) {  // -1 dBFS
        cairo_move_to(cr, x, y + kWaveH / 2.0 - level * kWaveH / 2.0);
        cairo_line_to(cr, x + kPlotW, y + kWaveH / 2.0 - level * kWaveH / 2.0);
    }
    strokePath(cr, rgb(230, 160, 160), 0.5);
    if (period) {  // where the loop starts over
        double at = x + kPlotW * static_cast<double>(period) / s.size();
        cairo_move_to(cr, at, y);
        cairo_line_to(cr, at, y + kWaveH);
        strokePath(cr, rgb(220, 60, 60), 1);
    }
}

void drawSpectrogram(cairo_t* cr, const Samples& s, double x, double y) {
    std::vector<double> window(kFft);
    for (int i = 0; i < kFft; ++i) window[static_cast<size_t>(i)] = 0.5 - 0.5 * std::cos(2 * M_PI * i / kFft);
    const int bins = static_cast<int>(kTopHz / kRate * kFft);
    for (int px = 0; px < kPlotW; ++px) {
        long centre = static_cast<long>(s.size() * static_cast<size_t>(px) / kPlotW);
        std::vector<std::complex<double>> a(kFft);
        for (int i = 0; i < kFft; ++i) {
            // Places before the start or past the end count as silence, so the first and last
            // columns have a full window.
            long j = centre - kFft / 2 + i;
            a[static_cast<size_t>(i)] = j >= 0 && j < static_cast<long>(s.size()) ? s[static_cast<size_t>(j)] * window[static_cast<size_t>(i)] : 0.0;
        }
        fft(a);
        for (int row = 0; row < kSpecH; ++row) {
            // Row 0 is the highest band. A row shows its strongest bin, so a thin tone isn't
            // averaged away.
            int b0 = bins * (kSpecH - 1 - row) / kSpecH, b1 = std::max(b0 + 1, bins * (kSpecH - row) / kSpecH);
            double p = 0;
            for (int b = b0; b < b1; ++b) p = std::max(p, std::norm(a[static_cast<size_t>(b)]));
            // A full-scale sine under this window peaks at kFft / 4, so its power over kFft² / 16
            // reads 0 dB. The 1e-12 holds silence at -120 dB, which heat() clamps to its darkest
            // colour.
            double db = 10 * std::log10(p / (kFft * kFft / 16.0) + 1e-12);
            setColor(cr, heat((db + 90) / 90));
            cairo_rectangle(cr, x + px, y + row, 1, 1);
            cairo_fill(cr);
        }
    }
}

}  // namespace

void writeSoundSheet(const std::string& dir, const std::string& file) {
    std::vector<const SoundRow*> entries;  // every sound of the game, in the order of its table
    for (const SoundRow& row : kSounds)
        if (row.sound != Sound::None) entries.push_back(&row);
    int rows = static_cast<int>((entries.size() + kColumns - 1) / kColumns);
    Canvas c(kColumns * kCellW, kHeader + rows * kCellH);
    cairo_t* cr = c.cr();
    setColor(cr, rgb(255, 255, 255));
    cairo_paint(cr);
    plainText(cr, "Trimora baked sounds: waveform (red lines -1 dBFS; loops twice, the red bar where they start over) and spectrogram (0-16 kHz, 90 dB)",
              16, 32, 15, rgb(60, 60, 80));
    for (size_t i = 0; i < entries.size(); ++i) {
        const SoundRow& e = *entries[i];
        std::vector<uint8_t> bytes = readAll(dir + "/" + e.file);
        Samples s = isNewSound(e) ? decodeVorbis(bytes) : decodeMp3(bytes);
        size_t period = 0;
        if (e.loop && !s.empty()) {
            // Kept before doubling: it marks the seam, halfway across the plot, and gives the
            // label the length of a single pass.
            period = s.size();
            Samples twice = s;
            twice.insert(twice.end(), s.begin(), s.end());
            s.swap(twice);
        }
        double x = (i % kColumns) * kCellW + 20, y = kHeader + (i / kColumns) * kCellH;
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        char label[256];
        std::snprintf(label, sizeof label, "%s   %s %.2f s   peak %.1f dBFS   loudness %.1f dB   %zu bytes", e.file,
                      e.loop ? "loop" : "one-shot", (period ? period : s.size()) / double(kRate), 20 * std::log10(peak + 1e-9),
                      activeLoudnessDb(s), bytes.size());
        plainText(cr, label, x, y + 18, 12, rgb(30, 30, 40));
        drawWave(cr, s, x, y + 26, period);
        drawSpectrogram(cr, s, x, y + 28 + kWaveH);
    }
    writeFile(file, encodePng(c.surface()));
    std::printf("trimora_bake: sound sheet %s\n", file.c_str());
}

}  // namespace bake
