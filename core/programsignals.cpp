/*
 * Keeps one noted set of dispositions for three signals. Setting them changes the signals and the
 * note together, while restoring writes the note back to the signals. One mutex is held across the
 * sigaction() calls too, so a restore cannot interleave with a set on another thread.
 */
#include "core/programsignals.h"

#include <iterator>
#include <mutex>

namespace {

constexpr int kSignals[] = {SIGHUP, SIGINT, SIGTERM};
static_assert(std::size(kSignals) == std::size(ProgramSignalDispositions{}.actions));

std::mutex g_mutex;
ProgramSignalDispositions g_noted;
bool g_isNoted = false;

ProgramSignalDispositions present()
{
    ProgramSignalDispositions dispositions;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], nullptr, &dispositions.actions[i]);
    return dispositions;
}

// The caller must hold g_mutex; locking it again here would deadlock, as std::mutex is not
// recursive.
void setLocked(const ProgramSignalDispositions &dispositions)
{
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &dispositions.actions[i], nullptr);
    g_noted = dispositions;
    g_isNoted = true;
}

} // namespace

ProgramSignalDispositions setProgramSignalHandler(void (*handler)(int))
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const ProgramSignalDispositions before = present();
    ProgramSignalDispositions wanted = before;
    for (struct sigaction &action : wanted.actions) {
        action = {};
        action.sa_handler = handler ? handler : SIG_DFL;
        sigemptyset(&action.sa_mask);
        // Lets restartable system calls resume after the handler returns instead of failing with
        // EINTR.
        action.sa_flags = SA_RESTART;
    }
    setLocked(wanted);
    return before;
}

void setProgramSignalDispositions(const ProgramSignalDispositions &dispositions)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    setLocked(dispositions);
}

void noteProgramSignals()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_isNoted) {
        g_noted = present();
        g_isNoted = true;
    }
}

void restoreProgramSignals()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // With nothing noted yet, the present dispositions become the note, so this first call changes
    // nothing.
    if (!g_isNoted) {
        g_noted = present();
        g_isNoted = true;
    }
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &g_noted.actions[i], nullptr);
}
