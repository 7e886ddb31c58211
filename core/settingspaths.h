// Where the settings files live: beside the executable when that directory is
// writable and the program is not installed (a portable copy, a build tree),
// else in the user's configuration directory. The files shipped with the
// editor are the fallback for reading: share/vellix of an installed copy, else
// the executable's own directory.
#pragma once

#include <QString>

namespace SettingsPaths {

QString executableDir();
// The user's configuration directory for the editor: $XDG_CONFIG_HOME/vellix,
// by default ~/.config/vellix.
QString userDir();
// <exeDir>/../share/vellix, the shipped files of a copy installed under a prefix.
QString installedDataDirFor(const QString &exeDir);
// True when exeDir sits in an installed layout, beside a share/vellix.
bool isInstalled(const QString &exeDir);
// userDir() for an installed copy, even when its bin/ is writable (as for
// root); else exeDir when it is writable; else userDir().
QString settingsDirFor(const QString &exeDir);
QString settingsDir();
// Where the shipped files lie: installedDataDirFor(exeDir) when installed,
// else exeDir.
QString shippedDirFor(const QString &exeDir);
QString shippedDir();
// The file to read: the settings directory's copy, else the shipped one.
QString readPathFor(const QString &fileName, const QString &settingsDir, const QString &shippedDir);
QString readPath(const QString &fileName);
// The file to write, in the settings directory (created when missing).
QString writePath(const QString &fileName);
// Tests keep their settings apart; an empty directory restores the default.
void setSettingsDirOverride(const QString &dir);
// The directory set above, empty when none is.
QString settingsDirOverride();

} // namespace SettingsPaths
