#pragma once
// The washing station: the platform with the towel, the sponge and the shower, the water
// drops the shower leaves, the bubbles the sponge lathers, and which tool is in the hand.
// The sponge lathers bubbles onto the hair, the shower rinses them away and leaves drops, the
// towel dries bubbles and drops.
#include <array>

#include "SalonContext.h"
#include "SoundPlayer.h"
#include "engine/base/Math.h"

namespace engine {
class ParticleSystem;
class Sprite;
class StateWriter;
}  // namespace engine

inline constexpr int kWaterDropCount = 5;
inline constexpr int kBubbleCount = 20;

class WashingStation {
public:
    explicit WashingStation(const SalonContext& context) : ctx_(context) {}

    // The hidden drops and the bubbles at scale 0, on the hair.
    void addDropsAndBubbles();
    void addPlatform();
    // The towel, the sponge and the shower on the platform, and the shower's idle spray.
    void addTools();

    // A finger down at `p` picks up the tool there: the towel first (it leaves the other two
    // where they are and may act with a grooming tool in the same drag), then the shower,
    // which starts running, then the sponge. Each says whether it was picked up.
    bool pickUpTowel(engine::Vec2 p);
    bool pickUpShower(engine::Vec2 p);
    bool pickUpSponge(engine::Vec2 p);

    bool towelHeld() const { return towelHeld_; }
    bool showerHeld() const { return showerHeld_; }
    bool spongeHeld() const { return spongeHeld_; }

    // The tool in the hand follows the finger. Rubbing with the towel returns false when it is
    // on a water drop: drying a drop takes the whole move.
    bool rubTowel(engine::Vec2 p);
    void rinse(engine::Vec2 p);
    void lather(engine::Vec2 p);
    // The finger lifts: every tool in the hand goes back on the platform, the spray stops.
    void putBack();
    unsigned showerSoundId() const { return showerSoundId_; }

    // A stage step moves the tools (design points); leaving the washing stage clears it.
    void place(engine::Vec2 towel, engine::Vec2 sponge, engine::Vec2 shower) const;
    void clear() const;

    const std::array<engine::Sprite*, kWaterDropCount>& drops() const { return waterDrops_; }
    const std::array<engine::Sprite*, kBubbleCount>& bubbles() const { return shampooBubbles_; }

    // The dump's fields: the shower's sound, which tool is held, the bubbles' fade.
    void describeSound(engine::StateWriter& out) const;
    void describeHeld(engine::StateWriter& out) const;
    void describeFade(engine::StateWriter& out) const;

private:
    void shrinkBubbles() const;
    void fadeBubbles();

    const SalonContext& ctx_;
    engine::Sprite* platform_ = nullptr;
    engine::Sprite* towel_ = nullptr;
    engine::Sprite* sponge_ = nullptr;
    engine::Sprite* shower_ = nullptr;
    engine::ParticleSystem* showerParticles_ = nullptr;
    std::array<engine::Sprite*, kWaterDropCount> waterDrops_{};
    std::array<engine::Sprite*, kBubbleCount> shampooBubbles_{};
    bool showerHeld_ = false, spongeHeld_ = false, towelHeld_ = false;
    unsigned showerSoundId_ = 0;
    // The sponge's and the towel's loops, from the first move that washes until put back.
    sounds::HeldSound spongeLoop_, towelLoop_;
    int bubbleFadeTicks_ = 0;
};
