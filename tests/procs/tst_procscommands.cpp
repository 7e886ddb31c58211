/*
 * Drives the External Processes commands through a real editor window. A test writes a PROCS.INI
 * with startWith(), gives a command by menu or key with give(), and then looks at the output
 * window, the status line, the focus or the stored table. What must happen in the middle of a
 * command, such as filling in a dialog or pressing Esc during a run, is set up as a callback
 * before the command is given. The macro test gets its findings through g_seen, which a REXX
 * function registered in initTestCase() fills.
 */
#include "core/commandids.h"
#include "core/menu.h"
#include "procs/extprocspage.h"
#include "procs/macrorunner.h"
#include "procs/macrothread.h"
#include "procs/outputwindow.h"
#include "procs/processlauncher.h"
#include "procs/processtable.h"
#include "procs/processtablestore.h"
#include "procs/procscommands.h"
#include "procs/procsfile.h"
#include "support/during.h"
#include "support/editorfixture.h"
#include "support/procentries.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QtTest>

#include <cstring>

#define INCL_RXFUNC
#include <rexxsaa.h>

namespace {

// The macro has to expand to a string literal, since the compiler joins it with the path that
// follows.
const QString kFixtures = QStringLiteral(VELLIX_FIXTURES "/procs/");

// What the macro saw of the editor, gathered on the editor's thread.
QByteArray g_seen;

// Called from a REXX macro. It has the text put together by a lambda on the editor's thread, in
// the form thread|file name|status line, so that one comparison covers all three. Without a ring
// in the macro context the text is "no context", which also fails that comparison instead of
// dereferencing null.
APIRET APIENTRY vellixTestContext(PCSZ, ULONG, PRXSTRING, PCSZ, PRXSTRING result)
{
    MacroRunner::callInEditorThread([] {
        const Ring *ring = macroContext().ring;
        const bool onEditorThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        g_seen = !ring ? QByteArray("no context")
                       : (onEditorThread ? "editor thread|" : "macro thread|") +
                             ring->current()->fileName.toUtf8() + '|' +
                             ring->app().shell->statusText().toUtf8();
    });
    // A REXX string carries its length apart, so two bytes without a terminator are enough; the
    // interpreter hands in a buffer that has room for short results. Returning 0 tells it that the
    // call succeeded, while another value would raise an error in the macro.
    std::memcpy(result->strptr, "ok", 2);
    result->strlength = 2;
    return 0;
}

enum class Path { Menu, Hotkey };

// The command as a user gives it: the menu item, or its key of the built-in table.
void give(EditorFixture &f, int id, Path path)
{
    if (path == Path::Menu) {
        // A failing QVERIFY leaves only this helper, and the calling test goes on to its own
        // checks.
        QVERIFY(f.trigger(id));
        return;
    }
    // The ids of ExtProc 1 to 9 must be consecutive, as Qt's digit keys are: CmdFileExtProc5 gives
    // Key_1 + 4, which is Key_5. The command that opens the dialog has the digit 0, which stands
    // before 1 in Qt's numbering, so it is handled apart.
    const Qt::Key key = id == CmdFileExtProcOther ? Qt::Key_0 : Qt::Key(Qt::Key_1 + id - CmdFileExtProc1);
    QTest::keyClick(f.edit()->editorWidget(), key, Qt::ControlModifier | Qt::AltModifier);
}

// A window that does not exist yet counts as empty text, so a condition can ask for the output
// before the first run has made the window.
QString outputText(EditorFixture &f)
{
    return f.window->launcher()->outputWindow() ? f.window->launcher()->outputWindow()->text() : QString();
}

} // namespace

// Lets Path be a column type for addColumn() and QFETCH. The macro has to stand outside the
// unnamed namespace, because it specializes a template of Qt's.
Q_DECLARE_METATYPE(Path)

class TestProcsCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void extProcRunsOnTheCurrentFile_data();
    void extProcRunsOnTheCurrentFile();
    void entriesOfOneShortcutRunInTableOrder();
    void shortcutWithoutEntriesDoesNothing();
    void greyedSubmenuHoldsOffItsKeys();
    void failuresShowTheErrorText_data();
    void failuresShowTheErrorText();
    void macroSeesTheEditorOnItsThread();
    void escStopsARunawayProgram();
    void runningTextStaysWhileTheRunLasts();
    void runProcessDialog_data();
    void runProcessDialog();
    void runProcessDialogCancelled();
    void outputWindowCommandShowsTheKeptText();
    void tableAndOutputPositionSurviveARestart();
    void extProcsPageEditsTheTableInForce();
    void notebookWritesTheTableOnOkAndEsc_data();
    void notebookWritesTheTableOnOkAndEsc();
    void notebookSaysWhenTheTableCannotBeWritten();

private:
    // A window started on a settings directory that holds this PROCS.INI.
    void startWith(EditorFixture &f, const std::vector<PROCENTRY> &entries, const QStringList &files = {});
};

// Runs once before the first test. The name registered here is the one a macro must use to call
// the function.
void TestProcsCommands::initTestCase()
{
    MacroThread::instance().post([] {
        RexxRegisterFunctionExe("vellixTestContext",
                                reinterpret_cast<RexxFunctionHandler *>(&vellixTestContext));
    });
}

void TestProcsCommands::startWith(EditorFixture &f, const std::vector<PROCENTRY> &entries,
                                  const QStringList &files)
{
    // The file has to be there before f.start(), so that the window finds the table when it comes
    // up.
    QVERIFY(writeProcessTable(QDir(f.settings.path()).filePath(QStringLiteral("PROCS.INI")),
                              ProcessTable(entries)));
    f.start(files);
    f.window->show();
    f.window->activateWindow();
    // Activation is up to the window system and takes time. Until the window is active,
    // QApplication::focusWidget() does not report the editor, and the tests that compare the focus
    // would fail.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.edit()->editorWidget()->setFocus();
}

void TestProcsCommands::extProcRunsOnTheCurrentFile_data()
{
    QTest::addColumn<int>("shortcut");
    QTest::addColumn<Path>("path");
    QTest::addColumn<bool>("untitled");
    // Both ends and the middle of the range 1 to 9, so a shift in the ids or in the keys shows up.
    for (int shortcut : {1, 5, 9}) {
        QTest::addRow("ExtProc %d, menu", shortcut) << shortcut << Path::Menu << false;
        QTest::addRow("ExtProc %d, Ctrl+Alt+%d", shortcut, shortcut) << shortcut << Path::Hotkey << false;
    }
    QTest::addRow("untitled, menu") << 2 << Path::Menu << true;
    QTest::addRow("untitled, hotkey") << 2 << Path::Hotkey << true;
}

// "%fn" in any case is the current file as one argument, blanks and all; an
// untitled document gives an empty one. The output window collects it hidden.
void TestProcsCommands::extProcRunsOnTheCurrentFile()
{
    QFETCH(int, shortcut);
    QFETCH(Path, path);
    QFETCH(bool, untitled);
    EditorFixture f;
    // Two blanks in the name: splitting the line after %fn was replaced would raise the count of
    // arguments, and tidying up blanks would lose one of the two.
    const QString file = f.writeFile(QStringLiteral("a  b.html"), "<P>");
    startWith(
        f,
        {procEntry(QStringLiteral("args"), kFixtures + "args.sh", QStringLiteral("-q   %FN -o"), shortcut)},
        untitled ? QStringList() : QStringList{file});
    // Relies on the submenu's own id standing directly before that of ExtProc 1, so that the id
    // plus 5 is ExtProc 5.
    give(f, CmdFileExtProcMenu + shortcut, path);
    QTRY_VERIFY(f.window->launcher()->outputWindow());
    const QString argument = untitled ? QString() : file;
    // The script prints the count and then each argument in angle brackets. For an untitled
    // document the middle line is "<>" and the count stays 3, so the empty argument is passed on
    // and not dropped.
    QCOMPARE(outputText(f), QStringLiteral("count 3\n<-q>\n<%1>\n<-o>\n").arg(argument));
    QVERIFY(!f.window->launcher()->outputWindow()->isVisible());
    QCOMPARE(f.status(), QString());
    // A run that collects its output hidden must not take the keyboard away from the editor.
    QCOMPARE(QApplication::focusWidget(), f.edit()->editorWidget());
}

// Two entries on one key run in table order with the separator between them;
// the first run makes the window, so nothing stands before the first output.
void TestProcsCommands::entriesOfOneShortcutRunInTableOrder()
{
    EditorFixture f;
    // The entry on shortcut 4 stands between the two on 3, so the test also shows that it is
    // passed over. printf writes no line end of its own, hence the expected text stops right after
    // "second".
    startWith(f,
              {procEntry(QStringLiteral("first"), QStringLiteral("/bin/echo"), QStringLiteral("first"), 3),
               procEntry(QStringLiteral("other"), QStringLiteral("/bin/echo"), QStringLiteral("other"), 4),
               procEntry(QStringLiteral("second"), QStringLiteral("printf"), QStringLiteral("second"), 3)});
    // With 0 the outputs of successive runs add up: "first\n", then the separator
    // "\n----------\n", then "second". With 1, set further down, the next command begins on an
    // empty window and only "other\n" is left.
    f.app().options.clearOutput = 0;
    give(f, CmdFileExtProc3, Path::Hotkey);
    QCOMPARE(outputText(f), QStringLiteral("first\n\n----------\nsecond"));
    f.app().options.clearOutput = 1;
    give(f, CmdFileExtProc4, Path::Menu);
    QCOMPARE(outputText(f), QStringLiteral("other\n"));
}

void TestProcsCommands::shortcutWithoutEntriesDoesNothing()
{
    EditorFixture f;
    // Shortcut 0 ties the entry to none of the nine commands, so ExtProc 1 finds nothing to run,
    // although the table is not empty.
    startWith(f, {procEntry(QStringLiteral("only"), QStringLiteral("/bin/echo"), QString(), 0)});
    const QString status = f.status();
    give(f, CmdFileExtProc1, Path::Hotkey);
    give(f, CmdFileExtProc1, Path::Menu);
    QCOMPARE(f.window->launcher()->outputWindow(), nullptr);
    QCOMPARE(f.status(), status);
}

// Test mode greys the whole External Processes submenu: its items' keys run
// nothing either.
void TestProcsCommands::greyedSubmenuHoldsOffItsKeys()
{
    EditorFixture f;
    startWith(f, {procEntry(QStringLiteral("echo"), QStringLiteral("/bin/echo"), QStringLiteral("ran"), 1)});
    f.app().hwndMenu->setEnabled(CmdFileExtProcMenu, false);
    int dialogs = 0;
    // This answer is there only to count: a dialog opened by Ctrl+Alt+0 would raise the number,
    // which has to stay 0.
    f.prompts.answerDialog([&dialogs](QDialog *) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    give(f, CmdFileExtProc1, Path::Hotkey);
    give(f, CmdFileExtProcOther, Path::Hotkey);
    QCOMPARE(f.window->launcher()->outputWindow(), nullptr);
    QCOMPARE(dialogs, 0);
    // The same key works again once the submenu is enabled, so it was the greyed state that held
    // it off and not a missing entry or a lost focus.
    f.app().hwndMenu->setEnabled(CmdFileExtProcMenu, true);
    give(f, CmdFileExtProc1, Path::Hotkey);
    QCOMPARE(outputText(f), QStringLiteral("ran\n"));
}

void TestProcsCommands::failuresShowTheErrorText_data()
{
    QTest::addColumn<QString>("fileName");
    // Two failures to start a program and two inside a REXX macro; the user sees the same text for
    // all four.
    QTest::newRow("no such program") << QStringLiteral("vellix-no-such-program");
    QTest::newRow("not executable") << kFixtures + "notexecutable.sh";
    QTest::newRow("REXX syntax error") << kFixtures + "syntaxerror.hm";
    QTest::newRow("REXX runtime error") << kFixtures + "runtimeerror.hm";
}

// The error text has no countdown of its own: a running one goes on.
void TestProcsCommands::failuresShowTheErrorText()
{
    QFETCH(QString, fileName);
    EditorFixture f;
    startWith(f, {procEntry(QStringLiteral("bad"), fileName, QString(), 6)});
    f.app().statusTicks = 7;
    give(f, CmdFileExtProc6, Path::Hotkey);
    QCOMPARE(f.status(), QStringLiteral(" Error running ExtProc"));
    // Still 7, so showing the error neither restarted the countdown nor stopped it.
    QCOMPARE(f.app().statusTicks, 7);
}

// A macro's function reaches the editor on the editor's thread, with the
// context of this window, while the status line says what runs.
void TestProcsCommands::macroSeesTheEditorOnItsThread()
{
    EditorFixture f;
    const QString file = f.writeFile(QStringLiteral("page.html"), "<P>");
    startWith(f, {procEntry(QStringLiteral("context"), kFixtures + "context.hm", QString(), 2)}, {file});
    // The variable outlives a single test, so it is emptied to make sure that the text compared
    // below comes from this run.
    g_seen.clear();
    give(f, CmdFileExtProc2, Path::Menu);
    QCOMPARE(g_seen, "editor thread|" + file.toUtf8() + "| Running " + (kFixtures + "context.hm").toUtf8() +
                         "...  (Esc stops it)");
    // "ok" is what the REXX function returned, so the answer found its way back into the macro and
    // from there to the output window.
    QCOMPARE(outputText(f), QStringLiteral("ok\n"));
    QCOMPARE(f.status(), QString());
}

// Esc reaches the run, not the hotkey table or the editor, and the run ends.
void TestProcsCommands::escStopsARunawayProgram()
{
    EditorFixture f;
    startWith(f, {procEntry(QStringLiteral("forever"), kFixtures + "forever.sh", QString(), 7)});
    QWidget *editor = f.edit()->editorWidget();
    // The key is pressed only after the script has written its first full line, so the program is
    // surely running by then. This has to be set up before give(), because that call lasts as long
    // as the run does.
    During press([&f] { return outputText(f).contains(QLatin1Char('\n')); },
                 [editor] { QTest::keyClick(editor, Qt::Key_Escape); });
    give(f, CmdFileExtProc7, Path::Hotkey);
    QVERIFY(press.done());
    QCOMPARE(f.status(), QStringLiteral(" ExtProc stopped"));
    QCOMPARE(f.edit()->text(), QByteArray());
}

// What runs stays on the status line for as long as the run lasts, even where an earlier text's
// countdown would have cleared the line in the meantime.
void TestProcsCommands::runningTextStaysWhileTheRunLasts()
{
    EditorFixture f;
    startWith(f, {procEntry(QStringLiteral("forever"), kFixtures + "forever.sh", QString(), 7)});
    f.window->showStatus(QStringLiteral(" an earlier text"), 2);
    QWidget *editor = f.edit()->editorWidget();
    QString shownLate;
    QElapsedTimer clock;
    clock.start();
    // Long after the earlier text's two ticks would have run out.
    During press([&clock] { return clock.elapsed() > 600; },
                 [&f, &shownLate, editor] {
                     // The status is taken before the key press, since stopping replaces the
                     // running text with " ExtProc stopped".
                     shownLate = f.status();
                     QTest::keyClick(editor, Qt::Key_Escape);
                 });
    give(f, CmdFileExtProc7, Path::Hotkey);
    QVERIFY(press.done());
    QCOMPARE(shownLate, QStringLiteral(" Running ") + kFixtures + "forever.sh...  (Esc stops it)");
    QCOMPARE(f.status(), QStringLiteral(" ExtProc stopped"));
}

void TestProcsCommands::runProcessDialog_data()
{
    QTest::addColumn<Path>("path");
    QTest::newRow("menu") << Path::Menu;
    QTest::newRow("Ctrl+Alt+0") << Path::Hotkey;
}

// A name typed in other letter case takes that entry, its parameters first.
void TestProcsCommands::runProcessDialog()
{
    QFETCH(Path, path);
    EditorFixture f;
    // The entry's own parameter "one" comes first and the typed "two  three" is split at its
    // blanks, which makes three arguments. The double blank does not produce an empty one.
    startWith(f, {procEntry(QStringLiteral("Arguments"), kFixtures + "args.sh", QStringLiteral("one"), 0)});
    QStringList choices;
    f.prompts.answerDialog([&choices](QDialog *dialog) {
        auto *combo = dialog->findChild<QComboBox *>();
        for (int i = 0; i < combo->count(); ++i)
            choices << combo->itemText(i);
        // Only the text is set and no item is picked, so finding the entry in spite of the other
        // letter case is left to the command.
        combo->setEditText(QStringLiteral("ARGUMENTS"));
        const auto fields = dialog->findChildren<QLineEdit *>();
        for (QLineEdit *field : fields) {
            // An editable combo box contains a line edit of its own, which findChildren() returns
            // too. Without this test the parameters would overwrite the name just typed.
            if (field != combo->lineEdit())
                field->setText(QStringLiteral("two  three"));
        }
        dialog->accept();
        return int(QDialog::Accepted);
    });
    give(f, CmdFileExtProcOther, path);
    QVERIFY(f.prompts.allAnswersUsed());
    QCOMPARE(choices, QStringList{QStringLiteral("Arguments")});
    QCOMPARE(outputText(f), QStringLiteral("count 3\n<one>\n<two>\n<three>\n"));
    QCOMPARE(QApplication::focusWidget(), f.edit()->editorWidget());
}

void TestProcsCommands::runProcessDialogCancelled()
{
    EditorFixture f;
    startWith(f, {procEntry(QStringLiteral("echo"), QStringLiteral("/bin/echo"), QString(), 0)});
    f.prompts.answerDialog([](QDialog *dialog) {
        // The name typed is a valid one, so it is the rejection alone that keeps the program from
        // running.
        dialog->findChild<QComboBox *>()->setEditText(QStringLiteral("echo"));
        dialog->reject();
        return int(QDialog::Rejected);
    });
    give(f, CmdFileExtProcOther, Path::Menu);
    QVERIFY(f.prompts.allAnswersUsed());
    QCOMPARE(f.window->launcher()->outputWindow(), nullptr);
}

// Closing only hides the window; Output Window shows the same text again.
void TestProcsCommands::outputWindowCommandShowsTheKeptText()
{
    EditorFixture f;
    startWith(f, {procEntry(QStringLiteral("echo"), QStringLiteral("/bin/echo"), QStringLiteral("kept"), 8)});
    QVERIFY(f.app().hwndMenu->isEnabled(CmdFileOutputWindow));
    // The command makes the window even when nothing has run yet; its text is then empty.
    QVERIFY(f.trigger(CmdFileOutputWindow));
    OutputWindow *window = f.window->launcher()->outputWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Output Window"));
    QCOMPARE(window->text(), QString());
    window->close();
    QVERIFY(!window->isVisible());
    // The run adds its text to the closed window without bringing it up.
    give(f, CmdFileExtProc8, Path::Hotkey);
    QVERIFY(!window->isVisible());
    QVERIFY(f.trigger(CmdFileOutputWindow));
    // Closing did not destroy the window, so the pointer taken before is still the launcher's own.
    QCOMPARE(f.window->launcher()->outputWindow(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->text(), QStringLiteral("kept\n"));
}

// PROCS.INI as the page left it, and the output window's place in FLPOS,
// are there again after a restart.
void TestProcsCommands::tableAndOutputPositionSurviveARestart()
{
    EditorFixture f;
    startWith(f, {});
    QVERIFY(f.window->launcher()->processTable().isEmpty());
    // processTable() gives access to the launcher's own table, so the entry added here is in force
    // at once but reaches the disk only with the save below.
    f.window->launcher()->processTable().add(
        procEntry(QStringLiteral("tidy"), QStringLiteral("tidy"), QStringLiteral("-m %fn"), 4));
    QVERIFY(saveProcessTable(f.window->launcher()->processTable()));
    QVERIFY(f.trigger(CmdFileOutputWindow));
    SWP place{};
    place.cx = 640;
    place.cy = 300;
    place.x = 40;
    place.y = 50;
    f.window->launcher()->outputWindow()->setPosition(place);
    // Read back because the window system may adjust the place asked for; what has to survive is
    // the place the window really got.
    const SWP placed = f.window->launcher()->outputWindow()->position();
    QVERIFY(f.trigger(CmdOptionsSave));

    // A second start of the same fixture, on the same settings directory. Launcher and window are
    // fetched anew from here on, because pointers from before the restart must not be used.
    f.start();
    QCOMPARE(f.window->launcher()->processTable().count(), 1);
    QCOMPARE(procName(f.window->launcher()->processTable().at(0)), QStringLiteral("tidy"));
    QCOMPARE(procParams(f.window->launcher()->processTable().at(0)), QStringLiteral("-m %fn"));
    QCOMPARE(f.window->launcher()->processTable().at(0).shortcut, 4);
    // A stored position does not open the window at the start; it is made when the command asks
    // for it.
    QCOMPARE(f.window->launcher()->outputWindow(), nullptr);
    QVERIFY(f.trigger(CmdFileOutputWindow));
    const SWP again = f.window->launcher()->outputWindow()->position();
    QCOMPARE(again.cx, placed.cx);
    QCOMPARE(again.cy, placed.cy);
    QCOMPARE(again.x, placed.x);
    QCOMPARE(again.y, placed.y);
}

// The page the options notebook shows edits the window's own table: a
// deleted entry no longer runs, and the notebook's save writes what is left.
void TestProcsCommands::extProcsPageEditsTheTableInForce()
{
    EditorFixture f;
    startWith(f,
              {procEntry(QStringLiteral("gone"), QStringLiteral("/bin/echo"), QStringLiteral("gone"), 5),
               procEntry(QStringLiteral("stays"), QStringLiteral("/bin/echo"), QStringLiteral("stays"), 5)});
    // Declared after the fixture and so destroyed before it, while the table that the page edits
    // still exists.
    std::unique_ptr<QWidget> widget(makeExtProcsPage(f.app(), f.window->launcher()->processTable(), nullptr));
    auto *page = qobject_cast<ExtProcsPage *>(widget.get());
    QVERIFY(page);
    QCOMPARE(page->lines(), QStringList({QStringLiteral("(5) gone"), QStringLiteral("(5) stays")}));
    // Both entries have shortcut 5, so the one command would print both texts if the deletion had
    // not taken effect.
    page->selectLine(0);
    page->deleteSelected();
    give(f, CmdFileExtProc5, Path::Hotkey);
    QCOMPARE(outputText(f), QStringLiteral("stays\n"));
    QVERIFY(saveProcessTable(f.window->launcher()->processTable()));
    const ProcessTable stored =
        readProcessTable(QDir(f.settings.path()).filePath(QStringLiteral("PROCS.INI")));
    QCOMPARE(stored.listLines(), QStringList{QStringLiteral("(5) stays")});
}

void TestProcsCommands::notebookWritesTheTableOnOkAndEsc_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("OK") << false;
    QTest::newRow("Esc") << true;
}

// Other Options from the menu: its fifth page is the window's process page, and
// however the notebook closes, PROCS.INI holds what the page left.
void TestProcsCommands::notebookWritesTheTableOnOkAndEsc()
{
    QFETCH(bool, escape);
    EditorFixture f;
    startWith(f,
              {procEntry(QStringLiteral("gone"), QStringLiteral("/bin/echo"), QStringLiteral("gone"), 5),
               procEntry(QStringLiteral("stays"), QStringLiteral("/bin/echo"), QStringLiteral("stays"), 6)});
    const QString path = QDir(f.settings.path()).filePath(QStringLiteral("PROCS.INI"));
    QStringList storedWhileOpen;
    // The captures are references to locals of this test, which is fine because the notebook is
    // opened and closed within the trigger() call below.
    f.prompts.answerDialog([&](QDialog *dialog) {
        auto *tabs = dialog->findChild<QTabWidget *>();
        auto *page = tabs ? qobject_cast<ExtProcsPage *>(tabs->widget(4)) : nullptr;
        // Leaving early keeps storedWhileOpen empty, so the comparison with two lines fails the
        // test. The check on tabs before it avoids calling widget() on a null pointer; index 4 is
        // the fifth page, as counting starts at 0.
        if (!page)
            return -1;
        page->selectLine(0);
        page->deleteSelected();
        // Read while the notebook is still open: the deleted entry must still be in the file,
        // since writing waits until the notebook closes.
        storedWhileOpen = readProcessTable(path).listLines();
        // open() returns at once, so a local loop is needed to wait for the end of the dialog. The
        // connection is made before anything can close it.
        QEventLoop loop;
        connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        dialog->open();
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        // If the key or the click has closed the dialog already, finished() has been emitted and
        // its quit() had no effect on a loop not yet running. Entering the loop then would wait
        // forever.
        if (dialog->isVisible())
            loop.exec();
        return dialog->result();
    });
    QVERIFY(f.trigger(CmdOptionsOther));
    QCOMPARE(storedWhileOpen, QStringList({QStringLiteral("(5) gone"), QStringLiteral("(6) stays")}));
    QCOMPARE(readProcessTable(path).listLines(), QStringList{QStringLiteral("(6) stays")});
}

// A PROCS.INI that cannot be written stays as it was, and the status line says so.
void TestProcsCommands::notebookSaysWhenTheTableCannotBeWritten()
{
    EditorFixture f;
    startWith(f, {procEntry(QStringLiteral("one"), QStringLiteral("/bin/echo"), QString(), 1)});
    const QString path = QDir(f.settings.path()).filePath(QStringLiteral("PROCS.INI"));
    // A directory in place of the file makes the write fail for the super-user as well, which
    // taking away permissions would not do.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
    f.prompts.answerDialog([](QDialog *dialog) {
        // Accepting without a change is enough to start the write.
        dialog->accept();
        return dialog->result();
    });
    QVERIFY(f.trigger(CmdOptionsOther));
    QCOMPARE(f.status(), QStringLiteral(" Couldn't write ") + path + "!");
    QVERIFY(QFileInfo(path).isDir());
}

QTEST_MAIN(TestProcsCommands)
#include "tst_procscommands.moc"
