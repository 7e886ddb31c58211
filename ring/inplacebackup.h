// The old contents of a file about to be overwritten in place, kept whole
// until the new contents are on disk. A save killed part-way through leaves
// the file neither old nor new; the copy, recorded in the state directory,
// is what the next start offers back (see interruptedsaves.h).
#pragma once

#include "core/staterecord.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

class InPlaceBackup {
public:
    // Record fields: the file written in place, where its copy is, and how far the backup got.
    static constexpr const char *kTarget = "target";
    static constexpr const char *kCopy = "copy";
    static constexpr const char *kState = "state";
    static constexpr const char *kReady = "ready";

    InPlaceBackup() = default;
    // A backup neither discarded nor put back stays, with its record, for the next start.
    ~InPlaceBackup() = default;

    // Copies the file target (status: as it is now) and puts the copy on disk:
    // in the state directory, else beside the file when only there is room.
    // False, with nothing left behind, when neither has room, or when the
    // copy cannot be recorded in the state directory: the file must then not
    // be touched.
    bool make(const QByteArray &target, const struct stat &status);
    // Writes the old contents back into fd, the file open for writing, after
    // a failed write; true when they are whole on disk again.
    bool restoreInto(int fd);
    // The new contents are on disk: the copy and its record go.
    void discard();

    // The state directory's folder of these records and copies.
    static QString folder();
    // Copies the file open at from into to, size bytes, from the start of both.
    static bool copyContents(int from, int to, qint64 size);

    InPlaceBackup(const InPlaceBackup &) = delete;
    InPlaceBackup &operator=(const InPlaceBackup &) = delete;

private:
    bool copyTo(const QByteArray &copy, int source);

    StateRecord m_record;
    QByteArray m_copy;
    qint64 m_size = 0;
};
