#include "core/posixfile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace PosixFile {

bool writeAll(int fd, const QByteArray &bytes, WriteCall write)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    return writeAll(fd, bytes, ::write);
}

SyncCall &directorySync()
{
    static SyncCall call = ::fsync;
    return call;
}

void syncDirectory(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        directorySync()(fd);
        ::close(fd);
    }
}

QString randomName(int letters, const QString &suffix)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name;
    name.reserve(letters + suffix.size());
    for (int i = 0; i < letters; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return name + suffix;
}

} // namespace PosixFile
