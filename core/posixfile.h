// The few system calls on files that the state directory's records and the
// recovery journals make themselves, where a QFile would hide which step
// failed or could not hold a lock.
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace PosixFile {

using WriteCall = ssize_t (*)(int fd, const void *data, size_t size);

// Writes all of bytes, again after an interrupted call; false with errno set
// (ENOSPC when the system took nothing).
bool writeAll(int fd, const QByteArray &bytes, WriteCall write);
bool writeAll(int fd, const QByteArray &bytes);

// Puts the folder's entries on disk, so that a file just made in it keeps its
// name after a power cut, and one just removed stays away. Nothing more can
// be done when that fails.
void syncDirectory(const QString &folder);
// The call that flushes an open folder (fsync); tests put their own in.
using SyncCall = int (*)(int fd);
SyncCall &directorySync();

// A name not likely to be taken: letters random letters and digits, then suffix.
QString randomName(int letters, const QString &suffix);

} // namespace PosixFile
