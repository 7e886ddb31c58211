/*
 * Keeps one process-wide copy of three signal dispositions, filled once and written back on
 * demand.
 */
#include "procs/programsignals.h"

#include <csignal>
#include <mutex>

namespace {

constexpr int kSignals[] = {SIGHUP, SIGINT, SIGTERM};
struct sigaction g_noted[std::size(kSignals)];
std::once_flag g_once;

} // namespace

void noteProgramSignals()
{
    std::call_once(g_once, [] {
        for (size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], nullptr, &g_noted[i]);
    });
}

void restoreProgramSignals()
{
    // A first restore notes too, so it does not install zeroed entries.
    noteProgramSignals();
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &g_noted[i], nullptr);
}
