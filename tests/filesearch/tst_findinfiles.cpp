// Find in Files through the real window: the menu and its hotkey, the
// dialog, the results as the files are read the way the editor reads them,
// Esc, and opening a result in the ring.
#include "core/optionsblock.h"
#include "filesearch/sitefile.h"
#include "markup/searchstate.h"
#include "ring/ring.h"
#include "support/editorfixture.h"
#include "support/findinfiles.h"

#include <QApplication>
#include <QDir>
#include <QListView>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace {

std::atomic<int> g_readsStarted{0};
std::atomic<bool> g_released{false};
std::atomic<int> g_heldReadsEnded{0};

// A read that waits until the test lets it go on, so that a search is
// surely still running.
ssize_t heldRead(int fd, void *data, size_t size)
{
    ++g_readsStarted;
    // The cap of 20000 waits of 1 ms, some 20 seconds, lets a held read end by itself when a test
    // never sets the flag.
    for (int waited = 0; !g_released && waited < 20000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ::read(fd, data, size);
}

// A read that waits, for files whose name holds "later", until the test lets
// it go on, so that the other files are searched first.
ssize_t laterRead(int fd, void *data, size_t size)
{
    char target[4096];
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
    if (length > 0 && std::string(target, std::size_t(length)).find("later") != std::string::npos) {
        ++g_readsStarted;
        for (int waited = 0; !g_released && waited < 20000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++g_heldReadsEnded;
    }
    return ::read(fd, data, size);
}

// A read that fails for files whose name holds "broken".
ssize_t brokenRead(int fd, void *data, size_t size)
{
    char target[4096];
    // The hook is handed a bare descriptor, so the file's path comes from the link Linux keeps for
    // it under /proc/self/fd. readlink() adds no terminating zero, which is why the string below
    // is built with the returned length. The whole path is tested, so a folder with "broken" in
    // its name would match too.
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
    if (length > 0 && std::string(target, std::size_t(length)).find("broken") != std::string::npos) {
        // A failing read() reports through -1 and errno together. The test later expects the text
        // of this same EIO in the result line.
        errno = EIO;
        return -1;
    }
    return ::read(fd, data, size);
}

// A read of a file whose name holds "growing" that another program writes on
// faster than it is read: before each read it grows by 64 KB, up to 8 MB.
ssize_t growingRead(int fd, void *data, size_t size)
{
    char target[4096];
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
    const std::string name(target, std::size_t(std::max<ssize_t>(length, 0)));
    if (name.find("growing") != std::string::npos) {
        QFile writer(QString::fromStdString(name));
        if (writer.size() < (8 << 20) && writer.open(QIODevice::Append))
            writer.write(QByteArray(64 << 10, 'g'));
    }
    return ::read(fd, data, size);
}

// Ties the replaced read call to a scope, so it is also taken out when a failed QVERIFY returns
// early from the test. The destructor passes nullptr and not the call that was set before, so
// guards must not be nested.
struct ReadCallGuard {
    explicit ReadCallGuard(SiteFileReadCall call) { setSiteFileReadCall(call); }
    ~ReadCallGuard() { setSiteFileReadCall(nullptr); }
};

} // namespace

class TestFindInFiles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hotkeyOpensTheDialog();
    void dialogStartsFromTheCurrentDocument();
    void listsMatchesAsTheEditorReadsTheFiles();
    void skipsAndCountsWhatItCannotSearch();
    void fileGrowingPastTheSizeWhileReadIsSkipped();
    void openDocumentIsSearchedInItsUnsavedText();
    void noFileIsSearchedTwice_data();
    void noFileIsSearchedTwice();
    void escStopsARunningSearchWhileTheEditorTakesKeys();
    void stopEndsTheSearchOfALargeFileAtOnce();
    void searchLeftBehindNeverHoldsTheWindow_data();
    void searchLeftBehindNeverHoldsTheWindow();
    void resultOpensTheFileAtTheMatch_data();
    void resultOpensTheFileAtTheMatch();
    void linesAreCountedAsTheEditorCountsThem_data();
    void linesAreCountedAsTheEditorCountsThem();
    void fileWithNoMatchListedOpensAtItsFirst();
    void invalidPatternSaysWhyAndSearchesNothing();

private:
    [[nodiscard]] QString site(const QString &name = QString()) const { return m_f->filePath(name); }

    std::unique_ptr<EditorFixture> m_f;
};

void TestFindInFiles::init()
{
    SearchState::shared() = SearchState();
    g_readsStarted = 0;
    g_released = false;
    g_heldReadsEnded = 0;
    m_f = std::make_unique<EditorFixture>();
    m_f->window->showStatus(QString(), 0);
}

void TestFindInFiles::cleanup()
{
    // The order matters: a test that failed halfway may leave a read waiting in heldRead, and it
    // has to be let go before the fixture and its search are destroyed.
    g_released = true;
    m_f.reset();
}

void TestFindInFiles::hotkeyOpensTheDialog()
{
    QCOMPARE(m_f->app().hwndMenu->itemText(CmdSearchFindInFiles),
             QStringLiteral("Find ~in Files...\bCtrl+Shift+F"));
    m_f->window->show();
    m_f->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_f->window.get()));
    // Keys are sent to the widget that has the focus, as a keyboard would send them. Without an
    // active window there would be none, hence the wait above.
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_f->prompts.askedTexts(), QStringList{"FindInFilesDialog"});
    QCOMPARE(m_f->prompts.asked().constLast().title, QStringLiteral("Find in Files"));
    // Ctrl+F stays Font Size.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    // The list of asked dialogs grows over the test, so the first dialog is still in it.
    QCOMPARE(m_f->prompts.askedTexts(), (QStringList{"FindInFilesDialog", "FontSizeDialog"}));
}

// The folder of the current document, the HTML pattern of the options, and
// the histories of Find and Replace.
void TestFindInFiles::dialogStartsFromTheCurrentDocument()
{
    // The page lies in a subfolder, so its folder differs from the fixture's own and a dialog that
    // offered the wrong one of the two would be noticed.
    QDir(site()).mkpath("pages");
    const QString page = m_f->writeFile("pages/index.html", "<p>x</p>\n");
    QVERIFY(openInNewDocument(m_f->ring(), page, m_f->app().client, Errors::Shown, NewDocument::Current));
    SearchState::shared().findHistory.enter("earlier");
    setOptionText(m_f->app().options.htmlFilespec, sizeof m_f->app().options.htmlFilespec, "*.SHTML");

    QString folder, patterns;
    QStringList history;
    // The lambda runs later, while the command below has its dialog open. It fills the locals
    // through references, so they must outlive that call and hold nothing useful before it.
    m_f->prompts.answerDialog([&](QDialog *dialog) {
        folder = dialog->findChild<QLineEdit *>("folderField")->text();
        patterns = dialog->findChild<QLineEdit *>("filePatterns")->text();
        auto *find = dialog->findChild<QComboBox *>("findText");
        for (int i = 0; i < find->count(); ++i)
            history << find->itemText(i);
        // The text is typed before Cancel is pressed, so that there is something that could
        // wrongly end up in the history.
        find->setEditText("needle");
        dialog->findChild<QPushButton *>("cancelButton")->click();
        return dialog->result();
    });
    QVERIFY(m_f->trigger(CmdSearchFindInFiles));
    QCOMPARE(folder, QFileInfo(page).absolutePath());
    QCOMPARE(patterns, QStringLiteral("*.SHTML"));
    QCOMPARE(history, QStringList{"earlier"});
    // Cancelled: nothing entered into the history, no search.
    QCOMPARE(SearchState::shared().findHistory.entries(), QStringList{"earlier"});
    // The results window does not exist until a search has been started, so a null pointer here
    // shows that Cancel started none.
    QVERIFY(!fileSearchOf(*m_f)->resultsWindow());

    FindInFilesAnswer answer;
    answer.find = "x";
    QVERIFY(runFindInFiles(*m_f, answer));
    // The newest entry comes first.
    QCOMPARE(SearchState::shared().findHistory.entries(), (QStringList{"x", "earlier"}));
}

// UTF-8, code page 850, a declared set and CR LF: lines and columns as the
// position line would show them once the file is open.
void TestFindInFiles::listsMatchesAsTheEditorReadsTheFiles()
{
    QDir(site()).mkpath("sub");
    m_f->writeFile("a.html", "<p>un caf\xC3\xA9</p>\n<p>Caf\xC3\xA9 au lait</p>\n");
    m_f->writeFile("b.htm", "line one\r\nline two\r\n  deux caf\x82s\r\n");
    m_f->writeFile("sub/c.html", "<meta charset=\"iso-8859-2\">\n\xB1 caf\xE9\n");
    m_f->writeFile("d.txt", "caf\xC3\xA9 in a file the patterns leave out\n");

    FindInFilesAnswer answer;
    answer.find = QStringLiteral("caf\u00E9");
    answer.folder = site();
    QVERIFY(runFindInFiles(*m_f, answer));

    QCOMPARE(resultLines(*m_f), (QStringList{
                                    "a.html (2)",
                                    "    1:7: <p>un caf\u00E9</p>",
                                    "    2:4: <p>Caf\u00E9 au lait</p>",
                                    "b.htm (1)",
                                    "    3:8: deux caf\u00E9s",
                                    "sub/c.html (1)",
                                    "    2:3: \u0105 caf\u00E9",
                                }));
    const ResultsModel *model = fileSearchOf(*m_f)->resultsModel();
    // Row 0 is the heading of a.html, so its first match is row 1.
    const QModelIndex first = model->index(1);
    QCOMPARE(first.data(ResultsModel::LineRole).toInt(), 1);
    QCOMPARE(first.data(ResultsModel::ColumnRole).toInt(), 7);
    // Four characters, though the word takes five bytes in this UTF-8 file.
    QCOMPARE(first.data(ResultsModel::LengthRole).toInt(), 4);
    const QString shown = first.data().toString();
    // The mark's start and length count within the text of the row, not within the line of the
    // file.
    QCOMPARE(shown.mid(first.data(ResultsModel::MarkStartRole).toInt(),
                       first.data(ResultsModel::MarkLengthRole).toInt()),
             QStringLiteral("caf\u00E9"));
    ResultsWindow *window = fileSearchOf(*m_f)->resultsWindow();
    QVERIFY(window->isVisible());
    // The matches are 2 + 1 + 1. d.txt falls outside the patterns and is counted neither as
    // searched nor as skipped.
    QCOMPARE(window->summary()->text(), QStringLiteral("4 matches in 3 files; 3 files searched."));
    QVERIFY(!window->stopButton()->isEnabled());
    QVERIFY(window->replaceButton()->isHidden());
}

void TestFindInFiles::skipsAndCountsWhatItCannotSearch()
{
    m_f->writeFile("a.html", "needle\n");
    // The length is given, 6 letters and 3 control bytes, because a plain C string would end at
    // the zero byte.
    m_f->writeFile("picture.html", QByteArray("needle\0\x01\x02", 9));
    // 2 << 20 is 2097152 bytes, well over the limit of 1 MB set below. The file starts with the
    // search text, so a match would be listed if it were read after all.
    m_f->writeFile("large.html", "needle" + QByteArray(2 << 20, 'x'));
    m_f->writeFile("broken.html", "needle\n");
    const ReadCallGuard guard(brokenRead);

    FindInFilesAnswer answer;
    answer.find = "needle";
    answer.folder = site();
    answer.sizeLimitMb = 1;
    QVERIFY(runFindInFiles(*m_f, answer));

    // The binary and the large file appear in the summary alone, while the file that could not be
    // read also gets a row with the reason.
    QCOMPARE(resultLines(*m_f),
             (QStringList{"a.html (1)", "    1:1: needle",
                          "broken.html: could not be read: " + QString::fromLocal8Bit(std::strerror(EIO))}));
    QCOMPARE(
        fileSearchOf(*m_f)->resultsWindow()->summary()->text(),
        QStringLiteral("1 match in 1 file; 1 file searched; 1 binary file skipped; 1 file over 1 MB skipped; "
                       "1 could not be read."));
}

// A file another program writes on while it is searched is read no further
// than the size above which files are skipped, and then skipped as well.
void TestFindInFiles::fileGrowingPastTheSizeWhileReadIsSkipped()
{
    m_f->writeFile("a.html", "needle\n");
    const QString growing = m_f->writeFile("growing.html", "needle\n");
    const ReadCallGuard guard(growingRead);

    FindInFilesAnswer answer;
    answer.find = "needle";
    answer.folder = site();
    answer.sizeLimitMb = 1;
    QVERIFY(runFindInFiles(*m_f, answer));

    QVERIFY(QFileInfo(growing).size() > (1 << 20)); // it did grow meanwhile
    QCOMPARE(resultLines(*m_f), (QStringList{"a.html (1)", "    1:1: needle"}));
    QCOMPARE(fileSearchOf(*m_f)->resultsWindow()->summary()->text(),
             QStringLiteral("1 match in 1 file; 1 file searched; 1 file over 1 MB skipped."));
}

void TestFindInFiles::openDocumentIsSearchedInItsUnsavedText()
{
    const QString page = m_f->writeFile("page.html", "<p>nothing</p>\n");
    m_f->writeFile("other.html", "<p>nothing</p>\n");
    QVERIFY(openInNewDocument(m_f->ring(), page, m_f->app().client, Errors::Shown, NewDocument::Current));
    EditControl *edit = m_f->edit();
    // Positions 3 to 10 cover the 7 letters of "nothing", which the insertion replaces. "needle"
    // then starts at index 5, listed as column 6.
    edit->setSelection(3, 10);
    edit->insert("a needle");
    QVERIFY(edit->isChanged());

    FindInFilesAnswer answer;
    answer.find = "needle";
    QVERIFY(runFindInFiles(*m_f, answer));
    QCOMPARE(resultLines(*m_f), (QStringList{"page.html (1)", "    1:6: <p>a needle</p>"}));
    // The search has read the changed text without saving it.
    QCOMPARE(m_f->readFile(page), QByteArray("<p>nothing</p>\n"));
}

void TestFindInFiles::noFileIsSearchedTwice_data()
{
    QTest::addColumn<bool>("hardLink");

    // a.html and b.html: two names of one file.
    QTest::newRow("a hard link") << true;
    // a.html a link to a file in a hidden folder, linked/ a link to that folder.
    QTest::newRow("a link to a file and one to its folder") << false;
}

// A file met under two names is listed and replaced once: Replace would
// otherwise find it changed under its second name.
void TestFindInFiles::noFileIsSearchedTwice()
{
    QFETCH(bool, hardLink);

    QString page;
    if (hardLink) {
        page = m_f->writeFile("a.html", "<p>old</p>\n");
        QVERIFY(::link(QFile::encodeName(page).constData(), QFile::encodeName(site("b.html")).constData()) ==
                0);
    } else {
        QVERIFY(QDir(site()).mkpath(".hidden"));
        page = m_f->writeFile(".hidden/page.html", "<p>old</p>\n");
        QVERIFY(QFile::link(page, site("a.html")));
        QVERIFY(QFile::link(site(".hidden"), site("linked")));
    }

    FindInFilesAnswer answer;
    answer.find = "old";
    answer.replace = "new";
    answer.folder = site();
    answer.button = "replaceButton";
    QVERIFY(runFindInFiles(*m_f, answer));
    QCOMPARE(resultLines(*m_f), (QStringList{"a.html (1)", "    1:4: <p>old</p>"}));

    QSignalSpy replaced(fileSearchOf(*m_f), &FileSearch::replaceFinished);
    fileSearchOf(*m_f)->resultsWindow()->replaceButton()->click();
    QVERIFY(replaced.wait(20000));
    QCOMPARE(fileSearchOf(*m_f)->resultsWindow()->summary()->text(),
             QStringLiteral("1 match replaced in 1 file."));
    QCOMPARE(m_f->readFile(page), QByteArray("<p>new</p>\n"));
}

void TestFindInFiles::escStopsARunningSearchWhileTheEditorTakesKeys()
{
    // The names run from page00.html to page59.html, with one match in each, so a search that ran
    // to its end would list 60 files.
    for (int i = 0; i < 60; ++i)
        m_f->writeFile(QStringLiteral("page%1.html").arg(i, 2, 10, QLatin1Char('0')), "needle\n");
    m_f->window->show();
    m_f->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_f->window.get()));
    const ReadCallGuard guard(heldRead);

    QSignalSpy finished(fileSearchOf(*m_f), &FileSearch::searchFinished);
    FindInFilesAnswer answer;
    answer.find = "needle";
    answer.folder = site();
    // The command is triggered directly, because the search must still be running when the next
    // lines look at it.
    m_f->prompts.answerDialog(answerFindInFiles(answer));
    QVERIFY(m_f->trigger(CmdSearchFindInFiles));
    // Waiting for the first held read makes sure that the search has really reached a file before
    // Esc is pressed.
    QTRY_VERIFY(g_readsStarted.load() > 0);
    QVERIFY(fileSearchOf(*m_f)->isRunning());
    QVERIFY(fileSearchOf(*m_f)->resultsWindow()->stopButton()->isEnabled());

    // The search runs beside the editor: typing goes on, into the document.
    QTRY_VERIFY(QApplication::focusWidget() == m_f->edit()->editorWidget());
    QTest::keyClicks(QApplication::focusWidget(), "typed");
    QCOMPARE(m_f->edit()->textString(), QStringLiteral("typed"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Esc comes first and the release second. The other way round, the search could finish all its
    // files before the key arrived.
    g_released = true;
    QVERIFY(finished.wait(20000));
    QCOMPARE(m_f->edit()->textString(), QStringLiteral("typed"));
    const QString summary = fileSearchOf(*m_f)->resultsWindow()->summary()->text();
    QVERIFY2(summary.endsWith(QStringLiteral(". Stopped.")), qPrintable(summary));
    QVERIFY(int(fileSearchOf(*m_f)->resultsModel()->files().size()) < 60);
}

// A file being searched when Stop comes is left at once, however many
// matches it still holds, and not listed half counted.
void TestFindInFiles::stopEndsTheSearchOfALargeFileAtOnce()
{
    // 35 MB, a match of the pattern at every character: seconds to search through.
    m_f->writeFile("large.html", QByteArray(35 << 20, 'x'));
    const ReadCallGuard guard(heldRead);
    QSignalSpy finished(fileSearchOf(*m_f), &FileSearch::searchFinished);
    FindInFilesAnswer answer;
    answer.find = "x";
    answer.regularExpression = true;
    answer.folder = site();
    m_f->prompts.answerDialog(answerFindInFiles(answer));
    QVERIFY(m_f->trigger(CmdSearchFindInFiles));
    QTRY_VERIFY(g_readsStarted.load() > 0);

    fileSearchOf(*m_f)->resultsWindow()->stopButton()->click();
    g_released = true;
    QVERIFY(finished.wait(20000));
    QCOMPARE(resultLines(*m_f), QStringList());
    QCOMPARE(fileSearchOf(*m_f)->resultsWindow()->summary()->text(),
             QStringLiteral("0 matches in 0 files; 0 files searched. Stopped."));
}

void TestFindInFiles::searchLeftBehindNeverHoldsTheWindow_data()
{
    QTest::addColumn<bool>("closing");
    QTest::newRow("the results window closed") << true;
    QTest::newRow("another search started") << false;
}

// A search left while a read hangs (a slow disk, a network folder) ends on
// its own: the window goes on at once, and nothing of it reaches the list.
void TestFindInFiles::searchLeftBehindNeverHoldsTheWindow()
{
    QFETCH(bool, closing);

    QVERIFY(QDir(site()).mkpath("slow") && QDir(site()).mkpath("quick"));
    m_f->writeFile("slow/later.html", "needle\n");
    m_f->writeFile("quick/page.html", "needle\n");
    const ReadCallGuard guard(laterRead);
    FindInFilesAnswer answer;
    answer.find = "needle";
    answer.folder = site("slow");
    m_f->prompts.answerDialog(answerFindInFiles(answer));
    QVERIFY(m_f->trigger(CmdSearchFindInFiles));
    QTRY_VERIFY(g_readsStarted.load() > 0);

    if (closing) {
        fileSearchOf(*m_f)->resultsWindow()->closeButton()->click();
        QVERIFY(!fileSearchOf(*m_f)->resultsWindow()->isVisible());
    } else {
        answer.folder = site("quick");
        QVERIFY(runFindInFiles(*m_f, answer));
        QCOMPARE(resultLines(*m_f), (QStringList{"page.html (1)", "    1:1: needle"}));
    }
    // The window went on while the read was still held.
    QCOMPARE(g_heldReadsEnded.load(), 0);

    g_released = true;
    QTest::qWait(100);
    QCOMPARE(resultLines(*m_f), closing ? QStringList() : (QStringList{"page.html (1)", "    1:1: needle"}));
}

void TestFindInFiles::resultOpensTheFileAtTheMatch_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<bool>("alreadyOpen");

    // The rows vary how the result is opened and whether its file is in the ring already; an open
    // file is tried with Enter alone.
    QTest::newRow("Enter") << false << false;
    QTest::newRow("double click") << true << false;
    QTest::newRow("Enter, the file already open") << false << true;
}

void TestFindInFiles::resultOpensTheFileAtTheMatch()
{
    QFETCH(bool, doubleClick);
    QFETCH(bool, alreadyOpen);

    QDir(site()).mkpath("sub");
    m_f->writeFile("a.html", "<p>needle</p>\n");
    const QString target = m_f->writeFile("sub/b.html", "one\ntwo\r\n\xC3\xA9t\xC3\xA9 <b>needle</b>\n");
    if (alreadyOpen) {
        QVERIFY(
            openInNewDocument(m_f->ring(), target, m_f->app().client, Errors::Shown, NewDocument::Behind));
        // The file must not be current yet, or the check after opening the result would prove
        // nothing.
        QVERIFY(m_f->ring().current()->fileName != QFileInfo(target).absoluteFilePath());
    }
    const int documents = ringCount(m_f->ring());
    m_f->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_f->window.get()));

    FindInFilesAnswer answer;
    answer.find = "needle";
    answer.folder = site();
    QVERIFY(runFindInFiles(*m_f, answer));
    // The rows are the heading of a.html, its match, the heading of sub/b.html and then this
    // match, hence index 3.
    QCOMPARE(resultLines(*m_f).at(3), QStringLiteral("    3:8: \u00E9t\u00E9 <b>needle</b>"));

    ResultsWindow *window = fileSearchOf(*m_f)->resultsWindow();
    QListView *list = window->list();
    const QModelIndex match = list->model()->index(3, 0);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (doubleClick) {
        // The click needs a point inside the visible part of the list, so the row is scrolled into
        // view before its rectangle is taken.
        list->scrollTo(match);
        // A widget's double click follows a press on the same line, as from a mouse.
        const QPoint at = list->visualRect(match).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    } else {
        window->activateWindow();
        list->setFocus();
        list->setCurrentIndex(match);
        QTRY_COMPARE(QApplication::focusWidget(), list);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    QCOMPARE(m_f->ring().current()->fileName, QFileInfo(target).absoluteFilePath());
    // A file that is already open is switched to and not opened a second time; otherwise the ring
    // grows by one.
    QCOMPARE(ringCount(m_f->ring()), alreadyOpen ? documents : documents + 1);
    EditControl *edit = m_f->edit();
    const int start = edit->selection(EditControl::MinSel);
    QCOMPARE(edit->lineFromChar(start) + 1, 3);
    QCOMPARE(start - edit->charFromLine(2) + 1, 8);
    QCOMPARE(edit->selectedText(), QStringLiteral("needle"));
}

void TestFindInFiles::linesAreCountedAsTheEditorCountsThem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("listed");

    QTest::newRow("carriage returns alone") << QByteArray("one\rtwo\rneedle\r") << "    3:1: needle";
    QTest::newRow("one carriage return among line feeds")
        << QByteArray("a\rb\nxx needle\n") << "    3:4: xx needle";
    QTest::newRow("a carriage return on the line of the match")
        << QByteArray("first\nx\ry needle z\n") << "    3:3: y needle z";
    QTest::newRow("CR LF after line feeds")
        << QByteArray("one\ntwo\r\nthree needle\r\n") << "    3:7: three needle";
}

// Lines end where the edit control ends them, at a carriage return of its
// own too: the list gives the line and column the position line shows, and
// opening the match selects it.
void TestFindInFiles::linesAreCountedAsTheEditorCountsThem()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, listed);

    const QString page = m_f->writeFile("page.html", bytes);
    m_f->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_f->window.get()));
    FindInFilesAnswer answer;
    answer.find = "needle";
    answer.folder = site();
    QVERIFY(runFindInFiles(*m_f, answer));
    QCOMPARE(resultLines(*m_f), (QStringList{"page.html (1)", listed}));

    ResultsWindow *window = fileSearchOf(*m_f)->resultsWindow();
    QListView *list = window->list();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    list->setFocus();
    list->setCurrentIndex(list->model()->index(1, 0));
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(m_f->ring().current()->fileName, QFileInfo(page).absoluteFilePath());
    EditControl *edit = m_f->edit();
    QCOMPARE(edit->selectedText(), QStringLiteral("needle"));
    const int start = edit->selection(EditControl::MinSel);
    const int line = edit->lineFromChar(start);
    QCOMPARE(QStringLiteral("    %1:%2: ").arg(line + 1).arg(start - edit->charFromLine(line) + 1),
             listed.left(listed.indexOf(QLatin1String(": ")) + 2));
}

// Past the list's limit a file is listed with its count alone; its line
// still opens it with its first match selected.
void TestFindInFiles::fileWithNoMatchListedOpensAtItsFirst()
{
    QByteArray many;
    for (int i = 0; i < FileSearch::kListLimit; ++i)
        many += "<p>needle</p>\n";
    m_f->writeFile("a.html", many);
    // The walk hands on files two at a time at first: later.html comes with the second pair.
    m_f->writeFile("b.html", "<p>none</p>\n");
    const QString later = m_f->writeFile("later.html", "<p>one</p>\n<p>a needle</p>\n");
    m_f->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_f->window.get()));
    const ReadCallGuard guard(laterRead);

    QSignalSpy finished(fileSearchOf(*m_f), &FileSearch::searchFinished);
    FindInFilesAnswer answer;
    answer.find = "needle";
    answer.folder = site();
    m_f->prompts.answerDialog(answerFindInFiles(answer));
    QVERIFY(m_f->trigger(CmdSearchFindInFiles));
    QTRY_VERIFY(fileSearchOf(*m_f)->resultsModel()->matchCount() == FileSearch::kListLimit);
    g_released = true;
    QVERIFY(finished.wait(20000));
    const QStringList lines = resultLines(*m_f);
    QCOMPARE(lines.size(), FileSearch::kListLimit + 2);
    QCOMPARE(lines.constLast(), QStringLiteral("later.html (1, the first 0 listed)"));
    QCOMPARE(fileSearchOf(*m_f)->resultsWindow()->summary()->text(),
             QStringLiteral("50001 matches in 2 files; 3 files searched."));

    ResultsWindow *window = fileSearchOf(*m_f)->resultsWindow();
    QListView *list = window->list();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    list->setFocus();
    list->setCurrentIndex(list->model()->index(int(lines.size()) - 1, 0));
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(m_f->ring().current()->fileName, QFileInfo(later).absoluteFilePath());
    EditControl *edit = m_f->edit();
    QCOMPARE(edit->selectedText(), QStringLiteral("needle"));
    QCOMPARE(edit->selection(EditControl::MinSel), 16);
}

void TestFindInFiles::invalidPatternSaysWhyAndSearchesNothing()
{
    // The file holds the very character searched for, so falling back to a plain text search would
    // give a match.
    m_f->writeFile("a.html", "(\n");
    FindInFilesAnswer answer;
    answer.find = "(";
    answer.folder = site();
    answer.regularExpression = true;
    m_f->prompts.answerDialog(answerFindInFiles(answer));
    QVERIFY(m_f->trigger(CmdSearchFindInFiles));
    QCOMPARE(m_f->status(),
             QStringLiteral(" Invalid regular expression at offset 1: missing closing parenthesis"));
    // The pattern is refused before a results window is made.
    QVERIFY(!fileSearchOf(*m_f)->resultsWindow());
    QVERIFY(!fileSearchOf(*m_f)->isRunning());
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestFindInFiles)
#include "tst_findinfiles.moc"
