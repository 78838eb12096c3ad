#pragma once
// Heap allocations of the whole test program so far (counted by AllocationCounter.cpp).
namespace alloc_test {
long long Allocations();

// AddressSanitizer builds hand routine frames straight to the system so that it sees every
// block; a steady state is allocation-free only without it.
constexpr bool kPoolsArePassThrough =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif
}  // namespace alloc_test

#define SKIP_ALLOCATION_COUNT_UNDER_ASAN()                                                      \
    do {                                                                                        \
        if (alloc_test::kPoolsArePassThrough)                                                   \
            GTEST_SKIP() << "allocation counts are checked in builds without AddressSanitizer"; \
    } while (0)
