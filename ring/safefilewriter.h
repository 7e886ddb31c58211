// Writing a file so that no failure costs its old contents.
//
// The new text goes to a temporary file in the file's directory; once every
// byte is written and on disk and it has the old file's owner, group and
// mode, a rename puts it in the file's place, and the directory is flushed
// so that the new name survives a power cut. A file with a second hard link,
// one whose owner or group a new file could not be given, or one in a
// directory we cannot write is overwritten in place instead, after room for
// the whole new text was reserved, so that a full disk shows before the old
// text is touched, and after a whole copy of the old text was put on disk
// (InPlaceBackup): a failed write puts the old text back from it, and a save
// killed part-way leaves it for the next start to offer back. A link is
// followed: its target is written, the link stays. Nothing but a regular file
// is ever written or replaced.
#pragma once

#include "ring/filestamp.h"
#include "ring/inplacebackup.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <sys/stat.h>
#include <sys/types.h>

class SafeFileWriter {
public:
    // The calls through which the writer reaches the disk; a test puts a
    // failing one in place of any of them and restores realSystemCalls().
    struct SystemCalls {
        // A new file beside target with the given mode (the umask applies),
        // unnamed where the file system allows, so that a killed editor leaves
        // nothing behind; otherwise its name goes to name.
        int (*createTemporary)(const char *target, mode_t mode, std::string *name);
        ssize_t (*write)(int fd, const void *data, size_t size);
        // Reserves disk space for size bytes without changing the file's size.
        int (*reserve)(int fd, off_t size);
        int (*syncFile)(int fd);
        int (*syncDirectory)(int fd);
    };
    static SystemCalls &systemCalls();
    static const SystemCalls &realSystemCalls();

    explicit SafeFileWriter(const QString &path);
    ~SafeFileWriter(); // discards what was not committed

    // Prepares to write size bytes. False when the file cannot be written at
    // all: a directory, FIFO or device, a file without write permission, a
    // missing directory, or no room for a new file where there is no old one.
    bool open(qint64 size);
    // After open(): whether a file was there, and how it was.
    [[nodiscard]] bool existed() const { return m_existing.valid; }
    [[nodiscard]] const FileStamp &existingStamp() const { return m_existing; }
    // Whether the file is written in place rather than replaced.
    [[nodiscard]] bool writesInPlace() const { return m_inPlace; }
    // Whether another program has written, replaced, made or removed the file
    // since open() looked at it. Written in place, the file is changed by the
    // writes too: ask only before the first.
    [[nodiscard]] bool changedSinceOpened() const;
    // Every failure shows at once; after one, later writes and commit fail too.
    bool write(const char *data, qint64 size);
    // Makes the bytes written the file's contents; false when anything on the
    // way failed (then the old file is whole).
    bool commit();
    // Before commit: the file's directory is not flushed, so that a caller
    // writing many files flushes each directory once (syncDirectory) when all
    // are written. Until then a power cut may bring back the old file, whole.
    void leaveDirectorySync() { m_syncDirectory = false; }
    // Flushes a directory's entries to disk; true also where it cannot be
    // opened or the file system does not flush directories.
    static bool syncDirectory(const QByteArray &directory);
    // The directory of the file written, its links resolved.
    [[nodiscard]] QByteArray directory() const;
    // After a commit: the file as it was written.
    [[nodiscard]] const FileStamp &writtenStamp() const { return m_written; }

    SafeFileWriter(const SafeFileWriter &) = delete;
    SafeFileWriter &operator=(const SafeFileWriter &) = delete;

private:
    bool openTemporary();
    bool openInPlace();
    bool nameTemporary();
    bool commitTemporary();
    bool commitInPlace();
    bool prepareInPlace();
    bool fail();
    void discard();
    void undoInPlace();
    void restoreMode(int fd) const;

    QByteArray m_path;   // as given
    QByteArray m_target; // with links resolved: the file really written
    struct stat m_status {};
    FileStamp m_existing;
    FileStamp m_written;
    std::string m_tempName; // empty while the temporary file has no name
    InPlaceBackup m_backup;
    int m_fd = -1;
    bool m_inPlace = false;
    bool m_reserved = false;
    bool m_backedUp = false;
    bool m_committed = false;
    bool m_failed = false;
    bool m_syncDirectory = true;
    qint64 m_size = 0;
    qint64 m_offset = 0;
};
