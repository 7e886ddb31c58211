// Which files may be dragged onto a document, and which of them are images.
#pragma once

#include <QString>
#include <QStringList>

// The extensions a drag over a document accepts (".GIF" ... ".CMD").
const QStringList &dragOverExtensions();
// The extensions that make a dropped file an image for the Image dialog.
const QStringList &imageExtensions();

// The part of a name from its last ".", or "" when it has none; a dot in a
// directory's name does not count.
QString fileExtension(const QString &path);
bool hasDragOverExtension(const QString &path);
bool isImageFile(const QString &path);
// A regular file whose content is plain text, whatever its name.
bool isPlainTextFile(const QString &path);
// What a drag over a document takes: a name with a listed extension, or plain text.
bool acceptsDraggedFile(const QString &path);
