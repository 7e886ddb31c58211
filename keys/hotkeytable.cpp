#include "keys/hotkeytable.h"

#include "common/accelrecords.h"
#include "core/appdata.h"
#include "core/regularfile.h"
#include "core/settingspaths.h"
#include "keys/builtinaccels.h"
#include "keys/menukeytexts.h"

#include <QByteArray>
#include <QFile>

#include <optional>

namespace {

// Bytes beyond the last record the table can hold are never read.
constexpr qint64 kMaxTableBytes = static_cast<qint64>(kMaxAccelRecords) * kAccelRecordSize;

// The leading bytes of the file; nothing when it cannot be read.
std::optional<QByteArray> readTableBytes(const QString &path)
{
    QFile file;
    if (!openRegularFile(file, path))
        return std::nullopt;
    QByteArray bytes = file.read(kMaxTableBytes);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

void loadHotkeyTable(APPDATA &app)
{
    const std::optional<QByteArray> bytes =
        readTableBytes(SettingsPaths::readPath(QStringLiteral("KEYS.INI")));
    if (!bytes) {
        // The menu resource's key texts already describe the built-in table.
        app.haccel = builtinAccelTable();
        return;
    }
    app.haccel = decodeAccelRecords(bytes->constData(), static_cast<std::size_t>(bytes->size()));
    if (app.hwndMenu)
        showHotkeysInMenu(*app.hwndMenu, app.haccel);
}
