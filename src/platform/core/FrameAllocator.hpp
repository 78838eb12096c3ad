#pragma once
// Size-class free lists for coroutine frames (the "frame" of the name; nothing here is per game
// frame). Blocks are never returned to the system: a run reaches a steady state and stays there.
#include <cstddef>

namespace dr {

class FrameAllocator {
  public:
    static void* Allocate(std::size_t size);
    static void Free(void* p, std::size_t size);
};

}  // namespace dr
