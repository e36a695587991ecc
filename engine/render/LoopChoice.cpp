// The choice of the loops: the widest set the processor runs, or the one a test asks for.
#include <atomic>

#include "engine/render/LoopSet.h"
#include "engine/render/RasterOptions.h"

namespace engine::raster {

namespace {

// Null means this build lacks the set or, for AVX2, that the processor does; availableLoops and
// useLoops both rely on that.
const LoopSet* setOf(Loops loops) {
    switch (loops) {
        case Loops::Plain: return &kPlainLoops;
        case Loops::Sse2:
#if defined(RASTER_HAS_SSE2_LOOPS)
            return &kSse2Loops;
#else
            return nullptr;
#endif
        case Loops::Avx2:
#if defined(RASTER_HAS_AVX2_LOOPS)
            __builtin_cpu_init();  // the processor's features may be asked before its own constructor ran
            return __builtin_cpu_supports("avx2") ? &kAvx2Loops : nullptr;
#else
            return nullptr;
#endif
        case Loops::Neon:
#if defined(RASTER_HAS_NEON_LOOPS)
            return &kNeonLoops;
#else
            return nullptr;
#endif
    }
    return nullptr;
}

Loops widest() {
    // Plain is in every build, so the list is never empty and back() is valid.
    const std::vector<Loops> loops = availableLoops();
    return loops.back();
}

struct Choice {
    // Must stay declared before `set`, whose initializer reads it: members are initialized in
    // declaration order.
    std::atomic<Loops> loops;
    std::atomic<const LoopSet*> set;
    Choice() : loops(widest()), set(setOf(loops)) {}
};

Choice& choice() {
    // Built on first use, and once only even when several threads arrive together.
    static Choice c;
    return c;
}

}  // namespace

const char* loopsName(Loops loops) {
    switch (loops) {
        case Loops::Plain: return "plain";
        case Loops::Sse2: return "sse2";
        case Loops::Avx2: return "avx2";
        case Loops::Neon: return "neon";
    }
    return "unknown";
}

std::vector<Loops> availableLoops() {
    std::vector<Loops> out;
    // Not the enum's order: widest() takes the last entry, so AVX2 has to come after SSE2.
    for (Loops l : {Loops::Plain, Loops::Sse2, Loops::Neon, Loops::Avx2})
        if (setOf(l)) out.push_back(l);
    return out;
}

Loops activeLoops() { return choice().loops.load(std::memory_order_relaxed); }

bool useLoops(Loops loops) {
    const LoopSet* set = setOf(loops);
    // Leaving before either store keeps the previous choice intact.
    if (!set) return false;
    choice().set.store(set, std::memory_order_relaxed);
    choice().loops.store(loops, std::memory_order_relaxed);
    return true;
}

void useWidestLoops() { useLoops(widest()); }

// The pointer is never null: the constructor and useLoops store only sets that setOf found.
const LoopSet& activeLoopSet() { return *choice().set.load(std::memory_order_relaxed); }

}  // namespace engine::raster
