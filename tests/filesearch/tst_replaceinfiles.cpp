// Replace in Files through the real window: the preview writes nothing, and
// Replace writes each file through the safe writer with every other byte,
// its owner and its mode kept, changes open documents in the editor as one
// undo step, and skips a file that changed since the search.
#include "markup/searchstate.h"
#include "ring/ring.h"
#include "ring/safefilewriter.h"
#include "support/editorfixture.h"
#include "support/findinfiles.h"
#include "support/privileges.h"

#include <QtTest>

#include <atomic>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The counting hooks are plain functions that can carry no state of their own, so their totals
// live here.
std::atomic<int> g_fileSyncs{0};
std::atomic<int> g_folderSyncs{0};
// While set, every folder flush through countedFolderSync fails. init() does not reset it; the one
// test that installs the hook sets it for each row.
std::atomic<bool> g_folderSyncFails{false};

// Counts the call and still flushes for real, handing the result on to the writer.
int countedFileSync(int fd)
{
    ++g_fileSyncs;
    return ::fdatasync(fd);
}

int countedFolderSync(int fd)
{
    // Counted before the failure, so a failed flush adds to the total just as a successful one
    // does.
    ++g_folderSyncs;
    if (g_folderSyncFails) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}

// Another program's write, while the replacement is being written.
QString g_theirs;
std::atomic<bool> g_theirWriteDue{false};

ssize_t writeWhileTheyWrite(int fd, const void *data, size_t size)
{
    if (g_theirWriteDue.exchange(false)) {
        QFile file(g_theirs);
        if (file.open(QIODevice::Append))
            file.write("<p>theirs</p>\n");
    }
    return ::write(fd, data, size);
}

struct stat statusOf(const QString &path)
{
    // Zeroed first, because the result of stat() is not checked: for a path that cannot be read
    // the caller gets zeros and not chance values.
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

FindInFilesAnswer replaceAnswer(const QString &folder, const QString &find, const QString &replace)
{
    FindInFilesAnswer answer;
    answer.find = find;
    answer.replace = replace;
    answer.folder = folder;
    // Picks the button the dialog is left with. This one leads to the preview, and nothing is
    // written until pressReplace().
    answer.button = "replaceButton";
    return answer;
}

} // namespace

class TestReplaceInFiles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void replaceKeepsEachFileAsItWas_data();
    void replaceKeepsEachFileAsItWas();
    void keepsOwnerAndMode();
    void openDocumentChangesInTheEditorAsOneUndoStep();
    void fileChangedSinceTheSearchIsSkippedAndListed();
    void fileChangedWhileItIsWrittenIsSkippedAndListed();
    void eachFolderIsFlushedOnce_data();
    void eachFolderIsFlushedOnce();
    void cancelWritesNothing_data();
    void cancelWritesNothing();

private:
    std::unique_ptr<EditorFixture> m_f;
};

void TestReplaceInFiles::init()
{
    // The shared state outlives the fixture, so what one test searched for must be cleared before
    // the next window is built.
    SearchState::shared() = SearchState();
    m_f = std::make_unique<EditorFixture>();
}

void TestReplaceInFiles::cleanup()
{
    m_f.reset();
}

void TestReplaceInFiles::replaceKeepsEachFileAsItWas_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QString>("replace");
    // The two lists run in parallel: entry i of the second is what page i must hold after the
    // replacement. A page without a match is listed unchanged.
    QTest::addColumn<QList<QByteArray>>("before");
    QTest::addColumn<QList<QByteArray>>("after");
    QTest::addColumn<QString>("summary");

    // In order: plain UTF-8 with LF, UTF-8 with a byte order mark and CR LF, mixed line ends, code
    // page 850, and a declared ISO 8859-2. The last two hold a byte that is not valid UTF-8, so
    // writing them back in UTF-8 would show.
    const QList<QByteArray> pages{
        "<a href=\"old.html\">old</a>\n",
        "\xEF\xBB\xBF<p>old</p>\r\n<p>x</p>\r\n",
        "<p>old</p>\r\n<p>old</p>\n<p>old</p>\r\n",
        "<p>caf\x82 old</p>\r\n",
        "<meta charset=\"iso-8859-2\">\n<p>\xB1 old</p>\n",
    };
    // The matches are 2 + 1 + 3 + 1 + 1 = 8.
    QTest::newRow("a word") << "old" << false << "new" << pages
                            << QList<QByteArray>{
                                   "<a href=\"new.html\">new</a>\n",
                                   "\xEF\xBB\xBF<p>new</p>\r\n<p>x</p>\r\n",
                                   "<p>new</p>\r\n<p>new</p>\n<p>new</p>\r\n",
                                   "<p>caf\x82 new</p>\r\n",
                                   "<meta charset=\"iso-8859-2\">\n<p>\xB1 new</p>\n",
                               }
                            << "8 matches replaced in 5 files.";
    // The first page has no p element and stays as it is, which leaves 1 + 3 + 1 + 1 = 6 matches
    // in 4 files. The \\n of the replacement becomes the line end of the file: CR LF in the three
    // middle pages, even on the one line of the mixed page that ends in LF, and LF in the last.
    // The group may be empty, as in "<p>old</p>", and gives "<div>" straight before the break.
    QTest::newRow("a pattern with a group and a line break")
        << "<p>(.*)old</p>" << true << "<div>\\1\\nnew</div>" << pages
        << QList<QByteArray>{
               "<a href=\"old.html\">old</a>\n",
               "\xEF\xBB\xBF<div>\r\nnew</div>\r\n<p>x</p>\r\n",
               "<div>\r\nnew</div>\r\n<div>\r\nnew</div>\n<div>\r\nnew</div>\r\n",
               "<div>caf\x82 \r\nnew</div>\r\n",
               "<meta charset=\"iso-8859-2\">\n<div>\xB1 \nnew</div>\n",
           }
        << "6 matches replaced in 4 files.";
    QTest::newRow("characters each set writes its own way")
        << "old" << false << "\u00E9\u0101" << pages
        << QList<QByteArray>{
               "<a href=\"\xC3\xA9\xC4\x81.html\">\xC3\xA9\xC4\x81</a>\n",
               "\xEF\xBB\xBF<p>\xC3\xA9\xC4\x81</p>\r\n<p>x</p>\r\n",
               "<p>\xC3\xA9\xC4\x81</p>\r\n<p>\xC3\xA9\xC4\x81</p>\n<p>\xC3\xA9\xC4\x81</p>\r\n",
               "<p>caf\x82 \x82&#257;</p>\r\n",
               "<meta charset=\"iso-8859-2\">\n<p>\xB1 \xE9&#257;</p>\n",
           }
        << "8 matches replaced in 5 files.";
}

void TestReplaceInFiles::replaceKeepsEachFileAsItWas()
{
    QFETCH(QString, find);
    QFETCH(bool, regex);
    QFETCH(QString, replace);
    QFETCH(QList<QByteArray>, before);
    QFETCH(QList<QByteArray>, after);
    QFETCH(QString, summary);

    QStringList paths;
    for (int i = 0; i < before.size(); ++i)
        paths << m_f->writeFile(QStringLiteral("page%1.html").arg(i), before.at(i));
    // Holds the search text on both sides of a zero byte. The length of 7 is given so that the
    // bytes after the zero are kept.
    const QString picture = m_f->writeFile("picture.html", QByteArray("old\0old", 7));

    FindInFilesAnswer answer = replaceAnswer(m_f->filePath(QString()), find, replace);
    answer.regularExpression = regex;
    QVERIFY(runFindInFiles(*m_f, answer));
    ResultsWindow *window = fileSearchOf(*m_f)->resultsWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Replace in Files"));
    QVERIFY(
        window->summary()->text().endsWith(QStringLiteral("Nothing is written until you press Replace.")));
    // The preview has written nothing.
    for (int i = 0; i < paths.size(); ++i)
        QCOMPARE(m_f->readFile(paths.at(i)), before.at(i));

    QVERIFY(pressReplace(*m_f));
    // The text around the matches is compared as well, so a byte altered anywhere in a page fails
    // here.
    for (int i = 0; i < paths.size(); ++i)
        QCOMPARE(m_f->readFile(paths.at(i)), after.at(i));
    QCOMPARE(m_f->readFile(picture), QByteArray("old\0old", 7));
    // With the files written, the button is gone and the same matches cannot be replaced twice.
    QVERIFY(!window->replaceButton()->isVisible());
    QCOMPARE(window->summary()->text(), summary);
}

void TestReplaceInFiles::keepsOwnerAndMode()
{
    const QString page = m_f->writeFile("page.html", "<p>old</p>\n");
    // Set with chmod() because the mode of a newly written file depends on the umask. The replaced
    // file is a new one renamed into place, so its mode and owner have to be carried over.
    QVERIFY(::chmod(QFile::encodeName(page).constData(), 0640) == 0);
    // Giving a file to another owner takes root, so without it the mode alone is checked.
    const bool root = runningAsRoot();
    if (root)
        QVERIFY(::chown(QFile::encodeName(page).constData(), 4321, 4322) == 0);

    QVERIFY(runFindInFiles(*m_f, replaceAnswer(m_f->filePath(QString()), "old", "new")));
    QVERIFY(pressReplace(*m_f));

    QCOMPARE(m_f->readFile(page), QByteArray("<p>new</p>\n"));
    const struct stat status = statusOf(page);
    // The mask drops the bits for the file type and keeps the permissions with the set-id and
    // sticky bits.
    QCOMPARE(status.st_mode & 07777, mode_t(0640));
    if (root) {
        QCOMPARE(status.st_uid, uid_t(4321));
        QCOMPARE(status.st_gid, gid_t(4322));
    }
    QCOMPARE(fileSearchOf(*m_f)->resultsWindow()->summary()->text(),
             QStringLiteral("1 match replaced in 1 file."));
}

void TestReplaceInFiles::openDocumentChangesInTheEditorAsOneUndoStep()
{
    const QString page = m_f->writeFile("page.html", "<p>old</p>\n");
    const QString other = m_f->writeFile("other.html", "<p>old</p>\n");
    QVERIFY(openInNewDocument(m_f->ring(), page, m_f->app().client, Errors::Shown, NewDocument::Current));
    EditControl *edit = m_f->edit();
    // Position 10 is just behind "<p>old</p>", and the empty selection makes this a pure
    // insertion. The document now has two matches where its file on disk has one.
    edit->setSelection(10, 10);
    edit->insert(" old");
    QCOMPARE(edit->textString(), QStringLiteral("<p>old</p> old\n"));

    QVERIFY(runFindInFiles(*m_f, replaceAnswer(m_f->filePath(QString()), "old", "new")));
    QVERIFY(pressReplace(*m_f));

    QCOMPARE(edit->textString(), QStringLiteral("<p>new</p> new\n"));
    QVERIFY(edit->isChanged());
    // The open document's file keeps its old text, since the change was made in the editor and is
    // left for the user to save.
    QCOMPARE(m_f->readFile(page), QByteArray("<p>old</p>\n"));
    QCOMPARE(m_f->readFile(other), QByteArray("<p>new</p>\n"));
    // The 3 matches are two in the open document and one in other.html. "1 file" counts what was
    // written to disk, so the open document is named separately.
    QCOMPARE(fileSearchOf(*m_f)->resultsWindow()->summary()->text(),
             QStringLiteral("3 matches replaced in 1 file; 1 open document changed, not saved."));
    QVERIFY(
        resultLines(*m_f).contains(QStringLiteral("page.html: 2 replaced in the open document, not saved")));

    // A single undo takes back both replacements and leaves the " old" inserted before them, so
    // they form a step of their own.
    QVERIFY(m_f->trigger(CmdEditUndo));
    QCOMPARE(edit->textString(), QStringLiteral("<p>old</p> old\n"));
}

void TestReplaceInFiles::fileChangedSinceTheSearchIsSkippedAndListed()
{
    const QString first = m_f->writeFile("a.html", "<p>old</p>\n");
    const QString second = m_f->writeFile("b.html", "<p>old</p>\n");
    QVERIFY(runFindInFiles(*m_f, replaceAnswer(m_f->filePath(QString()), "old", "new")));

    // Another program changes b.html, keeping its size.
    m_f->writeFile("b.html", "<p>OLD</p>\n");
    QVERIFY(pressReplace(*m_f));

    QCOMPARE(m_f->readFile(first), QByteArray("<p>new</p>\n"));
    QCOMPARE(m_f->readFile(second), QByteArray("<p>OLD</p>\n"));
    QCOMPARE(fileSearchOf(*m_f)->resultsWindow()->summary()->text(),
             QStringLiteral("1 match replaced in 1 file; 1 file changed since the search, skipped."));
    // After Replace the list shows what became of each file in place of the matches.
    QCOMPARE(resultLines(*m_f),
             (QStringList{"a.html: 1 replaced", "b.html: changed on disk since the search, skipped"}));
}

void TestReplaceInFiles::fileChangedWhileItIsWrittenIsSkippedAndListed()
{
    g_theirs = m_f->writeFile("b.html", "<p>old</p>\n");
    QVERIFY(runFindInFiles(*m_f, replaceAnswer(m_f->filePath(QString()), "old", "new")));
    g_theirWriteDue = true;
    SafeFileWriter::systemCalls().write = writeWhileTheyWrite;
    const bool pressed = pressReplace(*m_f);
    SafeFileWriter::systemCalls() = SafeFileWriter::realSystemCalls();
    QVERIFY(pressed);

    QVERIFY(!g_theirWriteDue);
    QCOMPARE(m_f->readFile(g_theirs), QByteArray("<p>old</p>\n<p>theirs</p>\n"));
    QCOMPARE(resultLines(*m_f), (QStringList{"b.html: changed on disk since the search, skipped"}));
}

void TestReplaceInFiles::eachFolderIsFlushedOnce_data()
{
    QTest::addColumn<bool>("flushFails");
    QTest::newRow("flushed") << false;
    QTest::newRow("a flush fails") << true;
}

// Every file's data reaches the disk before its rename; the new names in a
// folder are flushed once, after its last file, not once a file.
void TestReplaceInFiles::eachFolderIsFlushedOnce()
{
    QFETCH(bool, flushFails);

    QVERIFY(QDir(m_f->filePath(QString())).mkpath("sub"));
    QStringList paths;
    // Five files in two folders, so flushing once a file and once a folder give different counts.
    for (const char *name : {"a.html", "b.html", "c.html", "sub/d.html", "sub/e.html"})
        paths << m_f->writeFile(name, "<p>old</p>\n");
    QVERIFY(runFindInFiles(*m_f, replaceAnswer(m_f->filePath(QString()), "old", "new")));

    // Cleared for each row, since the counters live as long as the process.
    g_fileSyncs = 0;
    g_folderSyncs = 0;
    g_folderSyncFails = flushFails;
    // The table of system calls belongs to the whole process, so the hooks would stay in force for
    // later tests if they were not taken out.
    SafeFileWriter::systemCalls().syncFile = countedFileSync;
    SafeFileWriter::systemCalls().syncDirectory = countedFolderSync;
    // The result is kept and checked after the real calls are back: a QVERIFY that failed here
    // would return at once and leave the hooks installed.
    const bool replaced = pressReplace(*m_f);
    SafeFileWriter::systemCalls() = SafeFileWriter::realSystemCalls();
    QVERIFY(replaced);

    QCOMPARE(g_fileSyncs.load(), 5);
    QCOMPARE(g_folderSyncs.load(), 2);
    // The pages must be replaced in both rows, as the folder is flushed after the renames and a
    // failure there undoes nothing.
    for (const QString &path : paths)
        QCOMPARE(m_f->readFile(path), QByteArray("<p>new</p>\n"));
    const QString summary = fileSearchOf(*m_f)->resultsWindow()->summary()->text();
    if (flushFails) {
        // The hook fails for both folders, so both are counted, yet the matches and files are
        // reported as replaced.
        QCOMPARE(summary,
                 QStringLiteral("5 matches replaced in 5 files; 2 folders could not be flushed to disk."));
        QVERIFY(resultLines(*m_f).contains(
            "sub: its files were written, but the folder could not be flushed to disk"));
    } else {
        QCOMPARE(summary, QStringLiteral("5 matches replaced in 5 files."));
    }
}

void TestReplaceInFiles::cancelWritesNothing_data()
{
    QTest::addColumn<bool>("withEsc");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Esc") << true;
}

void TestReplaceInFiles::cancelWritesNothing()
{
    QFETCH(bool, withEsc);

    const QString page = m_f->writeFile("page.html", "<p>old</p>\n");
    // Taken before the search, so that a write during the preview would show as well as one after
    // cancelling.
    const struct stat before = statusOf(page);
    QVERIFY(runFindInFiles(*m_f, replaceAnswer(m_f->filePath(QString()), "old", "new")));
    ResultsWindow *window = fileSearchOf(*m_f)->resultsWindow();
    // While a replacement is pending, the close button is the one that cancels it.
    QCOMPARE(window->closeButton()->text(), QStringLiteral("&Cancel"));
    QVERIFY(window->replaceButton()->isEnabled());
    if (withEsc) {
        // Esc goes to the widget with the focus, so the results window must be active and its list
        // focused before the key is sent.
        window->activateWindow();
        window->list()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), window->list());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
        window->closeButton()->click();
    }
    QVERIFY(!window->isVisible());
    // Nothing left that could still write.
    QTest::qWait(50);
    QVERIFY(!fileSearchOf(*m_f)->isRunning());
    QCOMPARE(m_f->readFile(page), QByteArray("<p>old</p>\n"));
    const struct stat after = statusOf(page);
    // Equal contents would not rule out a rewrite with the same bytes. A file renamed into place
    // would have another inode, and writing to the old one would move its times.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    // The change time also moves when just the mode or owner is set, and a program cannot set it
    // back with the usual calls for file times.
    QCOMPARE(after.st_ctim.tv_sec, before.st_ctim.tv_sec);
    QCOMPARE(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
}

// This source has its own main() and so builds as a test program apart from the search tests.
QTEST_MAIN(TestReplaceInFiles)
#include "tst_replaceinfiles.moc"
