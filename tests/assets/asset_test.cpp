// The baked asset set: bakes everything twice into temporary folders with the real baker, then
// checks that every name of the game's list (AssetNames.h) exists and decodes (PNG with
// libpng, JPEG with libjpeg, plists as XML plists, sounds through SDL_mixer), that the two bakes
// are byte for byte the same, and the sizes and placements the game depends on.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "AssetNames.h"
#include "Sounds.h"
#include "assets/baker/sound_kinds.h"
#include "playarea/HairPointTable.h"
#include "playarea/SwatchColours.h"
#include "playarea/ToolPictures.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;  // straight alpha, top row first
    std::array<int, 4> at(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

Bytes readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

std::optional<Image> decodePng(const Bytes& b) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, b.data(), b.size())) return std::nullopt;
    img.format = PNG_FORMAT_RGBA;
    Image out;
    out.w = static_cast<int>(img.width);
    out.h = static_cast<int>(img.height);
    out.rgba.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) return std::nullopt;
    return out;
}

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

std::optional<Image> decodeJpeg(const Bytes& b) {
    jpeg_decompress_struct c;
    JpegError err;
    c.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = [](j_common_ptr ci) { std::longjmp(reinterpret_cast<JpegError*>(ci->err)->jump, 1); };
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&c);
        return std::nullopt;
    }
    jpeg_create_decompress(&c);
    jpeg_mem_src(&c, b.data(), static_cast<unsigned long>(b.size()));
    jpeg_read_header(&c, TRUE);
    c.out_color_space = JCS_RGB;
    jpeg_start_decompress(&c);
    Image out;
    out.w = static_cast<int>(c.output_width);
    out.h = static_cast<int>(c.output_height);
    out.rgba.assign(static_cast<size_t>(out.w) * out.h * 4, 255);
    std::vector<uint8_t> row(static_cast<size_t>(out.w) * 3);
    while (c.output_scanline < c.output_height) {
        int y = static_cast<int>(c.output_scanline);
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&c, &r, 1);
        for (int x = 0; x < out.w; ++x)
            for (int k = 0; k < 3; ++k) out.rgba[(static_cast<size_t>(y) * out.w + x) * 4 + k] = row[x * 3 + k];
    }
    jpeg_finish_decompress(&c);
    jpeg_destroy_decompress(&c);
    return out;
}

std::optional<Bytes> base64Decode(const std::string& s) {
    Bytes out;
    unsigned v = 0;
    int bits = 0;
    for (char ch : s) {
        int d;
        if (ch >= 'A' && ch <= 'Z') d = ch - 'A';
        else if (ch >= 'a' && ch <= 'z') d = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9') d = ch - '0' + 52;
        else if (ch == '+') d = 62;
        else if (ch == '/') d = 63;
        else if (ch == '=' || std::isspace(static_cast<unsigned char>(ch))) continue;
        else return std::nullopt;
        v = (v << 6) | static_cast<unsigned>(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((v >> bits) & 255));
        }
    }
    return out;
}

std::optional<Bytes> gunzip(const Bytes& in) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK) return std::nullopt;  // gzip or zlib
    Bytes out(1 << 16);
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    int r;
    do {
        if (z.total_out == out.size()) out.resize(out.size() * 2);
        z.next_out = out.data() + z.total_out;
        z.avail_out = static_cast<uInt>(out.size() - z.total_out);
        r = inflate(&z, Z_NO_FLUSH);
    } while (r == Z_OK);
    out.resize(z.total_out);
    inflateEnd(&z);
    if (r != Z_STREAM_END) return std::nullopt;
    return out;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The two bakes and the audio device, shared by all tests of the process.
class Baked : public ::testing::Environment {
public:
    static inline fs::path first, second;
    static inline std::vector<std::string> names;
    static inline bool audioOpen = false;
    static inline std::string audioError;

    void SetUp() override {
        fs::path base = fs::temp_directory_path() / ("trimora_asset_test_" + std::to_string(::getpid()));
        fs::remove_all(base);
        first = base / "first";
        second = base / "second";
        for (const fs::path& dir : {first, second}) {
            std::string cmd = std::string("\"") + TRIMORA_BAKE_EXE + "\" \"" + dir.string() + "\" > /dev/null";
            ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        }
        assets::forEachName([](const std::string& name) { names.push_back(name); });
        openAudio();
    }

    void TearDown() override {
        if (audioOpen) Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
        fs::remove_all(first.parent_path());
    }

private:
    // The dummy driver; if this SDL cannot open it, the disk driver writing to /dev/null.
    static void openAudio() {
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        for (const char* driver : {"dummy", "disk"}) {
            setenv("SDL_AUDIODRIVER", driver, 1);
            setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                audioError += std::string(driver) + ": " + SDL_GetError() + "; ";
                continue;
            }
            if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
                audioOpen = true;
                return;
            }
            audioError += std::string(driver) + ": " + Mix_GetError() + "; ";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
};

[[maybe_unused]] const ::testing::Environment* const kBaked = ::testing::AddGlobalTestEnvironment(new Baked);

Image image(const std::string& name) {
    Bytes b = readFile(Baked::first / name);
    auto img = endsWith(name, ".jpeg") ? decodeJpeg(b) : decodePng(b);
    if (!img) ADD_FAILURE() << name << " does not decode";
    return img.value_or(Image{});
}

// Seconds of audio in a decoded chunk at the opened device format.
double seconds(const Mix_Chunk* chunk) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    return chunk->alen / static_cast<double>(freq * channels * (SDL_AUDIO_BITSIZE(format) / 8));
}

TEST(AssetList, HasEveryNameOnce) {
    std::set<std::string> unique(Baked::names.begin(), Baked::names.end());
    EXPECT_EQ(Baked::names.size(), 923u);
    EXPECT_EQ(unique.size(), Baked::names.size());
}

// What the game's names are checked against while it compiles: a name of the list, a number
// inside a family's range, or a family's format with %d left in; nothing else.
TEST(AssetList, SpelledNamesMatchTheListOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"towel.png", true},
        {"towel.jpeg", false},
        {"towe.png", false},
        {"towel.png ", false},
        {"lips_normal happy.png", true},
        {"hair_straight0_1.png", true},
        {"hair_straight50_3.png", true},
        {"hair_straight51_1.png", false},
        {"hair_straight0_4.png", false},
        {"hair_blow12_4.png", true},
        {"hair_straight%d_1.png", true},
        {"hair_straight%d_%d.png", true},
        {"hair_straight%d_9.png", false},
        {"hair_%d.png", true},
        {"hair_5.png", true},
        {"hair_6.png", false},
        {"hair_34.png", true},
        {"cap_thumb0.png", true},
        {"hair_thumb0.png", false},
        {"%dface.png", true},
        {"3face.png", true},
        {"1face.png", false},
        {"face.png", true},
        {"Album_Digit%d.png", true},
        {"Album_Digit10.png", false},
        {"", false},
    };
    for (auto [name, listed] : cases) EXPECT_EQ(assets::listed(name), listed) << '"' << name << '"';
    std::vector<std::string> all;
    assets::forEachName([&](const std::string& name) { all.push_back(name); });
    for (const std::string& name : all) EXPECT_TRUE(assets::listed(name.c_str())) << name;
}

TEST(Assets, EveryListedImageExistsAndDecodes) {
    for (const std::string& name : Baked::names) {
        if (!endsWith(name, ".png") && !endsWith(name, ".jpeg")) continue;
        ASSERT_TRUE(fs::exists(Baked::first / name)) << name;
        Image img = image(name);
        EXPECT_GT(img.w, 0) << name;
        EXPECT_GT(img.h, 0) << name;
    }
}

// "name.png" -> "name@2x.png": the image set for screens drawn at a content scale of 2.
std::string twiceName(const std::string& name) {
    size_t dot = name.rfind('.');
    return name.substr(0, dot) + "@2x" + name.substr(dot);
}

// Every image has a twin of exactly twice its size, and shrunk back to the plain size by
// averaging its 2 x 2 blocks the twin covers the same pixels: the same art, drawn finer.
TEST(Assets, EveryImageHasATwinOfTwiceTheSizeWithTheSameShape) {
    int images = 0;
    for (const std::string& name : Baked::names) {
        if (!endsWith(name, ".png") && !endsWith(name, ".jpeg")) continue;
        ++images;
        const std::string twin = twiceName(name);
        ASSERT_TRUE(fs::exists(Baked::first / twin)) << twin;
        Image one = image(name), two = image(twin);
        ASSERT_EQ(two.w, one.w * 2) << twin;
        ASSERT_EQ(two.h, one.h * 2) << twin;
        // Alpha for images with clear parts, the grey level for opaque ones (backgrounds).
        const bool opaque = endsWith(name, ".jpeg");
        auto level = [&](const Image& im, int x, int y) {
            std::array<int, 4> p = im.at(x, y);
            return opaque ? (p[0] + p[1] + p[2]) / 3 : p[3];
        };
        double total = 0;
        int wrong = 0;
        for (int y = 0; y < one.h; ++y)
            for (int x = 0; x < one.w; ++x) {
                int shrunk = (level(two, 2 * x, 2 * y) + level(two, 2 * x + 1, 2 * y) + level(two, 2 * x, 2 * y + 1) +
                              level(two, 2 * x + 1, 2 * y + 1) + 2) / 4;
                int d = std::abs(shrunk - level(one, x, y));
                total += d;
                wrong += d > 128;
            }
        const double pixels = double(one.w) * one.h;
        EXPECT_LT(total / pixels, 6.0) << twin << ": mean difference from " << name;
        EXPECT_LT(wrong, std::max(4.0, pixels * 0.002)) << twin << ": pixels far from " << name;
    }
    EXPECT_GT(images, 700);
}

TEST(Assets, JpegNamesHoldJpegAndPngNamesHoldPng) {
    for (const std::string& name : Baked::names) {
        Bytes b = readFile(Baked::first / name);
        ASSERT_GE(b.size(), 4u) << name;
        if (endsWith(name, ".png")) {
            EXPECT_TRUE(b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') << name;
        }
        if (endsWith(name, ".jpeg")) {
            EXPECT_TRUE(b[0] == 0xFF && b[1] == 0xD8) << name;
        }
    }
}

TEST(Assets, ParticlePlistsParseWithTheirTextures) {
    const char* required[] = {"maxParticles", "angle", "angleVariance", "duration", "emitterType", "gravityx",
                              "gravityy", "speed", "speedVariance", "particleLifespan", "particleLifespanVariance",
                              "startParticleSize", "finishParticleSize", "startColorRed", "startColorGreen",
                              "startColorBlue", "startColorAlpha", "finishColorRed", "finishColorAlpha",
                              "rotationStart", "rotationEnd", "radialAcceleration", "tangentialAcceleration",
                              "maxRadius", "minRadius", "blendFuncSource", "blendFuncDestination",
                              "sourcePositionVariancex", "sourcePositionVariancey", "textureFileName"};
    int plists = 0;
    for (const std::string& name : Baked::names) {
        if (!endsWith(name, ".plist")) continue;
        ++plists;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((Baked::first / name).c_str())) << name;
        pugi::xml_node dict = doc.child("plist").child("dict");
        ASSERT_TRUE(dict) << name;
        std::map<std::string, pugi::xml_node> values;
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
            values[k.text().get()] = k.next_sibling();
        for (const char* key : required) EXPECT_TRUE(values.count(key)) << name << " lacks " << key;
        std::string texture = values["textureFileName"].text().get();
        Bytes file = readFile(Baked::first / texture);
        EXPECT_TRUE(decodePng(file)) << name << ": texture " << texture;
        if (values.count("textureImageData")) {
            auto zipped = base64Decode(values["textureImageData"].text().get());
            ASSERT_TRUE(zipped) << name;
            auto png = gunzip(*zipped);
            ASSERT_TRUE(png) << name;
            EXPECT_EQ(*png, file) << name << ": embedded texture differs from " << texture;
        }
        for (const char* blend : {"blendFuncSource", "blendFuncDestination"}) {
            int v = values[blend].text().as_int(-1);
            EXPECT_TRUE(v == 0 || v == 1 || (v >= 0x300 && v <= 0x308)) << name << " " << blend << " " << v;
        }
    }
    EXPECT_EQ(plists, 4);
}

TEST(Assets, SoundsDecodeThroughSdlMixer) {
    ASSERT_TRUE(Baked::audioOpen) << "no audio device: " << Baked::audioError;
    for (const std::string& name : Baked::names) {
        if (!endsWith(name, ".mp3") && !endsWith(name, ".m4a")) continue;
        Bytes b = readFile(Baked::first / name);
        ASSERT_GE(b.size(), 4u) << name;
        // Decoded by content: a bare MPEG frame sync, no ID3 tag in front.
        EXPECT_TRUE(b[0] == 0xFF && (b[1] & 0xE0) == 0xE0) << name;
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(b.data(), static_cast<int>(b.size())), 1);
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        double s = seconds(chunk);
        if (name == "MainScreen.mp3") {
            EXPECT_GE(s, 20.0) << name;
            EXPECT_LE(s, 30.5) << name;
        } else if (name == "Shower.mp3") {
            EXPECT_GE(s, 1.0) << name;
            EXPECT_LE(s, 5.0) << name;
        } else {
            EXPECT_GT(s, 0.05) << name;
            EXPECT_LE(s, 1.0) << name;
        }
        Mix_FreeChunk(chunk);
        Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(b.data(), static_cast<int>(b.size())), 1);
        EXPECT_NE(music, nullptr) << name << " as music: " << Mix_GetError();
        if (music) Mix_FreeMusic(music);
    }
}

// --- The sounds as the desktop player hears them ------------------------------------------

// A sound decoded by SDL_mixer as the game loads an effect, one channel of the device's format.
struct Heard {
    std::vector<float> samples;
    bool decoded = false;
};

Heard hear(const std::string& name) {
    Heard h;
    Bytes b = readFile(Baked::first / name);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(b.data(), static_cast<int>(b.size())), 1);
    if (!chunk) return h;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
    for (size_t i = 0; i + static_cast<size_t>(channels) <= chunk->alen / 2; i += static_cast<size_t>(channels))
        h.samples.push_back(pcm[i] / 32768.0f);
    Mix_FreeChunk(chunk);
    h.decoded = true;
    return h;
}

// The length an Ogg file says it has: the granule position of its last page.
int64_t oggLength(const Bytes& b) {
    for (size_t at = b.size() >= 27 ? b.size() - 27 : 0; at-- > 0;)
        if (b[at] == 'O' && b[at + 1] == 'g' && b[at + 2] == 'g' && b[at + 3] == 'S' && (b[at + 5] & 4)) {
            int64_t g = 0;
            for (int k = 7; k >= 0; --k) g = (g << 8) | b[at + 6 + static_cast<size_t>(k)];
            return g;
        }
    return -1;
}

// The loudness the baker aims at: the mean power of the 20 ms blocks no more than 20 dB below
// the loudest, in dB of full scale.
double loudnessDb(const std::vector<float>& s) {
    const size_t block = 882;
    std::vector<double> power;
    for (size_t at = 0; at < s.size(); at += block) {
        size_t end = std::min(s.size(), at + block);
        if (end - at < block / 2 && !power.empty()) break;
        double sum = 0;
        for (size_t i = at; i < end; ++i) sum += double(s[i]) * s[i];
        power.push_back(sum / double(end - at));
    }
    double loudest = *std::max_element(power.begin(), power.end()), sum = 0;
    int n = 0;
    for (double p : power)
        if (p >= loudest / 100) sum += p, ++n;
    return 10 * std::log10(sum / n);
}

struct SoundCase {
    std::string file;
    bool loop;
    bool baked;  // one of the new sounds (the first eight keep the bytes they have always had)
};

// Every sound of the game, as its row says: whether it loops, whether it is one of the new ones.
std::vector<SoundCase> soundCases() {
    std::vector<SoundCase> cases;
    for (const SoundRow& row : kSounds)
        if (row.sound != Sound::None) cases.push_back({row.file, row.loop, bake::isNewSound(row)});
    return cases;
}

TEST(Sounds, EveryNewSoundIsListedOnce) {
    std::set<std::string> listed(Baked::names.begin(), Baked::names.end()), seen;
    for (const SoundRow* row : bake::kNewSounds) {
        EXPECT_TRUE(listed.count(row->file)) << row->file << " is not in names.txt";
        EXPECT_TRUE(seen.insert(bake::soundStem(*row)).second) << row->file << " twice";
    }
}

// Each new sound decodes to exactly the samples baked: no padding, nothing clipped off.
TEST(Sounds, NewSoundsDecodeToTheirWholeLength) {
    ASSERT_TRUE(Baked::audioOpen) << "no audio device: " << Baked::audioError;
    for (const SoundCase& c : soundCases()) {
        if (!c.baked) continue;
        Bytes b = readFile(Baked::first / c.file);
        ASSERT_TRUE(b.size() > 4 && std::equal(b.begin(), b.begin() + 4, "OggS")) << c.file;
        Heard h = hear(c.file);
        ASSERT_TRUE(h.decoded) << c.file << ": " << Mix_GetError();
        EXPECT_EQ(static_cast<int64_t>(h.samples.size()), oggLength(b)) << c.file;
        if (c.loop) EXPECT_EQ(h.samples.size(), static_cast<size_t>(bake::kLoopSeconds * 44100)) << c.file;
        else EXPECT_LE(h.samples.size(), 44100u * 21 / 10) << c.file << ": a one-shot is short";
    }
}

TEST(Sounds, PeakDcStartAndSeam) {
    ASSERT_TRUE(Baked::audioOpen) << "no audio device: " << Baked::audioError;
    const float kPeak = std::pow(10.0f, -1.0f / 20);  // -1 dBFS
    const double kMaxDc = 0.001;                      // -60 dBFS
    const float kAudible = 0.01f;                     // -40 dBFS
    const size_t kMaxLeadingSilence = 441;           // 10 ms
    for (const SoundCase& c : soundCases()) {
        Heard h = hear(c.file);
        ASSERT_TRUE(h.decoded && !h.samples.empty()) << c.file << ": " << Mix_GetError();
        const auto& s = h.samples;
        float peak = 0;
        double sum = 0, biggestStep = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::fabs(s[i]));
            sum += s[i];
            if (i) biggestStep = std::max(biggestStep, double(std::fabs(s[i] - s[i - 1])));
        }
        // The first eight are what they have always been: scissor.mp3 and Button.m4a peak above
        // -1 dBFS, Camera_Shutter.mp3 has an offset of -55 dBFS.
        if (c.baked) {
            EXPECT_LE(peak, kPeak) << c.file << " peaks at " << 20 * std::log10(peak) << " dBFS";
            EXPECT_LE(std::fabs(sum / s.size()), kMaxDc) << c.file << ": DC offset";
        }
        if (!c.loop) {
            size_t first = 0;
            while (first < s.size() && std::fabs(s[first]) < kAudible) ++first;
            EXPECT_LE(first, kMaxLeadingSilence) << c.file << " is silent for " << first << " samples at the start";
        } else {
            // Played round, the join is a step like any other inside the loop, no click.
            EXPECT_LE(std::fabs(s.front() - s.back()), biggestStep) << c.file << ": a click where the loop starts over";
        }
    }
}

// The new effects (and the click of the buttons, which they sit beside) are within 3 dB of their
// mean loudness; the first eight alone spread over 7 dB, from the click (-12) to the scissors (-19).
TEST(Sounds, NewEffectsAreAboutAsLoudAsTheButtonClick) {
    ASSERT_TRUE(Baked::audioOpen) << "no audio device: " << Baked::audioError;
    std::map<std::string, double> loudness;
    for (const SoundCase& c : soundCases())
        if (c.baked || c.file == "Btn Press.mp3") loudness[c.file] = loudnessDb(hear(c.file).samples);
    double mean = 0;
    for (auto& [file, db] : loudness) mean += db / loudness.size();
    for (auto& [file, db] : loudness) EXPECT_NEAR(db, mean, 3.0) << file << " against the mean " << mean;
}

// The pitch of a steady stretch of voice: the lag (of 60 to 400 samples) where the sound best
// matches itself, taking the shortest lag that comes close to the best so as not to skip an octave.
double pitchHz(const std::vector<float>& s, size_t from, size_t to) {
    std::vector<double> match(401, 0);
    for (size_t lag = 60; lag <= 400; ++lag) {
        double num = 0, a = 0, b = 0;
        for (size_t i = from; i + lag < to; ++i) num += double(s[i]) * s[i + lag], a += double(s[i]) * s[i], b += double(s[i + lag]) * s[i + lag];
        match[lag] = num / std::sqrt(a * b + 1e-12);
    }
    double best = *std::max_element(match.begin(), match.end());
    for (size_t lag = 61; lag < 400; ++lag)
        if (match[lag] >= 0.9 * best && match[lag] >= match[lag - 1] && match[lag] >= match[lag + 1]) return 44100.0 / lag;
    return 0;
}

// Each character's hum starts on a steady note in the character's own voice: four pitches, each
// at least two semitones from the next, highest for the first character.
TEST(Sounds, EachCharacterHumsInAPitchOfTheirOwn) {
    ASSERT_TRUE(Baked::audioOpen) << "no audio device: " << Baked::audioError;
    std::vector<double> pitch;
    for (int c = 1; c <= 4; ++c) {
        Heard h = hear("voice" + std::to_string(c) + "_hum.ogg");
        ASSERT_GT(h.samples.size(), 10000u);
        pitch.push_back(pitchHz(h.samples, 2000, 9000));
    }
    for (size_t c = 1; c < pitch.size(); ++c)
        EXPECT_GT(pitch[c - 1], pitch[c] * 1.12) << "voice " << c << " at " << pitch[c - 1] << " Hz, voice " << c + 1 << " at " << pitch[c] << " Hz";
}

TEST(Assets, BakingTwiceGivesTheSameBytes) {
    std::map<std::string, Bytes> a, b;
    for (auto& e : fs::directory_iterator(Baked::first)) a[e.path().filename().string()] = readFile(e.path());
    for (auto& e : fs::directory_iterator(Baked::second)) b[e.path().filename().string()] = readFile(e.path());
    ASSERT_EQ(a.size(), b.size());
    for (auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        EXPECT_TRUE(bytes == b[name]) << name << " differs between two bakes";
    }
}

// --- Geometry the game depends on ---------------------------------------------------------

// Whether an opaque pixel of rows y0..y1 has colour c.
bool hasColourNear(const Image& img, int y0, int y1, engine::Color3B c, int tolerance) {
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < img.w; ++x) {
            auto p = img.at(x, y);
            if (p[3] == 255 && std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance &&
                std::abs(p[2] - c.b) <= tolerance)
                return true;
        }
    return false;
}

TEST(Geometry, StrandsShareOneCanvasRootedAtTheBottomCentreInTheSwatchColour) {
    for (int c = 0; c < static_cast<int>(kHairColourSwatches.size()); ++c) {
        for (auto [set, frames] : {std::pair{"straight", 3}, std::pair{"curly", 3}, std::pair{"blow", 4}}) {
            for (int f = 1; f <= frames; ++f) {
                std::string name = std::string("hair_") + set + std::to_string(c) + "_" + std::to_string(f) + ".png";
                Image img = image(name);
                ASSERT_EQ(img.w, 24) << name;
                ASSERT_EQ(img.h, 280) << name;
                EXPECT_EQ(img.at(12, 279)[3], 255) << name << ": the root is the bottom centre";
                EXPECT_EQ(img.at(0, 279)[3], 0) << name;
                EXPECT_TRUE(hasColourNear(img, 200, 275, kHairColourSwatches[c], 3)) << name << " is not swatch colour " << c;
            }
        }
        std::string stub = "hair_short_" + std::to_string(c) + ".png";
        Image s = image(stub);
        EXPECT_LE(s.w, 24) << stub;
        EXPECT_EQ(s.w, s.h) << stub;
        EXPECT_TRUE(hasColourNear(s, 0, s.h - 1, kHairColourSwatches[c], 3)) << stub;
    }
}

TEST(Geometry, ProbesAreTransparentWithTheirSizes) {
    struct Probe {
        const char* name;
        int w, h;
    };
    for (auto [name, w, h] : {Probe{"hide_dot.png", 16, 16}, Probe{"hide_dot_large.png", 64, 64},
                              Probe{"hair-dote.png", 360, 300}}) {
        Image img = image(name);
        EXPECT_EQ(img.w, w) << name;
        EXPECT_EQ(img.h, h) << name;
        for (size_t i = 3; i < img.rgba.size(); i += 4) ASSERT_EQ(img.rgba[i], 0) << name;
    }
    // Placed at (379, 424), the dryer's region holds every hair point the game plants a strand at.
    Image region = image("hair-dote.png");
    for (const engine::Vec2& p : kHairPoints) {
        EXPECT_GT(p.x, 379 - region.w / 2.0) << p.x << ", " << p.y;
        EXPECT_LT(p.x, 379 + region.w / 2.0) << p.x << ", " << p.y;
        EXPECT_GT(p.y, 424 - region.h / 2.0) << p.x << ", " << p.y;
        EXPECT_LT(p.y, 424 + region.h / 2.0) << p.x << ", " << p.y;
    }
}

void expectSameSize(const std::vector<std::string>& names) {
    Image first = image(names[0]);
    for (const std::string& n : names) {
        Image img = image(n);
        EXPECT_EQ(img.w, first.w) << n << " vs " << names[0];
        EXPECT_EQ(img.h, first.h) << n << " vs " << names[0];
    }
}

// The pixel of an image placed at design point (px, py), anchor (0.5, 0.5), under design point (x, y).
std::array<int, 4> under(const Image& img, double px, double py, double x, double y) {
    int ix = static_cast<int>(std::floor(x - px + img.w / 2.0)), iy = static_cast<int>(std::floor(py - y + img.h / 2.0));
    if (ix < 0 || iy < 0 || ix >= img.w || iy >= img.h) return {0, 0, 0, 0};
    return img.at(ix, iy);
}

TEST(Geometry, FaceLayersOfACharacterShareOneCanvasAroundTheEyes) {
    const char* stems[] = {"face.png", "eye.png", "lips_normal happy.png", "lips_normal1.png", "lips_happy.png",
                           "lips_sad.png", "eye animtion1.png", "eye-animtion2.png", "eye-animtion3.png",
                           "eye-animtion4.png", "eyea-lash1.png"};
    struct Eyes {
        const char* prefix;
        double right, left;
    };
    for (auto [prefix, right, left] : {Eyes{"", 467, 294}, Eyes{"2", 467, 294}, Eyes{"3", 475, 288}, Eyes{"4", 467, 294}}) {
        std::vector<std::string> layers;
        for (const char* s : stems) layers.push_back(std::string(prefix) + s);
        expectSameSize(layers);
        expectSameSize({std::string(prefix) + "eyebrow_normal.png", std::string(prefix) + "eyebrow_happy.png",
                        std::string(prefix) + "eyebrow_blow.png"});
        expectSameSize({std::string(prefix) + "eye1.png", std::string(prefix) + "eye2.png"});
        Image eyeball = image(std::string(prefix) + "eye1.png");
        EXPECT_LE(eyeball.w, 120) << prefix << "eye1.png is a small image of its own";
        // Placed at (385, 613), the eye whites lie under the eyeball positions; the closed lids
        // cover them; the face is under every hair point, where the beard grows.
        Image whites = image(std::string(prefix) + "eye.png"), shut = image(std::string(prefix) + "eye-animtion4.png");
        Image face = image(std::string(prefix) + "face.png");
        for (double x : {right, left}) {
            auto w = under(whites, 385, 613, x + 20, 588);
            EXPECT_EQ(w[3], 255) << prefix << "eye.png at eye " << x;
            EXPECT_GT(w[0], 200) << prefix << "eye.png at eye " << x;
            EXPECT_EQ(under(shut, 385, 613, x, 588)[3], 255) << prefix << "eye-animtion4.png at eye " << x;
        }
        for (const engine::Vec2& p : kHairPoints)
            EXPECT_EQ(under(face, 385, 613, p.x, p.y)[3], 255) << prefix << "face.png under hair point " << p.x << ", " << p.y;
    }
}

TEST(Geometry, WornItemsShareTheirCanvasesAndSitOnTheCharacter) {
    expectSameSize({"hair_1.png", "hair_2.png", "hair_3.png", "hair_4.png", "hair_5.png", "hair_8.png",
                    "hair_12.png", "hair_34.png", "hair_47.png"});
    expectSameSize({"dress1.png", "dress2.png", "dress3.png", "dress4.png", "dress5.png"});
    expectSameSize({"cap1.png", "cap2.png", "cap3.png", "cap4.png", "cap5.png"});
    expectSameSize({"goggles_1.png", "goggles_2.png", "goggles_3.png", "goggles_4.png", "goggles_5.png"});
    expectSameSize({"CHARACTER_1.png", "CHARACTER_2.png", "CHARACTER_3.png", "CHARACTER_4.png"});
    for (int i = 1; i <= 5; ++i) {
        Image g = image("goggles_" + std::to_string(i) + ".png");
        // Frames round the eyes both where characters 2 to 4 wear them and where character 1 does.
        for (double at : {595.0, 560.0}) {
            for (double x : {294.0, 467.0}) {
                int seen = 0;
                for (int dx = -60; dx <= 60; dx += 4) seen += under(g, 372, at, x + dx, 588)[3] > 0;
                EXPECT_GT(seen, 4) << "goggles_" << i << " at (372, " << at << "), eye " << x;
                EXPECT_GT(under(g, 372, at, x, 588)[3], 0) << "goggles_" << i << " at (372, " << at << ") cover eye " << x;
            }
        }
        Image d = image("dress" + std::to_string(i) + ".png");  // at (386, 515): the torso
        EXPECT_EQ(under(d, 386, 515, 180, 250)[3], 255) << "dress" << i << " covers the shoulder";
        EXPECT_EQ(under(d, 386, 515, 386, 600)[3], 0) << "dress" << i << " keeps off the face";
        Image c = image("cap" + std::to_string(i) + ".png");  // at (378, 765): on the head top
        EXPECT_EQ(under(c, 378, 765, 378, 780)[3], 255) << "cap" << i;
        EXPECT_EQ(under(c, 378, 765, 378, 660)[3], 0) << "cap" << i << " keeps off the eyebrows";
    }
    for (const char* h : {"hair_1.png", "hair_2.png", "hair_3.png", "hair_5.png", "hair_8.png", "hair_34.png", "hair_47.png"}) {
        Image img = image(h);  // at (393, 669): covers the crown
        EXPECT_EQ(under(img, 393, 669, 300, 800)[3], 255) << h;
        EXPECT_EQ(under(img, 393, 669, 294, 588)[3], 0) << h << " keeps off the eyes";
    }
    for (int n = 1; n <= 4; ++n) {
        Image body = image("CHARACTER_" + std::to_string(n) + ".png"), portrait = image("char" + std::to_string(n) + ".png");
        EXPECT_EQ(under(body, 384, 512, 384, 360)[3], 255) << "CHARACTER_" << n << " has its neck under the chin";
        EXPECT_LT(portrait.w, 400) << "char" << n << " leaves the page buttons at 384 +- 245 free";
    }
}

TEST(Geometry, PanelsFitTheScreen) {
    for (int i = 1; i <= 5; ++i) {
        EXPECT_LE(image("hair_thumb" + std::to_string(i) + ".png").w, 110);
        EXPECT_LE(image("dress_thumb" + std::to_string(i) + ".png").w, 100);
    }
    for (int i = 0; i <= 5; ++i) {
        EXPECT_LE(image("cap_thumb" + std::to_string(i) + ".png").w, 110);
        EXPECT_LE(image("goggle_thumb" + std::to_string(i) + ".png").w, 110);
    }
    int hair = image("hair_thumb1.png").w, cap = image("cap_thumb1.png").w, dress = image("dress_thumb1.png").w;
    EXPECT_LE(5 * hair + 4 * 20, 768);
    EXPECT_LE(6 * cap + 5 * 20, 768);
    EXPECT_LE(5 * dress + 4 * 60, 768);
    // Colour swatches: four to a 650-point page with the panel's spacing of 60.
    Image swatch = image("Shavethumb.png");
    EXPECT_LE(4 * (swatch.w + 60), 650);
    EXPECT_GT(5 * (swatch.w + 60), 650);
    int tool = image("hair-dryer.png").w;
    for (const char* t : {"comb.png", "electric_razor.png", "razor.png", "oil_bottle.png", "sccissor.png",
                          "straitner.png", "roller.png", "colour_bottle.png"})
        EXPECT_EQ(image(t).w, tool) << t;
    EXPECT_LE(3 * tool + 2 * 20, 768);
    EXPECT_LE(4 * image("hair_btn.png").w * 0.7 + 3 * 50, 768);
    Image close = image("close.png");
    EXPECT_NEAR(close.w, 60, 8);
    EXPECT_NEAR(close.h, 60, 8);
    for (const char* full : {"playareabg.jpeg", "Bg.jpeg", "Bg_choose.jpeg", "splash_vantelo_portarit.png", "Background_Drawing.png"}) {
        Image img = image(full);
        EXPECT_EQ(img.w, 768) << full;
        EXPECT_EQ(img.h, 1024) << full;
    }
}

// Whether `ok` holds for the colour (r, g, b) of every pixel that is not fully transparent.
template <class Check>
bool everyVisiblePixel(const Image& img, Check ok) {
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        if (img.rgba[i + 3] > 0 && !ok(&img.rgba[i])) return false;
    return true;
}

TEST(Geometry, TintedImagesAreWhiteAndStripsShareSizes) {
    std::vector<std::string> brushes, spray;
    for (int i = 1; i <= 12; ++i) brushes.push_back("Main_Brush_" + std::to_string(i) + ".png");
    for (int i = 1; i <= 49; ++i) spray.push_back("HairColorSpray" + std::to_string(i) + "_Animation.png");
    expectSameSize(brushes);
    expectSameSize(spray);
    expectSameSize({"eraser.png", "multicolor.png", "pencil-icon01.png", "pencil-icon02.png"});
    std::vector<std::string> white = brushes;
    white.insert(white.end(), spray.begin(), spray.end());
    white.push_back("Shavethumb.png");
    white.push_back("pencil-icon01.png");
    auto grey = [](const uint8_t* p) { return p[0] == p[1] && p[1] == p[2]; };
    auto pureWhite = [](const uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; };
    for (const std::string& n : white) EXPECT_TRUE(everyVisiblePixel(image(n), grey)) << n << " is not grey";
    for (const std::string& n : brushes) EXPECT_TRUE(everyVisiblePixel(image(n), pureWhite)) << n << " is not white";
    for (int set = 1; set <= 2; ++set)
        for (int i = 1; i <= 10; ++i) {
            Image s = image("Category" + std::to_string(set) + "_Clip_Art_" + std::to_string(i) + ".png");
            EXPECT_EQ(s.w, 120);
            EXPECT_EQ(s.h, 120);
        }
    expectSameSize({"star_animation1.png", "star_animation2.png"});
}

// A tool in the hand is drawn whole (nothing cut at the image's edges) and its acting part is
// where the game puts the finger; the spray can's nozzle is where the mist starts.
TEST(Geometry, ToolsInTheHandAreWholeWithTheActingPartAtTheFinger) {
    for (const ToolPicture* p : {&kDryerInHand, &kCombInHand, &kScissorsInHand, &kOilInHand, &kRollerInHand,
                                 &kStraightenerInHand, &kElectricRazorInHand, &kRazorInHand, &kSprayInHand}) {
        SCOPED_TRACE(p->file);
        Image img = image(p->file);
        ASSERT_EQ(img.w, p->width);
        ASSERT_EQ(img.h, p->height);
        for (int x = 0; x < img.w; ++x)
            for (int y : {0, img.h - 1}) ASSERT_EQ(img.at(x, y)[3], 0) << x << ", " << y;
        for (int y = 0; y < img.h; ++y)
            for (int x : {0, img.w - 1}) ASSERT_EQ(img.at(x, y)[3], 0) << x << ", " << y;
        const bool spray = p == &kSprayInHand;
        const int ax = int(spray ? p->atX : p->fingerX), ay = int(spray ? p->atY : p->fingerY);
        int near = 0;  // opaque pixels within 6 points of the acting point
        for (int y = ay - 6; y <= ay + 6; ++y)
            for (int x = ax - 6; x <= ax + 6; ++x) near += img.at(x, y)[3] > 200;
        EXPECT_GT(near, 40);
    }
}

}  // namespace

// --- How the art looks --------------------------------------------------------------------

namespace {

// Images of the plain set and of the @2x set, with their pixels per point.
std::vector<std::pair<std::string, int>> bothScales(const std::string& name) { return {{name, 1}, {twiceName(name), 2}}; }

}  // namespace

// The title's letters, their outlines and shadows and the ribbon all lie inside the image with
// room to spare: nothing of the word is cut at an edge.
TEST(Look, TitleFitsItsImageWithAMargin) {
    for (auto [name, scale] : bothScales("title.png")) {
        Image img = image(name);
        int left = img.w, right = -1, top = img.h, bottom = -1;
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x)
                if (img.at(x, y)[3] > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        const int margin = 4 * scale;
        EXPECT_GE(left, margin) << name;
        EXPECT_GE(top, margin) << name;
        EXPECT_LT(right, img.w - margin) << name;
        EXPECT_LT(bottom, img.h - margin) << name;
    }
}

// A hanging strand is widest next to its root and narrows to a fine tip, with no knob anywhere:
// the covered width of a row (from its first to its last half-covered pixel) never grows past
// the width just below the root, is well under it half-way and a small part of it near the tip.
TEST(Look, StrandsTaperFromRootToTipWithoutAKnob) {
    for (int c : {0, 11, 20, 46, 50})
        for (auto [set, frames] : {std::pair{"straight", 3}, std::pair{"blow", 4}})
            for (int f = 1; f <= frames; ++f)
                for (auto [name, scale] : bothScales("hair_" + std::string(set) + std::to_string(c) + "_" +
                                                     std::to_string(f) + ".png")) {
                    Image img = image(name);
                    std::vector<int> width(static_cast<size_t>(img.h), 0);
                    int tip = img.h;
                    for (int y = 0; y < img.h; ++y) {
                        int first = -1, last = -1;
                        for (int x = 0; x < img.w; ++x)
                            if (img.at(x, y)[3] >= 128) {
                                if (first < 0) first = x;
                                last = x;
                            }
                        if (first >= 0) {
                            width[static_cast<size_t>(y)] = last - first + 1;
                            tip = std::min(tip, y);
                        }
                    }
                    ASSERT_LT(tip, img.h / 2) << name;
                    const int rootRow = img.h - 1, length = rootRow - tip;
                    auto at = [&](double part) { return width[static_cast<size_t>(rootRow - std::lround(part * length))]; };
                    // The root itself may be a narrow tuft coming out of the skin; just past it
                    // the strand is at its widest.
                    const double root = at(0.04);
                    int widest = *std::max_element(width.begin(), width.end());
                    EXPECT_LE(widest, root + scale) << name << ": a row is wider than the root";
                    EXPECT_LE(at(0.5), 0.8 * root) << name << ": half-way";
                    EXPECT_LE(at(0.9), 0.4 * root) << name << ": near the tip";
                }
}

// Where the beard grows the skin is a shade darker, and inside the jaw a soft shadow: both melt
// into the skin around them. Along a line from the shaded chin up into the cheek, and along one
// from the jaw's outline in to the middle of the face, the skin's brightness changes by at most
// a few levels from one pixel to the next, while the shade itself stays visible.
TEST(Look, BeardShadeAndJawShadowFadeIntoTheSkin) {
    auto luminance = [](const Image& img, int x, int y) {
        auto p = img.at(x, y);
        return (p[0] + p[1] + p[2]) / 3;
    };
    // The largest change between neighbouring pixels along a line of pixels.
    auto steepestStep = [](const std::vector<int>& levels) {
        int steepest = 0;
        for (size_t i = 1; i < levels.size(); ++i) steepest = std::max(steepest, std::abs(levels[i] - levels[i - 1]));
        return steepest;
    };
    for (const char* prefix : {"", "2", "3", "4"}) {
        for (auto [name, scale] : bothScales(std::string(prefix) + "face.png")) {
            Image face = image(name);
            // Design point (x, y) of the face canvas (centred on the face point 385, 613).
            auto px = [&](double x) { return static_cast<int>(std::floor((x - 385 + 230) * scale)); };
            auto py = [&](double y) { return static_cast<int>(std::floor((613 + 300 - y) * scale)); };
            std::vector<int> chinToCheek;
            for (int y = py(440); y >= py(510); --y) chinToCheek.push_back(luminance(face, px(300), y));
            EXPECT_LE(steepestStep(chinToCheek), 3) << name << ": the beard shade's edge";
            EXPECT_GE(chinToCheek.back() - chinToCheek.front(), 6) << name << ": the beard shade";
            // From the middle of the face at eye height out to the outline's ink.
            const int row = py(620), middle = px(385);
            const int skin = luminance(face, middle, row);
            int ink = middle;
            while (ink > 0 && luminance(face, ink, row) > skin * 3 / 4) --ink;
            ASSERT_GT(ink, 0) << name;
            std::vector<int> jawToMiddle;
            for (int x = ink + 3 * scale; x <= px(330); ++x) jawToMiddle.push_back(luminance(face, x, row));
            EXPECT_LE(steepestStep(jawToMiddle), 3) << name << ": the jaw's shadow";
        }
    }
}

// In character selection a customer stands behind the stage floor: the portrait fades out down
// the chest over many rows, never dropping fast, and is gone where the floor begins (the
// floor's back edge is 278 points below the screen's centre, where the portrait stands).
TEST(Look, PortraitsFadeOutDownTheChestAndEndAtTheStageFloor) {
    for (int n = 1; n <= 4; ++n)
        for (auto [name, scale] : bothScales("char" + std::to_string(n) + ".png")) {
            Image img = image(name);
            std::vector<int> rowAlpha(static_cast<size_t>(img.h), 0);
            for (int y = 0; y < img.h; ++y)
                for (int x = 0; x < img.w; ++x) rowAlpha[static_cast<size_t>(y)] = std::max(rowAlpha[static_cast<size_t>(y)], img.at(x, y)[3]);
            int lastOpaque = -1, lastSeen = -1;
            for (int y = 0; y < img.h; ++y) {
                if (rowAlpha[static_cast<size_t>(y)] >= 242) lastOpaque = y;
                if (rowAlpha[static_cast<size_t>(y)] > 2) lastSeen = y;
            }
            const int floorRow = (img.h / scale / 2 + 278) * scale;
            EXPECT_LE(lastSeen, floorRow) << name << ": shows on the floor";
            EXPECT_GE(lastSeen, floorRow - 16 * scale) << name << ": ends well above the floor";
            EXPECT_GE(lastSeen - lastOpaque, 120 * scale) << name << ": fades out within a few rows";
            int steepest = 0;
            for (int y = lastOpaque; y < lastSeen; ++y)
                steepest = std::max(steepest, rowAlpha[static_cast<size_t>(y)] - rowAlpha[static_cast<size_t>(y) + 1]);
            EXPECT_LE(steepest, 3) << name << ": alpha drops per row";
        }
}

// A stub is stubble on the skin, not a solid cluster of outlined dots peeking out above its
// strand's root: going out from its centre in rings of a point, its mean alpha falls (never
// rising by more than a little), from three points out more skin shows through than stubble
// covers, and the outermost ring is almost clear, so neighbouring stubs and the skin around
// them meet without an edge.
TEST(Look, StubbleFadesOutTowardsItsEdge) {
    for (int c : {0, 11, 20, 46, 50})
        for (auto [name, scale] : bothScales("hair_short_" + std::to_string(c) + ".png")) {
            Image img = image(name);
            const double centre = img.w / 2.0;
            std::vector<double> sum(8, 0), count(8, 0);
            for (int y = 0; y < img.h; ++y)
                for (int x = 0; x < img.w; ++x) {
                    double r = std::hypot(x + 0.5 - centre, y + 0.5 - centre) / scale;
                    if (r >= 8) continue;
                    sum[static_cast<size_t>(r)] += img.at(x, y)[3];
                    count[static_cast<size_t>(r)] += 1;
                }
            std::vector<double> ring;
            for (size_t i = 0; i < 8; ++i) ring.push_back(sum[i] / count[i]);
            for (size_t i = 2; i < ring.size(); ++i)
                EXPECT_LE(ring[i], ring[i - 1] + 12) << name << ": ring " << i << " is denser than the one inside it";
            for (size_t i = 3; i < ring.size(); ++i)
                EXPECT_LE(ring[i], 128) << name << ": ring " << i << " is a solid blob, not stubble";
            EXPECT_LE(ring[6], 20) << name << ": the edge";
        }
}
