// The plain C++ loops, a pixel at a time: what any processor runs, and what every other set
// is checked against.
#include "engine/render/LoopSet.h"

namespace engine::raster {
namespace plain {
#define RASTER_LOOPS_NAME "plain"
#include "engine/render/PixelOps.h"
#include "engine/render/Spans.h"
#include "engine/render/RunDispatch.h"
}  // namespace plain

const LoopSet kPlainLoops = plain::kLoopSet;

}  // namespace engine::raster
