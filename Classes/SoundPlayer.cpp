#include "SoundPlayer.h"

#include <algorithm>
#include <vector>

#include "Globals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/runtime/Director.h"

namespace sounds {

namespace {

double now() { return engine::Director::instance().time(); }

// Every live holder, so the background can silence them all.
std::vector<HeldSound*>& holders() {
    static std::vector<HeldSound*> all;
    return all;
}

struct LastReaction {
    unsigned id = 0;
    double at = -std::numeric_limits<double>::infinity();
};
LastReaction& lastReaction() {
    static LastReaction last;
    return last;
}

// Whether `gap` has passed since `last`; a clock that went back (a new launch) counts as passed.
bool gapPassed(double last, double gap) {
    const double t = now();
    return t < last || t - last >= gap;
}

}  // namespace

unsigned play(Sound sound) {
    if (music == 0) return 0;  // the switch mutes the effects; these do not even start
    return playSound(sound);
}

HeldSound::HeldSound() { holders().push_back(this); }

HeldSound::~HeldSound() {
    stop();
    std::erase(holders(), this);
}

void HeldSound::start(Sound sound) {
    if (playing() && sound == sound_) return;
    stop();
    sound_ = sound;
    id_ = play(sound);
}

void HeldSound::stop() {
    if (id_ != 0) engine::AudioEngine::instance().stopEffect(id_);
    id_ = 0;
}

void HeldSound::stopAll() {
    for (HeldSound* held : holders()) held->stop();
}

bool StepSound::play(Sound sound) {
    if (sound == Sound::None || !gapPassed(last_, gap_)) return false;
    const unsigned id = sounds::play(sound);
    if (id == 0) return false;
    last_ = now();
    return true;
}

void react(Sound voice) {
    LastReaction& last = lastReaction();
    if (voice == Sound::None || !gapPassed(last.at, kReactionGap)) return;
    if (music == 0) return;
    if (last.id != 0) engine::AudioEngine::instance().stopEffect(last.id);
    last.id = play(voice);
    last.at = now();
}

void resetReactions() { lastReaction() = {}; }

}  // namespace sounds
