/*
 * Decides whether a file may be dragged in, by its extension or else by its content, and whether
 * it counts as an image, by its extension alone. Extensions are compared with their leading dot
 * and without regard to case.
 */
#include "dnd/droppablefiles.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace {

bool listed(const QStringList &extensions, const QString &path)
{
    const QString extension = fileExtension(path);
    return !extension.isEmpty() && extensions.contains(extension, Qt::CaseInsensitive);
}

} // namespace

const QStringList &dragOverExtensions()
{
    static const QStringList extensions = {".GIF", ".JPG",  ".JPEG", ".BMP", ".XBM", ".PCX", ".TIF",
                                           ".HTM", ".HTML", ".TXT",  ".DOC", ".HM",  ".CMD"};
    return extensions;
}

const QStringList &imageExtensions()
{
    static const QStringList extensions = {".GIF", ".JPG", ".JPEG", ".BMP", ".XBM", ".PCX", ".TIF"};
    return extensions;
}

QString fileExtension(const QString &path)
{
    // Without a slash lastIndexOf gives -1 and the whole path is the name. "a.b/readme" has no
    // extension, "x.tar.gz" has ".gz".
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

bool hasDragOverExtension(const QString &path)
{
    return listed(dragOverExtensions(), path);
}

bool isImageFile(const QString &path)
{
    return listed(imageExtensions(), path);
}

bool isPlainTextFile(const QString &path)
{
    // Only a regular file is looked into: a FIFO would block the reader.
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    // MatchContent leaves the name out of the decision; types derived from text/plain pass as
    // well.
    return QMimeDatabase()
        .mimeTypeForFile(info, QMimeDatabase::MatchContent)
        .inherits(QStringLiteral("text/plain"));
}

bool acceptsDraggedFile(const QString &path)
{
    // The content is read only when the name is not listed.
    return hasDragOverExtension(path) || isPlainTextFile(path);
}
