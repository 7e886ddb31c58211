/*
 * Fills the three-line report in one arg() call, so a "%1" inside a path stays untouched.
 */
#include "app/versionreport.h"

#include "core/settingspaths.h"

QString versionReport()
{
    return QStringLiteral("Vellix %1\nSettings: %2\nShipped files: %3\n")
        .arg(QStringLiteral(VELLIX_VERSION), SettingsPaths::settingsDir(), SettingsPaths::shippedDir());
}
