#pragma once
// The wall clock and the best-of-runs timer that the benchmarks share.
#include <algorithm>
#include <chrono>
#include <functional>

namespace oxu::bench {

inline double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The best of a few runs on the given clock, in seconds; prepare() runs untimed before each.
inline double Best(double (*clock)(), int runs, const std::function<void()>& prepare,
                   const std::function<void()>& work) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const double start = clock();
        work();
        best = std::min(best, clock() - start);
    }
    return best;
}

}  // namespace oxu::bench
