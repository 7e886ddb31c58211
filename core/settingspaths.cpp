#include "core/settingspaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString &overrideDir()
{
    static QString dir;
    return dir;
}

} // namespace

namespace SettingsPaths {

QString executableDir()
{
    return QCoreApplication::applicationDirPath();
}

QString userDir()
{
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The toolkit takes a relative XDG_CONFIG_HOME as it stands, below the
    // current directory; the desktop's rule ignores it, as the state directory does.
    if (QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/vellix");
}

QString installedDataDirFor(const QString &exeDir)
{
    // For /usr/bin this gives /usr/share/vellix; cleanPath() resolves the ".." as text, without
    // following links.
    return QDir::cleanPath(exeDir + QStringLiteral("/../share/vellix"));
}

bool isInstalled(const QString &exeDir)
{
    return QFileInfo(installedDataDirFor(exeDir)).isDir();
}

QString settingsDirFor(const QString &exeDir)
{
    if (isInstalled(exeDir))
        return userDir();
    return QFileInfo(exeDir).isWritable() ? exeDir : userDir();
}

QString settingsDir()
{
    if (!overrideDir().isEmpty())
        return overrideDir();
    return settingsDirFor(executableDir());
}

QString shippedDirFor(const QString &exeDir)
{
    return isInstalled(exeDir) ? installedDataDirFor(exeDir) : exeDir;
}

QString shippedDir()
{
    return shippedDirFor(executableDir());
}

QString readPathFor(const QString &fileName, const QString &settingsDir, const QString &shippedDir)
{
    QString own = QDir(settingsDir).filePath(fileName);
    if (QFileInfo::exists(own))
        return own;
    const QString shipped = QDir(shippedDir).filePath(fileName);
    // When neither copy exists the result is the path in the settings directory, so the caller
    // must expect a missing file.
    return QFileInfo::exists(shipped) ? shipped : own;
}

QString readPath(const QString &fileName)
{
    return readPathFor(fileName, settingsDir(), shippedDir());
}

QString writePath(const QString &fileName)
{
    const QString dir = settingsDir();
    QDir().mkpath(dir);
    return QDir(dir).filePath(fileName);
}

void setSettingsDirOverride(const QString &dir)
{
    overrideDir() = dir;
}

QString settingsDirOverride()
{
    return overrideDir();
}

} // namespace SettingsPaths
