/*
 * Rounds requests up to whole 64-byte granules and keeps freed blocks on one linked list per size
 * class, so a later request of that class reuses them. The lists are static and unlocked, so calls
 * from different threads must not overlap.
 */
#include "platform/core/FrameAllocator.hpp"

#include <array>
#include <new>

namespace dr {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // up to 2 KiB; larger blocks go straight to the system

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::array<FreeBlock*, kClasses> heads{};
};

Pools& State() {
    static Pools pools;
    return pools;
}

// 100 bytes gives (100 + 63) / 64 - 1 = 1, the 128-byte class. Size 0 wraps around to a huge class
// and so takes the system path.
std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPassThrough = true;  // let AddressSanitizer see every block
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPassThrough = true;
#else
constexpr bool kPassThrough = false;
#endif
#else
constexpr bool kPassThrough = false;
#endif

void* FrameAllocator::Allocate(std::size_t size) {
    const std::size_t c = kPassThrough ? kClasses : ClassOf(size);
    auto& s = State();
    if (c >= kClasses) return ::operator new(size);
    if (FreeBlock* b = s.heads[c]) {
        s.heads[c] = b->next;
        return b;
    }
    return ::operator new((c + 1) * kGranule);
}

// The size must match the one given to Allocate, since it alone picks the list.
void FrameAllocator::Free(void* p, std::size_t size) {
    if (!p) return;
    const std::size_t c = kPassThrough ? kClasses : ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto& s = State();
    auto* b = static_cast<FreeBlock*>(p);
    b->next = s.heads[c];
    s.heads[c] = b;
}

}  // namespace dr
