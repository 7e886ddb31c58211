// Where the settings files live: beside the executable when that directory is
// writable (a portable copy, a build tree), else in the user's configuration
// directory, with the files shipped beside the executable as the fallback for
// reading.
#pragma once

#include <QString>

namespace SettingsPaths {

QString executableDir();
// The user's configuration directory for the editor: $XDG_CONFIG_HOME/vellix,
// by default ~/.config/vellix.
QString userDir();
// exeDir when it is writable, else userDir().
QString settingsDirFor(const QString &exeDir);
QString settingsDir();
// The file to read: the settings directory's copy, else the shipped one.
QString readPath(const QString &fileName);
// The file to write, in the settings directory (created when missing).
QString writePath(const QString &fileName);
// Tests keep their settings apart; an empty directory restores the default.
void setSettingsDirOverride(const QString &dir);

} // namespace SettingsPaths
