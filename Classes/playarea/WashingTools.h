#pragma once
// Where the washing tools lie on the platform (design points): they are made there, go back
// there when the finger lets go, and come back there with the first stage.
#include "engine/base/Math.h"

inline constexpr engine::Vec2 kTowelHome{202, 95};
inline constexpr engine::Vec2 kSpongeHome{419, 95};
inline constexpr engine::Vec2 kShowerHome{590, 151};
