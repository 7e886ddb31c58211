/*
 * Checks which command matchHotkey finds for a key press, given the built-in table or small tables
 * written in the tests. Each case builds a Qt key event with the native codes X11 would supply,
 * converts it with keyStrokeFromEvent and compares the returned command, where 0 means that no
 * record matched. Between them the cases cover character, virtual-key and scan-code records, the
 * exact match of modifiers, and the rule that the first matching record wins. No window is needed,
 * because the events are never sent to a widget.
 */
#include "core/commandids.h"
#include "keys/builtinaccels.h"
#include "keys/keymatcher.h"

#include <QKeyEvent>
#include <QtTest>

namespace {

// A key press as Qt delivers it: the key, its modifiers, the text it types
// (Ctrl turns letters into control characters) and the X11 key code.
KeyStroke stroke(int key, int modifiers, const QString &text = QString(), quint32 x11KeyCode = 0,
                 quint32 x11Keysym = 0)
{
    // The three numbers after the modifiers are Qt's native scan code, native virtual key and
    // native modifiers. Under X11 the first holds the key code and the second the keysym, so
    // swapping them would break the scan-code and Break cases.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), x11KeyCode, x11Keysym, 0,
                          text);
    return keyStrokeFromEvent(&event);
}

// Plain int copies of Qt's modifiers, so that combinations such as Ctrl | Shift remain int and fit
// the int columns without a cast.
constexpr int Ctrl = Qt::ControlModifier;
constexpr int Alt = Qt::AltModifier;
constexpr int Shift = Qt::ShiftModifier;
constexpr int Keypad = Qt::KeypadModifier;

// Expects a capital letter. 'S' gives 83 - 65 + 1 = 19, the control character a terminal or
// toolkit reports for Ctrl+S.
QString ctrlChar(char letter)
{
    return QString(QChar(letter - 'A' + 1));
}

} // namespace

class TestKeyMatcher : public QObject {
    Q_OBJECT

private slots:
    void builtInTable_data();
    void builtInTable();
    void loadedTable_data();
    void loadedTable();
    void firstMatchingRecordWins();
    void virtualKeysAsX11DeliversThem_data();
    void virtualKeysAsX11DeliversThem();
};

void TestKeyMatcher::builtInTable_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("command");

    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << Ctrl << ctrlChar('S') << CmdFileSave;
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << Ctrl << ctrlChar('O') << CmdFileOpen;
    // Ctrl+P and Ctrl+Shift+P have the same key and the same control character, so only the Shift
    // flag tells the two commands apart.
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << Ctrl << ctrlChar('P') << CmdPageParagraph;
    QTest::newRow("Ctrl+Shift+P") << int(Qt::Key_P) << (Ctrl | Shift) << ctrlChar('P') << CmdPageEndParagraph;
    QTest::newRow("Ctrl+E") << int(Qt::Key_E) << Ctrl << ctrlChar('E') << CmdStylesEmphasis;
    QTest::newRow("Ctrl+Shift+E") << int(Qt::Key_E) << (Ctrl | Shift) << ctrlChar('E')
                                  << CmdStylesStrongEmphasis;
    QTest::newRow("Ctrl+Shift+V live preview")
        << int(Qt::Key_V) << (Ctrl | Shift) << ctrlChar('V') << CmdOptionsLivePreview;
    QTest::newRow("Ctrl+F, lower-case twin first")
        << int(Qt::Key_F) << Ctrl << ctrlChar('F') << CmdStylesFontSize;
    QTest::newRow("Alt+X") << int(Qt::Key_X) << Alt << QStringLiteral("x") << CmdFileExit;
    QTest::newRow("Alt+M comment, not Ctrl+M menu list")
        << int(Qt::Key_M) << Alt << QStringLiteral("m") << CmdPageComment;
    QTest::newRow("Ctrl+M menu list") << int(Qt::Key_M) << Ctrl << ctrlChar('M') << CmdPageListMenu;
    // Shift is needed to type '&' on a US keyboard and is still part of the record. A later row
    // sends the same character without Shift and expects no match.
    QTest::newRow("Alt+Shift+&") << int(Qt::Key_Ampersand) << (Alt | Shift) << QStringLiteral("&")
                                 << CmdPageCharAmpersand;
    QTest::newRow("Alt+Shift+<") << int(Qt::Key_Less) << (Alt | Shift) << QStringLiteral("<")
                                 << CmdPageCharLessThan;
    QTest::newRow("Alt+Shift+\"") << int(Qt::Key_QuoteDbl) << (Alt | Shift) << QStringLiteral("\"")
                                  << CmdPageCharQuotationMark;
    QTest::newRow("Alt+`") << int(Qt::Key_QuoteLeft) << Alt << QStringLiteral("`") << CmdFileRingList;
    QTest::newRow("Alt+-") << int(Qt::Key_Minus) << Alt << QStringLiteral("-") << CmdFileRingLeft;
    QTest::newRow("Alt+=") << int(Qt::Key_Equal) << Alt << QStringLiteral("=") << CmdFileRingRight;
    QTest::newRow("Ctrl+/") << int(Qt::Key_Slash) << Ctrl << QStringLiteral("/") << CmdEditSelectAll;
    // The event's text is the control character 0x1C and not a backslash, so the match cannot rest
    // on the typed text alone.
    QTest::newRow("Ctrl+\\") << int(Qt::Key_Backslash) << Ctrl << QStringLiteral("\x1c")
                             << CmdEditDeselectAll;
    QTest::newRow("Alt+Backspace") << int(Qt::Key_Backspace) << Alt << QStringLiteral("\b") << CmdEditUndo;
    QTest::newRow("Alt+Space") << int(Qt::Key_Space) << Alt << QStringLiteral(" ") << CmdPageCharNoBreakSpace;
    QTest::newRow("F3") << int(Qt::Key_F3) << 0 << QString() << CmdSearchFindNext;
    QTest::newRow("Shift+F3") << int(Qt::Key_F3) << Shift << QString() << CmdSearchFind;
    QTest::newRow("Ctrl+F3") << int(Qt::Key_F3) << Ctrl << QString() << CmdSearchReplace;
    QTest::newRow("Ctrl+F4") << int(Qt::Key_F4) << Ctrl << QString() << CmdFileClose;
    QTest::newRow("Ctrl+1 heading 1") << int(Qt::Key_1) << Ctrl << QStringLiteral("1") << CmdPageHeading1;
    QTest::newRow("Ctrl+6 heading 6") << int(Qt::Key_6) << Ctrl << QStringLiteral("6") << CmdPageHeading6;
    QTest::newRow("Ctrl+Alt+1") << int(Qt::Key_1) << (Ctrl | Alt) << QStringLiteral("1") << CmdFileExtProc1;
    QTest::newRow("Ctrl+Alt+9") << int(Qt::Key_9) << (Ctrl | Alt) << QStringLiteral("9") << CmdFileExtProc9;
    QTest::newRow("Ctrl+Alt+0") << int(Qt::Key_0) << (Ctrl | Alt) << QStringLiteral("0")
                                << CmdFileExtProcOther;
    // The built-in table binds the keypad Enter only. The main key, Qt::Key_Return, gets 0 in the
    // row below.
    QTest::newRow("keypad Ctrl+Enter")
        << int(Qt::Key_Enter) << (Ctrl | Keypad) << QStringLiteral("\r") << CmdPageLineBreak;

    QTest::newRow("main Ctrl+Return is not bound")
        << int(Qt::Key_Return) << Ctrl << QStringLiteral("\r") << 0;
    // From here on the rows expect 0. A letter with no modifier or just Shift has to stay free for
    // typing, and one modifier too many or too few has to prevent a match.
    QTest::newRow("plain letter") << int(Qt::Key_S) << 0 << QStringLiteral("s") << 0;
    QTest::newRow("Shift+letter") << int(Qt::Key_S) << Shift << QStringLiteral("S") << 0;
    QTest::newRow("Ctrl+Alt+S") << int(Qt::Key_S) << (Ctrl | Alt) << ctrlChar('S') << 0;
    QTest::newRow("Ctrl+Shift+S") << int(Qt::Key_S) << (Ctrl | Shift) << ctrlChar('S') << 0;
    QTest::newRow("Ctrl+V without Shift") << int(Qt::Key_V) << Ctrl << ctrlChar('V') << 0;
    QTest::newRow("Alt+Shift+X") << int(Qt::Key_X) << (Alt | Shift) << QStringLiteral("X") << 0;
    QTest::newRow("Ctrl+7, no heading 7 key") << int(Qt::Key_7) << Ctrl << QStringLiteral("7") << 0;
    QTest::newRow("Alt+& without Shift") << int(Qt::Key_Ampersand) << Alt << QStringLiteral("&") << 0;
    QTest::newRow("plain F4") << int(Qt::Key_F4) << 0 << QString() << 0;
    QTest::newRow("Ctrl alone") << int(Qt::Key_Control) << Ctrl << QString() << 0;
}

void TestKeyMatcher::builtInTable()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, command);
    QCOMPARE(matchHotkey(builtinAccelTable(), stroke(key, modifiers, text)), command);
}

void TestKeyMatcher::loadedTable_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x11KeyCode");
    QTest::addColumn<int>("command");

    // X11 key code 39 is the scan code 31 (the S key), whatever the layout makes of it.
    QTest::newRow("scan code with Ctrl") << int(Qt::Key_S) << Ctrl << ctrlChar('S') << 39 << 900;
    // A scan code stands for a position on the keyboard. Key code 39 matches record value 31 even
    // though this layout puts O there.
    QTest::newRow("scan code on another layout") << int(Qt::Key_O) << Ctrl << ctrlChar('O') << 39 << 900;
    QTest::newRow("scan code without Ctrl") << int(Qt::Key_S) << 0 << QStringLiteral("s") << 39 << 0;
    QTest::newRow("scan code with Ctrl+Shift")
        << int(Qt::Key_S) << (Ctrl | Shift) << ctrlChar('S') << 39 << 0;
    // Key code 40 is scan code 32, one beside the record's 31.
    QTest::newRow("other scan code") << int(Qt::Key_D) << Ctrl << ctrlChar('D') << 40 << 0;
    QTest::newRow("main Return is VK_NEWLINE")
        << int(Qt::Key_Return) << 0 << QStringLiteral("\r") << 36 << 901;
    QTest::newRow("keypad Enter is not VK_NEWLINE")
        << int(Qt::Key_Enter) << int(Keypad) << QStringLiteral("\r") << 104 << 0;
    QTest::newRow("Shift+F12") << int(Qt::Key_F12) << Shift << QString() << 96 << 902;
    QTest::newRow("F12 without Shift") << int(Qt::Key_F12) << 0 << QString() << 96 << 0;
    // Home matches with and without the keypad modifier, so for this key the two positions count
    // as one virtual key. Enter is different, as the rows above show.
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << QString() << 110 << 903;
    QTest::newRow("keypad Home") << int(Qt::Key_Home) << int(Keypad) << QString() << 79 << 903;
    QTest::newRow("Ctrl+Del") << int(Qt::Key_Delete) << Ctrl << QString() << 119 << 905;
    QTest::newRow("accented character") << int(Qt::Key_Eacute) << 0 << QStringLiteral("\u00e9") << 0 << 904;
    // The record holds 0x82, which is the small é only. Characters outside A to Z get no second
    // record for their capital, and the match does not ignore case here.
    QTest::newRow("accented capital is another character")
        << int(Qt::Key_Eacute) << Shift << QStringLiteral("\u00c9") << 0 << 0;
    QTest::newRow("character beyond Latin-1")
        << 0x20ac << int(Qt::AltModifier) << QStringLiteral("\u20ac") << 0 << 906;
    // Ctrl+S is bound in the built-in table but not in this one, and the key code is 0, so the
    // scan-code record cannot match either. The result shows that matchHotkey looks only at the
    // table it is given.
    QTest::newRow("built-in key not in the table") << int(Qt::Key_S) << Ctrl << ctrlChar('S') << 0 << 0;
}

void TestKeyMatcher::loadedTable()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, x11KeyCode);
    QFETCH(int, command);
    // Each record has its own command number from 900 to 906, so a wrong result also tells which
    // record matched by mistake.
    const std::vector<ACCEL> table = {
        {AF_SCANCODE | AF_CONTROL, 31, 900},
        {AF_VIRTUALKEY, VK_NEWLINE, 901},
        {AF_VIRTUALKEY | AF_SHIFT, 43, 902},
        {AF_VIRTUALKEY, VK_HOME, 903},
        {AF_CHAR, 0x82, 904}, // é in code page 850
        {AF_VIRTUALKEY | AF_CONTROL, VK_DELETE, 905},
        {AF_CHAR | AF_ALT, 0x20ac, 906},
    };
    QCOMPARE(matchHotkey(table, stroke(key, modifiers, text, quint32(x11KeyCode))), command);
}

// The first stroke fits all three records, K by character twice and scan code 45 once, and has to
// return the first one's 910.
void TestKeyMatcher::firstMatchingRecordWins()
{
    const std::vector<ACCEL> table = {
        {AF_CHAR | AF_CONTROL, 'k', 910},
        {AF_SCANCODE | AF_CONTROL, 45, 911},
        {AF_CHAR | AF_CONTROL, 'k', 912},
    };
    // X11 key code 53 is scan code 45: only the scan-code record answers to it.
    QCOMPARE(matchHotkey(table, stroke(Qt::Key_K, Ctrl, ctrlChar('K'), 45 + 8)), 910);
    QCOMPARE(matchHotkey(table, stroke(Qt::Key_X, Ctrl, ctrlChar('X'), 45 + 8)), 911);
    // Without its first record the table starts with the scan-code one. Key code 54 is scan code
    // 46, which does not fit, so the search has to go on to the last record.
    QCOMPARE(matchHotkey(std::vector<ACCEL>(table.begin() + 1, table.end()),
                         stroke(Qt::Key_K, Ctrl, ctrlChar('K'), 46 + 8)),
             912);
}

void TestKeyMatcher::virtualKeysAsX11DeliversThem_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("x11Keysym");
    QTest::addColumn<int>("virtualKey");

    // Key, modifiers and keysym as Qt reports the keys of a US keyboard under X11.
    QTest::newRow("Ctrl+Pause is Break, which Qt has no key for") << 0 << Ctrl << 0xff6b << int(VK_BREAK);
    QTest::newRow("Pause") << int(Qt::Key_Pause) << 0 << 0xff13 << int(VK_PAUSE);
    // Qt reports Alt+Print as a key of its own, while Alt stays set as a modifier. The record
    // therefore needs AF_ALT besides the virtual key.
    QTest::newRow("Alt+Print is SysReq") << int(Qt::Key_SysReq) << Alt << 0xff15 << int(VK_SYSRQ);
    QTest::newRow("Print") << int(Qt::Key_Print) << 0 << 0xff61 << int(VK_PRINTSCRN);
    // AltGr arrives with the group switch modifier and not with Alt, so its record carries no
    // modifier flag.
    QTest::newRow("AltGr") << int(Qt::Key_AltGr) << int(Qt::GroupSwitchModifier) << 0xfe03 << int(VK_ALTGRAF);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Keypad) << 0xff8d << int(VK_ENTER);
    QTest::newRow("main Return") << int(Qt::Key_Return) << 0 << 0xff0d << int(VK_NEWLINE);
    QTest::newRow("keypad Delete") << int(Qt::Key_Delete) << int(Keypad) << 0xff9f << int(VK_DELETE);
    QTest::newRow("Shift+Tab is Backtab") << int(Qt::Key_Backtab) << Shift << 0xfe20 << int(VK_BACKTAB);
    QTest::newRow("Menu key has no virtual key") << int(Qt::Key_Menu) << 0 << 0xff67 << 0;
    // Qt's key is 0 here just as for Ctrl+Pause. Only the keysym 0xff6b makes that one Break, so
    // another keysym has to give no virtual key.
    QTest::newRow("unknown key without the Break keysym") << 0 << Ctrl << 0x1008ff2b << 0;
}

void TestKeyMatcher::virtualKeysAsX11DeliversThem()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, x11Keysym);
    QFETCH(int, virtualKey);

    // Text and key code are left empty, so neither a character nor a scan code can help and the
    // result rests on the key, the modifiers and the keysym.
    const KeyStroke pressed = stroke(key, modifiers, QString(), 0, quint32(x11Keysym));
    QCOMPARE(virtualKeyOfKey(pressed), virtualKey);

    // Builds the one set of flags that fits the stroke. The keypad and group switch modifiers are
    // left out because a record has no flag for them here.
    std::uint16_t fs = AF_VIRTUALKEY;
    if (modifiers & Ctrl)
        fs |= AF_CONTROL;
    if (modifiers & Alt)
        fs |= AF_ALT;
    if (modifiers & Shift)
        fs |= AF_SHIFT;
    const std::vector<ACCEL> table = {{fs, static_cast<std::uint16_t>(virtualKey), 920}};
    // If the key has no virtual key, the table holds a record with key value 0. That record must
    // not match either, or it would answer to unknown keys.
    QCOMPARE(matchHotkey(table, pressed), virtualKey != 0 ? 920 : 0);
}

// A QCoreApplication is enough, as the tests create key events but no widgets, so they run without
// a display.
QTEST_GUILESS_MAIN(TestKeyMatcher)
#include "tst_keymatcher.moc"
