#include "core/commandids.h"
#include "core/menu.h"
#include "core/profile.h"
#include "core/screenplacement.h"
#include "keys/builtinaccels.h"
#include "markup/chartables.h"
#include "procs/outputwindow.h"
#include "procs/processlauncher.h"
#include "support/editorfixture.h"
#include "support/smalltmpfs.h"
#include "support/specialfile.h"

#include <QAction>
#include <QtEndian>
#include <QtTest>

#include <climits>

Q_DECLARE_METATYPE(SWP)

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void firstStartUsesDefaults();
    void savedSettingsComeBack();
    void wordWrapOfTheCurrentDocument();
    void damagedProfileGivesDefaults_data();
    void damagedProfileGivesDefaults();
    void shortOptionsBlockIsCompleted();
    void windowPositionComesBack();
    void maximizedWindowComesBackMaximized();
    void positionOffEveryScreen_data();
    void positionOffEveryScreen();
    void storedPositionOffScreenComesBackOnScreen_data();
    void storedPositionOffScreenComesBackOnScreen();
    void settingsFilesThatAreNotRegularCountAsMissing_data();
    void settingsFilesThatAreNotRegularCountAsMissing();
    void profileReplacesOnlyARegularFile_data();
    void profileReplacesOnlyARegularFile();
    void fullDiskIsReportedBySaveOptions();
    void livePreviewAndItsSplitComeBack();
};

namespace {

// The path is built from the fixture's own directory, so it is wrong for a test that overrides the
// settings directory, as fullDiskIsReportedBySaveOptions does.
QString iniPath(const EditorFixture &f)
{
    return QDir(f.settings.path()).filePath(QStringLiteral("VELLIX.INI"));
}

// Gives a number the form it has in the profile, four bytes with the lowest first, whatever the
// machine's byte order: 3000 becomes B8 0B 00 00.
QByteArray int32(int value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

} // namespace

void TestSettings::firstStartUsesDefaults()
{
    EditorFixture f;
    QCOMPARE(f.app().fontIndex, 2);
    QCOMPARE(f.app().loadGraphics, 1);
    QCOMPARE(f.app().fontString, QString());
    // Comparing the serialized blocks covers the stored options at once, without a line for each
    // field.
    QCOMPARE(optionsToBytes(f.app().options), optionsToBytes(defaultOptions()));
    QVERIFY(f.edit()->wordWrap());
    QVERIFY(f.app().hwndMenu->isChecked(CmdOptionsFontHelvetica));
    // With nothing stored the ring list has zero width; windowPositionComesBack expects the same
    // of swpOutput, which it never sets.
    QCOMPARE(f.app().swpRingList.cx, 0);
}

void TestSettings::savedSettingsComeBack()
{
    EditorFixture f;
    QVERIFY(f.trigger(CmdOptionsFontCourier));
    // The command toggles: the first start has loadGraphics at 1, so this one trigger must bring
    // back 0 after the restart.
    QVERIFY(f.trigger(CmdOptionsLoadGraphics));
    f.app().options.tagsLowercase = 1;
    // The limit is the size of the field itself, so sizeof must be applied to the array member and
    // not to a pointer to it.
    setOptionText(f.app().options.htmlExt, sizeof f.app().options.htmlExt, QStringLiteral("html"));
    QVERIFY(f.trigger(CmdOptionsSave));
    QCOMPARE(f.status(), QStringLiteral(" Options and window position saved!"));
    QCOMPARE(f.app().statusTicks, 40);

    f.start();
    QCOMPARE(f.app().fontIndex, 4);
    QVERIFY(f.app().hwndMenu->isChecked(CmdOptionsFontCourier));
    QVERIFY(!f.app().hwndMenu->isChecked(CmdOptionsFontHelvetica));
    QCOMPARE(f.app().loadGraphics, 0);
    QVERIFY(!f.app().hwndMenu->isChecked(CmdOptionsLoadGraphics));
    QCOMPARE(f.app().options.tagsLowercase, 1);
    QCOMPARE(optionText(f.app().options.htmlExt, sizeof f.app().options.htmlExt), QStringLiteral("html"));
    QCOMPARE(f.edit()->editorFont().styleHint(), QFont::Monospace);
}

void TestSettings::wordWrapOfTheCurrentDocument()
{
    EditorFixture f;
    // With two documents the wrap settings differ, which shows that the save takes the current
    // document's wrap and not the first one's.
    QVERIFY(f.trigger(CmdFileNew));
    QVERIFY(f.trigger(CmdOptionsWordWrap)); // only the current document loses its wrap
    QVERIFY(f.trigger(CmdOptionsSave));
    f.start();
    QVERIFY(!f.edit()->wordWrap());
    QVERIFY(!f.app().hwndMenu->isChecked(CmdOptionsWordWrap));
}

void TestSettings::damagedProfileGivesDefaults_data()
{
    QTest::addColumn<QByteArray>("ini");
    // The length is explicit because the text holds NUL bytes, at which a plain C string would
    // end. It counts the literal's 23 bytes and its closing NUL.
    QTest::newRow("garbage") << QByteArray("\x01\xff[[[=\n\0\0zz=@ByteArray(", 24);
    // The value breaks off after two bytes and has no closing parenthesis. Were it read as font 4,
    // the check for index 2 would fail.
    QTest::newRow("truncated") << QByteArray("[VELLIX]\nFONT=@ByteArray(\\x4\\0");
    QTest::newRow("text where data belongs") << QByteArray("[VELLIX]\nFONT=hello\nOTHER=7\nWORDWRAP=1\n");
    // Four FF bytes have the right size for a number but read as -1, which is no font index. The
    // single zero byte must not turn loadGraphics off either.
    QTest::newRow("font index out of range")
        << QByteArray("[VELLIX]\nFONT=@ByteArray(\\xff\\xff\\xff\\xff)\nGRAPHICS=@ByteArray(\\0)\n");
    // The sizes are one byte instead of four and four instead of eight;
    // livePreviewAndItsSplitComeBack shows the full forms.
    QTest::newRow("preview values of the wrong size")
        << QByteArray("[VELLIX]\nLIVEPREVIEW=@ByteArray(\\x1)\nPREVIEWSPLIT=@ByteArray(\\x1\\0\\0\\0)\n");
}

void TestSettings::damagedProfileGivesDefaults()
{
    QFETCH(QByteArray, ini);
    EditorFixture f;
    // The fixture has already started an editor; it ends here so that the file is replaced while
    // none is running.
    f.window.reset();
    QFile file(iniPath(f));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ini);
    file.close();
    f.start();
    QCOMPARE(f.app().fontIndex, 2);
    QCOMPARE(f.app().loadGraphics, 1);
    QVERIFY(f.edit()->wordWrap());
    QCOMPARE(optionsToBytes(f.app().options), optionsToBytes(defaultOptions()));
    QCOMPARE(f.app().livePreview, 0);
    QCOMPARE(f.app().previewLayout.stacked, false);
    QCOMPARE(f.app().previewLayout.textShare, 5000);
    // The second start reads what this save wrote, so the defaults must now come from a valid
    // profile.
    QVERIFY(f.trigger(CmdOptionsSave)); // and the damaged file can be written over
    f.start();
    QCOMPARE(f.app().fontIndex, 2);
}

void TestSettings::shortOptionsBlockIsCompleted()
{
    EditorFixture f;
    f.window.reset();
    {
        // The inner scope ends the Profile object before the editor starts and reads the same
        // file.
        Profile profile(iniPath(f));
        // Only the first 64 bytes of the block are stored. The changed field at offset 24 lies
        // within them and must be kept, while the file specs checked below must still have their
        // default texts.
        QByteArray block = optionsToBytes(defaultOptions()).left(64);
        qToLittleEndian<qint32>(1, block.data() + 24); // tagsLowercase
        profile.writeData(QStringLiteral("VELLIX"), QStringLiteral("OTHER"), block);
        // Index 0 is a valid font, the system proportional one, so a stored zero must not be taken
        // for a missing value.
        profile.writeData(QStringLiteral("VELLIX"), QStringLiteral("FONT"), int32(0));
        QVERIFY(profile.sync());
    }
    f.start();
    QCOMPARE(f.app().options.tagsLowercase, 1);
    QCOMPARE(optionText(f.app().options.htmlFilespec, sizeof f.app().options.htmlFilespec),
             QStringLiteral("*.HTM?"));
    QCOMPARE(optionText(f.app().options.graphicFilespec, sizeof f.app().options.graphicFilespec),
             QStringLiteral("*.GIF;*.JPG"));
    QVERIFY(f.app().hwndMenu->isChecked(CmdOptionsFontSystemProportional));
}

void TestSettings::windowPositionComesBack()
{
    EditorFixture f;
    // The SWP fields run flags, cy, cx, y, x, so height comes before width and y before x: this is
    // 500 wide and 300 high at x 60, y 40.
    f.window->placeWindow(SWP{SWP_SIZE | SWP_MOVE, 300, 500, 40, 60, 0, 0, 0, 0});
    const SWP placed = f.window->windowPosition();
    QCOMPARE(placed.cx, 500);
    QCOMPARE(placed.cy, 300);
    QCOMPARE(placed.x, 60);
    QCOMPARE(placed.y, 40);
    // Set directly, without opening the dialog; the width of 200 is what the next start must give
    // back.
    f.app().swpRingList = SWP{0, 100, 200, 10, 20, 0, 0, 0, 0};
    QVERIFY(f.trigger(CmdOptionsSave));
    f.start();
    QCOMPARE(f.window->windowPosition().cx, 500);
    QCOMPARE(f.window->windowPosition().y, 40);
    QCOMPARE(f.app().swpRingList.cx, 200);
    QCOMPARE(f.app().swpOutput.cx, 0);
}

void TestSettings::maximizedWindowComesBackMaximized()
{
    EditorFixture f;
    f.window.reset();
    {
        Profile profile(iniPath(f));
        // The stored numbers are the size and place the window has when it is not maximized; the
        // flag alone asks for the maximized state.
        profile.writeData(QStringLiteral("VELLIX"), QStringLiteral("POS"),
                          swpToBytes(SWP{SWP_SIZE | SWP_MOVE | SWP_MAXIMIZE, 300, 400, 50, 50, 0, 0, 0, 0}));
        QVERIFY(profile.sync());
    }
    f.start();
    f.window->showAsStored();
    QVERIFY(f.window->isMaximized());
    QVERIFY(f.window->windowPosition().fl & SWP_MAXIMIZE);
    // Even while maximized the window reports its normal width of 400, so a later save would not
    // store the screen's size in its place.
    QCOMPARE(f.window->windowPosition().cx, 400);
}

void TestSettings::positionOffEveryScreen_data()
{
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("placed");
    const QRect inside(100, 100, 400, 300);
    QTest::newRow("inside") << inside << inside;
    // Columns 1800 to 2199 cross the first screen's edge at 1920, and enough remains within reach
    // for the place to be kept.
    QTest::newRow("hanging off the right, still grabbable")
        << QRect(1800, 50, 400, 300) << QRect(1800, 50, 400, 300);
    QTest::newRow("on the second screen") << QRect(2200, 100, 400, 300) << QRect(2200, 100, 400, 300);
    // A window out of reach goes to the first screen, flush with its right edge: 1920 - 400 =
    // 1520. The y value was fine and stays.
    QTest::newRow("x = 9000") << QRect(9000, 100, 400, 300) << QRect(1520, 100, 400, 300);
    // The same rule downwards: 1080 - 300 = 780.
    QTest::newRow("far below") << QRect(100, 5000, 400, 300) << QRect(100, 780, 400, 300);
    // The lowest 100 rows would still show, yet the window is moved, because its top edge must not
    // lie above the screen.
    QTest::newRow("top edge above the screen") << QRect(100, -200, 400, 300) << QRect(100, 0, 400, 300);
    QTest::newRow("left of everything") << QRect(-3000, 10, 400, 300) << QRect(0, 10, 400, 300);
    // Too large in both directions, it is cut to the first screen's 1920x1080 and put at its
    // origin.
    QTest::newRow("larger than the screen") << QRect(9000, 9000, 5000, 4000) << QRect(0, 0, 1920, 1080);
}

// Two screens side by side: 1920x1080 and, to its right, 1280x1024.
void TestSettings::positionOffEveryScreen()
{
    QFETCH(QRect, wanted);
    QFETCH(QRect, placed);
    // The screens are passed in as plain rectangles, so the result does not depend on the machine
    // that runs the test.
    QCOMPARE(keepOnScreen(wanted, {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)}), placed);
}

void TestSettings::storedPositionOffScreenComesBackOnScreen_data()
{
    QTest::addColumn<SWP>("stored");
    QTest::addColumn<int>("width");
    QTest::newRow("x = 9000") << SWP{SWP_SIZE | SWP_MOVE, 300, 400, 50, 9000, 0, 0, 0, 0} << 400;
    // A damaged VELLIX.INI: no sum of these may overflow on the way to the screen.
    QTest::newRow("lowest x and y") << SWP{SWP_SIZE | SWP_MOVE, 300, 400, INT_MIN, INT_MIN, 0, 0, 0, 0}
                                    << 400;
    QTest::newRow("highest of all")
        << SWP{SWP_SIZE | SWP_MOVE, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0, 0, 0} << 0;
    QTest::newRow("highest size, lowest place")
        << SWP{SWP_SIZE | SWP_MOVE, INT_MAX, INT_MAX, INT_MIN, INT_MIN, 0, 0, 0, 0} << 0;
}

void TestSettings::storedPositionOffScreenComesBackOnScreen()
{
    QFETCH(SWP, stored);
    QFETCH(int, width); // 0: as wide as the screen
    EditorFixture f;
    f.window.reset();
    {
        Profile profile(iniPath(f));
        profile.writeData(QStringLiteral("VELLIX"), QStringLiteral("POS"), swpToBytes(stored));
        profile.writeData(QStringLiteral("VELLIX"), QStringLiteral("FLPOS"),
                          swpToBytes(stored) + swpToBytes(stored));
        QVERIFY(profile.sync());
    }
    f.start();
    f.window->showAsStored();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const auto onScreen = [&screen](const QRect &placed) {
        return screen.contains(placed.topLeft()) && placed.width() <= screen.width() &&
               placed.height() <= screen.height();
    };
    QVERIFY2(onScreen(f.window->geometry()), qPrintable(QStringLiteral("%1,%2 on %3x%4")
                                                            .arg(f.window->x())
                                                            .arg(f.window->y())
                                                            .arg(screen.width())
                                                            .arg(screen.height())));
    if (width != 0)
        QVERIFY(screen.contains(f.window->geometry()));
    QCOMPARE(f.window->windowPosition().cx, width != 0 ? width : screen.width());
    // So do the ring list and the output window.
    QRect ringList;
    f.prompts.answerDialog([&ringList](QDialog *dialog) {
        ringList = dialog->geometry();
        return int(QDialog::Rejected);
    });
    QVERIFY(f.trigger(CmdFileRingList));
    QVERIFY(onScreen(ringList));
    QVERIFY(f.trigger(CmdFileOutputWindow));
    QVERIFY(f.window->launcher()->outputWindow());
    QVERIFY(onScreen(f.window->launcher()->outputWindow()->geometry()));
}

void TestSettings::settingsFilesThatAreNotRegularCountAsMissing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fifo"); // else a link to the null device
    // Three names with two kinds each give six rows, and each row replaces just one of the files.
    for (const char *name : {"VELLIX.INI", "KEYS.INI", "CHARS.INI"}) {
        QTest::addRow("%s, FIFO", name) << name << true;
        QTest::addRow("%s, link to a device", name) << name << false;
    }
}

// A FIFO or a device under a settings file's name neither hangs the start
// nor stands in for the file: the settings are those of a missing file.
void TestSettings::settingsFilesThatAreNotRegularCountAsMissing()
{
    QFETCH(QString, name);
    QFETCH(bool, fifo);
    EditorFixture f;
    f.window.reset();
    const QString path = QDir(f.settings.path()).filePath(name);
    std::unique_ptr<SpecialFile> special;
    if (fifo) {
        special = std::make_unique<SpecialFile>(SpecialFile::Kind::Fifo, path);
        QVERIFY(special->made());
    } else {
        // Reading the real null device is harmless even where the fault is not fixed.
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
    }
    // Opening a FIFO for reading normally blocks until a writer comes, so a start that simply
    // opened the file would hang here.
    f.start();
    if (special)
        QVERIFY(special->untouched());
    QCOMPARE(f.app().fontIndex, 2);
    QCOMPARE(optionsToBytes(f.app().options), optionsToBytes(defaultOptions()));
    // The accelerators must be the built-in table, as they are when there is no KEYS.INI.
    QVERIFY(f.app().haccel == builtinAccelTable());
    if (name == QLatin1String("CHARS.INI"))
        QVERIFY(!f.window->specialChars().tables());
}

void TestSettings::profileReplacesOnlyARegularFile_data()
{
    QTest::addColumn<SpecialFile::Kind>("kind");
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("FIFO") << SpecialFile::Kind::Fifo << false;
    QTest::newRow("link to a FIFO") << SpecialFile::Kind::Fifo << true;
    QTest::newRow("link to a device") << SpecialFile::Kind::Device << true;
    QTest::newRow("link to a directory") << SpecialFile::Kind::Directory << true;
    QTest::newRow("link to a regular file") << SpecialFile::Kind::Regular << true;
}

// Save Options/Position writes the profile only where a regular file is or
// nothing is; a link to a regular file writes the target and stays a link.
// What it could not write it says, never that the options were saved.
void TestSettings::profileReplacesOnlyARegularFile()
{
    QFETCH(SpecialFile::Kind, kind);
    QFETCH(bool, throughLink);
    EditorFixture f;
    f.window.reset();
    QTemporaryDir elsewhere;
    const QString ini = iniPath(f);
    // Without a link the special file sits under the profile's own name; with one it lies in
    // another directory and the profile's name only points to it.
    const QString target = throughLink ? elsewhere.filePath(QStringLiteral("target")) : ini;
    SpecialFile special(kind, target);
    if (!special.made())
        QSKIP("making a device node needs root");
    if (throughLink)
        QVERIFY(QFile::link(target, ini));

    f.start();
    // 4 differs from the default of 2, so the last check can tell a profile that was read back
    // from one that was ignored.
    f.app().fontIndex = 4;
    QVERIFY(f.trigger(CmdOptionsSave));
    QCOMPARE(f.status(), kind == SpecialFile::Kind::Regular
                             ? QStringLiteral(" Options and window position saved!")
                             : QStringLiteral(" Couldn't write ") + ini + "!");
    // The window ends before the files are checked, so anything written on the way out is covered
    // too.
    f.window.reset();

    QVERIFY(special.untouched());
    // Renaming a new file over the profile's name would replace the link itself; this check
    // catches that.
    QCOMPARE(QFileInfo(ini).isSymLink(), throughLink);
    if (kind == SpecialFile::Kind::Regular) {
        QVERIFY(EditorFixture::readFile(target).contains("[VELLIX]"));
        f.start();
        QCOMPARE(f.app().fontIndex, 4);
    }
}

// A disk without a free block: the profile is not written, and the status line says so.
void TestSettings::fullDiskIsReportedBySaveOptions()
{
    // Declared before the fixture, the disk is destroyed after it, when no editor uses the
    // directory any more.
    SmallTmpfs disk;
    if (!disk.mounted())
        QSKIP("mounting a tmpfs needs root");
    EditorFixture f;
    f.window.reset();
    SettingsPaths::setSettingsDirOverride(disk.path());
    f.start();
    // The disk is filled only after the start, so that the save is the step that meets the lack of
    // space.
    QVERIFY(disk.fill());
    QVERIFY(f.trigger(CmdOptionsSave));
    QCOMPARE(f.status(),
             QStringLiteral(" Couldn't write ") + disk.filePath(QStringLiteral("VELLIX.INI")) + "!");
    QCOMPARE(f.app().statusTicks, 40);
    f.window.reset();
    // The override belongs to the process and not to the fixture, so it is put back once the
    // window that used the small disk is gone.
    SettingsPaths::setSettingsDirOverride(f.settings.path());
}

// Without a page viewer the preview cannot show, but the choice is kept all the same, with
// the split, and said on the status line.
void TestSettings::livePreviewAndItsSplitComeBack()
{
    EditorFixture f;
    QVERIFY(!f.app().hwndMenu->isChecked(CmdOptionsLivePreview));
    QVERIFY(f.trigger(CmdOptionsLivePreview));
    QCOMPARE(f.app().livePreview, 1);
    QVERIFY(f.app().hwndMenu->isChecked(CmdOptionsLivePreview));
    QCOMPARE(f.status(), QStringLiteral(" Live Preview: no page viewer to show the page in."));
    // The split is set directly, as no preview is shown whose divider could be moved; both values
    // differ from the defaults, false and 5000.
    f.app().previewLayout.stacked = true;
    f.app().previewLayout.textShare = 3000;
    QVERIFY(f.trigger(CmdOptionsSave));
    {
        Profile profile(iniPath(f));
        // A missing key becomes an empty array, so the comparison fails with a message instead of
        // reading an empty optional.
        QCOMPARE(
            profile.queryData(QStringLiteral("VELLIX"), QStringLiteral("LIVEPREVIEW")).value_or(QByteArray()),
            int32(1));
        // The split is eight bytes, first stacked and then textShare: 01 00 00 00 B8 0B 00 00.
        QCOMPARE(profile.queryData(QStringLiteral("VELLIX"), QStringLiteral("PREVIEWSPLIT"))
                     .value_or(QByteArray()),
                 int32(1) + int32(3000));
    }

    f.start();
    QCOMPARE(f.app().livePreview, 1);
    QVERIFY(f.app().hwndMenu->isChecked(CmdOptionsLivePreview));
    QCOMPARE(f.app().previewLayout.stacked, true);
    QCOMPARE(f.app().previewLayout.textShare, 3000);

    QVERIFY(f.trigger(CmdOptionsLivePreview));
    QCOMPARE(f.status(), QStringLiteral(" Live Preview off."));
    // No CmdOptionsSave comes before this, so turning the preview off must reach the profile
    // without it by the time the window has ended.
    f.window->close();
    QVERIFY(f.window->hasEnded());
    f.start();
    QCOMPARE(f.app().livePreview, 0);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
