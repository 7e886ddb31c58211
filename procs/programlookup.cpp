/*
 * Finds macro and command files by name and gives an absolute path, or an empty string when there
 * is none. findCommandFile adds the extensions and leaves the search itself to findMacroFile.
 */
#include "procs/programlookup.h"

#include "core/settingspaths.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace {

QString regularFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.absoluteFilePath() : QString();
}

} // namespace

QString findMacroFile(const QString &name)
{
    if (name.isEmpty())
        return QString();
    // A name with a slash is taken as a path and not searched for elsewhere.
    if (name.contains(QLatin1Char('/')))
        return regularFile(name);
    QString here = regularFile(QDir::current().absoluteFilePath(name));
    if (!here.isEmpty())
        return here;
    const char *path = std::getenv("PATH");
    const QStringList dirs = path ? QString::fromLocal8Bit(path).split(QLatin1Char(':')) : QStringList();
    for (const QString &dir : dirs) {
        // An empty element means the current directory, as for the shell.
        QString found = regularFile(QDir(dir.isEmpty() ? QStringLiteral(".") : dir).absoluteFilePath(name));
        if (!found.isEmpty())
            return found;
    }
    // The shipped macros come last, so a user's file of the same name takes precedence.
    return regularFile(QDir(SettingsPaths::shippedDir()).filePath(QStringLiteral("macros/") + name));
}

QString findCommandFile(const QString &name)
{
    // A last part with a period counts as complete: "tidy.sh" is not tried, "a.b/tidy" is.
    const QString lastPart = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (lastPart.isEmpty() || lastPart.contains(QLatin1Char('.')))
        return QString();
    // The whole search runs for ".CMD" first, so a "tidy.CMD" late in PATH wins over a "tidy.cmd"
    // in the current directory.
    for (const char *extension : {".CMD", ".cmd"}) {
        QString found = findMacroFile(name + QLatin1String(extension));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}
