#pragma once
// The character's body and face: the moods the tools bring on, the blink at rest, the eyes
// that follow the finger, and the star that twinkles under the oil.
#include "SalonContext.h"
#include "Sounds.h"
#include "engine/actions/Actions.h"  // held by Ptr members: clang needs the whole type
#include "engine/base/Math.h"

namespace engine {
class Sprite;
}  // namespace engine

inline constexpr float kIdleFaceInterval = 8.0f;  // seconds between blinks

// Maps an atan2 result in degrees from (-180, 180] to [0, 360).
float fullTurnDegrees(float angle);

class CharacterFace {
public:
    explicit CharacterFace(const SalonContext& context) : ctx_(context) {}

    // The body and the face's layers, in the order they are drawn among equals.
    void addFace();
    // The star, parked off-screen and twinkling from the start.
    void addStar();
    // The blink every 8 s (and once now for the characters that blink at entry).
    void startIdle();
    // No blink and no delayed smile while a finger works; resumeIdle re-arms the blink.
    void pauseIdle();
    void resumeIdle();

    // The moods.
    void blink();  // the idle face: a blink and the mouth at rest
    void happy();  // and the smile 3 s later
    void happyLater(float delay);
    void smile();
    void sad();
    void blow();  // the squint under the dryer

    void trackEyes(engine::Vec2 finger);
    void showStar(engine::Vec2 at);
    void hideStar();

private:
    // Replaces a face part's image through the texture cache.
    void show(engine::Sprite* part, const char* stem);
    // The character's reaction for a mood, in its own voice (one at a time, not too often).
    void sayOutLoud(Sound VoiceRow::*mood) const;

    const SalonContext& ctx_;
    engine::Sprite* body_ = nullptr;
    engine::Sprite* face_ = nullptr;
    engine::Sprite* eyeWhites_ = nullptr;
    engine::Sprite* lips_ = nullptr;
    engine::Sprite* rightEyeball_ = nullptr;
    engine::Sprite* leftEyeball_ = nullptr;
    engine::Sprite* eyelids_ = nullptr;
    engine::Sprite* eyebrows_ = nullptr;
    engine::Sprite* star_ = nullptr;
    engine::Ptr<engine::Animation> starAnimation_;
    engine::Ptr<engine::Animate> starAnimate_;
};
