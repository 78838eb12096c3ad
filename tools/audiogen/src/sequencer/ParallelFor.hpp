#pragma once
// Runs body(i) for i in [0, count) on a few threads. Each index is independent, so the result does
// not depend on how the work was shared out.
#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace audiogen {

template <typename Body>
void ParallelFor(std::size_t count, Body&& body) {
    // A build step shares the machine with the compiler jobs; a handful of threads is plenty.
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    if (workers == 1 || count < 2) {
        for (std::size_t i = 0; i < count; ++i)
            body(i);
        return;
    }
    std::vector<std::thread> threads;
    for (std::size_t w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            for (std::size_t i = w; i < count; i += workers)
                body(i);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace audiogen
