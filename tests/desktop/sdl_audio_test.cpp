/*
 * Runs the SDL_mixer audio engine against SDL's dummy driver and compares two views of it: the
 * record the engine keeps for the game, and what SDL_mixer says is really playing. The fixture
 * writes small sound files into a temporary folder and makes it the only search path, so file
 * names resolve there. The log is shared by the whole process and is cleared before each test,
 * because several tests check which errors were or were not reported. The later tests fill the
 * channels and the decoded-sound budget to see what gives way.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "platform/desktop/SdlMixerAudioEngine.h"
#include "platform/headless/Runner.h"

namespace {

// One second of a quiet tone as 16-bit mono WAV bytes.
std::string toneWav() {
    // 22050 samples of two bytes make 44100 bytes of data, exactly one second. Samples are written
    // low byte first, as WAV requires.
    const int rate = 22050, samples = rate;
    std::string data;
    for (int i = 0; i < samples; ++i) {
        auto s = int16_t(2000 * std::sin(i * 0.05));
        data.push_back(char(s & 0xFF));
        data.push_back(char((s >> 8) & 0xFF));
    }
    // Built from a character list, not a C string, so zero bytes inside the numbers are kept.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The RIFF size counts everything after its own field: 36 header bytes plus the data, here
    // 44136. The fields after "fmt " are its length, PCM, one channel, sample rate, bytes per
    // second, bytes per frame and bits per sample.
    return "RIFF" + u32(36 + uint32_t(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
           u32(rate * 2) + u16(2) + u16(16) + "data" + u32(uint32_t(data.size())) + data;
}

// Looks for a piece of text in every line since the log was last cleared, so a test clears the log
// to ask about later calls only.
bool logMentions(const std::string& what) {
    for (const auto& line : engine::Log::instance().lines())
        if (line.text.find(what) != std::string::npos) return true;
    return false;
}

class SdlAudioTest : public ::testing::Test {
protected:
    // The driver must be chosen before an engine opens the device; the final 0 leaves a driver
    // already set in the environment alone. File names are appended to dir_ directly, so it has to
    // end with a separator. Each temporary stream closes at the end of its statement, so the bytes
    // are on disk before anything reads them.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed
        dir_ = headless::makeTempDir("trimora-sdl-audio");
        // Named as the game names its sounds; the content decides how it is decoded.
        std::ofstream(dir_ + "Button.m4a", std::ios::binary) << toneWav();
        std::ofstream(dir_ + "Music.mp3", std::ios::binary) << toneWav();
        std::ofstream(dir_ + "broken.mp3", std::ios::binary) << "ID3 this is not a sound at all";
        saved_ = engine::FileUtils::instance().getSearchPaths();
        engine::FileUtils::instance().setSearchPaths({dir_});
        engine::Log::instance().clear();
    }
    // The search paths belong to a shared instance, so the old ones are put back before the folder
    // goes; otherwise later tests would look in a removed folder.
    void TearDown() override {
        engine::FileUtils::instance().setSearchPaths(saved_);
        std::filesystem::remove_all(dir_);
    }
    std::string dir_;
    std::vector<std::string> saved_;
};

}  // namespace

TEST_F(SdlAudioTest, VolumesAreKeptAsGivenAndClampedOnlyForTheMixer) {
    // The mixer's scale runs from 0 to 128, so 0.5 gives 64. NAN needs its own row because it
    // compares false with both limits, and it must come out as silence.
    struct Case {
        float given;
        int mixer;
    } cases[] = {{0, 0}, {0.5f, 64}, {1, 128}, {10, 128}, {-3, 0}, {NAN, 0}};
    for (const Case& c : cases) EXPECT_EQ(desktop::SdlMixerAudioEngine::mixerVolume(c.given), c.mixer) << c.given;

    desktop::SdlMixerAudioEngine audio;
    ASSERT_TRUE(audio.hasDevice());
    audio.setBackgroundMusicVolume(10.0f);
    audio.setEffectsVolume(0.5f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 10.0f);  // the record: as given
    EXPECT_EQ(audio.getEffectsVolume(), 0.5f);
    // Passing -1 as the volume only reads it. For channel -1 SDL_mixer returns the average over
    // all channels.
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);  // the mixer: clamped
    EXPECT_EQ(Mix_Volume(-1, -1), 64);
}

TEST_F(SdlAudioTest, PlaysMusicAndEffectsByContentAndStopsThem) {
    desktop::SdlMixerAudioEngine audio;
    ASSERT_TRUE(audio.hasDevice());
    audio.playBackgroundMusic("Music.mp3", true);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    // SDL_mixer still counts paused music as playing, so pausing is checked with its own query.
    EXPECT_TRUE(Mix_PausedMusic());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(Mix_PausedMusic());

    // The same file is played twice, so the ids must tell the two plays apart; stopping by file
    // name would silence both.
    unsigned a = audio.playEffect("Button.m4a", false);
    unsigned b = audio.playEffect("Button.m4a", true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.stopEffect(a);
    EXPECT_EQ(Mix_Playing(-1), 1);  // only that one
    audio.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
    // Stopped effects stay in the record in the order they were played, so index 0 is still a and
    // index 1 is b.
    ASSERT_EQ(audio.effects().size(), 2u);
    EXPECT_TRUE(audio.effects()[0].stopped);
    EXPECT_TRUE(audio.effects()[1].loop);
    EXPECT_FALSE(logMentions("cannot"));
}

TEST_F(SdlAudioTest, AnUndecodableFileIsALoggedErrorAndSilence) {
    desktop::SdlMixerAudioEngine audio;
    ASSERT_TRUE(audio.hasDevice());
    // The file starts like an MP3 tag but holds no audio, so it is found and read, and fails only
    // when decoded.
    unsigned id = audio.playEffect("broken.mp3");
    EXPECT_NE(id, 0u);  // the game's record still shows it
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(logMentions("cannot decode sound \"broken.mp3\""));
    engine::Log::instance().clear();
    audio.playEffect("broken.mp3");  // said once, then silence
    EXPECT_FALSE(logMentions("broken.mp3"));

    audio.playBackgroundMusic("missing.mp3", true);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_TRUE(logMentions("cannot read music \"missing.mp3\""));
    // Music that could not be read is still recorded as requested, under the name the game gave.
    ASSERT_NE(audio.music(), nullptr);
    EXPECT_EQ(audio.music()->file, "missing.mp3");
}

TEST_F(SdlAudioTest, WithEveryChannelBusyTheOldestOneShotGivesWayAndTheNewestIsHeard) {
    desktop::SdlMixerAudioEngine audio;
    ASSERT_TRUE(audio.hasDevice());
    // The loop starts first, so it is the oldest sound of all; it must survive because only
    // one-shots give way.
    const unsigned loop = audio.playEffect("Button.m4a", true);
    unsigned newest = 0;
    // The loop leaves kEffectChannels - 1 channels free. The one-shots beyond that, nine of them,
    // each push out the oldest one, so the first one-shot, at index 1, is stopped. The one-second
    // tones have to be still sounding when the channels are counted.
    for (int i = 0; i < engine::kEffectChannels + 8; ++i) newest = audio.playEffect("Button.m4a");
    EXPECT_EQ(Mix_Playing(-1), engine::kEffectChannels);
    EXPECT_FALSE(audio.effects()[0].stopped);
    EXPECT_TRUE(audio.effects()[1].stopped);

    // The count falling by one for each id shows that the newest one-shot and the loop really held
    // a channel.
    audio.stopEffect(newest);
    EXPECT_EQ(Mix_Playing(-1), engine::kEffectChannels - 1);
    audio.stopEffect(loop);
    EXPECT_EQ(Mix_Playing(-1), engine::kEffectChannels - 2);
    EXPECT_FALSE(logMentions("no free channel"));
    audio.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// Decoded effects stay within their byte bound: the least recently used that no channel plays
// go first, a playing one stays even over the bound, and one needed again is decoded again.
TEST_F(SdlAudioTest, DecodedEffectsStayWithinTheBoundFreeingTheLeastRecentlyUsedSilentOnes) {
    for (const char* name : {"a.ogg", "b.ogg", "c.ogg"}) std::ofstream(dir_ + name, std::ios::binary) << toneWav();
    // The decoded size is measured, since SDL_mixer converts sounds to the device's format and the
    // file's length does not tell it. The block closes this engine before the one under test
    // opens.
    size_t one = 0;
    {
        desktop::SdlMixerAudioEngine sizing;
        ASSERT_TRUE(sizing.hasDevice());
        sizing.preloadEffect("a.ogg");
        one = sizing.chunkBytes();
    }
    ASSERT_GT(one, 0u);
    // One sound fits this bound and two do not, so each further sound forces a choice. The first
    // three plays loop so that none falls silent by itself.
    desktop::SdlMixerAudioEngine audio(one + one / 2);  // room for one and a half
    ASSERT_TRUE(audio.hasDevice());
    const unsigned a = audio.playEffect("a.ogg", true);
    audio.playEffect("b.ogg", true);
    EXPECT_TRUE(audio.holdsChunk("a.ogg")) << "both play: neither may go";
    EXPECT_EQ(audio.chunkBytes(), 2 * one);

    // With a stopped, loading c makes a the only sound that may be freed. b and c both play, so
    // the engine stays over its bound with them.
    audio.stopEffect(a);
    audio.playEffect("c.ogg", true);
    EXPECT_FALSE(audio.holdsChunk("a.ogg")) << "the silent one goes";
    EXPECT_TRUE(audio.holdsChunk("b.ogg"));
    EXPECT_TRUE(audio.holdsChunk("c.ogg"));

    // Now b and c are silent. Keeping either beside a would take 2 * one, over the bound of one
    // and a half, so both go and exactly one remains.
    audio.stopAllEffects();
    audio.playEffect("a.ogg");
    EXPECT_EQ(Mix_Playing(-1), 1) << "decoded again and heard";
    EXPECT_EQ(audio.chunkBytes(), one);
    EXPECT_TRUE(audio.holdsChunk("a.ogg"));
    EXPECT_FALSE(logMentions("cannot"));

    // A file that cannot be decoded costs nothing and stays remembered, so it is said once.
    std::ofstream(dir_ + "broken.ogg", std::ios::binary) << "not a sound";
    audio.playEffect("broken.ogg");
    // Loading b again goes over the bound and makes the engine look for sounds to free; the memory
    // of the broken file must outlast that, or the next play would log the error again.
    audio.playEffect("b.ogg");
    engine::Log::instance().clear();
    audio.playEffect("broken.ogg");
    EXPECT_FALSE(logMentions("broken.ogg"));
}
