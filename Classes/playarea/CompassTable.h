#pragma once
// The dryer's sixteen-point compass: away from the hair (compass A) or beside the fan (compass
// B) every strand of a group takes the angle of the zone the dryer is in. Zones are tried in
// order and the first that matches wins; every bound is strict, so a dryer exactly on a limit
// falls through that zone. X bounds are in units of u = width / 1024, Y bounds are the k of the
// vertical limit y(k). A missing bound is open.
#include <array>
#include <limits>

inline constexpr float kOpenLow = -std::numeric_limits<float>::infinity();
inline constexpr float kOpenHigh = std::numeric_limits<float>::infinity();

struct CompassZone {
    float xMin, xMax;  // multiples of u
    float yMin, yMax;  // k of y(k)
    float angle;       // degrees, clockwise
};

inline constexpr std::array<CompassZone, 16> kCompassZones = {{
    {384, 640, kOpenLow, 384, 0},
    {384, 640, 384, kOpenHigh, 180},
    {kOpenLow, 512, 288, 480, 90},
    {512, kOpenHigh, 288, 480, 270},
    {192, 384, kOpenLow, 144, 22.5f},
    {kOpenLow, 192, 144, 240, 67.5f},
    {kOpenLow, 192, 480, 624, 112.5f},
    {192, 384, 624, kOpenHigh, 157.5f},
    {640, 832, 624, kOpenHigh, 202.5f},
    {832, kOpenHigh, 480, 624, 247.5f},
    {832, kOpenHigh, 144, 288, 292.5f},
    {640, 832, kOpenLow, 144, 337.5f},
    {kOpenLow, 384, kOpenLow, 288, 45},
    {kOpenLow, 384, 480, kOpenHigh, 135},
    {640, kOpenHigh, 480, kOpenHigh, 225},
    {640, kOpenHigh, kOpenLow, 288, 315},
}};

// The two compasses differ only in where their vertical limits start: compass A's sit
// 265/1024 of the height higher, above the hair.
struct CompassLimits {
    float yOffsetPer1024;  // y(k) = H * yOffsetPer1024 / 1024 + H * k / 768
};
inline constexpr CompassLimits kCompassA{265};
inline constexpr CompassLimits kCompassB{0};
