// The AVX2 loops, for the processors that have it (chosen at run time). Only what is defined
// between the target switches below is built for AVX2: everything included before them (the
// standard library, the shared setup) stays as for any x86-64, so no function built for AVX2
// can stand in for one another processor calls.
#include "engine/render/LoopSet.h"

#if defined(RASTER_HAS_AVX2_LOOPS)
#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace engine::raster {
namespace avx2 {
#define RASTER_LANES_SSE2 1
#define RASTER_LANES_AVX2 1
#define RASTER_LOOPS_NAME "avx2"
#include "engine/render/PixelOps.h"
#include "engine/render/Spans.h"
#include "engine/render/RunDispatch.h"
}  // namespace avx2
}  // namespace engine::raster

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace engine::raster {
const LoopSet kAvx2Loops = avx2::kLoopSet;
}
#endif
