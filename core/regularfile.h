// Opening a file for reading without ever blocking or reading without end:
// only a regular file, or a link to one, is opened, so a FIFO, a device or a
// directory that carries the name of a document or a settings file is
// refused at once.
#pragma once

#include <QString>

#include <sys/stat.h>

class QFile;

// Opens file (not yet open) on the file at path for reading. False, with
// nothing open, when path is missing, unreadable or not a regular file. info,
// when given, receives the opened file's status.
bool openRegularFile(QFile &file, const QString &path, struct stat *info = nullptr);

// True when path names a regular file (links followed) or nothing at all.
bool isRegularOrMissing(const QString &path);
