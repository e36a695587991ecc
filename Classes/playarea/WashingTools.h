#pragma once
// Where the washing tools lie on the platform (design points): they are made there, go back
// there when the finger lets go, and come back there with the first stage.
#include "Sounds.h"
#include "engine/base/Math.h"

inline constexpr engine::Vec2 kTowelHome{202, 95};
inline constexpr engine::Vec2 kSpongeHome{419, 95};
inline constexpr engine::Vec2 kShowerHome{590, 151};

// What the sponge and the towel sound like while they wash (the shower has its own loop).
inline constexpr Sound kSpongeLoop = Sound::SpongeSquish;
inline constexpr Sound kTowelLoop = Sound::TowelRub;
static_assert(loops(kSpongeLoop) && loops(kTowelLoop), "the sponge and the towel loop while they wash (Sounds.h)");
