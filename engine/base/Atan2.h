#pragma once
// The angle of a point, in float, the same to the last bit on every processor: the C library's
// atan2f is not (arm64's is built with fused multiply-adds, whose rounding differs from
// amd64's), and the strands and tools turn by it. This is amd64's own result, computed here.

namespace engine {

// The angle of (x, y) from the x axis, in radians in [-pi, pi], as atan2f gives it.
float atan2f(float y, float x);

}  // namespace engine
