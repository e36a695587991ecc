#include "engine/audio/AudioEngine.h"

#include <algorithm>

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
    effects_.push({id, file, loop, false});
    if (voices_.size() >= size_t(kEffectChannels)) {
        auto oldestOneShot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
        if (oldestOneShot == voices_.end()) {
            effects_.back().stopped = true;  // every channel loops: this one is not heard
            return id;
        }
        stopEffect(oldestOneShot->id);  // through the backend, so its channel falls silent
    }
    voices_.push_back({id, loop});
    return id;
}

void RecordingAudioEngine::markStopped(unsigned id) {
    if (id == 0) return;
    for (auto e = effects_.items().rbegin(); e != effects_.items().rend(); ++e) {
        if (e->id == id) {
            e->stopped = true;
            return;
        }
    }
}

void RecordingAudioEngine::stopEffect(unsigned id) {
    markStopped(id);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void RecordingAudioEngine::stopAllEffects() {
    for (auto& e : effects_.items()) e.stopped = true;
    voices_.clear();
}

}  // namespace engine
