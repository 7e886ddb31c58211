// Which process wrote something: its id, when it started and in which boot,
// so that a later run can tell a writer that is gone from one that still runs
// (a process id alone may have been given to another program since).
#pragma once

#include <QByteArray>
#include <QtGlobal>

struct ProcessIdentity {
    qint64 pid = 0;
    quint64 startTicks = 0; // since the machine booted, as /proc tells it
    QByteArray bootId;

    static ProcessIdentity current();
    // The process of that id as it runs now; pid 0 when there is none.
    static ProcessIdentity of(qint64 pid);
    // The same process is still running.
    [[nodiscard]] bool isRunning() const;
};
