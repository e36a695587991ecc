/*
 * Checks the bookkeeping of the recording audio engine, which stands in for real sound. Every
 * effect that is played adds an entry to a list, and later stops only mark that entry, so a test
 * can play a few sounds and compare the whole history of flags. The channel tests fill all the
 * channels to see which sound gives way. Background music is kept apart as a single record with
 * its own playing state. The last test changes the process-wide engine instance and puts the
 * default back when done.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioEngine;
using engine::RecordingAudioEngine;

// Gives one flag per effect ever played, in playing order, so the effect with id n is found at
// index n - 1.
std::vector<bool> stoppedFlags(const AudioEngine& audio) {
    std::vector<bool> flags;
    for (const auto& e : audio.effects()) flags.push_back(e.stopped);
    return flags;
}

TEST(RecordingAudio, EffectsAreNumberedFromOneAndStopOneByOneOrAll) {
    RecordingAudioEngine audio;
    EXPECT_EQ(audio.playEffect("Btn Press.mp3"), 1u);
    EXPECT_EQ(audio.playEffect("Blow_Dry.mp3", true), 2u);
    EXPECT_EQ(audio.playEffect("BtnSound.mp3"), 3u);
    ASSERT_EQ(audio.effects().size(), 3u);
    EXPECT_EQ(audio.effects()[1].file, "Blow_Dry.mp3");
    EXPECT_TRUE(audio.effects()[1].loop);
    EXPECT_FALSE(audio.effects()[0].loop);

    audio.stopEffect(2);
    // Ids that were never given out, 99 and 0 here, are ignored.
    audio.stopEffect(99);
    audio.stopEffect(0);
    EXPECT_EQ(stoppedFlags(audio), (std::vector<bool>{false, true, false}));

    audio.stopAllEffects();
    // Stopping everything neither empties the list nor restarts the numbering, so an old id can't
    // come to mean a newer sound.
    EXPECT_EQ(audio.playEffect("other button.mp3"), 4u);
    EXPECT_EQ(stoppedFlags(audio), (std::vector<bool>{true, true, true, false}));
}

// The shower loops while a cutting tool starts a new one-shot sound on every move.
TEST(RecordingAudio, WithEveryChannelTakenTheOldestOneShotGivesWay) {
    RecordingAudioEngine audio;
    // The loop starts first and is therefore the oldest effect of all, which shows that age counts
    // only among the one-shots.
    const unsigned shower = audio.playEffect("Shower.mp3", true);
    std::vector<unsigned> cuts;
    for (int i = 0; i < engine::kEffectChannels + 8; ++i) cuts.push_back(audio.playEffect("scissor.mp3"));

    std::vector<bool> expected{false};  // the loop keeps its channel
    // There are kEffectChannels + 8 one-shots for kEffectChannels - 1 remaining channels, so the 9
    // oldest are cut off, those with i from 0 to 8.
    for (int i = 0; i < engine::kEffectChannels + 8; ++i) expected.push_back(i < 9);  // 31 one-shots fit beside it
    EXPECT_EQ(stoppedFlags(audio), expected);

    // The id kept for the end of the touch stops that sound and no other.
    audio.stopEffect(cuts.back());
    expected.back() = true;
    EXPECT_EQ(stoppedFlags(audio), expected);
    // Stopping an effect that was cut off earlier touches nothing either.
    audio.stopEffect(cuts.front());
    EXPECT_EQ(stoppedFlags(audio), expected);

    // The freed channel takes the next effect without cutting anything off.
    audio.playEffect("scissor.mp3");
    expected.push_back(false);
    EXPECT_EQ(stoppedFlags(audio), expected);
    audio.stopEffect(shower);
    EXPECT_TRUE(audio.effects()[0].stopped);
}

TEST(RecordingAudio, WithEveryChannelLoopingANewEffectIsDroppedNotAnError) {
    RecordingAudioEngine audio;
    for (int i = 0; i < engine::kEffectChannels; ++i) audio.playEffect("Shower.mp3", true);
    const unsigned dropped = audio.playEffect("scissor.mp3");
    // The dropped effect still gets a proper id and an entry that is already marked as stopped, so
    // a caller can keep the id and stop it later without a special case.
    EXPECT_NE(dropped, 0u);
    EXPECT_TRUE(audio.effects().back().stopped);
    audio.stopEffect(dropped);
    std::vector<bool> expected(engine::kEffectChannels, false);
    expected.push_back(true);
    EXPECT_EQ(stoppedFlags(audio), expected);

    // Once all are stopped every channel is free again.
    audio.stopAllEffects();
    audio.playEffect("scissor.mp3");
    EXPECT_FALSE(audio.effects().back().stopped);
}

TEST(RecordingAudio, MusicPausesResumesAndStaysStoppedOnceStopped) {
    RecordingAudioEngine audio;
    EXPECT_EQ(audio.music(), nullptr);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("MainScreen.mp3", true);
    ASSERT_NE(audio.music(), nullptr);
    EXPECT_EQ(audio.music()->file, "MainScreen.mp3");
    EXPECT_TRUE(audio.music()->loop);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.music()->playing);
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.music()->playing);

    audio.stopBackgroundMusic();
    // Resume only continues paused music. After a stop it must not start the track again, though
    // the record still names the last file.
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.music()->file, "MainScreen.mp3");
}

TEST(RecordingAudio, VolumesAreKeptAsGiven) {
    RecordingAudioEngine audio;
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    // A value above 1 is stored as it is, without clamping.
    audio.setBackgroundMusicVolume(10.0f);
    audio.setEffectsVolume(0.0f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 10.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
}

TEST(AudioEngineInstance, RecordsByDefaultAndTakesAnInstalledBackend) {
    AudioEngine::install(nullptr);
    EXPECT_NE(dynamic_cast<RecordingAudioEngine*>(&AudioEngine::instance()), nullptr);

    // Custom adds nothing but a type of its own, so the casts can tell the installed engine from
    // the default one, which is also a RecordingAudioEngine.
    struct Custom : RecordingAudioEngine {};
    AudioEngine::install(std::make_unique<Custom>());
    EXPECT_NE(dynamic_cast<Custom*>(&AudioEngine::instance()), nullptr);
    // Installing null drops the custom engine and brings back the default, which later tests in
    // the same process then find.
    AudioEngine::install(nullptr);
    EXPECT_EQ(dynamic_cast<Custom*>(&AudioEngine::instance()), nullptr);
}

}  // namespace
