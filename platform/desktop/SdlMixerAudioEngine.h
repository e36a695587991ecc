#pragma once
// Sound through SDL_mixer, on top of the record (which stays exactly what the headless
// backend would keep). Files are decoded by their content, whatever their extension; one
// that cannot be read or decoded is a logged error and plays as silence.
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "platform/desktop/ChunkCache.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace desktop {

class SdlMixerAudioEngine : public engine::RecordingAudioEngine {
public:
    // Opens the audio device; without one the engine still records, silently. Decoded effects
    // are kept within `chunkBytes` (those playing aside).
    explicit SdlMixerAudioEngine(size_t chunkBytes = kChunkCacheBytes);
    ~SdlMixerAudioEngine() override;
    bool hasDevice() const { return open_; }

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float v) override;
    void setEffectsVolume(float v) override;
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& file) override;

    // The mixer's volume (0..128) for a volume as the game gives it.
    static int mixerVolume(float v);

    // The decoded effects kept: their bytes, and whether `file` is among them.
    size_t chunkBytes() const { return chunks_.bytes(); }
    bool holdsChunk(const std::string& file) const { return chunks_.holds(file); }

private:
    Mix_Chunk* chunkFor(const std::string& file);
    void freeMusic();

    bool open_ = false;
    bool initedAudio_ = false;
    Mix_Music* music_ = nullptr;
    std::vector<uint8_t> musicBytes_;  // the music streams from these while it plays
    bool channelPlays(const Mix_Chunk* chunk) const;
    ChunkCache chunks_;  // null: the file could not be decoded
    // The channel holding the oldest one-shot effect still noted there; -1 if none.
    int oldestOneShotChannel() const;

    std::vector<unsigned> channelEffect_;       // effect id last started on each channel
    std::vector<bool> channelLoops_;            // whether that effect loops
};

}  // namespace desktop
