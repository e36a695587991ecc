#pragma once
// Switches of the rasterizer for tests and benchmarks: every setting gives the same pixels.

namespace engine::raster {

// AVX2 inner loops where the processor has them (the default), or SSE2 only.
void allowWideVectors(bool allow);
bool wideVectorsAllowed();

}  // namespace engine::raster
