#pragma once
// Size-class free lists for small, frequently recycled blocks (coroutine frames, tween slots).
// Blocks are never returned to the system: a run reaches a steady state and stays there.
#include <cstddef>

namespace dr {

class FrameAllocator {
  public:
    static void* Allocate(std::size_t size);
    static void Free(void* p, std::size_t size);
    // Blocks obtained from the system so far (for benchmarks that assert a steady state).
    static std::size_t SystemAllocations();
};

}  // namespace dr
