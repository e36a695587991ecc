#pragma once
// Degrees in a radian, as single precision holds it: the comb and the eyes both turn by it.
inline constexpr float kDegreesPerRadian = 57.29578f;
