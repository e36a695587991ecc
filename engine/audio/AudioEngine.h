#pragma once
// Music and effects. Volumes are kept as given (10.0 stays 10.0); a backend clamps them
// only when mixing. Effect ids are nonzero.
//
// Effects play on a fixed number of channels. An effect holds its channel until it is stopped
// (the record cannot know when a sound has run out, so it counts it as playing). When every
// channel is taken, a new effect takes the channel of the oldest one-shot effect, which counts
// as stopped; when all of them loop, the new effect is dropped and recorded as stopped at once.
// Either way the new effect's id is valid and stopping it, or any older id, never touches
// another effect.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RecordList.h"

namespace engine {

inline constexpr int kEffectChannels = 32;

struct EffectRecord {
    unsigned id;
    std::string file;
    bool loop;
    bool stopped;
};

struct MusicRecord {
    std::string file;
    bool loop = false;
    bool playing = false;
};

class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    // The backend in use; the recording one until a platform installs another.
    static AudioEngine& instance();
    static void install(std::unique_ptr<AudioEngine> backend);

    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float v) = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual float getEffectsVolume() const = 0;
    virtual unsigned playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const std::string& file) = 0;

    // What has happened, for the dump: the music now, and every effect started since launch.
    virtual const MusicRecord* music() const = 0;
    virtual const std::vector<EffectRecord>& effects() const = 0;
    // Keeps only the latest `n` effects or so in that record (0: every one), and how many it
    // let go; a backend without a record keeps nothing to bound.
    virtual void keepLatestEffects(size_t) {}
    virtual bool effectsBounded() const { return false; }
    virtual size_t effectsDropped() const { return 0; }
};

// Keeps the record and makes no sound (headless, tests); other backends extend it.
class RecordingAudioEngine : public AudioEngine {
public:
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float v) override { musicVolume_ = v; }
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setEffectsVolume(float v) override { effectsVolume_ = v; }
    float getEffectsVolume() const override { return effectsVolume_; }
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string&) override {}
    const MusicRecord* music() const override { return hasMusic_ ? &music_ : nullptr; }
    const std::vector<EffectRecord>& effects() const override { return effects_.items(); }
    void keepLatestEffects(size_t n) override { effects_.keepLatest(n); }
    bool effectsBounded() const override { return effects_.isBounded(); }
    size_t effectsDropped() const override { return effects_.dropped(); }

protected:
    // An effect that holds a channel, oldest first.
    struct Voice {
        unsigned id;
        bool loop;
    };
    // Marks the record stopped; the newest effects are searched first.
    void markStopped(unsigned id);

    MusicRecord music_;
    bool hasMusic_ = false;
    bool musicPaused_ = false;  // paused (resumable), as opposed to stopped
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    RecordList<EffectRecord> effects_;
    std::vector<Voice> voices_;
    unsigned nextId_ = 1;
};

}  // namespace engine
