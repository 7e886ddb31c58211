// removeTags over 10 MB holding a million tags, against a plain single pass
// that appends everything outside "<...>" to a new string.
#include "bench/plaintagremoval.h"
#include "markup/removetags.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main()
{
    // 20 bytes with two tags, half a million times.
    const std::string unit = "See <B>this</B> now\n";
    constexpr long kUnits = 500'000;
    std::string input;
    // Reserving the full 10,000,000 bytes (20 × 500,000) keeps the appends from reallocating.
    input.reserve(unit.size() * kUnits);
    for (long i = 0; i < kUnits; ++i)
        input += unit;
    const long tags = kUnits * 2;

    constexpr int kRuns = 7;
    // Both minima start far above any real time, so the first run always replaces them.
    double baseline = 1e300;
    double measured = 1e300;
    std::string expected;
    QByteArray result;
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        // The timed span includes allocating the output string and, from the second run on,
        // freeing the previous one.
        expected = plainTagRemoval(input);
        baseline = std::min(baseline, millisecondsSince(start));

        // removeTags edits its argument, so each run needs a fresh tagged copy; a reused one would
        // have no tags left. The copy is made before the clock restarts and so is not timed.
        result = QByteArray(input.data(), qsizetype(input.size()));
        start = Clock::now();
        removeTags(result);
        measured = std::min(measured, millisecondsSince(start));
    }
    // Compares the last run's outputs, where each 20-byte unit should have shrunk to the 13 bytes
    // of "See this now\n". A mismatch exits before any timing is printed.
    if (result.toStdString() != expected) {
        std::fprintf(stderr, "removeTags and the plain pass disagree\n");
        return 1;
    }
    std::printf("text: %.1f MB, %ld tags, best of %d runs\n", input.size() / 1e6, tags, kRuns);
    std::printf("plain pass (find and append): %8.2f ms\n", baseline);
    std::printf("removeTags (in place):        %8.2f ms\n", measured);
    std::printf("ratio removeTags / plain pass: %.2f\n", measured / baseline);
    return 0;
}
