/*
 * Moves settings between the profile behind app.hini on one side and APPDATA and the main window
 * on the other. Each entry is read on its own and has its own fallback, so a missing or malformed
 * one does not disturb the rest. Options and window positions have separate read and write
 * functions that must agree on keys and byte layout. The save command runs both writers and
 * reports one result in the status line.
 */
#include "app/settings.h"

#include "app/mainwindow.h"
#include "core/appdata.h"
#include "core/commanddispatcher.h"
#include "core/commandids.h"
#include "core/fontstring.h"
#include "core/profile.h"
#include "editor/editcontrol.h"
#include "procs/processlauncher.h"
#include "ring/ring.h"
#include "ring/ringfile.h"

#include <QtEndian>

namespace {

const QString kApp = QStringLiteral("VELLIX");

// A 4-byte little-endian value; anything else counts as missing.
bool queryInt(const Profile &profile, const QString &key, int *value)
{
    // The size test has to come before the conversion, which reads four bytes through a bare
    // pointer and knows no length.
    const auto data = profile.queryData(kApp, key);
    if (!data || data->size() != 4)
        return false;
    *value = qFromLittleEndian<qint32>(data->constData());
    return true;
}

// The counterpart of queryInt: 258 is stored as the bytes 02 01 00 00 on any machine.
QByteArray intBytes(int value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

} // namespace

bool readSettings(APPDATA &app)
{
    const Profile &profile = *app.hini;
    int value = 0;
    // A missing entry means on, and any stored number but 0 is reduced to 1.
    app.loadGraphics = queryInt(profile, QStringLiteral("GRAPHICS"), &value) ? (value != 0 ? 1 : 0) : 1;
    // An index below 0 names no font; above 4 it selects the custom font.
    app.fontIndex = queryInt(profile, QStringLiteral("FONT"), &value) && value >= 0 && value <= 5 ? value : 2;
    app.fontString =
        profile.queryString(kApp, QStringLiteral("FONTSTRING"), QString()).left(kFontStringSize - 1);
    // The wrap flag has no place in app here; it is returned, and the caller has to apply it.
    const bool wordWrap = queryInt(profile, QStringLiteral("WORDWRAP"), &value) ? value != 0 : true;
    const auto other = profile.queryData(kApp, QStringLiteral("OTHER"));
    app.options = other ? optionsFromStored(*other) : defaultOptions();
    // Unlike GRAPHICS, a missing entry means off.
    app.livePreview = queryInt(profile, QStringLiteral("LIVEPREVIEW"), &value) && value != 0 ? 1 : 0;
    return wordWrap;
}

bool journalingWanted(const APPDATA &app)
{
    // Only the text 0, with or without blanks around it, turns the journals off; "00" or "off"
    // leaves them on.
    return app.hini->queryString(kApp, QStringLiteral("JOURNAL"), QString()).trimmed() != QLatin1String("0");
}

void readPositions(APPDATA &app, MainWindow &window)
{
    const auto pos = app.hini->queryData(kApp, QStringLiteral("POS"));
    if (pos)
        window.placeWindow(swpFromBytes(*pos));
    else
        window.placeWindowByDefault();
    const auto flpos = app.hini->queryData(kApp, QStringLiteral("FLPOS"));
    // A missing entry becomes an empty array, and slices beyond the end are empty or short, so
    // swpFromBytes also gets input of less than 36 bytes.
    const QByteArray both = flpos ? *flpos : QByteArray();
    app.swpRingList = swpFromBytes(both.left(36));
    app.swpOutput = swpFromBytes(both.mid(36, 36));
    const auto split = app.hini->queryData(kApp, QStringLiteral("PREVIEWSPLIT"));
    // A missing split and one that cannot be parsed both end in the default layout.
    const auto layout = split ? previewLayoutFromBytes(*split) : std::nullopt;
    app.previewLayout = layout ? *layout : PreviewLayout();
}

bool writeSettings(APPDATA &app, const Ring &ring)
{
    Profile &profile = *app.hini;
    profile.writeString(kApp, QStringLiteral("FONTSTRING"), app.fontString);
    profile.writeData(kApp, QStringLiteral("FONT"), intBytes(app.fontIndex));
    // The wrap asked for, not the one a large document happens to show.
    const bool wrap = ring.current() && ring.current()->hwndEdit->wordWrapWanted();
    profile.writeData(kApp, QStringLiteral("WORDWRAP"), intBytes(wrap ? 1 : 0));
    profile.writeData(kApp, QStringLiteral("GRAPHICS"), intBytes(app.loadGraphics));
    profile.writeData(kApp, QStringLiteral("OTHER"), optionsToBytes(app.options));
    profile.writeData(kApp, QStringLiteral("LIVEPREVIEW"), intBytes(app.livePreview));
    return profile.sync();
}

bool writePositions(APPDATA &app, const MainWindow &window)
{
    const SWP frame = window.windowPosition();
    // The position is refreshed only while an output window exists; otherwise the one already in
    // app is written back, so it is not lost.
    if (window.launcher() && window.launcher()->outputWindow())
        app.swpOutput = window.outputWindowPosition();
    app.hini->writeData(kApp, QStringLiteral("POS"), swpToBytes(frame));
    // The ring list comes first and the output window second, as readPositions cuts them apart at
    // byte 36.
    app.hini->writeData(kApp, QStringLiteral("FLPOS"),
                        swpToBytes(app.swpRingList) + swpToBytes(app.swpOutput));
    app.hini->writeData(kApp, QStringLiteral("PREVIEWSPLIT"), previewLayoutToBytes(app.previewLayout));
    return app.hini->sync();
}

void registerSettingsCommands(CommandDispatcher &dispatcher, APPDATA &app, MainWindow &window)
{
    // The command keeps bare addresses, so app and window must live as long as it can be run.
    APPDATA *a = &app;
    MainWindow *w = &window;
    dispatcher.add(CmdOptionsSave, [a, w](int) {
        // Both results are taken before they are tested: joining the calls with && would skip the
        // positions after a failed options write.
        const bool options = writeSettings(*a, w->ring());
        const bool positions = writePositions(*a, *w);
        if (options && positions)
            w->showStatus(QStringLiteral(" Options and window position saved!"), 40);
        else
            w->showStatus(QObject::tr(" Couldn't write %1!").arg(a->hini->filePath()), 40);
    });
}
