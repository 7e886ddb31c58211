#include "core/processidentity.h"

#include <QFile>

#include <unistd.h>

namespace {

QByteArray readProcFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

// Field 22 of /proc/<pid>/stat; the name (field 2) may hold blanks and
// parentheses, so the fields are counted from its closing parenthesis.
quint64 startTicksOf(qint64 pid)
{
    const QByteArray stat = readProcFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return 0;
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    // Field 3 (the state) comes first here, so field 22 is at index 19. A
    // zombie has ended: only its exit status waits to be collected.
    if (fields.size() <= 19 || fields.at(0) == "Z" || fields.at(0) == "X")
        return 0;
    return fields.at(19).toULongLong();
}

QByteArray currentBootId()
{
    static const QByteArray id = readProcFile(QStringLiteral("/proc/sys/kernel/random/boot_id")).trimmed();
    return id;
}

} // namespace

ProcessIdentity ProcessIdentity::current()
{
    return of(::getpid());
}

ProcessIdentity ProcessIdentity::of(qint64 pid)
{
    ProcessIdentity identity;
    const quint64 ticks = startTicksOf(pid);
    if (ticks == 0)
        return identity;
    identity.pid = pid;
    identity.startTicks = ticks;
    identity.bootId = currentBootId();
    return identity;
}

bool ProcessIdentity::isRunning() const
{
    if (pid <= 0 || bootId != currentBootId())
        return false;
    const ProcessIdentity now = of(pid);
    return now.pid == pid && now.startTicks == startTicks;
}
