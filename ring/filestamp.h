// What identifies a file's contents on disk without reading them: size,
// modification and change times and inode. The change time catches an edit
// that kept the size and put the modification time back (touch -r). A document keeps the stamp of its file as
// it was loaded or last saved, to notice when another program changed it.
#pragma once

#include "core/staterecord.h"

#include <QString>
#include <QtGlobal>

#include <sys/stat.h>

struct FileStamp {
    bool valid = false; // false: no file was there
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;

    static FileStamp fromStatus(const struct stat &status);
    // The file at path, links followed; invalid when there is none.
    static FileStamp of(const QString &path);
    // The entry at path itself, a link not followed; invalid when there is none.
    static FileStamp ofEntry(const QString &path, bool *isLink = nullptr);

    // As the fields of a state record, and back (invalid when any is missing).
    void addTo(StateRecord::Fields &fields) const;
    static FileStamp fromFields(const StateRecord::Fields &fields);

    friend bool operator==(const FileStamp &a, const FileStamp &b)
    {
        return a.valid == b.valid && a.size == b.size && a.modifiedNs == b.modifiedNs &&
               a.changedNs == b.changedNs && a.inode == b.inode && a.device == b.device;
    }
    friend bool operator!=(const FileStamp &a, const FileStamp &b) { return !(a == b); }
};
