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
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/vellix");
}

QString settingsDirFor(const QString &exeDir)
{
    return QFileInfo(exeDir).isWritable() ? exeDir : userDir();
}

QString settingsDir()
{
    if (!overrideDir().isEmpty())
        return overrideDir();
    return settingsDirFor(executableDir());
}

QString readPath(const QString &fileName)
{
    const QString own = QDir(settingsDir()).filePath(fileName);
    if (QFileInfo::exists(own))
        return own;
    const QString shipped = QDir(executableDir()).filePath(fileName);
    return QFileInfo::exists(shipped) ? shipped : own;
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

} // namespace SettingsPaths
