/*
 * Play, stop, pause and volume calls go to the recording base class first and then, if the device
 * opened, to SDL_mixer. Effects pass through chunkFor, which decodes a file once and leaves it to
 * the chunk cache; the cache asks channelPlays before it frees anything. channelEffect_ ties mixer
 * channels to the record's effect ids, with 0 for none, so a stop reaches the right sound. Music
 * is a single piece that reads from musicBytes_ while it is open.
 */
#include "platform/desktop/SdlMixerAudioEngine.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace desktop {

namespace {
constexpr const char* kTag = "Audio";
}  // namespace

SdlMixerAudioEngine::SdlMixerAudioEngine(size_t chunkBytes)
    : chunks_(chunkBytes, [this](const Mix_Chunk* chunk) { return channelPlays(chunk); }) {
    // Audio that was already running belongs to someone else: initedAudio_ stays false then, and
    // the destructor leaves the subsystem on.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            engine::warn(kTag, "no audio (%s); the game plays silently", SDL_GetError());
            return;
        }
        initedAudio_ = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_FLAC);  // what is missing fails at load time
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::warn(kTag, "cannot open the audio device (%s); the game plays silently", Mix_GetError());
        Mix_Quit();
        return;
    }
    open_ = true;
    // Mix_AllocateChannels returns how many channels there really are, and both tables take that
    // size, so a channel number from the mixer can index them.
    channelEffect_.assign(size_t(Mix_AllocateChannels(engine::kEffectChannels)), 0);
    channelLoops_.assign(channelEffect_.size(), false);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    Mix_Volume(-1, mixerVolume(effectsVolume_));
}

SdlMixerAudioEngine::~SdlMixerAudioEngine() {
    if (open_) {
        // Sounds stop first, then music and chunks are freed, and only then does the device close;
        // SDL_mixer must still be open when its chunks and music are freed.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        freeMusic();
        chunks_.clear();
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerAudioEngine::mixerVolume(float v) {
    if (!(v > 0)) return 0;  // negative and NaN
    // Full volume is 128, so 0.5 gives 64 and 1.7 is cut to 128.
    return int(std::lround(std::min(v, 1.0f) * MIX_MAX_VOLUME));
}

// The music object goes before its bytes, since it may read from them until it is freed.
void SdlMixerAudioEngine::freeMusic() {
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicBytes_.clear();
}

void SdlMixerAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    engine::RecordingAudioEngine::playBackgroundMusic(file, loop);
    if (!open_) return;
    Mix_HaltMusic();
    freeMusic();
    auto bytes = engine::FileUtils::instance().readFile(file);
    if (!bytes || bytes->empty()) {
        engine::log(kTag, "cannot read music \"%s\"", file.c_str());
        return;
    }
    // The bytes move into the member before the stream is made, because the stream only points at
    // them and must not outlive them.
    musicBytes_ = std::move(*bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(musicBytes_.data(), int(musicBytes_.size()));
    // The 1 hands the stream over to the mixer, which closes it even when decoding fails.
    music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music_) {
        engine::log(kTag, "cannot decode music \"%s\": %s", file.c_str(), Mix_GetError());
        musicBytes_.clear();
        return;
    }
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    // For music -1 repeats without end and 1 plays once; for channels, in playEffect, playing once
    // is 0, the count of repeats.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
        engine::log(kTag, "cannot play music \"%s\": %s", file.c_str(), Mix_GetError());
}

void SdlMixerAudioEngine::stopBackgroundMusic() {
    engine::RecordingAudioEngine::stopBackgroundMusic();
    if (open_) Mix_HaltMusic();
}

void SdlMixerAudioEngine::pauseBackgroundMusic() {
    engine::RecordingAudioEngine::pauseBackgroundMusic();
    if (open_) Mix_PauseMusic();
}

void SdlMixerAudioEngine::resumeBackgroundMusic() {
    engine::RecordingAudioEngine::resumeBackgroundMusic();
    // The mixer resumes only if the record, just updated, says music is playing.
    if (open_ && isBackgroundMusicPlaying()) Mix_ResumeMusic();
}

void SdlMixerAudioEngine::setBackgroundMusicVolume(float v) {
    engine::RecordingAudioEngine::setBackgroundMusicVolume(v);
    if (open_) Mix_VolumeMusic(mixerVolume(v));
}

void SdlMixerAudioEngine::setEffectsVolume(float v) {
    engine::RecordingAudioEngine::setEffectsVolume(v);
    if (open_) Mix_Volume(-1, mixerVolume(v));
}

// Mix_GetChunk still names the last chunk after a channel has finished, so Mix_Playing is asked as
// well; otherwise finished sounds would keep their chunks from being evicted.
bool SdlMixerAudioEngine::channelPlays(const Mix_Chunk* chunk) const {
    for (int ch = 0; ch < int(channelEffect_.size()); ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return true;
    return false;
}

// An empty optional means the file was never tried or was evicted, so it is read now; a kept null
// means it failed before and is returned without another attempt.
Mix_Chunk* SdlMixerAudioEngine::chunkFor(const std::string& file) {
    if (std::optional<Mix_Chunk*> kept = chunks_.find(file)) return *kept;
    Mix_Chunk* chunk = nullptr;
    auto bytes = engine::FileUtils::instance().readFile(file);
    if (!bytes || bytes->empty()) {
        engine::log(kTag, "cannot read sound \"%s\"", file.c_str());
    } else {
        // Decoded whole, so the bytes may go once it is loaded.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
        chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) engine::log(kTag, "cannot decode sound \"%s\": %s", file.c_str(), Mix_GetError());
    }
    chunks_.add(file, chunk);  // a failure is remembered: one log line, then silence
    return chunk;
}

void SdlMixerAudioEngine::preloadEffect(const std::string& file) {
    if (open_) chunkFor(file);
}

unsigned SdlMixerAudioEngine::playEffect(const std::string& file, bool loop) {
    // The record picks the channel to give up when all are taken and stops that effect
    // through stopEffect below, so a channel is free again by the time the mixer is asked.
    unsigned id = engine::RecordingAudioEngine::playEffect(file, loop);
    // The id is returned even when nothing is heard, so the caller's handling is the same with and
    // without a device.
    if (!open_ || effects_.back().stopped) return id;
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return id;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Busy with sounds the record no longer counts: the oldest one-shot gives way.
        channel = oldestOneShotChannel();
        if (channel >= 0) {
            Mix_HaltChannel(channel);
            channel = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
        }
    }
    if (channel < 0) {
        engine::log(kTag, "no free channel for \"%s\"; it is not heard", file.c_str());
        // The base version is enough here, as no channel carries this id yet.
        engine::RecordingAudioEngine::stopEffect(id);
        return id;
    }
    // The volume is set again for the channel just given out, after its sound has started.
    Mix_Volume(channel, mixerVolume(effectsVolume_));
    if (size_t(channel) < channelEffect_.size()) {
        channelEffect_[size_t(channel)] = id;
        channelLoops_[size_t(channel)] = loop;
    }
    return id;
}

// The lowest id counts as the oldest. With ids 7, 5 and 9 on channels 0 to 2 and 5 looping,
// channel 0 is chosen.
int SdlMixerAudioEngine::oldestOneShotChannel() const {
    int oldest = -1;
    for (size_t ch = 0; ch < channelEffect_.size(); ++ch) {
        if (channelLoops_[ch] || channelEffect_[ch] == 0) continue;
        if (oldest < 0 || channelEffect_[ch] < channelEffect_[size_t(oldest)]) oldest = int(ch);
    }
    return oldest;
}

void SdlMixerAudioEngine::stopEffect(unsigned id) {
    engine::RecordingAudioEngine::stopEffect(id);
    // Id 0 marks an empty slot and would match every one of them.
    if (!open_ || id == 0) return;
    // A channel freed and reused since belongs to a newer effect; leave that one alone.
    for (size_t ch = 0; ch < channelEffect_.size(); ++ch) {
        if (channelEffect_[ch] != id) continue;
        if (Mix_Playing(int(ch))) Mix_HaltChannel(int(ch));
        channelEffect_[ch] = 0;
    }
}

void SdlMixerAudioEngine::stopAllEffects() {
    engine::RecordingAudioEngine::stopAllEffects();
    if (!open_) return;
    Mix_HaltChannel(-1);
    // The loop flags may keep old values: a slot with id 0 is passed over, and the next effect
    // there sets its own flag.
    std::fill(channelEffect_.begin(), channelEffect_.end(), 0u);
}

}  // namespace desktop
