#include "procs/processtablestore.h"

#include "core/appdata.h"
#include "core/settingspaths.h"
#include "procs/processtable.h"
#include "procs/procsfile.h"

namespace {

const QString kProcsFile = QStringLiteral("PROCS.INI");

} // namespace

void loadProcessTable(APPDATA &app)
{
    app.procs = std::make_unique<ProcessTable>(readProcessTable(SettingsPaths::readPath(kProcsFile)));
}

bool saveProcessTable(const APPDATA &app)
{
    if (!app.procs)
        return false;
    return writeProcessTable(processTablePath(), *app.procs);
}

QString processTablePath()
{
    return SettingsPaths::writePath(kProcsFile);
}
