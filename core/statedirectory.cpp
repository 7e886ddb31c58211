/*
 * Works out where the state directory lies and creates it and its subfolders on demand. path()
 * only builds a string and leaves the disk alone; folder() makes the parents, then the directory,
 * then the named folder, and stops with an empty string at the first step that fails.
 */
#include "core/statedirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace {

bool makePrivateDirectory(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // EEXIST also comes back for a plain file of that name, so stat has the last word.
    if (::mkdir(name.constData(), 0700) == 0 || errno == EEXIST) {
        struct stat status {};
        return ::stat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode);
    }
    return false;
}

} // namespace

namespace StateDirectory {

QString path()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (QDir::isAbsolutePath(state))
        return QDir::cleanPath(state) + QStringLiteral("/vellix");
    return QDir::homePath() + QStringLiteral("/.local/state/vellix");
}

QString folder(const QString &name)
{
    const QString directory = path();
    // The parents as the desktop would make them; ours for the user alone.
    if (!QDir().mkpath(QFileInfo(directory).absolutePath()) || !makePrivateDirectory(directory))
        return QString();
    const QString folder = directory + QLatin1Char('/') + name;
    return makePrivateDirectory(folder) ? folder : QString();
}

} // namespace StateDirectory
