/*
 * Passes a sound's file and loop flag from its table row to the audio engine, stopping Sound::None
 * before it gets there.
 */
#include "Sounds.h"

#include "engine/audio/AudioEngine.h"

unsigned playSound(Sound sound) {
    if (sound == Sound::None) return 0;
    const SoundRow& row = soundRow(sound);
    return engine::AudioEngine::instance().playEffect(row.file, row.loop);
}

void playMusic(Sound sound) {
    if (sound == Sound::None) return;
    const SoundRow& row = soundRow(sound);
    engine::AudioEngine::instance().playBackgroundMusic(row.file, row.loop);
}
