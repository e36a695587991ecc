// The SSE2 loops: what every x86-64 processor has (and the browser page, as WebAssembly SIMD).
#include "engine/render/LoopSet.h"

#if defined(RASTER_HAS_SSE2_LOOPS)
#include <emmintrin.h>

namespace engine::raster {
namespace sse2 {
#define RASTER_LANES_SSE2 1
#define RASTER_LOOPS_NAME "sse2"
#include "engine/render/PixelOps.h"
#include "engine/render/Spans.h"
#include "engine/render/RunDispatch.h"
}  // namespace sse2

const LoopSet kSse2Loops = sse2::kLoopSet;

}  // namespace engine::raster
#endif
