/*
 * Plays the game's music and effects through Web Audio while the base class keeps its own record
 * of the same calls. Each override updates the record first, then calls a page function that works
 * on the shared object Module.trimoraAudio. A file's bytes must be handed over before it is
 * played, because the play functions look up its decoding promise by name and wait on it.
 * Stopping, pausing or replacing a sound during that wait changes the shared state, which the
 * waiting callback checks before it starts anything.
 */
#include "platform/web/WebAudioEngine.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

// The page's side: one AudioContext, a gain for the music and one for the effects, decoded
// buffers by file name, and the sources now playing. Decoding is asynchronous, so a sound asked
// for before its buffer is ready starts when it is, unless it was stopped in between.
EM_JS(void, trimora_audio_open, (), {
    const ctx = new (window.AudioContext || window.webkitAudioContext)();
    const audio = {
        ctx : ctx,
        musicGain : ctx.createGain(),
        effectsGain : ctx.createGain(),
        buffers : new Map(),   // file -> Promise of an AudioBuffer (null when undecodable)
        music : null,          // {file, loop, source, startedAt, offset, paused}
        effects : new Map(),   // id -> source, or 'pending' until the buffer is ready
    };
    audio.musicGain.connect(ctx.destination);
    audio.effectsGain.connect(ctx.destination);
    // Browsers keep a new context suspended until the player touches the page.
    const start = () => { if (ctx.state !== 'running') ctx.resume(); };
    for (const type of ['pointerdown', 'touchend', 'keydown'])
        window.addEventListener(type, start, {capture : true});
    Module.trimoraAudio = audio;
});

// The slice is needed twice over: the caller's bytes are freed soon after this returns, and
// decodeAudioData detaches the buffer it is given. A failed decode resolves to null rather than
// rejecting, so the waiting play callbacks still run and can skip the sound.
EM_JS(void, trimora_audio_provide, (const char* file, const unsigned char* bytes, int size), {
    const audio = Module.trimoraAudio;
    const name = UTF8ToString(file);
    const copy = HEAPU8.slice(bytes, bytes + size).buffer;
    audio.buffers.set(name, new Promise((resolve) => {
        audio.ctx.decodeAudioData(copy, resolve, () => {
            console.error('trimora: the browser cannot decode the sound "' + name + '"');
            resolve(null);
        });
    }));
});

// The starter gives up if the buffer is missing, the music was replaced or it is paused, so it can
// be called both when decoding ends and on resume; whichever comes last starts the sound.
EM_JS(void, trimora_audio_music_play, (const char* file, int loop), {
    const audio = Module.trimoraAudio;
    const name = UTF8ToString(file);
    if (audio.music && audio.music.source) audio.music.source.stop();
    const music = {file : name, loop : !!loop, source : null, startedAt : 0, offset : 0, paused : false};
    audio.music = music;
    Module.trimoraAudioStartMusic = (m) => {
        const buffer = m.buffer;
        if (!buffer || audio.music !== m || m.paused) return;
        const source = audio.ctx.createBufferSource();
        source.buffer = buffer;
        source.loop = m.loop;
        source.connect(audio.musicGain);
        source.start(0, m.offset % buffer.duration);
        m.startedAt = audio.ctx.currentTime - m.offset;
        m.source = source;
    };
    audio.buffers.get(name).then((buffer) => {
        music.buffer = buffer;
        Module.trimoraAudioStartMusic(music);
    });
});

EM_JS(void, trimora_audio_music_stop, (), {
    const audio = Module.trimoraAudio;
    if (audio.music && audio.music.source) audio.music.source.stop();
    audio.music = null;
});

// Pausing before the buffer is ready leaves the offset at 0, and the flag alone holds back the
// start.
EM_JS(void, trimora_audio_music_pause, (), {
    const m = Module.trimoraAudio.music;
    if (!m || m.paused) return;
    m.paused = true;
    if (m.source) {
        // The offset counts all time played, loops included: 70 seconds into a looping 30-second
        // track it is 70, and the starter resumes at 70 % 30 = 10 seconds.
        m.offset = Module.trimoraAudio.ctx.currentTime - m.startedAt;
        // A buffer source can be started only once, so pausing discards it and resuming builds
        // another.
        m.source.stop();
        m.source = null;
    }
});

EM_JS(void, trimora_audio_music_resume, (), {
    const m = Module.trimoraAudio.music;
    if (!m || !m.paused) return;
    m.paused = false;
    Module.trimoraAudioStartMusic(m);
});

EM_JS(void, trimora_audio_gain, (int effects, float gain), {
    const audio = Module.trimoraAudio;
    (effects ? audio.effectsGain : audio.musicGain).gain.value = gain;
});

// The 'pending' mark lets a stop cancel an effect that is still decoding: the entry is gone when
// the callback looks. The end handler compares sources so that a late event cannot remove a newer
// entry under the same id.
EM_JS(void, trimora_audio_effect_play, (unsigned id, const char* file, int loop), {
    const audio = Module.trimoraAudio;
    audio.effects.set(id, 'pending');
    audio.buffers.get(UTF8ToString(file)).then((buffer) => {
        if (audio.effects.get(id) !== 'pending') return;  // stopped before it could start
        if (!buffer) { audio.effects.delete(id); return; }
        const source = audio.ctx.createBufferSource();
        source.buffer = buffer;
        source.loop = !!loop;
        source.connect(audio.effectsGain);
        source.onended = () => { if (audio.effects.get(id) === source) audio.effects.delete(id); };
        source.start();
        audio.effects.set(id, source);
    });
});

EM_JS(void, trimora_audio_effect_stop, (unsigned id), {
    const audio = Module.trimoraAudio;
    const source = audio.effects.get(id);
    if (source && source !== 'pending') source.stop();
    audio.effects.delete(id);
});

// Clearing the map also cancels the pending effects, which have no source to stop yet.
EM_JS(void, trimora_audio_effect_stop_all, (), {
    const audio = Module.trimoraAudio;
    for (const source of audio.effects.values())
        if (source !== 'pending') source.stop();
    audio.effects.clear();
});

EM_JS(void, trimora_audio_close, (), {
    const audio = Module.trimoraAudio;
    if (!audio) return;
    audio.ctx.close();
    Module.trimoraAudio = null;
});

namespace web {

WebAudioEngine::WebAudioEngine() {
    // Must come first, since the gain calls use the object it creates.
    trimora_audio_open();
    trimora_audio_gain(0, gainOf(musicVolume_));
    trimora_audio_gain(1, gainOf(effectsVolume_));
}

WebAudioEngine::~WebAudioEngine() { trimora_audio_close(); }

float WebAudioEngine::gainOf(float v) {
    // Clamping would let NaN through, and an AudioParam throws on a non-finite value. NaN and
    // minus infinity give 0, plus infinity gives 1.
    if (!std::isfinite(v)) return v > 0 ? 1.0f : 0.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

// True means the bytes were handed over, not that they decode. Both outcomes are remembered, so a
// file is read once and an unreadable one is logged once.
bool WebAudioEngine::provide(const std::string& file) {
    if (provided_.count(file)) return true;
    if (unreadable_.count(file)) return false;
    auto bytes = engine::FileUtils::instance().readFile(file);
    if (!bytes) {
        engine::log("Audio", "cannot read the sound \"%s\"", file.c_str());
        unreadable_.insert(file);
        return false;
    }
    trimora_audio_provide(file.c_str(), bytes->data(), int(bytes->size()));
    provided_.insert(file);
    return true;
}

void WebAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    RecordingAudioEngine::playBackgroundMusic(file, loop);
    if (provide(file)) {
        trimora_audio_music_play(file.c_str(), loop ? 1 : 0);
    } else {
        // The previous track must still fall silent, as the record has already moved on to the new
        // one.
        trimora_audio_music_stop();
    }
}

void WebAudioEngine::stopBackgroundMusic() {
    RecordingAudioEngine::stopBackgroundMusic();
    trimora_audio_music_stop();
}

void WebAudioEngine::pauseBackgroundMusic() {
    RecordingAudioEngine::pauseBackgroundMusic();
    trimora_audio_music_pause();
}

void WebAudioEngine::resumeBackgroundMusic() {
    RecordingAudioEngine::resumeBackgroundMusic();
    trimora_audio_music_resume();
}

void WebAudioEngine::setBackgroundMusicVolume(float v) {
    RecordingAudioEngine::setBackgroundMusicVolume(v);
    trimora_audio_gain(0, gainOf(v));
}

void WebAudioEngine::setEffectsVolume(float v) {
    RecordingAudioEngine::setEffectsVolume(v);
    trimora_audio_gain(1, gainOf(v));
}

unsigned WebAudioEngine::playEffect(const std::string& file, bool loop) {
    // The record picks the channel; an effect it drops (every channel looping) is not heard.
    unsigned id = RecordingAudioEngine::playEffect(file, loop);
    // Checked before the file is provided, so a dropped effect costs no read or decoding; the
    // caller still gets the record's id.
    if (!effects_.empty() && effects_.back().id == id && effects_.back().stopped) return id;
    if (provide(file)) trimora_audio_effect_play(id, file.c_str(), loop ? 1 : 0);
    return id;
}

void WebAudioEngine::stopEffect(unsigned id) {
    RecordingAudioEngine::stopEffect(id);
    trimora_audio_effect_stop(id);
}

void WebAudioEngine::stopAllEffects() {
    RecordingAudioEngine::stopAllEffects();
    trimora_audio_effect_stop_all();
}

// Starts decoding early, so a later play need not wait for it; a failure is only logged.
void WebAudioEngine::preloadEffect(const std::string& file) { provide(file); }

}  // namespace web
