// The recovery journal of a real window: every kind of edit reaches it a
// moment after it is made, a burst of keys is one write, a small edit of a
// large page writes little, a save, a close or a reload takes it away, a
// failed write is told once while editing goes on, and journals kept when
// the editor ends are offered back and give the exact text.
#include "core/commandids.h"
#include "core/menu.h"
#include "core/posixfile.h"
#include "procs/macrofunctions.h"
#include "ring/fileio.h"
#include "ring/journalrecords.h"
#include "ring/journals.h"
#include "ring/journalwriter.h"
#include "ring/ring.h"
#include "support/editorfixture.h"
#include "support/journalfiles.h"
#include "support/macroeditor.h"
#include "support/recoveryanswers.h"
#include "support/searchanswers.h"
#include "support/smalltmpfs.h"
#include "support/specialfile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <sys/stat.h>

namespace {

std::atomic<int> g_writes{0};
std::atomic<bool> g_failWrites{false};
std::atomic<bool> g_holdWrites{false};

// Takes the place of the writer's write call in the tests that count or fail writes. A refused
// write returns before the count, so g_writes holds only the calls handed to the system.
ssize_t countedWrite(int fd, const void *data, size_t size)
{
    if (g_failWrites) {
        // The status line is later checked for the system's words for ENOSPC, so errno has to be
        // set as a failing write would set it.
        errno = ENOSPC;
        return -1;
    }
    ++g_writes;
    // Goes to realSystemCalls(), not systemCalls(): the latter's write is this very function while
    // it is installed, and the call would never end.
    return JournalWriter::realSystemCalls().write(fd, data, size);
}

// The writer's thread kept busy until the test lets it go.
ssize_t heldWrite(int fd, const void *data, size_t size)
{
    while (g_holdWrites)
        QThread::msleep(5);
    return JournalWriter::realSystemCalls().write(fd, data, size);
}

// Offsets in this page matter to the tests: 6 is the end of the first line, just after "<html>",
// and "First" starts at 7 + 7 + 3 = 17.
const QByteArray kPage = "<html>\n<body>\n<p>First</p>\n</body>\n</html>\n";

// The editor has the keyboard, as for a user.
QWidget *focused(EditorFixture &f)
{
    f.window->show();
    f.window->activateWindow();
    // Only a warning: without an active window the keys can still be sent straight to the widget
    // returned below.
    if (!QTest::qWaitForWindowActive(f.window.get()))
        qWarning("the window did not become active");
    f.edit()->editorWidget()->setFocus();
    // The widget that took the focus may be another than the one asked, and keys have to go to
    // that one. It is null when nothing in the program has the focus.
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus : f.edit()->editorWidget();
}

// Keys as a keyboard sends them; a letter beyond ASCII comes as its text.
void typeInto(QWidget *widget, const QString &keys)
{
    // Goes by UTF-16 units, so a character outside the basic plane would arrive as two halves. An
    // e with an acute accent is 0xE9, not below 0x80, and is sent as text.
    for (const QChar c : keys) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(widget, Qt::Key_Return);
        else if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void type(EditorFixture &f, const QString &keys)
{
    typeInto(focused(f), keys);
}

// Each flush of the journals' folder, with whether a journal was there then.
QString g_journalFolder;
std::vector<bool> g_flushedWithAJournal;

int recordedDirectorySync(int fd)
{
    char target[4096];
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
    if (length > 0 && QString::fromLocal8Bit(target, int(length)) == g_journalFolder)
        g_flushedWithAJournal.push_back(
            !QDir(g_journalFolder).entryList({QStringLiteral("*.journal")}).isEmpty());
    return ::fsync(fd);
}

// The permission bits alone: a regular file's 0100600 masked with 07777 gives 0600.
mode_t modeOf(const QString &path)
{
    // Zeroed first, so that when stat fails the result is 0, which equals neither of the modes the
    // tests expect.
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

} // namespace

class TestJournal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerMacroFunctions(); }
    void init();
    void cleanup();
    void typedTextReachesTheJournal();
    void everyKindOfEditIsJournaled_data();
    void everyKindOfEditIsJournaled();
    void macroEditsAreJournaled();
    void burstOfKeysIsOneWrite();
    void smallEditOfALargePageWritesLittle();
    void savedWorkIsFlushedAway();
    void journalGoesWhenTheUserLetsTheTextGo_data();
    void journalGoesWhenTheUserLetsTheTextGo();
    void failedWriteIsToldOnceAndEditingGoesOn();
    void fullDiskForTheJournals_data();
    void fullDiskForTheJournals();
    void keptJournalsAreOfferedAndRecovered();
    void recoveredWorkKeepsTheTimeOfItsLastEdit();
    void recoveredWorkWithoutANewJournalIsOfferedOnce_data();
    void recoveredWorkWithoutANewJournalIsOfferedOnce();
    void damagedJournalRecoversWhatCanBeChecked_data();
    void damagedJournalRecoversWhatCanBeChecked();
    void fileChangedWhileEditingIsRecoveredWhole_data();
    void fileChangedWhileEditingIsRecoveredWhole();
    void fileChangedAfterTheEndCannotTakeTheEdits();
    void anotherEditorsJournalsAreLeftAlone();
    void fileReplacedByAFifoIsNeverOpened();
    void journalingCanBeTurnedOff();

private:
    // A window on page.htm of its folder, its journals written at once when asked.
    std::unique_ptr<EditorFixture> m_f;
    // Full path of page.htm, compared with the name in the journal's header and in the recovery
    // list.
    QString m_page;
};

void TestJournal::init()
{
    g_writes = 0;
    g_failWrites = false;
    // Before the editor is made, so that its first writes already go to the system and not to a
    // substitute.
    JournalWriter::systemCalls() = JournalWriter::realSystemCalls();
    m_f = std::make_unique<EditorFixture>();
    m_page = m_f->writeFile(QStringLiteral("page.htm"), kPage);
    // The page has to be on disk by now, as the editor opens it on starting.
    m_f->start({m_page});
}

void TestJournal::cleanup()
{
    // Before the editor is destroyed, so that what it writes while ending is neither counted nor
    // refused.
    JournalWriter::systemCalls() = JournalWriter::realSystemCalls();
    m_f.reset();
}

void TestJournal::typedTextReachesTheJournal()
{
    EditorFixture &f = *m_f;
    // The caret goes to 17 + 5 = 22, right behind "First".
    f.edit()->setSelection(kPage.indexOf("First") + 5, kPage.indexOf("First") + 5);
    type(f, QStringLiteral(" and \u00e9t\u00e9"));
    // Nothing is written on the way of a key: a moment later, by the writer.
    QVERIFY(journalFiles(f.stateHome()).isEmpty());
    // Polls while events run, and reads both sides anew each time, until the journal rebuilds to
    // the text in the editor.
    QTRY_COMPARE(onlyJournalText(f.stateHome()), f.edit()->text());
    // The text is compared as UTF-8 bytes, so each accented letter typed as one key is two bytes
    // here.
    QCOMPARE(f.edit()->text(), QByteArray(kPage).replace("First", "First and \xc3\xa9t\xc3\xa9"));
    const QString journal = journalFiles(f.stateHome()).first();
    // Journals hold the user's unsaved text, so only the owner may read them or list their folder.
    QCOMPARE(modeOf(journal), mode_t(0600));
    QCOMPARE(modeOf(journalFolder(f.stateHome())), mode_t(0700));
    const RebuiltJournal read = rebuildJournalFile(journal);
    QCOMPARE(read.header.fileName, m_page);
    // The journal's edits build on the file as it was loaded, and page.htm has not been touched
    // since.
    QVERIFY(read.baseFileMatched);
    QVERIFY(read.modified);
}

void TestJournal::everyKindOfEditIsJournaled_data()
{
    // The word picks the branch in the test; one that matches no branch falls through to the
    // backspace case.
    QTest::addColumn<QString>("edit");
    QTest::newRow("typing and Return") << "typing";
    QTest::newRow("paste") << "paste";
    QTest::newRow("undo") << "undo";
    QTest::newRow("Change All") << "changeall";
    QTest::newRow("insert file") << "insert";
    QTest::newRow("backspace over typed text") << "backspace";
}

void TestJournal::everyKindOfEditIsJournaled()
{
    QFETCH(QString, edit);
    EditorFixture &f = *m_f;
    QWidget *editor = focused(f);
    f.edit()->setSelection(6, 6);
    if (edit == QLatin1String("typing")) {
        QTest::keyClicks(editor, QStringLiteral("<b>"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, QStringLiteral("x"));
    } else if (edit == QLatin1String("paste")) {
        QApplication::clipboard()->setText(QStringLiteral("<em>pasted</em>\n"));
        // Shift+Insert pastes, so the text arrives in one piece and not key by key.
        QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (edit == QLatin1String("undo")) {
        QTest::keyClicks(editor, QStringLiteral("abc"));
        // Alt+Backspace is undo. The z typed after it makes the journal carry on correctly from
        // the undone state.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace, Qt::AltModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("z"));
    } else if (edit == QLatin1String("changeall")) {
        // The answer is queued first, since the dialog opens and is answered while the command
        // runs.
        f.prompts.answerDialog(
            answerSearch(replaceAnswer(QStringLiteral("p>"), QStringLiteral("div>"), true)));
        QVERIFY(f.trigger(CmdSearchReplace));
        QVERIFY(f.edit()->text().contains("<div>First</div>"));
    } else if (edit == QLatin1String("insert")) {
        // Its lines end in CR LF, unlike those of the page it goes into.
        const QString other = f.writeFile(QStringLiteral("other.htm"), "<p>inserted\r\nline</p>\r\n");
        QCOMPARE(insertFile(f.app(), f.ring().current(), other, f.window.get(), Errors::Shown), FileDone);
    } else {
        // Removes text on both sides of the caret: abcdef loses f and e, Left steps before d, and
        // Delete takes d, leaving abc.
        QTest::keyClicks(editor, QStringLiteral("abcdef"));
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Left);
        QTest::keyClick(editor, Qt::Key_Delete);
    }
    // Shows that the keys or command really changed the page; otherwise the comparison below would
    // say nothing about this kind of edit.
    QVERIFY(f.edit()->text() != kPage);
    QTRY_COMPARE(onlyJournalText(f.stateHome()), f.edit()->text());
}

void TestJournal::macroEditsAreJournaled()
{
    MacroEditor m("<p>alpha</p>\n");
    // The insertion at 3 lands behind "<p>", then deleting 0 to 1 takes the "<" away, hence the
    // text that starts with "p>".
    m.run("call hmSetSel 3, 3\ncall hmInsert 'from a macro, '\ncall hmDelete 0, 1\n");
    QCOMPARE(m.edit()->text(), QByteArray("p>from a macro, alpha</p>\n"));
    QTRY_COMPARE(onlyJournalText(m.stateHome()), m.edit()->text());
}

// A burst of keys goes to disk in one write and one flush, once typing pauses.
void TestJournal::burstOfKeysIsOneWrite()
{
    EditorFixture &f = *m_f;
    JournalWriter::systemCalls().write = countedWrite;
    type(f, QStringLiteral("forty keys typed without any pause at all"));
    QTRY_COMPARE(onlyJournalText(f.stateHome()), f.edit()->text());
    // One, although this burst also starts the journal file. The count is read only after the text
    // has arrived, so a write for each key would show up here as a higher number.
    QCOMPARE(g_writes.load(), 1);
    type(f, QStringLiteral("and another burst"));
    QTRY_COMPARE(onlyJournalText(f.stateHome()), f.edit()->text());
    // The count is not reset in between: one for each burst.
    QCOMPARE(g_writes.load(), 2);
}

// The journal holds the keys, not the page.
void TestJournal::smallEditOfALargePageWritesLittle()
{
    EditorFixture &f = *m_f;
    QByteArray large;
    for (int i = 0; large.size() < 4 * 1024 * 1024; ++i)
        large += "<p>line " + QByteArray::number(i) + " of a large page</p>\n";
    const QString path = f.writeFile(QStringLiteral("large.htm"), large);
    // Makes the large page the current document, so f.edit() means its editor from here on.
    QVERIFY(openInNewDocument(f.ring(), path, f.window.get(), Errors::Shown, NewDocument::Current));
    f.edit()->setSelection(1000, 1000);
    type(f, QStringLiteral("a few keys"));
    QTRY_COMPARE(onlyJournalText(f.stateHome()), f.edit()->text());
    // Ten keys in a page of over 4 MiB: a journal holding the page itself could not stay under 2
    // KiB.
    QVERIFY(QFileInfo(journalFiles(f.stateHome()).first()).size() < 2048);
}

// A save takes the journal away for good: its folder is flushed once the
// journal is gone, so that no power cut offers the saved work again.
void TestJournal::savedWorkIsFlushedAway()
{
    EditorFixture &f = *m_f;
    type(f, QStringLiteral("saved "));
    QTRY_COMPARE(onlyJournalText(f.stateHome()), f.edit()->text());
    g_journalFolder = QFileInfo(journalFolder(f.stateHome())).canonicalFilePath();
    g_flushedWithAJournal.clear();
    PosixFile::directorySync() = recordedDirectorySync;
    const bool saved = f.trigger(CmdFileSave);
    f.ring().journals()->writer().waitForWrites();
    PosixFile::directorySync() = ::fsync;
    QVERIFY(saved);
    QVERIFY(journalFiles(f.stateHome()).isEmpty());
    QVERIFY(!g_flushedWithAJournal.empty());
    QVERIFY(!g_flushedWithAJournal.back());
}

void TestJournal::journalGoesWhenTheUserLetsTheTextGo_data()
{
    QTest::addColumn<QString>("how");
    // Whether the journal is still there afterwards, which decides between one file and none at
    // the end. It also picks the answer to the closing question.
    QTest::addColumn<bool>("stays");
    QTest::newRow("Ctrl+S") << "save" << false;
    QTest::newRow("Save as") << "saveas" << false;
    QTest::newRow("Close file, Continue? Yes") << "close yes" << false;
    QTest::newRow("Close file, Continue? No") << "close no" << true;
    QTest::newRow("Exit, Continue? Yes") << "exit yes" << false;
    QTest::newRow("every edit undone") << "undo" << false;
}

void TestJournal::journalGoesWhenTheUserLetsTheTextGo()
{
    QFETCH(QString, how);
    QFETCH(bool, stays);
    EditorFixture &f = *m_f;
    // A second document, so that closing one does not end the editor.
    QVERIFY(f.trigger(CmdFileNew));
    QVERIFY(f.trigger(CmdFileRingLeft));
    QCOMPARE(f.ring().current()->fileName, m_page);
    type(f, QStringLiteral("unsaved"));
    // The journal has to exist before the text is let go, or finding none at the end would prove
    // nothing.
    QTRY_COMPARE(onlyJournalText(f.stateHome()), f.edit()->text());
    if (how == QLatin1String("save")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    } else if (how == QLatin1String("saveas")) {
        f.prompts.answerFile(f.filePath(QStringLiteral("copy.htm")));
        QVERIFY(f.trigger(CmdFileSaveAs));
    } else if (how.startsWith(QLatin1String("close"))) {
        f.prompts.answerMessage(stays ? Prompts::Answer::No : Prompts::Answer::Yes);
        QVERIFY(f.trigger(CmdFileClose));
    } else if (how == QLatin1String("exit yes")) {
        f.prompts.answerMessage(Prompts::Answer::Yes);
        QVERIFY(f.trigger(CmdFileExit));
        QVERIFY(f.window->hasEnded());
    } else {
        // One undo for each of the seven letters of "unsaved"; the check after the loop shows that
        // this brings the page back to unmodified.
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace, Qt::AltModifier);
        QVERIFY(!f.edit()->isChanged());
    }
    // An answer left over would mean that the expected question never came.
    QVERIFY(f.prompts.allAnswersUsed());
    // The writer works on its own time, so its pending work has to finish before the files are
    // counted.
    f.ring().journals()->writer().waitForWrites();
    if (how == QLatin1String("undo")) {
        // The journal stays while the editor runs, but says there is nothing to recover.
        QTRY_VERIFY(!rebuildJournalFile(journalFiles(f.stateHome()).value(0)).modified);
        // Ends the editor with its journals kept, so that the next start is what has to recognise
        // this one as holding nothing and remove it.
        f.window->keepUnsavedWork();
        f.window.reset();
        // Forgets earlier prompts, so that the check below sees only those of the new start.
        f.prompts.clearAsked();
        f.start();
        QVERIFY(f.prompts.asked().isEmpty());
        QVERIFY(journalFiles(f.stateHome()).isEmpty());
        return;
    }
    QCOMPARE(journalFiles(f.stateHome()).size(), stays ? 1 : 0);
}

void TestJournal::failedWriteIsToldOnceAndEditingGoesOn()
{
    EditorFixture &f = *m_f;
    JournalWriter::systemCalls().write = countedWrite;
    g_failWrites = true;
    type(f, QStringLiteral("lost?"));
    QTRY_VERIFY(f.status().contains(QStringLiteral("Couldn't write the recovery journal")));
    QVERIFY(f.status().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))));
    // Empties the status line, so that a second report of the failure would be seen below.
    f.window->showStatus(QString(), 0);
    type(f, QStringLiteral(" still typing"));
    // Absence cannot be polled for: the wait gives the second burst time to be written and to
    // fail.
    QTest::qWait(1200);
    f.ring().journals()->writer().waitForWrites();
    // A report the writer has posted reaches the window only when events are handled, so this
    // gives it the chance to show.
    QCoreApplication::processEvents();
    QCOMPARE(f.status(), QString());
    QVERIFY(f.edit()->text().contains("lost? still typing"));
    // Once the disk takes writes again, the next edit puts the whole text in.
    g_failWrites = false;
    type(f, QStringLiteral("!"));
    QTRY_COMPARE(onlyJournalText(f.stateHome()), f.edit()->text());
}

void TestJournal::fullDiskForTheJournals_data()
{
    QTest::addColumn<bool>("fullAtStart");
    QTest::newRow("full while editing") << false;
    QTest::newRow("full from the start: no room for the journals' folder") << true;
}

// A real full disk under the state directory, then room again.
void TestJournal::fullDiskForTheJournals()
{
    QFETCH(bool, fullAtStart);
    // Unmounted at the end of this function, whereas m_f lives on until cleanup().
    SmallTmpfs state("size=64k,mode=0755");
    if (!state.mounted())
        QSKIP("mounting a tmpfs needs root");
    EditorFixture &f = *m_f;
    // Set before the restart below, since init() has already started the editor on another state
    // directory.
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    if (fullAtStart)
        QVERIFY(state.fill());
    f.start({m_page});
    if (!fullAtStart)
        QVERIFY(state.fill());
    type(f, QString(5000, QLatin1Char('x')));
    QTRY_VERIFY(f.status().contains(QStringLiteral("Couldn't write the recovery journal")));
    QVERIFY(f.edit()->text().contains(QByteArray(5000, 'x')));
    // The file fill() made to use up the space; removing it makes room again.
    QVERIFY(QFile::remove(state.filePath(QStringLiteral("filler"))));
    type(f, QStringLiteral("y"));
    QTRY_COMPARE(onlyJournalText(state.path()), f.edit()->text());
    // The editor has to end while its state directory is still mounted, before the local tmpfs
    // goes.
    f.window.reset();
}

// Ended as on a signal: the journals stay, and the next start offers them, an untitled one too.
void TestJournal::keptJournalsAreOfferedAndRecovered()
{
    EditorFixture &f = *m_f;
    type(f, QStringLiteral("named "));
    QTRY_COMPARE(onlyJournalText(f.stateHome()), f.edit()->text());
    QVERIFY(f.trigger(CmdFileNew));
    type(f, QStringLiteral("untitled\ntext"));
    // Taken before going back in the ring, as f.edit() then means the other document.
    const QByteArray untitled = f.edit()->text();
    QVERIFY(f.trigger(CmdFileRingLeft));
    const QByteArray named = f.edit()->text();
    f.window->keepUnsavedWork();
    f.window.reset();
    // Nobody waited for the untitled text to be written, so ending the window has to leave its
    // journal behind as well.
    QCOMPARE(journalFiles(f.stateHome()).size(), 2);

    std::vector<RecoveryListRow> rows;
    f.prompts.answerDialog(answerRecoveryAll(RecoveryChoice::Recover, &rows));
    f.start();
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(rows[0].name, m_page);
    QCOMPARE(rows[1].name, QStringLiteral("Untitled #1"));
    // The size listed is that of the recovered text, not of the journal file.
    QCOMPARE(rows[1].size, QStringLiteral("%1 bytes").arg(untitled.size()));
    QCOMPARE(rows[0].choices.first(), QStringLiteral("Recover"));
    QCOMPARE(ringCount(f.ring()), 2);
    RINGFILE *first = f.ring().first();
    QCOMPARE(f.ring().current(), first);
    QCOMPARE(first->fileName, m_page);
    QCOMPARE(first->hwndEdit->text(), named);
    QVERIFY(first->hwndEdit->isChanged());
    QCOMPARE(first->next->fileName, QString());
    QCOMPARE(first->next->hwndEdit->text(), untitled);
    QCOMPARE(titleWithoutPrefix(first->next), QStringLiteral("Untitled #1"));
    QVERIFY(f.status().contains(QStringLiteral("Recovered 2")));
    // Each is in a journal of this run now, and the old ones are gone.
    f.ring().journals()->writer().waitForWrites();
    QCOMPARE(journalFiles(f.stateHome()).size(), 2);
    // Saves the current document, the named one, so only the untitled text still needs a journal
    // and the count falls from two to one.
    QVERIFY(f.trigger(CmdFileSave));
    QCOMPARE(EditorFixture::readFile(m_page), named);
    f.ring().journals()->writer().waitForWrites();
    QCOMPARE(journalFiles(f.stateHome()).size(), 1);
}

// Recovered, then ended again before another edit: the next start still
// tells when the text was last edited, not when it was recovered (nor 1970).
void TestJournal::recoveredWorkKeepsTheTimeOfItsLastEdit()
{
    EditorFixture &f = *m_f;
    type(f, QStringLiteral("edited "));
    QTRY_COMPARE(onlyJournalText(f.stateHome()), f.edit()->text());
    const QByteArray text = f.edit()->text();
    const qint64 editedMs = rebuildJournalFile(journalFiles(f.stateHome()).first()).editedMs;
    QVERIFY(editedMs > 0);
    f.window->keepUnsavedWork();
    f.window.reset();

    f.prompts.answerDialog(answerRecoveryAll(RecoveryChoice::Recover));
    f.start();
    f.ring().journals()->writer().waitForWrites();
    const QStringList journals = journalFiles(f.stateHome());
    QCOMPARE(journals.size(), 1);
    const RebuiltJournal recovered = rebuildJournalFile(journals.first());
    QCOMPARE(recovered.text, text);
    QCOMPARE(recovered.editedMs, editedMs);
}

void TestJournal::recoveredWorkWithoutANewJournalIsOfferedOnce_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("offered");
    QTest::newRow("saved") << "save" << false;
    QTest::newRow("closed, Continue? Yes") << "close" << false;
    QTest::newRow("edited once the disk takes writes again, then ended on a signal") << "edit" << true;
    QTest::newRow("ended on a signal") << "end" << true;
}

// Recovered while no journal of the new run could be written (a full disk):
// the old journal holds the text until a new one does, and goes, as a journal
// of this run would, when the user saves the text or lets it go.
void TestJournal::recoveredWorkWithoutANewJournalIsOfferedOnce()
{
    QFETCH(QString, then);
    QFETCH(bool, offered);
    EditorFixture &f = *m_f;
    type(f, QStringLiteral("edited "));
    QTRY_COMPARE(onlyJournalText(f.stateHome()), f.edit()->text());
    f.window->keepUnsavedWork();
    f.window.reset();
    JournalWriter::systemCalls().write = countedWrite;
    g_failWrites = true;
    f.prompts.answerDialog(answerRecoveryAll(RecoveryChoice::Recover));
    f.start();
    QTRY_VERIFY(f.status().contains(QStringLiteral("Couldn't write the recovery journal")));
    g_failWrites = false;
    QByteArray text = f.edit()->text();
    QVERIFY(text.contains("edited "));
    if (then == QLatin1String("save")) {
        QVERIFY(f.trigger(CmdFileSave));
        QCOMPARE(EditorFixture::readFile(m_page), text);
    } else if (then == QLatin1String("close")) {
        f.prompts.answerMessage(Prompts::Answer::Yes);
        QVERIFY(f.trigger(CmdFileClose));
        QVERIFY(f.window->hasEnded());
    } else if (then == QLatin1String("edit")) {
        type(f, QStringLiteral("again "));
        text = f.edit()->text();
        QTRY_COMPARE(onlyJournalText(f.stateHome()), text);
    }
    f.ring().journals()->writer().waitForWrites();
    if (!f.window->hasEnded())
        f.window->keepUnsavedWork();
    f.window.reset();

    std::vector<RecoveryListRow> rows;
    f.prompts.answerDialog(answerRecoveryAll(RecoveryChoice::Recover, &rows));
    f.start();
    QCOMPARE(rows.size(), std::size_t(offered ? 1 : 0));
    if (offered) {
        QVERIFY(rows.front().note.isEmpty());
        QCOMPARE(f.edit()->text(), text);
    }
}

void TestJournal::damagedJournalRecoversWhatCanBeChecked_data()
{
    QTest::addColumn<bool>("intoTheEdit");
    QTest::newRow("cut off in the last mark: the edit before it is whole") << false;
    QTest::newRow("cut off in the last edit") << true;
}

void TestJournal::damagedJournalRecoversWhatCanBeChecked()
{
    QFETCH(bool, intoTheEdit);
    EditorFixture &f = *m_f;
    type(f, QStringLiteral("kept "));
    QTRY_COMPARE(onlyJournalText(f.stateHome()), f.edit()->text());
    // The text after the first burst, which is what remains when the second burst's edit cannot be
    // read.
    const QByteArray checked = f.edit()->text();
    type(f, QStringLiteral("cut off"));
    QTRY_COMPARE(onlyJournalText(f.stateHome()), f.edit()->text());
    const QByteArray whole = f.edit()->text();
    f.window->keepUnsavedWork();
    f.window.reset();
    const QString journal = journalFiles(f.stateHome()).first();
    const JournalContents read = readJournal(EditorFixture::readFile(journal));
    QCOMPARE(read.records.back().type, JournalRecord::Mark);
    QByteArray lastMark;
    // Encodes the last mark again only to learn its length in bytes, which tells where the edit
    // before it ends.
    appendJournalRecord(lastMark, read.records.back());
    // Cutting 3 bytes breaks the mark alone, and the edit before it still counts. Cutting the
    // mark's length plus 3 also takes the end of that edit, so recovery stops at the text of the
    // first burst.
    QVERIFY(QFile::resize(journal, QFileInfo(journal).size() - (intoTheEdit ? lastMark.size() + 3 : 3)));

    std::vector<RecoveryListRow> rows;
    f.prompts.answerDialog(answerRecoveryAll(RecoveryChoice::Recover, &rows));
    f.start();
    QCOMPARE(rows.size(), std::size_t(1));
    QVERIFY(rows.front().note.contains(QStringLiteral("damaged")));
    QCOMPARE(f.edit()->text(), intoTheEdit ? checked : whole);
    QVERIFY(f.status().contains(QStringLiteral("Recovered in part")));
    QVERIFY(f.status().contains(m_page));
}

void TestJournal::fileChangedWhileEditingIsRecoveredWhole_data()
{
    QTest::addColumn<bool>("beforeTheFirstWrite");
    QTest::addColumn<int>("ends");
    QTest::newRow("changed after the journal's first write") << false << 1;
    QTest::newRow("changed before the journal's first write") << true << 1;
    QTest::newRow("recovered, then ended again before the save") << false << 2;
}

// Another program changed the file while the edits were made: the whole text
// went into the journal, and a save of the recovered text asks first, however
// often the work was recovered.
void TestJournal::fileChangedWhileEditingIsRecoveredWhole()
{
    QFETCH(bool, beforeTheFirstWrite);
    QFETCH(int, ends);
    EditorFixture &f = *m_f;
    type(f, QStringLiteral("mine "));
    if (!beforeTheFirstWrite)
        QTRY_COMPARE(onlyJournalText(f.stateHome()), f.edit()->text());
    f.prompts.answerMessage(Prompts::Answer::No); // keep my text
    f.writeFile(QStringLiteral("page.htm"), "<p>theirs</p>\n");
    QTRY_COMPARE(f.prompts.messageTexts().size(), 1);
    type(f, QStringLiteral("more"));
    const QByteArray mine = f.edit()->text();
    QTRY_COMPARE(onlyJournalText(f.stateHome()), mine);
    for (int end = 0; end < ends; ++end) {
        f.window->keepUnsavedWork();
        f.window.reset();
        f.prompts.answerDialog(answerRecoveryAll(RecoveryChoice::Recover));
        f.start();
        QCOMPARE(f.edit()->text(), mine);
        f.ring().journals()->writer().waitForWrites();
    }
    // Saving over their file is the user's to confirm.
    f.prompts.clearAsked();
    f.prompts.answerMessage(Prompts::Answer::No);
    QVERIFY(f.trigger(CmdFileSave));
    QCOMPARE(f.prompts.messageTexts(),
             QStringList({"The file has been changed by another program since it was loaded.  Overwrite?"}));
    QCOMPARE(EditorFixture::readFile(m_page), QByteArray("<p>theirs</p>\n"));
    f.prompts.answerMessage(Prompts::Answer::Yes);
    QVERIFY(f.trigger(CmdFileSave));
    QCOMPARE(EditorFixture::readFile(m_page), mine);
}

void TestJournal::fileChangedAfterTheEndCannotTakeTheEdits()
{
    EditorFixture &f = *m_f;
    type(f, QStringLiteral("mine "));
    QTRY_COMPARE(onlyJournalText(f.stateHome()), f.edit()->text());
    f.window->keepUnsavedWork();
    f.window.reset();
    // Changed while no editor runs: the journal holds only edits to the old page, and that page is
    // gone.
    f.writeFile(QStringLiteral("page.htm"), "<p>theirs</p>\n");

    std::vector<RecoveryListRow> rows;
    // Choosing nothing for the row leaves it at its first choice, to decide later.
    f.prompts.answerDialog(answerRecovery([](const RecoveryListRow &) { return std::nullopt; }, &rows));
    f.start();
    QCOMPARE(rows.size(), std::size_t(1));
    QVERIFY(rows.front().note.contains(QStringLiteral("changed")));
    // Recover is not among the choices, as there is no matching text to apply the edits to.
    QCOMPARE(rows.front().choices, QStringList({"Decide later", "Discard"}));
    QCOMPARE(ringCount(f.ring()), 1);
    QCOMPARE(f.edit()->text(), QByteArray());
    // Left for later: offered again, and gone once discarded.
    f.window.reset();
    // So that the size checked below counts the rows of the second dialog alone.
    rows.clear();
    f.prompts.answerDialog(answerRecoveryAll(RecoveryChoice::Discard, &rows));
    f.start();
    QCOMPARE(rows.size(), std::size_t(1));
    QVERIFY(journalFiles(f.stateHome()).isEmpty());
}

// The file a journal starts on is read on the writer's thread, some time
// after the editor looked at it: should a FIFO have taken its name meanwhile,
// it is not opened (a reader would wait there for good, and with it every
// journal and the editor's end).
void TestJournal::fileReplacedByAFifoIsNeverOpened()
{
    EditorFixture &f = *m_f;
    const QString other = f.writeFile(QStringLiteral("other.htm"), kPage);
    QVERIFY(openInNewDocument(f.ring(), other, f.window.get(), Errors::Shown, NewDocument::Current));
    JournalWriter::systemCalls().write = heldWrite;
    g_holdWrites = true;
    QVERIFY(f.trigger(CmdFileRingLeft));
    type(f, QStringLiteral("first "));
    // Written a moment later: the writer then waits in that write.
    QTest::qWait(1000);
    QVERIFY(f.trigger(CmdFileRingRight));
    type(f, QStringLiteral("second "));
    QTest::qWait(1000);
    QVERIFY(QFile::remove(other));
    SpecialFile fifo(SpecialFile::Kind::Fifo, other);
    QVERIFY(fifo.made());
    g_holdWrites = false;
    f.ring().journals()->writer().waitForWrites();
    QVERIFY(fifo.untouched());
}

// A second editor started while the first runs takes none of its journals.
void TestJournal::anotherEditorsJournalsAreLeftAlone()
{
    EditorFixture &f = *m_f;
    type(f, QStringLiteral("first editor's"));
    QTRY_COMPARE(onlyJournalText(f.stateHome()), f.edit()->text());
    {
        // Shares the first editor's settings and state directory, so the running editor's journal
        // is there for it to find. The block ends it before the journal is checked again.
        EditorFixture other(EditorFixture::Home{f.settings.path(), f.stateHome()});
        QVERIFY(other.prompts.asked().isEmpty());
    }
    QTRY_COMPARE(onlyJournalText(f.stateHome()), f.edit()->text());
}

void TestJournal::journalingCanBeTurnedOff()
{
    EditorFixture &f = *m_f;
    // The editor is ended first, so that the start below is the one that reads the new setting.
    f.window.reset();
    QFile ini(f.settings.path() + QStringLiteral("/VELLIX.INI"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[VELLIX]\nJOURNAL=0\n");
    // Closing puts the buffered lines on disk before the editor reads them.
    ini.close();
    f.start({m_page});
    // Turned off, there is no journals object at all, so code that uses it has to check for null.
    QVERIFY(!f.ring().journals());
    type(f, QStringLiteral("not journaled"));
    // The same wait as for a failed write: time enough for a journal to appear if one were still
    // written.
    QTest::qWait(1200);
    QVERIFY(journalFiles(f.stateHome()).isEmpty());
}

QTEST_MAIN(TestJournal)
#include "tst_journal.moc"
