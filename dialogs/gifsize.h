// The picture size written in a GIF file's header.
#pragma once

#include <QSize>
#include <QString>

#include <optional>

// The logical screen width and height of the GIF file that name points to.
// name may begin with "file:" (and "file:///"); a relative name counts from
// the current directory. Nothing when the name does not end in ".gif" (any
// case), the file cannot be read or is not a regular file, is shorter than
// the ten bytes the size needs, or lacks the "GIF87a" or "GIF89a" signature.
std::optional<QSize> gifSize(const QString &name);
