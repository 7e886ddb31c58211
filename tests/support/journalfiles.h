// The recovery journals an editor keeps in its state directory, read back as
// the next start would read them.
#pragma once

#include "ring/journalrecovery.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

inline QString journalFolder(const QString &stateHome)
{
    return stateHome + QStringLiteral("/vellix/recovery");
}

inline QStringList journalFiles(const QString &stateHome)
{
    const QString folder = journalFolder(stateHome);
    QStringList paths;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.journal")}, QDir::Files, QDir::Name))
        paths << folder + QLatin1Char('/') + name;
    return paths;
}

inline std::optional<QByteArray> fileBytesNow(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

inline RebuiltJournal rebuildJournalFile(const QString &path)
{
    return rebuildJournal(fileBytesNow(path).value_or(QByteArray()), fileBytesNow);
}

// The text the one journal there holds now; empty when there is not exactly one.
inline QByteArray onlyJournalText(const QString &stateHome)
{
    const QStringList files = journalFiles(stateHome);
    if (files.size() != 1)
        return QByteArray();
    const RebuiltJournal journal = rebuildJournalFile(files.first());
    return journal.rebuilt ? journal.text : QByteArray();
}
