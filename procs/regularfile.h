// Reading a settings file that must be a regular file. A FIFO, a device or a
// directory under that name (or a link to one) counts as missing, and opening
// it never blocks.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The whole file, or nothing when it is missing, no regular file or cannot be
// read. A file larger than maxBytes gives its first maxBytes bytes.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes);
