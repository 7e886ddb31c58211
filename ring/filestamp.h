// What identifies a file's contents on disk without reading them: size,
// modification time and inode. A document keeps the stamp of its file as it
// was loaded or last saved, to notice when another program changed it.
#pragma once

#include <QString>
#include <QtGlobal>

#include <sys/stat.h>

struct FileStamp {
    bool valid = false; // false: no file was there
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;

    static FileStamp fromStatus(const struct stat &status);
    // The file at path, links followed; invalid when there is none.
    static FileStamp of(const QString &path);

    friend bool operator==(const FileStamp &a, const FileStamp &b)
    {
        return a.valid == b.valid && a.size == b.size && a.modifiedNs == b.modifiedNs && a.inode == b.inode &&
               a.device == b.device;
    }
    friend bool operator!=(const FileStamp &a, const FileStamp &b) { return !(a == b); }
};
