#pragma once
// The inner loops come in sets, one per width of vector the processor has: plain C++ (one
// pixel at a time), SSE2 and NEON (two or four pixels), AVX2 (four). Every set is the same
// code (Spans.h, RunDispatch.h) over its own lanes (PixelOps.h), compiled in a file of its
// own (Loops*.cpp) and in a namespace of its own, so that no function built for one processor
// is ever taken for another's. Every set gives the same pixels.
#include <bit>
#include <cstring>
#include <type_traits>

#include "engine/render/RunSetup.h"
#include "engine/render/ScanConvert.h"

#if defined(__SSE2__)
#define RASTER_HAS_SSE2_LOOPS 1
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#define RASTER_HAS_AVX2_LOOPS 1
#endif
#if defined(__aarch64__) && defined(__ARM_NEON)
#define RASTER_HAS_NEON_LOOPS 1
#endif

namespace engine::raster {

struct LoopSet {
    const char* name;
    // A convex polygon (3 or 4 corners, device space) drawn with the setup.
    void (*drawPolygon)(const Target& target, const DevicePoint* corners, int count, const Setup& setup);
    // An untransformed opaque image in plain "over": its rows copied as they are.
    void (*copyRows)(const Target& target, const DevicePoint* corners, const Setup& setup);
};

extern const LoopSet kPlainLoops;
#if defined(RASTER_HAS_SSE2_LOOPS)
extern const LoopSet kSse2Loops;
#endif
#if defined(RASTER_HAS_AVX2_LOOPS)
extern const LoopSet kAvx2Loops;
#endif
#if defined(RASTER_HAS_NEON_LOOPS)
extern const LoopSet kNeonLoops;
#endif

// The set drawing uses now (see RasterOptions.h).
const LoopSet& activeLoopSet();

}  // namespace engine::raster
