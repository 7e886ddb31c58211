#include "keys/hotkeytable.h"

#include "common/accelrecords.h"
#include "core/appdata.h"
#include "core/menu.h"
#include "core/regularfile.h"
#include "core/settingspaths.h"
#include "keys/builtinaccels.h"
#include "keys/menukeytexts.h"

#include <QByteArray>
#include <QFile>
#include <QObject>

#include <algorithm>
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

bool isPlausibleHotkey(const ACCEL &accel, const Menu &menu)
{
    constexpr std::uint16_t kKinds = AF_CHAR | AF_VIRTUALKEY | AF_SCANCODE;
    constexpr std::uint16_t kKnown =
        kKinds | AF_SHIFT | AF_CONTROL | AF_ALT | AF_LONEKEY | AF_SYSCOMMAND | AF_HELP;
    return (accel.fs & ~kKnown) == 0 && (accel.fs & kKinds) != 0 && menu.hasItem(accel.cmd);
}

QString loadHotkeyTable(APPDATA &app)
{
    const QString path = SettingsPaths::readPath(QStringLiteral("KEYS.INI"));
    const std::optional<QByteArray> bytes = readTableBytes(path);
    if (!bytes) {
        // The menu resource's key texts already describe the built-in table.
        app.haccel = builtinAccelTable();
        return QString();
    }
    std::vector<ACCEL> records =
        decodeAccelRecords(bytes->constData(), static_cast<std::size_t>(bytes->size()));
    QString note;
    if (bytes->isEmpty()) {
        note = QObject::tr(" %1 is empty: no hotkeys are in force.").arg(path);
    } else if (app.hwndMenu && std::none_of(records.begin(), records.end(), [&app](const ACCEL &accel) {
                   return isPlausibleHotkey(accel, *app.hwndMenu);
               })) {
        // Random bytes, or a file of another kind, would silently take every hotkey away.
        app.haccel = builtinAccelTable();
        return QObject::tr(" %1 holds no hotkeys: the built-in ones are used.").arg(path);
    }
    app.haccel = std::move(records);
    if (app.hwndMenu)
        showHotkeysInMenu(*app.hwndMenu, app.haccel);
    return note;
}
