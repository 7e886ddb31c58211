#include "core/commandids.h"
#include "core/menu.h"
#include "core/menutable.h"
#include "markup/specialcharsdialog.h"
#include "ring/ring.h"
#include "support/editorfixture.h"
#include "support/specialfile.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void startsWithOneUntitledDocument();
    void commandLineNamesWhatIsNoFile_data();
    void commandLineNamesWhatIsNoFile();
    void welcomeTextClearedAfterFiftyTicks();
    void countdownOfTheLatestText();
    void progressTextFollowsTheRunningCountdown();
    void positionLineFollowsTheCursor();
    void menuHoldsEveryItem_data();
    void menuHoldsEveryItem();
    void initialMenuStates();
    void toggles_data();
    void toggles();
    void checkMarksFollowTheCommand_data();
    void checkMarksFollowTheCommand();
    void wordWrapSavedAsShown();
    void greyedCommandsDoNothingByTheirHotkeys_data();
    void greyedCommandsDoNothingByTheirHotkeys();
    void greyedMenuGreysItsItems_data();
    void greyedMenuGreysItsItems();
    void specialCharactersListHasTheFocus();
    void fixedFontsMoveTheCheckMark();
    void selectAndDeselect();
    void undoRevertsTheLastChange();
    void mouseButtonsOverTheTextOpenNoMenu_data();
    void mouseButtonsOverTheTextOpenNoMenu();
    void unknownCommandDoesNothing();
    void insertTextIgnoredInTestMode();
    void testWithoutViewerStaysEditing();
    void closeButtonAsksAndStays();
    void typingAndHotkeysEndToEnd();
    void ringNavigationEnabledWithTwoDocuments();
    void onlyTheCurrentDocumentIsVisible();
    void switchingKeepsTheWrapDone();
};

// A ring whose first document is also its last holds exactly one. The number in the title, the
// document's own number and the ring's serial agree at 1.
void TestMainWindow::startsWithOneUntitledDocument()
{
    EditorFixture f;
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - Untitled #1"));
    QVERIFY(f.ring().first() == f.ring().last());
    QCOMPARE(f.ring().current()->number, 1);
    QCOMPARE(f.ring().serial(), 1);
}

void TestMainWindow::commandLineNamesWhatIsNoFile_data()
{
    QTest::addColumn<SpecialFile::Kind>("kind");
    QTest::newRow("a directory") << SpecialFile::Kind::Directory;
    QTest::newRow("a FIFO") << SpecialFile::Kind::Fifo;
    QTest::newRow("a device") << SpecialFile::Kind::Device;
}

// Something named on the command line that is no file is not opened, and the status line says so;
// the files beside it open as usual.
void TestMainWindow::commandLineNamesWhatIsNoFile()
{
    QFETCH(SpecialFile::Kind, kind);
    FileFixture files;
    const QString odd = files.filePath(QStringLiteral("odd.html"));
    SpecialFile special(kind, odd);
    if (!special.made())
        QSKIP("making a device node needs root");
    const QString page = files.writeFile(QStringLiteral("page.html"), "<P>page</P>\n");
    // The odd name comes first, so the page behind it shows that startup goes on. Opening a FIFO
    // for reading normally blocks until a writer comes, so a window that simply opened it would
    // hang here.
    EditorFixture f({odd, page});
    // One document, the page: the odd name has left neither an entry of its own nor an untitled
    // document in the ring.
    QCOMPARE(ringCount(f.ring()), 1);
    QCOMPARE(f.ring().current()->fileName, page);
    QCOMPARE(f.status(), QStringLiteral(" Not a file, not opened: ") + odd);
    QCOMPARE(f.app().statusTicks, 50);
    QVERIFY(special.untouched());
}

void TestMainWindow::welcomeTextClearedAfterFiftyTicks()
{
    EditorFixture f;
    QCOMPARE(f.status(), QStringLiteral(" Welcome to Vellix!"));
    // The ticks are given by hand, so the test need not wait for the timer. After 49 of them the
    // text still stands, and the 50th clears it.
    for (int i = 0; i < 49; ++i)
        f.window->tick();
    QCOMPARE(f.status(), QStringLiteral(" Welcome to Vellix!"));
    f.window->tick();
    QCOMPARE(f.status(), QString());
}

void TestMainWindow::countdownOfTheLatestText()
{
    EditorFixture f;
    f.window->showStatus(QStringLiteral(" first"), 45);
    f.window->tick();
    // The second text replaces the count as well as the words. The first had 44 ticks left; if
    // that count ran on, the second text would still stand after its own 20 ticks.
    f.window->showStatus(QStringLiteral(" second"), 20);
    for (int i = 0; i < 19; ++i)
        f.window->tick();
    QCOMPARE(f.status(), QStringLiteral(" second"));
    f.window->tick();
    QCOMPARE(f.status(), QString());
}

void TestMainWindow::progressTextFollowsTheRunningCountdown()
{
    EditorFixture f;
    f.window->showStatus(QStringLiteral(" toggled"), 10);
    // Progress text has no count of its own. Shown while 10 ticks are left, it goes with the
    // tenth.
    f.window->showProgress(QStringLiteral(" Saving:  3 bytes... Done!"));
    for (int i = 0; i < 10; ++i)
        f.window->tick();
    QCOMPARE(f.status(), QString());

    // Now no countdown is running, so nothing clears the same text, even after 100 ticks.
    f.window->showProgress(QStringLiteral(" Saving:  3 bytes... Done!"));
    for (int i = 0; i < 100; ++i)
        f.window->tick();
    QCOMPARE(f.status(), QStringLiteral(" Saving:  3 bytes... Done!"));
}

// The line follows the edit control's reports, with the timer of the status texts stopped.
void TestMainWindow::positionLineFollowsTheCursor()
{
    EditorFixture f;
    f.window->stopTimer();
    f.window->show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QLabel *line = f.window->positionLine();
    QCOMPARE(line->text(), QStringLiteral("Line 1 of 1, column 1"));
    f.edit()->setText("one\ntwo\nthree");
    // The first two lines take 4 characters each with their line ends, so "three" starts at offset
    // 8, and offset 10 is its third column, counted from 1.
    f.edit()->setSelection(10, 10);
    // QTRY_COMPARE runs the event loop until the line agrees or time runs out, so the report may
    // arrive after the call that moved the cursor.
    QTRY_COMPARE(line->text(), QStringLiteral("Line 3 of 3, column 3"));

    QTRY_VERIFY(QApplication::focusWidget() == f.edit()->editorWidget());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
    QTRY_COMPARE(line->text(), QStringLiteral("Line 3 of 3, column 5"));
    // The cursor stands inside the word, so Return splits "thabree" and the cursor starts the new
    // fourth line.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(line->text(), QStringLiteral("Line 4 of 4, column 1"));

    // Another document shows its own position at once, and the first one its own again.
    QVERIFY(f.trigger(CmdFileNew));
    // A plain QCOMPARE on purpose: after a change of document no event loop may be needed to bring
    // the line up to date.
    QCOMPARE(line->text(), QStringLiteral("Line 1 of 1, column 1"));
    QVERIFY(f.trigger(CmdFileRingLeft));
    QCOMPARE(line->text(), QStringLiteral("Line 4 of 4, column 1"));
}

// The expected text is in Qt's form: & marks the mnemonic, && is a literal ampersand, and a tab
// comes before the hotkey. The menu's own itemText() uses ~ instead, so "&Test!" here is "~Test!"
// there.
void TestMainWindow::menuHoldsEveryItem_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("qtText");
    QTest::newRow("open") << CmdFileOpen << "&Open...\tCtrl+O";
    QTest::newRow("exit") << CmdFileExit << "E&xit...\tAlt+X";
    QTest::newRow("ring list") << CmdFileRingList << "Ring Lis&t...\tAlt+`";
    QTest::newRow("ext proc") << CmdFileExtProc4 << "ExtProc &4\tCtrl+Alt+4";
    QTest::newRow("undo") << CmdEditUndo << "&Undo\tAlt+Backspace";
    QTest::newRow("deselect") << CmdEditDeselectAll << "Dese&lect all\tCtrl+\\";
    QTest::newRow("slashes") << CmdEditConvertSlashes << "Convert \\ to /";
    QTest::newRow("find") << CmdSearchFind << "&Find...\tShift+F3";
    // The Font submenu carries the same id, so the lookup has to find the Load Graphics item and
    // not the submenu.
    QTest::newRow("load graphics owns 402") << CmdOptionsLoadGraphics << "Load &Graphics";
    QTest::newRow("courier") << CmdOptionsFontCourier << "&Courier";
    QTest::newRow("live preview") << CmdOptionsLivePreview << "&Live Preview\tCtrl+Shift+V";
    QTest::newRow("ampersand") << CmdPageCharAmpersand << "&& Ampersand\tAlt+Shift+&&";
    // The two escaped bytes are the UTF-8 form of the one-half sign, hence fromUtf8() and not a
    // plain literal.
    QTest::newRow("one-half") << CmdPageCharOneHalf << QString::fromUtf8("\xC2\xBD One-half");
    QTest::newRow("strong") << CmdStylesStrongEmphasis << "&Strong Emphasis\tCtrl+Shift+E";
    QTest::newRow("line break") << CmdPageLineBreak << "Line Brea&k\tCtrl+Enter";
    QTest::newRow("product") << CmdHelpProductInfo << "&Product information...";
    QTest::newRow("test") << CmdTest << "&Test!";
}

void TestMainWindow::menuHoldsEveryItem()
{
    QFETCH(int, id);
    QFETCH(QString, qtText);
    EditorFixture f;
    Menu *menu = f.app().hwndMenu;
    QVERIFY(menu->hasItem(id));
    QCOMPARE(menu->action(id)->text(), qtText);

    // The rows above check the wording of some items; this loop checks that each entry of the
    // table got an item. Separators share one id and have no item to look up.
    for (const MenuItemDef &def : menuTable())
        if (def.id != kMenuSeparator)
            QVERIFY2(menu->hasItem(def.id), qPrintable(QString::number(def.id)));
    // Heading 7 is a command without an item, which shows that hasItem() goes by the menu and not
    // by the known commands.
    QVERIFY(!menu->hasItem(CmdPageHeading7));
}

void TestMainWindow::initialMenuStates()
{
    EditorFixture f;
    Menu *menu = f.app().hwndMenu;
    for (int id : {CmdHelpIndex, CmdHelpGeneral, CmdHelpUsing, CmdHelpKeys, CmdFilePrint})
        QVERIFY(!menu->isEnabled(id));
    QVERIFY(menu->isChecked(CmdOptionsFontHelvetica));
    QVERIFY(!menu->isChecked(CmdOptionsFontSystemProportional));
    QVERIFY(menu->isChecked(CmdOptionsWordWrap));
    QVERIFY(menu->isChecked(CmdOptionsLoadGraphics));
    // With one document in the ring there is no neighbour to go to;
    // ringNavigationEnabledWithTwoDocuments() follows these two items as the ring grows and
    // shrinks.
    QVERIFY(!menu->isEnabled(CmdFileRingLeft));
    QVERIFY(!menu->isEnabled(CmdFileRingRight));
}

enum class Path { Dispatcher, MenuTrigger, Hotkey };
// Lets Path be a column type of the test data. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Path)

namespace {

// Gives a command by one of its paths: as the program itself does (a macro,
// a KEYS.DEF command: the dispatcher is what is tested), or as a user does,
// by the menu item or a hotkey of their own (Ctrl+Shift+F12, bound to the
// command for the test). False when the menu item was greyed.
[[nodiscard]] bool give(EditorFixture &f, int id, Path path)
{
    switch (path) {
    case Path::Dispatcher:
        f.window->command(id); // the dispatcher's own path is the subject
        return true;
    case Path::MenuTrigger:
        return f.trigger(id);
    case Path::Hotkey:
        f.bindUserHotkey(id);
        // True here says only that the key was pressed. A greyed command gives true as well, so
        // callers must look at the command's effect.
        f.press(EditorFixture::userHotkey());
        return true;
    }
    // Not reached for the three paths. The switch has no default, so a compiler can warn when a
    // new path is left out.
    return false;
}

// Adds three rows, one for each path. The caller must have added the columns first, an int and
// then a Path, in the order the values are streamed here.
void addPaths(const char *name, int id)
{
    // newRow() copies the name, so the temporary string behind qPrintable() need only live to the
    // end of the statement.
    QTest::newRow(qPrintable(QStringLiteral("%1, dispatcher").arg(QLatin1String(name))))
        << id << Path::Dispatcher;
    QTest::newRow(qPrintable(QStringLiteral("%1, menu").arg(QLatin1String(name)))) << id << Path::MenuTrigger;
    QTest::newRow(qPrintable(QStringLiteral("%1, hotkey").arg(QLatin1String(name)))) << id << Path::Hotkey;
}

} // namespace

void TestMainWindow::toggles_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<Path>("path");
    addPaths("word wrap", CmdOptionsWordWrap);
    addPaths("load graphics", CmdOptionsLoadGraphics);
}

void TestMainWindow::toggles()
{
    QFETCH(int, id);
    QFETCH(Path, path);
    EditorFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    // Both options start checked, as initialMenuStates() shows, so the first command turns the
    // option off and the second turns it on again.
    QVERIFY(give(f, id, path));
    QVERIFY(!f.app().hwndMenu->isChecked(id));
    QCOMPARE(f.status(), id == CmdOptionsWordWrap ? QStringLiteral(" Wordwrap toggled.")
                                                  : QStringLiteral(" Load Graphics toggled."));
    QCOMPARE(f.app().statusTicks, 20);
    // The check mark alone could be right while the option is not, so the option itself is looked
    // at too: the wrap of the edit control, or the loadGraphics number.
    if (id == CmdOptionsWordWrap)
        QVERIFY(!f.edit()->wordWrap());
    else
        QCOMPARE(f.app().loadGraphics, 0);
    QVERIFY(give(f, id, path));
    QVERIFY(f.app().hwndMenu->isChecked(id));
    if (id == CmdOptionsWordWrap)
        QVERIFY(f.edit()->wordWrap());
    else
        QCOMPARE(f.app().loadGraphics, 1);
}

void TestMainWindow::checkMarksFollowTheCommand_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<Path>("path");
    // The font ids are consecutive. Courier is the fourth after the first, so this makes 5 fonts
    // by 3 paths, 15 rows. CmdOptionsFontOther gets no row, but the test still checks that its
    // mark stays off.
    for (int id = CmdOptionsFontSystemProportional; id <= CmdOptionsFontCourier; ++id)
        addPaths(qPrintable(QStringLiteral("font %1").arg(id)), id);
}

// Choosing the checked font again keeps it checked; choosing another moves the mark.
void TestMainWindow::checkMarksFollowTheCommand()
{
    QFETCH(int, id);
    QFETCH(Path, path);
    EditorFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    // The second round chooses a font that is already checked. Triggering a checkable QAction can
    // flip its mark, so the command has to leave the mark set whichever path it came by.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(give(f, id, path));
        // The font index is the id's distance from the first font: 0 for the first, 4 for Courier.
        QCOMPARE(f.app().fontIndex, id - CmdOptionsFontSystemProportional);
        for (int other = CmdOptionsFontSystemProportional; other <= CmdOptionsFontOther; ++other)
            QCOMPARE(f.app().hwndMenu->isChecked(other), other == id);
    }
}

// Turning Word Wrap off from the menu is what closing stores.
void TestMainWindow::wordWrapSavedAsShown()
{
    EditorFixture f;
    QVERIFY(f.trigger(CmdOptionsWordWrap));
    QVERIFY(f.trigger(CmdOptionsSave));
    // Starts the window again over the same settings. The menu and the edit control are asked of
    // the fixture afresh afterwards, since they belong to the new window.
    f.start();
    QVERIFY(!f.app().hwndMenu->isChecked(CmdOptionsWordWrap));
    QVERIFY(!f.edit()->wordWrap());
}

void TestMainWindow::greyedCommandsDoNothingByTheirHotkeys_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Key 0 stands for no built-in hotkey, and the test then leaves that press out. A row with a
    // key gives the key and its modifiers as numbers.
    QTest::newRow("Print, greyed until a page is shown") << CmdFilePrint << 0 << 0;
}

// A greyed item's command never runs, whether chosen from the menu, by its
// built-in hotkey or by a user's hotkey.
void TestMainWindow::greyedCommandsDoNothingByTheirHotkeys()
{
    QFETCH(int, id);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    EditorFixture f;
    QVERIFY(!f.app().hwndMenu->isEnabled(id));
    int ran = 0;
    f.window->dispatcher().add(id, [&ran](int) { ++ran; });
    // trigger() refuses a greyed item and returns false, so the refusal is checked here and the
    // counter below.
    QVERIFY(!f.trigger(id));
    if (key != 0)
        f.press(QKeySequence(QKeyCombination(Qt::KeyboardModifiers(modifiers), Qt::Key(key))));
    // give() returns true for the press itself; that nothing ran is told by the counter.
    QVERIFY(give(f, id, Path::Hotkey));
    QCOMPARE(ran, 0);
    // The refused key must not end up in the text as typed input either.
    QCOMPARE(f.edit()->text(), QByteArray());
    f.window->command(id); // the dispatcher is the subject: the program itself still reaches it
    QCOMPARE(ran, 1);
}

void TestMainWindow::greyedMenuGreysItsItems_data()
{
    QTest::addColumn<int>("greyed");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("available");

    QTest::newRow("Styles greys Bold") << CmdStylesMenu << CmdStylesBold << false;
    // The heading sits in a submenu of Page, so greying has to reach through more than one level.
    QTest::newRow("Page greys a heading two menus down") << CmdPageMenu << CmdPageHeading1 << false;
    QTest::newRow("Options greys the Font submenu's items")
        << CmdOptionsMenu << CmdOptionsFontSystemProportional << false;
    // Greying by the shared id must hit the Load Graphics item alone. If it greyed the submenu,
    // the fonts in it would be lost too.
    QTest::newRow("Load Graphics shares the Font submenu's id, not its items")
        << CmdOptionsLoadGraphics << CmdOptionsFontSystemProportional << true;
    QTest::newRow("another menu leaves Bold alone") << CmdPageMenu << CmdStylesBold << true;
}

// A greyed menu cannot be opened: its items do not run by their hotkeys either.
void TestMainWindow::greyedMenuGreysItsItems()
{
    QFETCH(int, greyed);
    QFETCH(int, item);
    QFETCH(bool, available);
    EditorFixture f;
    // The item has to be usable beforehand, or the rows that expect false would prove nothing.
    QVERIFY(f.app().hwndMenu->isAvailable(item));
    f.app().hwndMenu->setEnabled(greyed, false);
    QCOMPARE(f.app().hwndMenu->isAvailable(item), available);
    // isEnabled() tells the item's own state and stays true; isAvailable() also takes in the menus
    // above it. Code that decides whether a command may run needs the second.
    QVERIFY(f.app().hwndMenu->isEnabled(item));
    int ran = 0;
    f.window->dispatcher().add(item, [&ran](int) { ++ran; });
    // The counter adds up over three attempts. An item still available runs by hotkey, by menu and
    // by hotkey again: 1, 2, 3. One under a greyed menu stays at 0 twice and reaches 1 only once
    // the menu is enabled again.
    QVERIFY(give(f, item, Path::Hotkey));
    QCOMPARE(ran, available ? 1 : 0);
    QCOMPARE(give(f, item, Path::MenuTrigger), available);
    QCOMPARE(ran, available ? 2 : 0);
    f.app().hwndMenu->setEnabled(greyed, true);
    QVERIFY(give(f, item, Path::Hotkey));
    QCOMPARE(ran, available ? 3 : 1);
}

void TestMainWindow::specialCharactersListHasTheFocus()
{
    EditorFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTest::keyClick(f.edit()->editorWidget(), Qt::Key_C, Qt::AltModifier);
    // The key click returns with the dialog open, so the test can go on working with it and the
    // window side by side.
    auto *dialog = qobject_cast<QDialog *>(f.window->specialChars().dialog());
    QVERIFY(dialog && dialog->isVisible());
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("characters"));
    QVERIFY(list);
    // Focus arrives only when the window system has made the dialog active, hence the wait.
    QTRY_COMPARE(QApplication::focusWidget(), list);

    // Focus elsewhere in the dialog, Cancel, and Alt+C again: the list again.
    dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->setFocus();
    // Cancel hides the dialog without destroying it: the same dialog and list pointers are used
    // again below.
    dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
    QVERIFY(!dialog->isVisible());
    // The focus goes back to the editor first, so that finding it on the list afterwards is the
    // work of the second opening.
    f.window->activateWindow();
    f.edit()->editorWidget()->setFocus();
    QTest::keyClick(f.edit()->editorWidget(), Qt::Key_C, Qt::AltModifier);
    QVERIFY(dialog->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), list);
    const int before = list->currentRow();
    // Having the focus is not enough: the Down key must also move the current row.
    QTest::keyClick(list, Qt::Key_Down);
    QVERIFY(list->currentRow() != before);
}

void TestMainWindow::fixedFontsMoveTheCheckMark()
{
    EditorFixture f;
    QVERIFY(f.trigger(CmdOptionsFontCourier));
    QCOMPARE(f.app().fontIndex, 4);
    for (int id = CmdOptionsFontSystemProportional; id <= CmdOptionsFontOther; ++id)
        QCOMPARE(f.app().hwndMenu->isChecked(id), id == CmdOptionsFontCourier);
    // The style hint is what the program asked for, so the check holds whatever font families the
    // system has.
    QCOMPARE(f.edit()->editorFont().styleHint(), QFont::Monospace);
    QCOMPARE(f.edit()->editorFont().pointSize(), 10);

    QVERIFY(f.trigger(CmdFileNew)); // a document made later takes the font too
    QCOMPARE(f.edit()->editorFont().styleHint(), QFont::Monospace);
    QVERIFY(f.trigger(CmdOptionsFontRoman));
    QCOMPARE(f.edit()->editorFont().styleHint(), QFont::Serif);
}

void TestMainWindow::selectAndDeselect()
{
    EditorFixture f;
    f.edit()->setText("abc\ndef");
    f.edit()->setSelection(2, 2);
    QVERIFY(f.trigger(CmdEditSelectAll));
    // The text has 7 characters with its line end, so the selection runs from 0 to 7.
    QCOMPARE(f.edit()->selection(EditControl::AnchorSel), 0);
    QCOMPARE(f.edit()->selection(EditControl::CursorSel), 7);
    QVERIFY(f.trigger(CmdEditDeselectAll));
    // Deselecting collapses the selection at the cursor's end, 7, and does not bring back the
    // earlier position 2.
    QCOMPARE(f.edit()->selection(EditControl::AnchorSel), 7);
    QCOMPARE(f.edit()->selection(EditControl::CursorSel), 7);
}

void TestMainWindow::undoRevertsTheLastChange()
{
    EditorFixture f;
    // The five letters go in as one insertion, and one Undo takes them out together.
    f.edit()->insert(QStringLiteral("typed"));
    QVERIFY(f.trigger(CmdEditUndo));
    QCOMPARE(f.edit()->text(), QByteArray());
}

void TestMainWindow::mouseButtonsOverTheTextOpenNoMenu_data()
{
    QTest::addColumn<bool>("chord");
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("the right button") << false << QStringList();
    QTest::newRow("both buttons: the ring list alone")
        << true << QStringList{QStringLiteral("Active File List")};
}

// The right button over the text, pressed as the window system delivers it,
// opens no menu of the edit widget's own: the Edit menu holds its commands,
// with keys that do what they say, and its Paste cuts a long line into rows.
void TestMainWindow::mouseButtonsOverTheTextOpenNoMenu()
{
    QFETCH(bool, chord);
    QFETCH(QStringList, asked);
    EditorFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.edit()->setText("some text");
    QWindow *window = f.window->windowHandle();
    QWidget *viewport = static_cast<QAbstractScrollArea *>(f.edit()->editorWidget())->viewport();
    const QPoint at = viewport->mapTo(f.window.get(), QPoint(20, 5));
    if (chord)
        QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mousePress(window, Qt::RightButton, {}, at);
    QTest::mouseRelease(window, Qt::RightButton, {}, at);
    if (chord)
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();

    QWidget *popup = QApplication::activePopupWidget();
    if (popup)
        popup->close();
    QVERIFY2(!popup, "a menu popped up over the text");
    QStringList titles;
    for (const ScriptedPrompts::Asked &each : f.prompts.asked())
        titles << each.title;
    QCOMPARE(titles, asked);
    QCOMPARE(f.edit()->text(), QByteArray("some text"));
}

void TestMainWindow::unknownCommandDoesNothing()
{
    EditorFixture f;
    f.edit()->setText("keep");
    // dispatch() reports an unknown id by returning false; command() below is given the same id
    // and must leave the text alone and ask nothing.
    QVERIFY(!f.window->dispatcher().dispatch(4242));
    f.window->command(4242); // the dispatcher is the subject: no menu item or key has this id
    QCOMPARE(f.edit()->text(), QByteArray("keep"));
    QVERIFY(f.prompts.asked().isEmpty());
}

// The window's tests start no page engine: Test! then says so and editing goes on untouched.
void TestMainWindow::testWithoutViewerStaysEditing()
{
    EditorFixture f;
    f.edit()->setText("<p>text</p>");
    QVERIFY(f.app().hwndMenu->isEnabled(CmdTest));
    // trigger() is true because the item could be chosen, although the command then fails. The
    // checks that follow make sure that nothing is left half switched: mode, item text, menus and
    // text are as before.
    QVERIFY(f.trigger(CmdTest));
    QCOMPARE(f.app().testMode, 0);
    QVERIFY(!f.window->testMode().viewer());
    QCOMPARE(f.status(), QStringLiteral(" Error loading HTML file!"));
    QCOMPARE(f.app().statusTicks, 50);
    QCOMPARE(f.app().hwndMenu->itemText(CmdTest), QStringLiteral("~Test!"));
    QVERIFY(f.app().hwndMenu->isEnabled(CmdEditMenu));
    QVERIFY(f.app().hwndMenu->isEnabled(CmdFileSave));
    QVERIFY(!f.app().hwndMenu->isEnabled(CmdFilePrint));
    // An empty path means that no copy of the document made for the viewer is left behind.
    QVERIFY(f.window->testMode().copy().path().isEmpty());
    QCOMPARE(f.edit()->text(), QByteArray("<p>text</p>"));
}

void TestMainWindow::insertTextIgnoredInTestMode()
{
    EditorFixture f;
    f.window->insertText(QStringLiteral("&eacute;"));
    QCOMPARE(f.edit()->text(), QByteArray("&eacute;"));
    // Test mode is set by hand, as no page engine runs here, and is put back to 0 before the text
    // is checked and the fixture goes.
    f.app().testMode = 1;
    f.window->insertText(QStringLiteral("&uuml;"));
    f.app().testMode = 0;
    QCOMPARE(f.edit()->text(), QByteArray("&eacute;"));
}

void TestMainWindow::closeButtonAsksAndStays()
{
    EditorFixture f;
    f.edit()->insert(QStringLiteral("unsaved"));
    f.prompts.answerMessage(Prompts::Answer::No);
    QSignalSpy ended(f.window.get(), &MainWindow::ended);
    // No to the question makes the window refuse the close event, so close() returns false and
    // ended() is not emitted.
    QVERIFY(!f.window->close());
    QCOMPARE(ended.count(), 0);
    QCOMPARE(f.prompts.asked().size(), 1);
    QCOMPARE(f.prompts.asked().first().text,
             QStringLiteral("The file currently being edited has not been saved.  Continue?"));
    QCOMPARE(f.edit()->text(), QByteArray("unsaved"));

    f.prompts.answerMessage(Prompts::Answer::Yes);
    QVERIFY(f.window->close());
    QCOMPARE(ended.count(), 1);
    // Closing empties the ring while the window object lives on in the fixture, so current() is
    // null from here on and f.edit() has no document to go by.
    QVERIFY(f.ring().current() == nullptr);
}

// What a user does: start with a file, type, press Ctrl+S, Ctrl+B on a
// selection, and leave with Alt+X.
void TestMainWindow::typingAndHotkeysEndToEnd()
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("page.html"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<P>\r\n");
    }
    EditorFixture f({path});
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QWidget *editor = f.edit()->editorWidget();
    editor->setFocus();
    // The edit control holds line ends as a single LF, and offset 3 is just behind the tag.
    f.edit()->setSelection(3, 3);
    QTest::keyClicks(editor, QStringLiteral("Hello"));
    QVERIFY(f.edit()->isChanged());
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    // Saving writes the CR LF of the file back: 3 bytes of tag, 5 typed and 2 of line end make the
    // 10 in the status text.
    QCOMPARE(EditorFixture::readFile(path), QByteArray("<P>Hello\r\n"));
    QVERIFY(!f.edit()->isChanged());
    QCOMPARE(f.status(), QStringLiteral(" Saving:  10 bytes... Done!"));

    // Offsets 3 to 8 are the typed word. The tags go round it and the word stays selected, without
    // the tags.
    f.edit()->setSelection(3, 8);
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(f.edit()->text(), QByteArray("<P><B>Hello</B>\n"));
    QCOMPARE(f.edit()->selectedText(), QStringLiteral("Hello"));

    QSignalSpy ended(f.window.get(), &MainWindow::ended);
    f.prompts.answerMessage(Prompts::Answer::Yes); // leave the bold word unsaved
    QTest::keyClick(editor, Qt::Key_X, Qt::AltModifier);
    QCOMPARE(ended.count(), 1);
    // The file still holds what Ctrl+S wrote, without the bold tags: leaving with Yes does not
    // save.
    QCOMPARE(EditorFixture::readFile(path), QByteArray("<P>Hello\r\n"));
}

void TestMainWindow::ringNavigationEnabledWithTwoDocuments()
{
    EditorFixture f;
    Menu *menu = f.app().hwndMenu;
    QVERIFY(!menu->isEnabled(CmdFileRingLeft));
    QVERIFY(f.trigger(CmdFileNew));
    QVERIFY(menu->isEnabled(CmdFileRingLeft) && menu->isEnabled(CmdFileRingRight));
    // Closing the second document leaves one, and both items must be greyed again.
    QVERIFY(f.trigger(CmdFileClose));
    QVERIFY(!menu->isEnabled(CmdFileRingLeft) && !menu->isEnabled(CmdFileRingRight));
}

void TestMainWindow::onlyTheCurrentDocumentIsVisible()
{
    EditorFixture f;
    // isVisible() is true only if the parents are visible too, so without a shown window the
    // checks for visible controls could not pass.
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const QString path = f.writeFile(QStringLiteral("bg.html"), "background");
    // NewDocument::Behind adds the document without making it current, so its edit control must
    // stay hidden until the ring moves to it.
    RINGFILE *background =
        openInNewDocument(f.ring(), path, f.window.get(), Errors::Shown, NewDocument::Behind);
    QVERIFY(background);
    QVERIFY(f.ring().current() != background);
    QVERIFY(f.edit()->isVisible());
    QVERIFY(!background->hwndEdit->isVisible());
    // The move has to do two things, show the new current control and hide the old one; if the
    // second were left out, both would be visible.
    QVERIFY(f.trigger(CmdFileRingRight));
    QVERIFY(background->hwndEdit->isVisible());
    QVERIFY(!f.ring().first()->hwndEdit->isVisible());
}

namespace {

// Whether Scintilla has idle work (a wrap, in the background) to do for the
// document: it runs from timers of its core object.
bool idleWorkPending(const RINGFILE *doc)
{
    auto *sci = static_cast<QsciScintilla *>(doc->hwndEdit->editorWidget());
    const auto *core =
        reinterpret_cast<QObject *>(sci->SendScintilla(QsciScintillaBase::SCI_GETDIRECTPOINTER));
    const QList<QTimer *> timers = core->findChildren<QTimer *>(Qt::FindDirectChildrenOnly);
    return std::any_of(timers.cbegin(), timers.cend(), [](const QTimer *timer) { return timer->isActive(); });
}

} // namespace

// A document wrapped once stays wrapped when the user moves around the ring:
// each one shown again anew would be wrapped again from its first line, and
// with many documents open their wraps, going on behind the current one,
// hold up the keys for seconds.
void TestMainWindow::switchingKeepsTheWrapDone()
{
    QByteArray text;
    for (int i = 0; i < 3000; ++i)
        text += "<p>a line of words long enough to be wrapped into rows of the window, line " +
                QByteArray::number(i) + "</p>\n";
    EditorFixture f;
    f.start({f.writeFile(QStringLiteral("a.html"), text), f.writeFile(QStringLiteral("b.html"), text)});
    f.window->resize(400, 300);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    RINGFILE *first = f.ring().first();
    RINGFILE *second = f.ring().last();
    QVERIFY(first->hwndEdit->wordWrap() && second->hwndEdit->wordWrap());
    for (RINGFILE *doc : {first, second}) {
        while (f.ring().current() != doc)
            QVERIFY(f.trigger(CmdFileRingRight));
        QTRY_VERIFY_WITH_TIMEOUT(!idleWorkPending(doc), 20000);
    }
    for (int move = 0; move < 4; ++move) {
        QVERIFY(f.trigger(move % 2 ? CmdFileRingLeft : CmdFileRingRight));
        QVERIFY(!idleWorkPending(first));
        QVERIFY(!idleWorkPending(second));
    }
}

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included below,
// after the class.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
