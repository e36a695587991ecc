#pragma once
// The game's rules for the sounds that answer a touch the game used to leave silent: none of
// them starts while the sound switch is off; a loop plays once per holder, from the first move
// that works until the finger lifts, is taken away or the game goes to the background; a step's
// short sound plays at most once every kStepGap; the character's reactions come one at a time,
// the newest stopping the one before, and at most one every kReactionGap. Times are the game's
// clock (the director's), so a paused game or the runner's `wait` moves them as a frame does.
//
// The sounds the game always had keep their own calls (playSound): what they do is unchanged.
#include <limits>

#include "Sounds.h"

namespace sounds {

// Seconds of the game's clock.
inline constexpr double kStepGap = 0.12;      // between two short sounds of one tool's steps
inline constexpr double kPinchGap = 0.3;      // between two stretches of a pinched sticker
inline constexpr double kReactionGap = 2.0;   // between two of the character's reactions

// Starts `sound` (looped if its row says so) unless the sound switch is off; its id, or 0.
unsigned play(Sound sound);

// A sound that one holder plays while something lasts: the tool's loop while it works, the
// bin's filling while it is held. start() plays it unless it already plays (a different sound
// takes its place); stop() ends it. Every live holder falls silent when the game goes to the
// background; the next start() after that plays it again.
class HeldSound {
public:
    HeldSound();
    ~HeldSound();
    HeldSound(const HeldSound&) = delete;
    HeldSound& operator=(const HeldSound&) = delete;

    void start(Sound sound);
    void stop();
    bool playing() const { return id_ != 0; }
    // Stops every held sound of the game (the background).
    static void stopAll();

private:
    Sound sound_ = Sound::None;
    unsigned id_ = 0;
};

// A short sound for something that happens in steps, at most one every `gap` seconds.
class StepSound {
public:
    explicit StepSound(double gap = kStepGap) : gap_(gap) {}
    // Plays `sound` unless the last one played less than the gap ago; whether it played.
    bool play(Sound sound);

private:
    double gap_;
    double last_ = -std::numeric_limits<double>::infinity();
};

// The character reacts out loud: `voice` plays unless a reaction played less than
// kReactionGap ago; an older reaction still sounding stops first.
void react(Sound voice);
// Forgets the last reaction (a new launch: its clock starts again at 0).
void resetReactions();

}  // namespace sounds
