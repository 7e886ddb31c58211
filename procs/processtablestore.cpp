/*
 * Binds the table's file format to its place: SettingsPaths resolves the file name, by readPath
 * for loading and by writePath for saving.
 */
#include "procs/processtablestore.h"

#include "core/settingspaths.h"
#include "procs/processtable.h"
#include "procs/procsfile.h"

namespace {

const QString kProcsFile = QStringLiteral("PROCS.INI");

} // namespace

ProcessTable loadProcessTable()
{
    return readProcessTable(SettingsPaths::readPath(kProcsFile));
}

bool saveProcessTable(const ProcessTable &table)
{
    return writeProcessTable(processTablePath(), table);
}

QString processTablePath()
{
    return SettingsPaths::writePath(kProcsFile);
}
