/*
 * Splits a file name at its last slash and last dot and keeps the directories as a linked list
 * that the object owns.
 */
#include "dialogs/path.h"

#include <QStringList>

path::path(const QString &fileName)
{
    // Without a slash lastIndexOf gives -1, so dir is empty and the whole text is the last part.
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    dir = fileName.left(slash + 1);
    const QString last = fileName.mid(slash + 1);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    name = dot < 0 ? last : last.left(dot);
    ext = dot < 0 ? QString() : last.mid(dot);

    subdir *level = nullptr;
    const QStringList levels = dir.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &levelName : levels) {
        level = new subdir(levelName, level);
        if (!first)
            first = level;
    }
}

path::~path()
{
    // The next pointer is saved in first before its level is deleted.
    while (first) {
        subdir *level = first;
        first = level->next;
        delete level;
    }
}
