/*
 * Turns the result of stat or lstat into a stamp and carries stamps to and from the text fields of
 * a state record. Both lookups by path go through fromStatus, so they agree with a stamp made from
 * a status the caller already holds. A failed lookup or an unreadable record gives a default
 * stamp.
 */
#include "ring/filestamp.h"

#include <QFile>

FileStamp FileStamp::fromStatus(const struct stat &status)
{
    FileStamp stamp;
    stamp.valid = true;
    stamp.size = status.st_size;
    // Widened before multiplying, then joined into one number: 5 s and 7 ns give 5000000007.
    stamp.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    stamp.changedNs = qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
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

FileStamp FileStamp::ofEntry(const QString &path, bool *isLink)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    // Written only when the entry exists, so a caller must not rely on it after an invalid stamp.
    if (isLink)
        *isLink = S_ISLNK(status.st_mode);
    return fromStatus(status);
}

void FileStamp::addTo(StateRecord::Fields &fields) const
{
    fields.insert("size", QByteArray::number(size));
    fields.insert("modified", QByteArray::number(modifiedNs));
    fields.insert("changed", QByteArray::number(changedNs));
    fields.insert("inode", QByteArray::number(inode));
    fields.insert("device", QByteArray::number(device));
}

FileStamp FileStamp::fromFields(const StateRecord::Fields &fields)
{
    FileStamp stamp;
    bool ok[5] = {};
    stamp.size = fields.value("size").toLongLong(&ok[0]);
    stamp.modifiedNs = fields.value("modified").toLongLong(&ok[1]);
    stamp.changedNs = fields.value("changed").toLongLong(&ok[2]);
    stamp.inode = fields.value("inode").toULongLong(&ok[3]);
    stamp.device = fields.value("device").toULongLong(&ok[4]);
    stamp.valid = ok[0] && ok[1] && ok[2] && ok[3] && ok[4];
    // A partly read stamp is dropped, because operator== compares the other fields even when both
    // stamps are invalid.
    return stamp.valid ? stamp : FileStamp();
}
