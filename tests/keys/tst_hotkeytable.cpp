#include "common/accelrecords.h"
#include "core/commandids.h"
#include "core/menu.h"
#include "core/menutable.h"
#include "keys/builtinaccels.h"
#include "keys/hotkeytable.h"
#include "keys/keymatcher.h"
#include "keys/menukeytexts.h"
#include "support/editorfixture.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

namespace {

constexpr std::uint16_t CHAR_CTRL = AF_CHAR | AF_CONTROL;

// Appends the records one after another with no header or count, so the file's size alone tells
// how many there are: two records make 12 bytes.
QByteArray recordBytes(const std::vector<ACCEL> &records)
{
    std::string bytes;
    for (const ACCEL &accel : records)
        appendAccelRecord(bytes, accel);
    // Copies by length, not up to a terminator, which matters because records contain zero bytes,
    // such as the high byte of a letter's key.
    return QByteArray::fromStdString(bytes);
}

// A letter as accelgen writes it: the lower-case record first, then the upper-case one.
std::vector<ACCEL> letter(std::uint16_t fs, char upper, std::uint16_t cmd)
{
    // Works for 'A' to 'Z' only: 'O' is 79, and 79 - 65 + 97 gives 111, the code of 'o'. Both
    // records carry the same flags and command, so a letter counts as two in the table size.
    return {{fs, static_cast<std::uint16_t>(upper - 'A' + 'a'), cmd},
            {fs, static_cast<std::uint16_t>(upper), cmd}};
}

// Joins two record lists in order. The order is significant: a menu item lists its key texts in
// file order, and the first matching record decides the command.
std::vector<ACCEL> operator+(std::vector<ACCEL> a, const std::vector<ACCEL> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

QString keysIniPath(const EditorFixture &f)
{
    return QDir(f.settings.path()).filePath(QStringLiteral("KEYS.INI"));
}

// Replaces an earlier file, because WriteOnly truncates. The QFile is closed when the function
// returns, so the bytes are on disk before the editor starts. An empty array passes too: write
// returns 0, which equals its size, and an empty file remains.
bool writeKeysIni(const EditorFixture &f, const QByteArray &bytes)
{
    QFile file(keysIniPath(f));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The window started again, now with this KEYS.INI in its settings directory.
bool restartWithKeysIni(EditorFixture &f, const QByteArray &bytes)
{
    // Returns a bool instead of using QVERIFY, which contains a plain return and fits only void
    // functions. Callers therefore wrap this call in QVERIFY, so a failed write stops the test
    // before it checks a window that never saw the file.
    if (!writeKeysIni(f, bytes))
        return false;
    f.start();
    return true;
}

// The items whose text differs from the menu resource's.
QStringList changedItems(const Menu &menu)
{
    QStringList changed;
    // An id can occur twice in the menu table, as with the one Load Graphics shares with the Font
    // menu. Only its first entry is compared, since the menu holds one text per id and the later
    // entry's would be reported as a change.
    QSet<int> seen;
    for (const MenuItemDef &def : menuTable()) {
        if (def.id == kMenuSeparator || seen.contains(def.id))
            continue;
        seen.insert(def.id);
        if (menu.itemText(def.id) != QString::fromUtf8(def.text))
            changed << QStringLiteral("%1: %2").arg(def.id).arg(menu.itemText(def.id));
    }
    return changed;
}

// Returns the ids, in menu table order, of the items that show at least one key text. A test can
// so compare the whole menu with a short list and also notice key texts on items it did not
// expect.
QStringList itemsWithKeyTexts(const Menu &menu)
{
    QStringList items;
    for (const MenuItemDef &def : menuTable())
        if (def.id != kMenuSeparator && menu.itemText(def.id).contains(QLatin1Char(kKeyTextSeparator)))
            items << QString::number(def.id);
    return items;
}

// Gives the key press tests a known start: the text is "word" and all four characters are
// selected. A style command then wraps the word, a typed character replaces it, and a key without
// effect leaves it. Upper-case tags are set so that the expected "<B>word</B>" does not depend on
// the default option.
void selectWord(EditorFixture &f)
{
    f.app().options.tagsLowercase = 0;
    f.edit()->setText("word");
    f.edit()->setSelection(0, 4);
}

} // namespace

// Lets the record list serve as a column type for QTest::addColumn and QFETCH. The macro has to
// stand at global scope, hence after the unnamed namespace.
Q_DECLARE_METATYPE(std::vector<ACCEL>)

class TestHotkeyTable : public QObject {
    Q_OBJECT

private slots:
    void withoutKeysIniTheBuiltInTableAndMenuStay_data();
    void withoutKeysIniTheBuiltInTableAndMenuStay();
    void menusNameTheKeysOfTheBuiltInTable();
    void everyBuiltInKeyReachesItsCommand_data();
    void everyBuiltInKeyReachesItsCommand();
    void wholeRecordsBecomeTheTable_data();
    void wholeRecordsBecomeTheTable();
    void emptyFileMeansNoHotkeys();
    void foreignFileKeepsTheBuiltInKeys_data();
    void foreignFileKeepsTheBuiltInKeys();
    void hugeFileIsReadOnlyAsFarAsTheTableGoes();
    void menuKeyTexts_data();
    void menuKeyTexts();
    void severalKeyTextsShowInTheMenuAction();
    void manyRecordsOfOneCommandKeepTheTextBounded();
    void command700WorksAndKeepsItsText();
    void clearMenuKeyTextsCutsAtTheFirstSeparator();
    void formatHotkeyText_data();
    void formatHotkeyText();
    void keyPressReachesCommandOfLoadedTable_data();
    void keyPressReachesCommandOfLoadedTable();
    void scanCodeRecordReachesItsCommand();
    void accelgenOutputEndToEnd();
    void randomBytesNeverBreakTheStart_data();
    void randomBytesNeverBreakTheStart();
};

void TestHotkeyTable::withoutKeysIniTheBuiltInTableAndMenuStay_data()
{
    QTest::addColumn<bool>("directory");
    QTest::newRow("missing") << false;
    QTest::newRow("a directory named KEYS.INI") << true;
}

void TestHotkeyTable::withoutKeysIniTheBuiltInTableAndMenuStay()
{
    QFETCH(bool, directory);
    EditorFixture f;
    if (directory) {
        // A directory takes the file's name, so the path exists but cannot be read as a file. The
        // fixture has already started once by now, so a second start is needed to meet it.
        QVERIFY(QDir(f.settings.path()).mkdir(QStringLiteral("KEYS.INI")));
        f.start();
    } else {
        // No restart is needed here, as the first start ran without the file. The guard stops the
        // test if readPath finds a KEYS.INI elsewhere, because the table would then come from that
        // file and not from the built-in keys.
        QVERIFY2(!QFileInfo::exists(SettingsPaths::readPath(QStringLiteral("KEYS.INI"))),
                 "a KEYS.INI beside the test program stands in for the missing one");
    }
    QVERIFY(f.app().haccel == builtinAccelTable());
    QCOMPARE(changedItems(*f.app().hwndMenu), QStringList());
    QCOMPARE(f.app().hwndMenu->itemText(CmdFileOpen), QStringLiteral("~Open...\bCtrl+O"));
}

// The key texts of the menu resource are those the built-in table gives, but
// for the keys the edit control takes itself, which are in no table.
void TestHotkeyTable::menusNameTheKeysOfTheBuiltInTable()
{
    EditorFixture f;
    QVERIFY(restartWithKeysIni(f, recordBytes(builtinAccelTable())));
    QCOMPARE(changedItems(*f.app().hwndMenu),
             (QStringList{QStringLiteral("202: Cu~t"), QStringLiteral("203: ~Copy"),
                          QStringLiteral("204: ~Paste"), QStringLiteral("205: Cl~ear")}));
}

void TestHotkeyTable::everyBuiltInKeyReachesItsCommand_data()
{
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<int>("command");
    const auto row = [](const char *name, Qt::KeyboardModifiers modifiers, Qt::Key key, int command) {
        QTest::newRow(name) << QKeyCombination(modifiers, key) << command;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    row("Alt+Backspace", alt, Qt::Key_Backspace, CmdEditUndo);
    row("Ctrl+/", ctrl, Qt::Key_Slash, CmdEditSelectAll);
    row("Ctrl+\\", ctrl, Qt::Key_Backslash, CmdEditDeselectAll);
    row("Ctrl+O", ctrl, Qt::Key_O, CmdFileOpen);
    row("Ctrl+S", ctrl, Qt::Key_S, CmdFileSave);
    row("Alt+-", alt, Qt::Key_Minus, CmdFileRingLeft);
    row("Alt+`", alt, Qt::Key_QuoteLeft, CmdFileRingList);
    row("Alt+=", alt, Qt::Key_Equal, CmdFileRingRight);
    row("Alt+X", alt, Qt::Key_X, CmdFileExit);
    row("Ctrl+G", ctrl, Qt::Key_G, CmdSearchGoToLine);
    row("Ctrl+B", ctrl, Qt::Key_B, CmdStylesBold);
    row("Ctrl+I", ctrl, Qt::Key_I, CmdStylesItalics);
    row("Ctrl+U", ctrl, Qt::Key_U, CmdStylesUnderline);
    row("Ctrl+E", ctrl, Qt::Key_E, CmdStylesEmphasis);
    row("Ctrl+F", ctrl, Qt::Key_F, CmdStylesFontSize);
    row("keypad Ctrl+Enter", ctrl | Qt::KeypadModifier, Qt::Key_Enter, CmdPageLineBreak);
    row("Ctrl+P", ctrl, Qt::Key_P, CmdPageParagraph);
    row("Ctrl+Shift+P", ctrl | shift, Qt::Key_P, CmdPageEndParagraph);
    row("Ctrl+C", ctrl, Qt::Key_C, CmdPageCenter);
    row("Alt+M", alt, Qt::Key_M, CmdPageComment);
    const Qt::Key digits[] = {Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4,
                              Qt::Key_5, Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9};
    for (int i = 1; i <= 6; ++i)
        QTest::addRow("Ctrl+%d", i) << QKeyCombination(ctrl, digits[i]) << CmdPageHeading1 + i - 1;
    row("Ctrl+N", ctrl, Qt::Key_N, CmdPageListUnordered);
    row("Ctrl+R", ctrl, Qt::Key_R, CmdPageListOrdered);
    row("Ctrl+D", ctrl, Qt::Key_D, CmdPageListDefinition);
    row("Ctrl+M", ctrl, Qt::Key_M, CmdPageListMenu);
    row("Ctrl+L", ctrl, Qt::Key_L, CmdPageListItem);
    row("Ctrl+T", ctrl, Qt::Key_T, CmdPageDefinitionTerm);
    row("Alt+R", alt, Qt::Key_R, CmdPageRule);
    row("Alt+I", alt, Qt::Key_I, CmdPageImage);
    row("Alt+A", alt, Qt::Key_A, CmdPageAnchor);
    row("Alt+Shift+&", alt | shift, Qt::Key_Ampersand, CmdPageCharAmpersand);
    row("Alt+Shift+<", alt | shift, Qt::Key_Less, CmdPageCharLessThan);
    row("Alt+Shift+>", alt | shift, Qt::Key_Greater, CmdPageCharGreaterThan);
    row("Alt+Shift+\"", alt | shift, Qt::Key_QuoteDbl, CmdPageCharQuotationMark);
    row("Alt+Space", alt, Qt::Key_Space, CmdPageCharNoBreakSpace);
    row("Alt+C", alt, Qt::Key_C, CmdPageCharsOther);
    row("Alt+D", alt, Qt::Key_D, CmdPageAsciiCode);
    row("F3", Qt::NoModifier, Qt::Key_F3, CmdSearchFindNext);
    row("Shift+F3", shift, Qt::Key_F3, CmdSearchFind);
    row("Ctrl+F3", ctrl, Qt::Key_F3, CmdSearchReplace);
    row("Ctrl+F4", ctrl, Qt::Key_F4, CmdFileClose);
    row("Ctrl+Shift+E", ctrl | shift, Qt::Key_E, CmdStylesStrongEmphasis);
    for (int i = 1; i <= 9; ++i)
        QTest::addRow("Ctrl+Alt+%d", i) << QKeyCombination(ctrl | alt, digits[i]) << CmdFileExtProc1 + i - 1;
    row("Ctrl+Alt+0", ctrl | alt, Qt::Key_0, CmdFileExtProcOther);
}

// Each key of the built-in table, pressed where the keyboard focus is, gives
// its command, that one alone, and the key never reaches the text.
void TestHotkeyTable::everyBuiltInKeyReachesItsCommand()
{
    QFETCH(QKeyCombination, keys);
    QFETCH(int, command);
    EditorFixture f;
    QVERIFY(f.trigger(CmdFileNew)); // with two documents the ring moves are not greyed
    QList<int> given;
    for (const MenuItemDef &def : menuTable())
        if (f.window->dispatcher().has(def.id))
            f.window->dispatcher().add(def.id, [&given](int id) { given << id; });
    f.press(QKeySequence(keys));
    QCOMPARE(given, QList<int>{command});
    QCOMPARE(f.edit()->text(), QByteArray());
}

void TestHotkeyTable::wholeRecordsBecomeTheTable_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("count");
    QTest::newRow("one record") << 6 << 1;
    QTest::newRow("13 bytes: two records, the last byte ignored") << 13 << 2;
    QTest::newRow("17 bytes") << 17 << 2;
    // These two rows sit on either side of the limit of 65535 records. Here the table is exactly
    // full and five bytes are left over; in the next row one more whole record is present and has
    // to be dropped.
    QTest::newRow("65535 records and 5 bytes") << 65535 * 6 + 5 << 65535;
    QTest::newRow("65536 records: the last one left out") << 65536 * 6 << 65535;
}

void TestHotkeyTable::wholeRecordsBecomeTheTable()
{
    QFETCH(int, size);
    QFETCH(int, count);
    std::vector<ACCEL> records;
    records.reserve(std::size_t(size / 6));
    // Commands with and without a menu item: every record enters, whatever it names.
    for (int i = 0; i < size / 6; ++i)
        records.push_back({static_cast<std::uint16_t>(AF_VIRTUALKEY | AF_ALT),
                           static_cast<std::uint16_t>(i % 65536),
                           static_cast<std::uint16_t>(i % 2 == 0 ? CmdFileOpen : 1000 + i % 5000)});
    QByteArray bytes = recordBytes(records);
    bytes.append(QByteArray(size - bytes.size(), '\x7f'));
    EditorFixture f;
    QVERIFY(restartWithKeysIni(f, bytes));
    QCOMPARE(f.app().haccel.size(), std::size_t(count));
    QVERIFY(f.app().haccel == std::vector<ACCEL>(records.begin(), records.begin() + count));
}

// An empty file is a valid choice of no hotkeys, unlike a file with unusable content, which brings
// the built-in keys back. Menu items lose their key texts but keep their names, and the status
// line names the file so the user can see why no key works.
void TestHotkeyTable::emptyFileMeansNoHotkeys()
{
    EditorFixture f;
    QVERIFY(restartWithKeysIni(f, QByteArray()));
    QVERIFY(f.app().haccel.empty());
    QCOMPARE(itemsWithKeyTexts(*f.app().hwndMenu), QStringList());
    QCOMPARE(f.app().hwndMenu->itemText(CmdPageLineBreak), QStringLiteral("Line Brea~k"));
    QCOMPARE(f.app().hwndMenu->itemText(CmdTest), QStringLiteral("~Test!"));
    QCOMPARE(f.status(),
             QStringLiteral(" ") + keysIniPath(f) + QStringLiteral(" is empty: no hotkeys are in force."));
}

void TestHotkeyTable::foreignFileKeepsTheBuiltInKeys_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("5 bytes, no whole record") << QByteArray("\x01\x00\x53\x00\x67");
    // Text read as records gives command numbers the editor lacks. Bytes 4 and 5 of this one are
    // 'L' and 'I', 0x4C and 0x49, which make 0x494C or 18764 with the low byte first.
    QTest::newRow("a settings file") << QByteArray("[VELLIX]\nFONT=@ByteArray(\\0\\0\\0\\x2)\nWORDWRAP=1\n");
    QTest::newRow("a picture") << QByteArray(
        "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0");
    // The flags and keys are those of an ordinary Ctrl+S pair, so the unknown command number alone
    // has to rule the records out.
    QTest::newRow("records of commands the editor does not have")
        << recordBytes({{CHAR_CTRL, 's', 4000}, {CHAR_CTRL, 'S', 4000}});
    // The reverse case: the key and the command are usable, and only the high flag bits make the
    // record implausible.
    QTest::newRow("records with flags no hotkey has") << recordBytes({{0xfc00 | AF_CHAR, 's', CmdFileSave}});
}

// A KEYS.INI that holds not one record a hotkey file could hold is no hotkey file: the built-in
// keys stay (Ctrl+/ still selects all, through a real key press) and the status line says why.
void TestHotkeyTable::foreignFileKeepsTheBuiltInKeys()
{
    QFETCH(QByteArray, bytes);
    EditorFixture f;
    QVERIFY(restartWithKeysIni(f, bytes));
    QVERIFY(f.app().haccel == builtinAccelTable());
    QCOMPARE(changedItems(*f.app().hwndMenu), QStringList());
    QCOMPARE(f.status(), QStringLiteral(" ") + keysIniPath(f) +
                             QStringLiteral(" holds no hotkeys: the built-in ones are used."));
    // The key goes to QApplication::focusWidget(), which is null while no window of the program is
    // active. Waiting for exposure alone would not be enough here.
    f.window->show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.edit()->setText("word");
    // Ctrl+/ is the built-in key for selecting all. The text was just set without a selection, so
    // a selected "word" shows that the built-in table is really used for key presses and not
    // merely stored.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Slash, Qt::ControlModifier);
    QCOMPARE(f.edit()->selectedText(), QStringLiteral("word"));
}

// The table takes at most 65535 * 6 = 393210 bytes, so the loader has to limit what it reads and
// not size a buffer from the file's length.
void TestHotkeyTable::hugeFileIsReadOnlyAsFarAsTheTableGoes()
{
    EditorFixture f;
    // Sparse: 16 GiB of zeros on the file system costs nothing, but reading it
    // whole would not fit in memory.
    {
        // The inner block ends the QFile's life, which closes the file before the editor starts
        // and opens it.
        QFile file(keysIniPath(f));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The cast comes before the shift because 16 << 30 is 17179869184 and does not fit a
        // 32-bit int.
        QVERIFY(file.resize(qint64(16) << 30));
    }
    f.start();
    // Zeros are no hotkeys: the built-in ones stay.
    QVERIFY(f.app().haccel == builtinAccelTable());
    QCOMPARE(changedItems(*f.app().hwndMenu), QStringList());
}

void TestHotkeyTable::menuKeyTexts_data()
{
    QTest::addColumn<std::vector<ACCEL>>("records");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");

    // Holds two records, 'o' and then 'O', both for CmdFileOpen. The next rows look at that item
    // and at two others the table does not mention, whose built-in key texts have to disappear.
    const std::vector<ACCEL> open = letter(CHAR_CTRL, 'O', CmdFileOpen);
    QTest::newRow("letter pair shows the capital once") << open << 102 << QStringLiteral("~Open...\bCtrl+O");
    QTest::newRow("item bound to no record loses its key text") << open << 103 << QStringLiteral("~Save...");
    QTest::newRow("edit item bound to no record") << open << 201 << QStringLiteral("~Undo");
    // The menu code skips lower-case letters itself, since formatHotkeyText would return "Ctrl+o"
    // for this record. That is how a pair shows one text, and why a lone lower-case record works
    // as a key but shows none.
    QTest::newRow("lower-case record alone shows nothing")
        << std::vector<ACCEL>{{CHAR_CTRL, 'o', CmdFileOpen}} << CmdFileOpen << QStringLiteral("~Open...");
    QTest::newRow("capital first, then its twin")
        << std::vector<ACCEL>{{CHAR_CTRL, 'O', CmdFileOpen}, {CHAR_CTRL, 'o', CmdFileOpen}} << CmdFileOpen
        << QStringLiteral("~Open...\bCtrl+O");
    // Virtual keys 34 and 36 are F3 and F5. Each record adds its own separator and text, so
    // nothing overwrites the first one.
    QTest::newRow("two records of one command, in file order")
        << std::vector<ACCEL>{{AF_VIRTUALKEY, 34, CmdSearchFindNext}, {AF_VIRTUALKEY, 36, CmdSearchFindNext}}
        << CmdSearchFindNext << QStringLiteral("Find ~Next\bF3\bF5");
    QTest::newRow("two letters of one command")
        << letter(CHAR_CTRL, 'K', CmdEditSelectAll) + letter(AF_CHAR | AF_ALT, 'A', CmdEditSelectAll)
        << CmdEditSelectAll << QStringLiteral("Select ~all\bCtrl+K\bAlt+A");
    // Of the two Enter keys only VK_ENTER gives a text. VK_NEWLINE is left out entirely, as the
    // next row shows; otherwise the item would end in a second, nameless "Ctrl+".
    QTest::newRow("Enter pair shows once")
        << std::vector<ACCEL>{{AF_VIRTUALKEY | AF_CONTROL, VK_ENTER, CmdPageLineBreak},
                              {AF_VIRTUALKEY | AF_CONTROL, VK_NEWLINE, CmdPageLineBreak}}
        << 524 << QStringLiteral("Line Brea~k\bCtrl+Enter");
    QTest::newRow("main Enter alone shows nothing")
        << std::vector<ACCEL>{{AF_VIRTUALKEY, VK_NEWLINE, CmdPageLineBreak}} << CmdPageLineBreak
        << QStringLiteral("Line Brea~k");
    // A scan code has no name, so the modifier stands alone. Unlike VK_NEWLINE the record is not
    // skipped, and the item ends in "Ctrl+".
    QTest::newRow("scan code with Ctrl") << std::vector<ACCEL>{{AF_SCANCODE | AF_CONTROL, 31, CmdFileSave}}
                                         << CmdFileSave << QStringLiteral("~Save...\bCtrl+");
    QTest::newRow("modifiers in their fixed order")
        << std::vector<ACCEL>{{AF_CHAR | AF_SHIFT | AF_ALT | AF_CONTROL, '1', CmdFileExtProc1}}
        << CmdFileExtProc1 << QStringLiteral("ExtProc ~1\bCtrl+Alt+Shift+1");
    QTest::newRow("special character item")
        << std::vector<ACCEL>{{AF_CHAR | AF_SHIFT | AF_ALT, '&', CmdPageCharAmpersand}} << 530
        << QStringLiteral("& Ampersand\bAlt+Shift+&");
    // A key value that fits one byte is a code page 850 character, where 0x82 is é. In the next
    // row 0x20ac is larger than a byte and is taken as the Unicode value of the euro sign.
    QTest::newRow("code page 850 character")
        << std::vector<ACCEL>{{AF_CHAR | AF_ALT, 0x82, CmdPageAsciiCode}} << CmdPageAsciiCode
        << QStringLiteral("Ascii Co~de...\bAlt+\u00e9");
    QTest::newRow("character beyond Latin-1")
        << std::vector<ACCEL>{{AF_CHAR | AF_ALT, 0x20ac, CmdPageAsciiCode}} << CmdPageAsciiCode
        << QStringLiteral("Ascii Co~de...\bAlt+\u20ac");
    QTest::newRow("item that had no key text gains one")
        << std::vector<ACCEL>{{AF_VIRTUALKEY | AF_CONTROL, 36, CmdHelpProductInfo}} << CmdHelpProductInfo
        << QStringLiteral("~Product information...\bCtrl+F5");
    // Beside a hotkey of the menu: a file of only such records is no hotkey file.
    QTest::newRow("command without a menu item changes nothing")
        << std::vector<ACCEL>{{CHAR_CTRL, 'H', CmdPageHeading7},
                              {CHAR_CTRL, 'Z', 999},
                              {AF_VIRTUALKEY, 34, CmdSearchFindNext}}
        << CmdPageHeading6 << QStringLiteral("Heading ~6");
    // The id occurs twice in the menu table. The key text has to go to the Load Graphics entry and
    // keep that entry's name, not the Font menu's.
    QTest::newRow("Load Graphics owns the id it shares with the Font menu")
        << std::vector<ACCEL>{{AF_VIRTUALKEY, 43, CmdOptionsLoadGraphics}} << CmdOptionsLoadGraphics
        << QStringLiteral("Load ~Graphics\bF12");
}

void TestHotkeyTable::menuKeyTexts()
{
    QFETCH(std::vector<ACCEL>, records);
    QFETCH(int, id);
    QFETCH(QString, text);
    EditorFixture f;
    QVERIFY(restartWithKeysIni(f, recordBytes(records)));
    QCOMPARE(f.app().hwndMenu->itemText(id), text);
    // The table keeps the records unchanged even where the menu shows nothing for them, so leaving
    // out a key text does not disable the key.
    QVERIFY(f.app().haccel == records);
}

void TestHotkeyTable::severalKeyTextsShowInTheMenuAction()
{
    EditorFixture f;
    QVERIFY(restartWithKeysIni(
        f, recordBytes({{AF_VIRTUALKEY, 34, CmdSearchFindNext}, {AF_VIRTUALKEY, 36, CmdSearchFindNext}})));
    // The action shows the stored text in Qt's form: '~' becomes '&', the first separator becomes
    // a tab, which starts the shortcut column, and later ones become three spaces.
    QCOMPARE(f.app().hwndMenu->action(CmdSearchFindNext)->text(), QStringLiteral("Find &Next\tF3   F5"));
    QCOMPARE(f.app().hwndMenu->action(CmdSearchFind)->text(), QStringLiteral("&Find..."));
}

// Appending a text for each of 65535 records would make a menu entry of over a million characters,
// so the menu code has to stop early. The table itself still takes the records.
void TestHotkeyTable::manyRecordsOfOneCommandKeepTheTextBounded()
{
    const std::vector<ACCEL> records(
        65535, ACCEL{AF_VIRTUALKEY | AF_SHIFT | AF_ALT | AF_CONTROL, VK_PRINTSCRN, CmdSearchFindNext});
    EditorFixture f;
    QVERIFY(restartWithKeysIni(f, recordBytes(records)));
    const QString text = f.app().hwndMenu->itemText(CmdSearchFindNext);
    const QString key = QStringLiteral("\bCtrl+Alt+Shift+Print Screen");
    // Two equal texts in a row show that repeated records are not merged, so it is the length
    // limit that ends the list.
    QVERIFY2(text.startsWith(QStringLiteral("Find ~Next") + key + key), qPrintable(text));
    // The text may pass kMenuItemTextMax by one separator and one key text. Together with the
    // check below, this means a key text is added whole or not at all.
    QVERIFY2(text.size() <= kMenuItemTextMax + 1 + kHotkeyTextMax, qPrintable(QString::number(text.size())));
    QVERIFY(text.endsWith(key));
}

// CmdTest is command 700. Its records stay in the table and match, but its menu text is left
// alone; the Bold item, loaded from the same file, shows that other texts are written.
void TestHotkeyTable::command700WorksAndKeepsItsText()
{
    EditorFixture f;
    QVERIFY(restartWithKeysIni(
        f, recordBytes(letter(CHAR_CTRL, 'T', CmdTest) + letter(CHAR_CTRL, 'B', CmdStylesBold))));
    QCOMPARE(f.app().hwndMenu->itemText(CmdTest), QStringLiteral("~Test!"));
    QCOMPARE(f.app().hwndMenu->itemText(CmdStylesBold), QStringLiteral("~Bold\bCtrl+B"));
    QCOMPARE(f.app().haccel.size(), std::size_t(4));
    // Ctrl+T types the control character 20, or 0x14, as 'T' is the 20th letter. The stroke goes
    // straight to matchHotkey, so the test sees which command is found without running it.
    const QKeyEvent ctrlT(QEvent::KeyPress, Qt::Key_T, Qt::ControlModifier, QStringLiteral("\x14"));
    QCOMPARE(matchHotkey(f.app().haccel, keyStrokeFromEvent(&ctrlT)), CmdTest);
}

void TestHotkeyTable::clearMenuKeyTextsCutsAtTheFirstSeparator()
{
    // A menu on a bare QMenuBar is enough, since no hotkey table has to be loaded. It begins with
    // the menu resource's texts, including the built-in key texts.
    QMenuBar bar;
    Menu menu(&bar);
    // With two key texts the place of the cut matters: cutting at the last separator would leave
    // "\bF3" behind.
    menu.setItemText(CmdSearchFindNext, QStringLiteral("Find ~Next\bF3\bF5"));
    clearMenuKeyTexts(menu, CmdSearchFind, CmdSearchFindInFiles);
    QCOMPARE(menu.itemText(CmdSearchFind), QStringLiteral("~Find..."));
    QCOMPARE(menu.itemText(CmdSearchReplace), QStringLiteral("~Replace..."));
    QCOMPARE(menu.itemText(CmdSearchFindNext), QStringLiteral("Find ~Next"));
    QCOMPARE(menu.itemText(CmdSearchGoToLine), QStringLiteral("~Go to line Number..."));
    QCOMPARE(menu.action(CmdSearchFindNext)->text(), QStringLiteral("Find &Next"));
    // The end is not cleared, nor anything outside the range.
    QCOMPARE(menu.itemText(CmdSearchFindInFiles), QStringLiteral("Find ~in Files...\bCtrl+Shift+F"));
    // The range includes its first id and excludes its last, so this call clears Open and leaves
    // Save with its Ctrl+S.
    clearMenuKeyTexts(menu, CmdFileOpen, CmdFileSave);
    QCOMPARE(menu.itemText(CmdFileOpen), QStringLiteral("~Open..."));
    QCOMPARE(menu.itemText(CmdFileSave), QStringLiteral("~Save...\bCtrl+S"));
    QCOMPARE(menu.itemText(CmdFileRingLeft), QStringLiteral("Ring ~Left\bAlt+-"));
    // Ids that name no item are passed over.
    clearMenuKeyTexts(menu, CmdFileExit + 1, CmdEditMenu);
    QCOMPARE(menu.itemText(CmdFileExit), QStringLiteral("E~xit...\bAlt+X"));
}

void TestHotkeyTable::formatHotkeyText_data()
{
    QTest::addColumn<int>("fs");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");

    // The flags and keys are converted to int because the columns are declared as int, and Qt Test
    // stops when a value's type differs from its column's.
    QTest::newRow("Ctrl+S") << int(AF_CHAR | AF_CONTROL) << int('S') << QStringLiteral("Ctrl+S");
    QTest::newRow("Shift+F3") << int(AF_VIRTUALKEY | AF_SHIFT) << 34 << QStringLiteral("Shift+F3");
    QTest::newRow("Alt+Shift+&") << int(AF_CHAR | AF_SHIFT | AF_ALT) << int('&')
                                 << QStringLiteral("Alt+Shift+&");
    // As characters, 8, 32 and 13 have no visible form, so they are written as Backspace, Space
    // and Enter. As a virtual key, 8 is VK_NEWLINE and has no name, which a later row checks.
    QTest::newRow("Alt+Backspace") << int(AF_CHAR | AF_ALT) << 8 << QStringLiteral("Alt+Backspace");
    QTest::newRow("Alt+Space") << int(AF_CHAR | AF_ALT) << 32 << QStringLiteral("Alt+Space");
    QTest::newRow("character 13") << int(AF_CHAR | AF_CONTROL) << 13 << QStringLiteral("Ctrl+Enter");
    QTest::newRow("all modifiers, fixed order")
        << int(AF_SHIFT | AF_ALT | AF_CONTROL | AF_VIRTUALKEY) << 27 << QStringLiteral("Ctrl+Alt+Shift+Del");
    QTest::newRow("lower-case letter as it is") << int(AF_CHAR) << int('o') << QStringLiteral("o");
    QTest::newRow("VK_ENTER") << int(AF_VIRTUALKEY | AF_CONTROL) << 30 << QStringLiteral("Ctrl+Enter");
    // This row and the next test both ends of the name list, virtual keys 4 and 43; number 44
    // further down is the first one past it and has to give an empty string.
    QTest::newRow("VK_BREAK, first name") << int(AF_VIRTUALKEY) << 4 << QStringLiteral("Break");
    QTest::newRow("VK_F12, last name") << int(AF_VIRTUALKEY) << 43 << QStringLiteral("F12");
    QTest::newRow("VK_PAGEDOWN") << int(AF_VIRTUALKEY) << 18 << QStringLiteral("PgDn");
    QTest::newRow("VK_PRINTSCRN") << int(AF_VIRTUALKEY) << 25 << QStringLiteral("Print Screen");
    QTest::newRow("VK_ALTGRAF") << int(AF_VIRTUALKEY) << 12 << QStringLiteral("Alt Graf");
    QTest::newRow("VK_NEWLINE has no name")
        << int(AF_VIRTUALKEY | AF_CONTROL) << 8 << QStringLiteral("Ctrl+");
    QTest::newRow("virtual key beyond the names") << int(AF_VIRTUALKEY) << 44 << QString();
    QTest::newRow("virtual key 16 is Space")
        << int(AF_VIRTUALKEY | AF_ALT) << 16 << QStringLiteral("Alt+Space");
    // The same number means different keys: 34 is F3 as a virtual key and a quotation mark as a
    // character. If both flags are set, the character reading is used.
    QTest::newRow("a virtual-key number as a character")
        << int(AF_CHAR | AF_SHIFT) << 34 << QStringLiteral("Shift+\"");
    QTest::newRow("scan code adds no key") << int(AF_SCANCODE | AF_CONTROL) << 31 << QStringLiteral("Ctrl+");
    QTest::newRow("CHAR wins over VIRTUALKEY") << int(AF_CHAR | AF_VIRTUALKEY) << 34 << QStringLiteral("\"");
    QTest::newRow("code page 850 character") << int(AF_CHAR | AF_ALT) << 0x81 << QStringLiteral("Alt+\u00fc");
    QTest::newRow("16-bit character") << int(AF_CHAR | AF_ALT) << 0x20ac << QStringLiteral("Alt+\u20ac");
    QTest::newRow("character 0 adds nothing") << int(AF_CHAR | AF_CONTROL) << 0 << QStringLiteral("Ctrl+");
    QTest::newRow("flags the text ignores")
        << int(AF_CHAR | AF_HELP | AF_LONEKEY | AF_SYSCOMMAND) << int('x') << QStringLiteral("x");
    // Without a character or virtual-key flag the key value is ignored, so even 'x' gives no text.
    QTest::newRow("no flags at all") << 0 << int('x') << QString();
}

void TestHotkeyTable::formatHotkeyText()
{
    QFETCH(int, fs);
    QFETCH(int, key);
    QFETCH(QString, text);
    // The leading :: is needed because the test method has the same name and would hide the free
    // function.
    QCOMPARE(::formatHotkeyText(static_cast<std::uint16_t>(fs), static_cast<std::uint16_t>(key)), text);
}

void TestHotkeyTable::keyPressReachesCommandOfLoadedTable_data()
{
    QTest::addColumn<bool>("hasKeysIni");
    QTest::addColumn<std::vector<ACCEL>>("records");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QByteArray>("text");

    // Heading 7 has no menu item, so this table shows that a key can run a command the menu does
    // not offer. Virtual key 36 is F5.
    const std::vector<ACCEL> headingKeys =
        letter(CHAR_CTRL, 'H', CmdPageHeading7) + std::vector<ACCEL>{{AF_VIRTUALKEY, 36, CmdStylesBold}};
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("command without a menu item")
        << true << headingKeys << int(Qt::Key_H) << ctrl << QByteArray("<H7>word</H7>");
    QTest::newRow("virtual key") << true << headingKeys << int(Qt::Key_F5) << 0 << QByteArray("<B>word</B>");
    QTest::newRow("built-in key not in KEYS.INI")
        << true << headingKeys << int(Qt::Key_B) << ctrl << QByteArray("word");
    QTest::newRow("built-in key without KEYS.INI")
        << false << std::vector<ACCEL>() << int(Qt::Key_B) << ctrl << QByteArray("<B>word</B>");
    QTest::newRow("empty KEYS.INI") << true << std::vector<ACCEL>() << int(Qt::Key_B) << ctrl
                                    << QByteArray("word");

    // The keypad and the main Enter are two virtual keys. With both records present either key
    // runs the command, and the keypad modifier Qt adds does not prevent the match.
    const std::vector<ACCEL> enterPair = {{AF_VIRTUALKEY | AF_CONTROL, VK_ENTER, CmdStylesBold},
                                          {AF_VIRTUALKEY | AF_CONTROL, VK_NEWLINE, CmdStylesBold}};
    QTest::newRow("keypad Enter") << true << enterPair << int(Qt::Key_Enter) << int(ctrl | Qt::KeypadModifier)
                                  << QByteArray("<B>word</B>");
    QTest::newRow("main Enter through the twin")
        << true << enterPair << int(Qt::Key_Return) << ctrl << QByteArray("<B>word</B>");

    // A plain letter bound to a command that does not exist: the key is taken
    // by the table and does nothing, so it is not typed either.
    QTest::newRow("id of no command")
        << true << letter(AF_CHAR, 'Q', 999) + letter(CHAR_CTRL, 'B', CmdStylesBold) << int(Qt::Key_Q) << 0
        << QByteArray("word");
    // No record matches Z, so the key reaches the editor as typing and replaces the selected word,
    // which leaves just "z".
    QTest::newRow("unbound plain letter is typed")
        << true << letter(AF_CHAR, 'Q', 999) << int(Qt::Key_Z) << 0 << QByteArray("z");
}

void TestHotkeyTable::keyPressReachesCommandOfLoadedTable()
{
    QFETCH(bool, hasKeysIni);
    QFETCH(std::vector<ACCEL>, records);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QByteArray, text);
    EditorFixture f;
    if (hasKeysIni)
        QVERIFY(restartWithKeysIni(f, recordBytes(records)));
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    // The selection is made after the window is shown and immediately before the key, so that the
    // command or the typed letter acts on the whole word.
    selectWord(f);
    QTest::keyClick(f.edit()->editorWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.edit()->text(), text);
}

// The event is built by hand because QTest::keyClick cannot set a native scan code. X11 key codes
// are 8 higher than scan codes, so record value 31 has to match 39.
void TestHotkeyTable::scanCodeRecordReachesItsCommand()
{
    EditorFixture f;
    QVERIFY(restartWithKeysIni(f, recordBytes({{AF_SCANCODE | AF_CONTROL, 31, CmdStylesBold}})));
    QCOMPARE(f.app().hwndMenu->itemText(CmdStylesBold), QStringLiteral("~Bold\bCtrl+"));
    selectWord(f);
    // X11 reports scan code 31 as key code 39, whatever letter the layout puts there.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier, 39, 0, 0, QStringLiteral("\x0f"));
    // Sends the event straight to the editor widget and returns after it has been handled, so the
    // window need not be shown and the local event object stays valid.
    QApplication::sendEvent(f.edit()->editorWidget(), &press);
    QCOMPARE(f.edit()->text(), QByteArray("<B>word</B>"));
}

// Runs the real accelgen program and loads its output, so the writer and the reader of the format
// are checked against each other and not against records built in this test.
void TestHotkeyTable::accelgenOutputEndToEnd()
{
    const QString accelgen = QStringLiteral(VELLIX_BIN_DIR "/accelgen");
    QVERIFY2(QFileInfo(accelgen).isExecutable(), "build the accelgen target first");
    QTemporaryDir work;
    QFile def(QDir(work.path()).filePath(QStringLiteral("KEYS.DEF")));
    QVERIFY(def.open(QIODevice::WriteOnly));
    // Maps the names used in the hotkey source to command numbers. accelgen is not given this file
    // as an argument and can find it because its working directory is the same.
    def.write("FileOpen 102\nFindNext 303\nHeading7 512\nLineBreak 524\nStyleBold 601\nTestMode 700\n");
    def.close();
    QFile hot(QDir(work.path()).filePath(QStringLiteral("my.txt")));
    QVERIFY(hot.open(QIODevice::WriteOnly));
    hot.write("\"o\",FileOpen,CONTROL\n"
              "VK_F3,FindNext,VIRTUALKEY\n"
              "VK_F5,FindNext,VIRTUALKEY\n"
              "\"h\",Heading7,CONTROL\n"
              "VK_ENTER,LineBreak,VIRTUALKEY,CONTROL\n"
              "\"t\",TestMode,ALT\n");
    // Closing writes out the buffered text. The process started next would otherwise read an
    // incomplete file.
    hot.close();

    QProcess process;
    process.setWorkingDirectory(work.path());
    process.start(accelgen, {QStringLiteral("my.txt"), QStringLiteral("OUT.INI")});
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    const QByteArray table = EditorFixture::readFile(QDir(work.path()).filePath(QStringLiteral("OUT.INI")));
    // Six source lines give ten records: three letters with two each, F3 and F5 with one each, and
    // VK_ENTER with two because its main Enter twin is added.
    QCOMPARE(table.size(), 10 * kAccelRecordSize);

    EditorFixture f;
    QVERIFY(restartWithKeysIni(f, table));
    const Menu &menu = *f.app().hwndMenu;
    QCOMPARE(menu.itemText(CmdFileOpen), QStringLiteral("~Open...\bCtrl+O"));
    QCOMPARE(menu.itemText(CmdSearchFindNext), QStringLiteral("Find ~Next\bF3\bF5"));
    QCOMPARE(menu.itemText(CmdPageLineBreak), QStringLiteral("Line Brea~k\bCtrl+Enter"));
    QCOMPARE(menu.itemText(CmdTest), QStringLiteral("~Test!"));
    // Four commands besides Heading 7 have records, but only three items show keys: Heading 7 has
    // no menu item, and command 700 keeps its plain text.
    QCOMPARE(itemsWithKeyTexts(menu),
             (QStringList{QStringLiteral("102"), QStringLiteral("303"), QStringLiteral("524")}));

    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    selectWord(f);
    QTest::keyClick(f.edit()->editorWidget(), Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(f.edit()->text(), QByteArray("<H7>word</H7>"));
    // The word is set and selected again because the heading command changed the text. Ctrl+B is
    // built in but absent from this table, so the word has to stay as it is.
    selectWord(f);
    QTest::keyClick(f.edit()->editorWidget(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(f.edit()->text(), QByteArray("word"));
}

void TestHotkeyTable::randomBytesNeverBreakTheStart_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<quint32>("seed");
    // Covers sizes below one record, exact multiples, leftovers, and one file past the
    // 65535-record limit. Nine sizes with two rounds use seeds 1 to 18, and the seed in the row
    // name lets a failure be repeated.
    const int sizes[] = {1, 5, 7, 12, 13, 61, 600, 6001, 65536 * 6 + 3};
    quint32 seed = 1;
    for (int size : sizes) {
        for (int round = 0; round < 2; ++round, ++seed)
            QTest::addRow("%d bytes, seed %u", size, seed) << size << seed;
    }
}

void TestHotkeyTable::randomBytesNeverBreakTheStart()
{
    QFETCH(int, size);
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    // Half of the records name a menu item, so that their key texts are written.
    const std::vector<int> ids = {
        CmdFileOpen,      CmdFileSave,          CmdEditSelectAll, CmdSearchFindNext, CmdOptionsLoadGraphics,
        CmdPageLineBreak, CmdPageCharAmpersand, CmdPageAsciiCode, CmdStylesBold,     CmdStylesFontSize,
        CmdTest,          CmdHelpProductInfo};
    // Steps over two records at a time, so records 0, 2, 4 and so on get a menu command while
    // their flags and keys stay random. The condition keeps the writes inside the array when the
    // last record is incomplete.
    for (int at = 0; at + kAccelRecordSize <= size; at += 2 * kAccelRecordSize) {
        const int id = ids[random.bounded(int(ids.size()))];
        // Stores the command with the low byte first, at offsets 4 and 5 of the record. Command
        // 303 is 0x012F, so 0x2F is written and then 0x01.
        bytes[at + 4] = char(id & 0xff);
        bytes[at + 5] = char(id >> 8);
    }

    EditorFixture f;
    QVERIFY(restartWithKeysIni(f, bytes));
    // Random flags decide whether a file has a usable record, so the expected table is computed
    // and not written down. For sizes 1 and 5 the list is empty, which means the built-in table,
    // because the file itself is not empty.
    const std::vector<ACCEL> records = decodeAccelRecords(bytes.constData(), std::size_t(bytes.size()));
    const bool anyHotkey = std::any_of(records.begin(), records.end(), [&f](const ACCEL &accel) {
        return isPlausibleHotkey(accel, *f.app().hwndMenu);
    });
    // The choice is for the whole file: one plausible record brings in the implausible ones too,
    // and without one none is kept.
    QVERIFY(f.app().haccel == (anyHotkey ? records : builtinAccelTable()));
    for (const MenuItemDef &def : menuTable())
        QVERIFY2(f.app().hwndMenu->itemText(def.id).size() <= kMenuItemTextMax + 1 + kHotkeyTextMax,
                 qPrintable(QString::number(def.id)));
    QCOMPARE(f.app().hwndMenu->itemText(CmdTest), QStringLiteral("~Test!"));
    f.edit()->setText("word");
    // Runs the command by id and not by key, since the random table may have no key for it. It
    // shows that the editor still works after loading the bytes.
    QVERIFY(f.trigger(CmdEditSelectAll));
    QCOMPARE(f.edit()->selectedText(), QStringLiteral("word"));
}

// Creates a full QApplication, which the windows, menus and focus handling in these tests need.
QTEST_MAIN(TestHotkeyTable)
#include "tst_hotkeytable.moc"
