// The NEON loops: what every arm64 processor has.
#include "engine/render/LoopSet.h"

#if defined(RASTER_HAS_NEON_LOOPS)
#include <arm_neon.h>

namespace engine::raster {
namespace neon {
#define RASTER_LANES_NEON 1
#define RASTER_LOOPS_NAME "neon"
#include "engine/render/PixelOps.h"
#include "engine/render/Spans.h"
#include "engine/render/RunDispatch.h"
}  // namespace neon

const LoopSet kNeonLoops = neon::kLoopSet;

}  // namespace engine::raster
#endif
