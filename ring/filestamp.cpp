#include "ring/filestamp.h"

#include <QFile>

FileStamp FileStamp::fromStatus(const struct stat &status)
{
    FileStamp stamp;
    stamp.valid = true;
    stamp.size = status.st_size;
    stamp.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    stamp.inode = status.st_ino;
    stamp.device = status.st_dev;
    return stamp;
}

FileStamp FileStamp::of(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return fromStatus(status);
}
