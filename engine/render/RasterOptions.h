#pragma once
// Which inner loops the rasterizer draws with, for tests, benchmarks and the version line.
// Every set gives the same pixels; the widest the processor runs is used unless told.
#include <vector>

namespace engine::raster {

enum class Loops { Plain, Sse2, Avx2, Neon };

// "plain", "sse2", "avx2", "neon".
const char* loopsName(Loops loops);
// The sets this build has and this processor runs, plainest first.
std::vector<Loops> availableLoops();
// The set drawing uses now.
Loops activeLoops();
// Draws with `loops` from now on; false, changing nothing, when it is not available.
bool useLoops(Loops loops);
// Back to the widest available.
void useWidestLoops();

}  // namespace engine::raster
