// The shortest of several runs of a piece of work, in milliseconds: the run
// least disturbed by the rest of the machine.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

inline double bestMs(int runs, const std::function<void()> &work)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(
            best,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}
