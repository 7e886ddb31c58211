/*
 * Carries signals out of the handler through a pipe: the handler writes the number as one byte,
 * the notifier wakes the event loop, and readPending emits it. The pipe is shared by the whole
 * process, so a second object made while one is active stays inert.
 */
#include "app/terminationsignals.h"

#include "core/programsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};

// Only what is safe in a signal handler: the number goes down a pipe.
void onSignal(int signalNumber)
{
    // The interrupted code may be about to look at errno, which write can change.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    // Non-blocking at both ends: a full pipe cannot hang the handler, and an empty one ends the
    // loop in readPending.
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
    // Installed last, when the pipe is ready for the handler.
    m_before = setProgramSignalHandler(onSignal);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    // The old dispositions return before the pipe closes, so the handler does not write to a
    // closed descriptor.
    setProgramSignalDispositions(m_before);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void TerminationSignals::readPending()
{
    unsigned char bytes[16];
    ssize_t got = 0;
    while ((got = ::read(g_pipe[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < got; ++i)
            emit received(bytes[i]);
    }
}
