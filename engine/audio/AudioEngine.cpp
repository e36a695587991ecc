#include "engine/audio/AudioEngine.h"

namespace engine {

namespace {
std::unique_ptr<AudioEngine>& backend() {
    static std::unique_ptr<AudioEngine> current;
    return current;
}
}  // namespace

AudioEngine& AudioEngine::instance() {
    auto& current = backend();
    if (!current) current = std::make_unique<RecordingAudioEngine>();
    return *current;
}

void AudioEngine::install(std::unique_ptr<AudioEngine> next) { backend() = std::move(next); }

void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    music_ = {file, loop, true};
    hasMusic_ = true;
    musicPaused_ = false;
}

// A stopped track stays in the record (not playing), so the dump still shows what ran last.
void RecordingAudioEngine::stopBackgroundMusic() {
    music_.playing = false;
    musicPaused_ = false;
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    if (!music_.playing) return;
    music_.playing = false;
    musicPaused_ = true;
}

// Only paused music comes back; stopped music stays stopped.
void RecordingAudioEngine::resumeBackgroundMusic() {
    if (!musicPaused_) return;
    music_.playing = true;
    musicPaused_ = false;
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const { return hasMusic_ && music_.playing; }

unsigned RecordingAudioEngine::playEffect(const std::string& file, bool loop) {
    if (nextId_ == 0) nextId_ = 1;  // ids are nonzero, even after wrapping
    unsigned id = nextId_++;
    effects_.push_back({id, file, loop, false});
    return id;
}

void RecordingAudioEngine::stopEffect(unsigned id) {
    for (auto& e : effects_) {
        if (e.id == id) e.stopped = true;
    }
}

void RecordingAudioEngine::stopAllEffects() {
    for (auto& e : effects_) e.stopped = true;
}

}  // namespace engine
