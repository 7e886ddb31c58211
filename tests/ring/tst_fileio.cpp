#include "core/commandids.h"
#include "core/declaredcharset.h"
#include "core/filecodec.h"
#include "core/menu.h"
#include "editor/largedocumentpolicy.h"
#include "ring/fileio.h"
#include "ring/loadnotice.h"
#include "ring/ring.h"
#include "support/ringfixture.h"
#include "support/specialfile.h"

#include <QAction>
#include <QDirIterator>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

class TestFileIo : public QObject {
    Q_OBJECT

private slots:
    void roundTripIsByteExact_data();
    void roundTripIsByteExact();
    void savingReportsEachChunk_data();
    void savingReportsEachChunk();
    void saveReplacesALongerFile();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void failedWriteLeavesTheOldFile();
    void unwritablePlaceReportsOpenFailure();
    void saveKeepsPermissions();
    void saveThroughASymlinkKeepsTheLink();
    void loadErrors_data();
    void loadErrors();
    void loadStoresTheAbsoluteName();
    void openRefusesWhatIsNotARegularFile_data();
    void openRefusesWhatIsNotARegularFile();
    void insertRefusesAFifo();
    void readErrorPartWayLoadsNothing_data();
    void readErrorPartWayLoadsNothing();
    void fileGrowingWhileReadLoadsAsOpened_data();
    void fileGrowingWhileReadLoadsAsOpened();
    void fileTooLargeForADocumentIsRefused_data();
    void fileTooLargeForADocumentIsRefused();
    void mixedLineEnds_data();
    void mixedLineEnds();
    void insertFileAtTheCursor();
    void saveAsciiRemovesTags();
    void legacyCharacterOutsideTheCodePage();
    void openNamesTheCharset_data();
    void openNamesTheCharset();
    void saveAndSaveAsKeepTheDeclaredSet();
    void insertReadsTheFileInItsOwnSet();
    void loadAcrossChunks_data();
    void loadAcrossChunks();
};

void TestFileIo::roundTripIsByteExact_data()
{
    QTest::addColumn<QString>("fixture");
    QDirIterator it(QStringLiteral(VELLIX_FIXTURES "/codec"));
    while (it.hasNext()) {
        const QString path = it.next();
        // Files with LF first and CR LF later are left out because their CR LF pairs are kept as
        // they are, which the test's check for a text without CR LF would reject. mixedLineEnds
        // covers that case.
        if (QFileInfo(path).isFile() && !path.contains(QLatin1String("lf-then-crlf")))
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }
    // Pages in the sets they declare.
    QDirIterator pages(QStringLiteral(VELLIX_FIXTURES "/charset"), {QStringLiteral("*.htm")});
    while (pages.hasNext()) {
        const QString path = pages.next();
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }
}

void TestFileIo::roundTripIsByteExact()
{
    QFETCH(QString, fixture);
    RingFixture f;
    const QByteArray original = RingFixture::readFile(fixture);
    // Works on a copy in the fixture's own directory, so the shared fixture files are never
    // written to.
    const QString path = f.writeFile(QStringLiteral("copy"), original);
    QCOMPARE(loadDocument(f.ring(), f.ring().current(), path, f.owner(), Errors::Shown), FileDone);
    QVERIFY(!f.edit()->isChanged());
    if (!fixture.contains(QLatin1String("lone-cr"))) // there a CR stands before a CR LF
        QVERIFY(!f.edit()->text().contains("\r\n"));
    const QString target = f.filePath(QStringLiteral("saved"));
    QCOMPARE(saveText(f.app(), f.ring().current(), target, f.owner(), Overwrite::Silently, Errors::Shown),
             FileDone);
    QCOMPARE(RingFixture::readFile(target), original);
}

void TestFileIo::savingReportsEachChunk_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("status");
    // The number shown is the size of the last chunk, not the total. 100000 bytes make one chunk
    // of 65535 and one of 34465. Exactly 65535 bytes make a full chunk followed by an empty one,
    // hence 0, and an empty file reports 0 as well.
    QTest::newRow("empty") << 0 << " Saving:  0 bytes... Done!";
    QTest::newRow("100000 bytes") << 100000 << " Saving:  34465 bytes... Done!";
    QTest::newRow("exactly one chunk") << 65535 << " Saving:  0 bytes... Done!";
}

void TestFileIo::savingReportsEachChunk()
{
    QFETCH(int, size);
    QFETCH(QString, status);
    RingFixture f;
    f.edit()->setText(QByteArray(size, 'x'));
    const QString target = f.filePath(QStringLiteral("out.html"));
    QCOMPARE(saveText(f.app(), f.ring().current(), target, f.owner(), Overwrite::Silently, Errors::Shown),
             FileDone);
    QCOMPARE(f.status(), status);
    QCOMPARE(QFileInfo(target).size(), qint64(size));
}

void TestFileIo::saveReplacesALongerFile()
{
    RingFixture f;
    // The old file is 5000 bytes and the new text 5, so a save that only wrote over the start
    // would leave 4995 old bytes behind.
    const QString path = f.writeFile(QStringLiteral("long.html"), QByteArray(5000, 'o'));
    f.edit()->setText("short");
    QCOMPARE(saveText(f.app(), f.ring().current(), path, f.owner(), Overwrite::Silently, Errors::Shown),
             FileDone);
    QCOMPARE(RingFixture::readFile(path), QByteArray("short"));
    QVERIFY(f.prompts.asked().isEmpty());
}

void TestFileIo::overwriteQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("declined") << false;
    QTest::newRow("accepted") << true;
}

void TestFileIo::overwriteQuestion()
{
    QFETCH(bool, yes);
    RingFixture f;
    const QString path = f.writeFile(QStringLiteral("there.html"), "old");
    f.edit()->setText("new");
    f.prompts.answerMessage(yes ? Prompts::Answer::Yes : Prompts::Answer::No);
    // Declining has a result of its own, FileOverwriteDeclined, so a caller can tell the user's No
    // from a failed write.
    const FileResult result =
        saveText(f.app(), f.ring().current(), path, f.owner(), Overwrite::AfterAsking, Errors::Shown);
    QCOMPARE(f.prompts.askedTexts(), QStringList{QStringLiteral("File exists.  Overwrite?")});
    QCOMPARE(f.prompts.asked().first().title, QStringLiteral("Warning"));
    QCOMPARE(result, yes ? FileDone : FileOverwriteDeclined);
    QCOMPARE(RingFixture::readFile(path), yes ? QByteArray("new") : QByteArray("old"));
}

// A write that fails part way (here: the file size limit) must leave the old
// file exactly as it was and no temporary file behind.
void TestFileIo::failedWriteLeavesTheOldFile()
{
    RingFixture f;
    const QByteArray old = "the old contents\n";
    const QString path = f.writeFile(QStringLiteral("keep.html"), old);
    // 300000 bytes against a limit of 100000: the first 65535-byte chunk fits and the limit is hit
    // later, so the failure comes after data has been written.
    f.edit()->setText(QByteArray(300000, 'n'));

    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write return an error that saveText can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without special rights.
    limited.rlim_cur = 100000;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const FileResult result =
        saveText(f.app(), f.ring().current(), path, f.owner(), Overwrite::Silently, Errors::Shown);
    // Set back before the checks, because a failing QCOMPARE returns from the function and would
    // leave the limit on for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &saved);

    QCOMPARE(result, FileWriteFailed);
    QCOMPARE(f.prompts.askedTexts(), QStringList{QStringLiteral("Couldn't write to file!")});
    QCOMPARE(RingFixture::readFile(path), old);
    QCOMPARE(QDir(f.files.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.html")});
}

void TestFileIo::unwritablePlaceReportsOpenFailure()
{
    RingFixture f;
    QDir(f.files.path()).mkdir(QStringLiteral("adir"));
    f.edit()->setText("text");
    // A directory stands where the file should go. The second call fails because the parent
    // directories do not exist, and it runs with Errors::Quiet, so the two failures leave exactly
    // one message.
    QCOMPARE(saveText(f.app(), f.ring().current(), f.filePath(QStringLiteral("adir")), f.owner(),
                      Overwrite::Silently, Errors::Shown),
             FileCannotOpen);
    QCOMPARE(saveText(f.app(), f.ring().current(), f.filePath(QStringLiteral("no/such/dir/x.html")),
                      f.owner(), Overwrite::Silently, Errors::Quiet),
             FileCannotOpen);
    QCOMPARE(f.prompts.askedTexts(), QStringList{QStringLiteral("Couldn't open file for writing!")});
    QVERIFY(QFileInfo(f.filePath(QStringLiteral("adir"))).isDir());
}

void TestFileIo::saveKeepsPermissions()
{
    RingFixture f;
    const QString path = f.writeFile(QStringLiteral("perm.html"), "old");
    const QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, perms));
    f.edit()->setText("new");
    QCOMPARE(saveText(f.app(), f.ring().current(), path, f.owner(), Overwrite::Silently, Errors::Shown),
             FileDone);
    // Qt reports owner rights in 0x7000, those of the current user in 0x0700, group in 0x0070 and
    // others in 0x0007. The mask drops the current user's bits, which were not set above but are
    // reported anyway; what must remain is 0x6040, that is, owner read and write and group read.
    QCOMPARE(QFileInfo(path).permissions() & 0x7077, perms);
}

void TestFileIo::saveThroughASymlinkKeepsTheLink()
{
    RingFixture f;
    const QString target = f.writeFile(QStringLiteral("real.html"), "old");
    const QString link = f.filePath(QStringLiteral("link.html"));
    QVERIFY(QFile::link(target, link));
    QCOMPARE(loadDocument(f.ring(), f.ring().current(), link, f.owner(), Errors::Shown), FileDone);
    // The caret goes behind the three characters of "old", so the saved text is "old+new".
    f.edit()->setSelection(3, 3);
    f.edit()->insert(QStringLiteral("+new"));
    QCOMPARE(saveText(f.app(), f.ring().current(), link, f.owner(), Overwrite::Silently, Errors::Shown),
             FileDone);
    // Replacing the link by a regular file would also give the right text under its name, but
    // real.html would still say "old". Both checks are needed to tell the two apart.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(RingFixture::readFile(target), QByteArray("old+new"));
}

void TestFileIo::loadErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("showErrors");
    QTest::newRow("missing, shown") << "missing.html" << true;
    QTest::newRow("missing, silent") << "missing.html" << false;
    // "." names the fixture's directory itself: it exists, yet has to fail just like a missing
    // file.
    QTest::newRow("a directory") << "." << true;
}

void TestFileIo::loadErrors()
{
    QFETCH(QString, name);
    QFETCH(bool, showErrors);
    RingFixture f;
    f.edit()->setText("untouched");
    QCOMPARE(loadDocument(f.ring(), f.ring().current(), f.filePath(name), f.owner(),
                          showErrors ? Errors::Shown : Errors::Quiet),
             FileCannotOpen);
    QCOMPARE(f.prompts.askedTexts(),
             showErrors ? QStringList{QStringLiteral("Couldn't open file for reading.")} : QStringList());
    // A failed load must not touch the document: neither the name nor the text may change, or a
    // later Save could write to the wrong file.
    QCOMPARE(f.ring().current()->fileName, QString());
    QCOMPARE(f.edit()->text(), QByteArray("untouched"));
}

void TestFileIo::loadStoresTheAbsoluteName()
{
    RingFixture f;
    f.writeFile(QStringLiteral("rel.html"), "x");
    QDir::setCurrent(f.files.path());
    QCOMPARE(loadDocument(f.ring(), f.ring().current(), QStringLiteral("rel.html"), f.owner(), Errors::Shown),
             FileDone);
    // The name is stored in absolute form, so a later change of the working directory cannot send
    // a save elsewhere.
    QCOMPARE(f.ring().current()->fileName, QDir(f.files.path()).absoluteFilePath(QStringLiteral("rel.html")));
    QCOMPARE(f.title(), QStringLiteral("Vellix - ") + f.ring().current()->fileName);
    QCOMPARE(f.status(), QStringLiteral(" Loading:  1 bytes... Done!"));
}

void TestFileIo::openRefusesWhatIsNotARegularFile_data()
{
    QTest::addColumn<SpecialFile::Kind>("kind");
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("FIFO") << SpecialFile::Kind::Fifo << false;
    QTest::newRow("link to a FIFO") << SpecialFile::Kind::Fifo << true;
    QTest::newRow("link to a device") << SpecialFile::Kind::Device << true;
    QTest::newRow("directory") << SpecialFile::Kind::Directory << false;
}

// File > Open of something that is not a regular file neither blocks nor
// reads without end: it is refused, and the unsaved work stays.
void TestFileIo::openRefusesWhatIsNotARegularFile()
{
    QFETCH(SpecialFile::Kind, kind);
    QFETCH(bool, throughLink);
    RingFixture f;
    const QString path = f.filePath(QStringLiteral("odd.html"));
    const QString target = throughLink ? f.filePath(QStringLiteral("link.html")) : path;
    SpecialFile special(kind, path);
    // Without root the device node cannot be made, so a link to /dev/null stands in for it. In
    // that row the path opened is a link to a link, and the check for an untouched special file is
    // left out.
    if (!special.made()) {
        QVERIFY(kind == SpecialFile::Kind::Device); // only a device node needs root
        // Reading the real null device is harmless even where the fault is not fixed.
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
    }
    if (throughLink)
        QVERIFY(QFile::link(path, target));
    f.edit()->insert(QStringLiteral("unsaved work"));
    f.prompts.answerFile(target);
    QVERIFY(f.trigger(CmdFileOpen));

    QCOMPARE(f.prompts.messageTexts(), QStringList{QStringLiteral("Couldn't open file for reading.")});
    QVERIFY(!special.made() || special.untouched());
    // First and last being the same means that no second document was left behind for the refused
    // file.
    QCOMPARE(f.ring().first(), f.ring().last());
    QCOMPARE(f.edit()->text(), QByteArray("unsaved work"));
}

void TestFileIo::insertRefusesAFifo()
{
    RingFixture f;
    // Opening a FIFO for reading normally waits until someone writes to it. The kind of file
    // therefore has to be checked before it is opened, and the spy confirms that no open took
    // place.
    FifoSpy fifo(f.filePath(QStringLiteral("pipe.html")));
    QVERIFY(fifo.made());
    f.edit()->setText("kept");
    QCOMPARE(insertFile(f.app(), f.ring().current(), f.filePath(QStringLiteral("pipe.html")), f.owner(),
                        Errors::Shown),
             FileCannotOpen);
    QVERIFY(!fifo.wasOpened());
    QCOMPARE(f.prompts.messageTexts(), QStringList{QStringLiteral("Couldn't open file for reading.")});
    QCOMPARE(f.edit()->text(), QByteArray("kept"));
}

namespace {

// Number of reads that still succeed. readFailingPartWay counts it down, so it has to be set
// before each load.
int g_readsBeforeError = 0;

// The seam: a disk that fails after a few good reads.
qint64 readFailingPartWay(QFile &file, char *data, qint64 size)
{
    // The value is tested before it is lowered: starting from 3, the calls see 3, 2 and 1 and read
    // normally, and the fourth sees 0 and fails. Starting from 0, the very first call fails. Later
    // calls see negative values and go on failing.
    if (g_readsBeforeError-- <= 0) {
        errno = EIO;
        return -1;
    }
    return file.read(data, size);
}

} // namespace

void TestFileIo::readErrorPartWayLoadsNothing_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<int>("goodReads");
    QTest::addColumn<bool>("insert");
    // The pages must be longer than three reads can cover. A UTF-8 line has 13 bytes and a legacy
    // one 12, making 260000 and 240000 bytes, while three reads of 65535 bytes reach only 196605.
    const QByteArray utf8 = QByteArray("<p>caf\xC3\xA9</p>\n").repeated(20000);
    const QByteArray legacy = QByteArray("<p>caf\xE9</p>\n").repeated(20000);
    QTest::newRow("Open, UTF-8, the first read fails") << utf8 << 0 << false;
    QTest::newRow("Open, UTF-8, a later read fails") << utf8 << 3 << false;
    QTest::newRow("Open, code page 850, a later read fails") << legacy << 3 << false;
    QTest::newRow("Insert file, a later read fails") << utf8 << 3 << true;
}

// A file cut short by a read error is not the file: a later Save would write the part over the
// whole. Open brings no document for it, Insert file inserts nothing, and the load error shows.
void TestFileIo::readErrorPartWayLoadsNothing()
{
    QFETCH(QByteArray, page);
    QFETCH(int, goodReads);
    QFETCH(bool, insert);
    RingFixture f;
    const QString path = f.writeFile(QStringLiteral("page.html"), page);
    f.edit()->insert(QStringLiteral("unsaved work"));
    g_readsBeforeError = goodReads;
    // Installed after the page was written and directly before the load, so that the load is what
    // meets the failing reads.
    setFileReadCall(readFailingPartWay);
    if (insert) {
        QCOMPARE(insertFile(f.app(), f.ring().current(), path, f.owner(), Errors::Shown), FileCannotOpen);
    } else {
        f.prompts.answerFile(path);
        QVERIFY(f.trigger(CmdFileOpen));
    }
    // Null brings the normal read back for the tests that follow.
    setFileReadCall(nullptr);

    QCOMPARE(f.prompts.messageTexts(), QStringList{QStringLiteral("Couldn't open file for reading.")});
    // The unsaved document is still the only one, so nothing remains of a document for the
    // half-read file.
    QCOMPARE(ringCount(f.ring()), 1);
    QCOMPARE(f.edit()->text(), QByteArray("unsaved work"));
    // The progress text may have begun, but it must not claim that the load was completed.
    QVERIFY(!f.status().contains(QLatin1String("Done!")));
}

namespace {

// The seam: another program appends to the file before each read, faster
// than the editor reads it, until the file is ten times as large.
QString g_growingPath;
qint64 g_growthLeft = 0;

qint64 readWhileItGrows(QFile &file, char *data, qint64 size)
{
    QFile writer(g_growingPath);
    if (g_growthLeft > 0 && writer.open(QIODevice::Append)) {
        const QByteArray more(2 * kTransferChunk, 'g');
        g_growthLeft -= writer.write(more);
    }
    return file.read(data, size);
}

} // namespace

void TestFileIo::fileGrowingWhileReadLoadsAsOpened_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("insert");
    const QByteArray utf8 = QByteArray("<p>caf\xC3\xA9</p>\n").repeated(20000);
    const QByteArray legacy = QByteArray("<p>caf\xE9</p>\n").repeated(20000);
    QTest::newRow("Open, UTF-8") << utf8 << false;
    QTest::newRow("Open, code page 850") << legacy << false;
    QTest::newRow("Insert file") << utf8 << true;
}

// A file that another program writes on while it is read is read as it was
// when it was opened: as long as it grows it would hold the editor up.
void TestFileIo::fileGrowingWhileReadLoadsAsOpened()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, insert);
    RingFixture f;
    g_growingPath = f.writeFile(QStringLiteral("page.html"), page);
    g_growthLeft = 9 * page.size();
    setFileReadCall(readWhileItGrows);
    if (insert) {
        QCOMPARE(insertFile(f.app(), f.ring().current(), g_growingPath, f.owner(), Errors::Shown), FileDone);
    } else {
        f.prompts.answerFile(g_growingPath);
        QVERIFY(f.trigger(CmdFileOpen));
    }
    setFileReadCall(nullptr);

    QVERIFY(QFileInfo(g_growingPath).size() > page.size()); // it did grow meanwhile
    QCOMPARE(f.prompts.messageTexts(), QStringList());
    QCOMPARE(ringCount(f.ring()), insert ? 1 : 2);
    QCOMPARE(f.edit()->text(), decodeFileText(page).text);
}

void TestFileIo::fileTooLargeForADocumentIsRefused_data()
{
    QTest::addColumn<bool>("insert");
    QTest::newRow("Open") << false;
    QTest::newRow("Insert file") << true;
}

// Positions in a document are ints: a text of more bytes than that came out
// with a negative length, and the next key crashed the editor. Such a file
// is refused, and the status line says why.
void TestFileIo::fileTooLargeForADocumentIsRefused()
{
    QFETCH(bool, insert);
    RingFixture f;
    const QString path = f.writeFile(QStringLiteral("huge.html"), QByteArray());
    // Sparse: it takes no room on the disk.
    QVERIFY(QFile::resize(path, EditText::kMaxTextBytes + 1));
    f.edit()->insert(QStringLiteral("unsaved work"));
    if (insert) {
        QCOMPARE(insertFile(f.app(), f.ring().current(), path, f.owner(), Errors::Shown), FileCannotOpen);
    } else {
        f.prompts.answerFile(path);
        QVERIFY(f.trigger(CmdFileOpen));
    }
    QCOMPARE(f.prompts.messageTexts(), QStringList{QStringLiteral("Couldn't open file for reading.")});
    QCOMPARE(f.status(), QStringLiteral(" %1 is too large: a document holds at most 2 GB.").arg(path));
    QCOMPARE(ringCount(f.ring()), 1);
    QCOMPARE(f.edit()->text(), QByteArray("unsaved work"));
}

void TestFileIo::mixedLineEnds_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QByteArray>("saved"); // after "+" is typed at the start
    // The first line end in the file decides. With CR LF first, the lone LF after "two" becomes CR
    // LF on saving. With LF first, as in the next row, the file counts as an LF file and its CR LF
    // after "two" is written back unchanged.
    QTest::newRow("CR LF first, a lone LF later")
        << QByteArray("one\r\ntwo\nthree\r\n") << " Loaded: mixed line ends; saving writes them all as CR LF."
        << QByteArray("+one\r\ntwo\r\nthree\r\n");
    QTest::newRow("LF first, CR LF later")
        << QByteArray("one\ntwo\r\nthree\n")
        << " Loaded: mixed line ends; new ones are saved as LF, the CR LF ones as they are."
        << QByteArray("+one\ntwo\r\nthree\n");
    // Without mixed line ends the progress text is the last thing shown: two lines of three
    // letters and CR LF make 10 bytes.
    QTest::newRow("CR LF only") << QByteArray("one\r\ntwo\r\n") << " Loading:  10 bytes... Done!"
                                << QByteArray("+one\r\ntwo\r\n");
    // A lone CR is not a line end here: it neither makes the file mixed nor changes on saving.
    QTest::newRow("LF only, a lone CR")
        << QByteArray("one\rtwo\n") << " Loading:  8 bytes... Done!" << QByteArray("+one\rtwo\n");
}

// Opening a file tells when its line ends are mixed, and saving does what that says.
void TestFileIo::mixedLineEnds()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, status);
    QFETCH(QByteArray, saved);
    RingFixture f;
    const QString path = f.writeFile(QStringLiteral("mixed.html"), file);
    f.prompts.answerFile(path);
    QVERIFY(f.trigger(CmdFileOpen));
    QCOMPARE(f.ring().current()->fileName, path);
    QCOMPARE(f.status(), status);
    // Typing at the start modifies the document, without which Save would not write it, and leaves
    // the line ends alone.
    f.edit()->setSelection(0, 0);
    f.edit()->insert(QStringLiteral("+"));
    QVERIFY(f.trigger(CmdFileSave));
    QCOMPARE(RingFixture::readFile(path), saved);
    QCOMPARE(f.prompts.messageTexts(), QStringList());
}

void TestFileIo::insertFileAtTheCursor()
{
    RingFixture f;
    const QString path = f.writeFile(QStringLiteral("part.html"), "<B>mid</B>\r\n");
    f.edit()->setText("before after");
    f.edit()->setSelection(3, 7); // a selection is not replaced
    QCOMPARE(insertFile(f.app(), f.ring().current(), path, f.owner(), Errors::Shown), FileDone);
    // The text goes in at 7, the end of the selection, right after "before ". The CR LF of the
    // inserted file becomes LF, as in any loaded text.
    QCOMPARE(f.edit()->text(), QByteArray("before <B>mid</B>\nafter"));
    QCOMPARE(
        insertFile(f.app(), f.ring().current(), f.filePath(QStringLiteral("none")), f.owner(), Errors::Quiet),
        FileCannotOpen);
}

void TestFileIo::saveAsciiRemovesTags()
{
    RingFixture f;
    f.edit()->insert(QStringLiteral("<B>Hi</B>\n"));
    const QString target = f.filePath(QStringLiteral("plain.txt"));
    // The target does not exist yet, so even AfterAsking raises no question.
    QCOMPARE(saveAsciiText(f.ring(), target, f.owner(), Overwrite::AfterAsking, Errors::Shown), FileDone);
    QCOMPARE(RingFixture::readFile(target), QByteArray("Hi\n"));
    QCOMPARE(f.status(), QStringLiteral(" Done!"));
    QVERIFY(f.edit()->isChanged()); // the document itself is not saved
}

void TestFileIo::legacyCharacterOutsideTheCodePage()
{
    RingFixture f;
    const QString path = f.writeFile(QStringLiteral("legacy.html"), "caf\x82\r\n"); // "café" in code page 850
    QCOMPARE(loadDocument(f.ring(), f.ring().current(), path, f.owner(), Errors::Shown), FileDone);
    QCOMPARE(f.edit()->text(), QByteArray("caf\xC3\xA9\n"));
    // In the text é takes the two bytes C3 A9, yet position 4 puts the caret behind it: "café" is
    // four characters.
    f.edit()->setSelection(4, 4);
    f.edit()->insert(QString::fromUtf8(" \xE2\x82\xAC"));
    QCOMPARE(saveText(f.app(), f.ring().current(), path, f.owner(), Overwrite::Silently, Errors::Shown),
             FileDone);
    // The euro sign, U+20AC or 8364 in decimal, is not in code page 850 and is written as a
    // numeric reference. The é goes back to its single byte 82, and CR LF returns as well.
    QCOMPARE(RingFixture::readFile(path), QByteArray("caf\x82 &#8364;\r\n"));
}

void TestFileIo::openNamesTheCharset_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("status");

    // The page may declare an alias, here "latin1". The status line gives the set's own name, not
    // the word used in the page.
    QTest::newRow("ISO-8859-1") << QByteArray("<meta charset=latin1>caf\xE9\n") << " Loaded as ISO-8859-1.";
    QTest::newRow("Shift_JIS") << QByteArray("<meta charset=sjis>\x93\xFA\n") << " Loaded as Shift_JIS.";
    // The byte 82 after "caf" is not valid UTF-8 and no set is declared, which leaves code page
    // 850.
    QTest::newRow("code page 850, nothing declared")
        << QByteArray("caf\x82\n") << " Loaded as code page 850.";
    // In Shift_JIS 82 opens a two-byte character, and 20 cannot be its second byte. The declared
    // set is given up for the whole file, and the status line names both sets.
    QTest::newRow("bytes not valid in the declared set")
        << QByteArray("<meta charset=shift_jis>\x82\x20\n")
        << " Loaded as code page 850, not as the declared Shift_JIS.";
    // Text that is valid UTF-8 is read as UTF-8 even against its own declaration. That is the
    // ordinary case, so only the progress text appears: 25 bytes of tag, 5 of "café" and the LF
    // make 31.
    QTest::newRow("UTF-8 whatever it declares")
        << QByteArray("<meta charset=iso-8859-1>caf\xC3\xA9\n") << " Loading:  31 bytes... Done!";
    // The two notices are joined into one line, the set first. CR LF comes first in this file, so
    // its wording is that of a CR LF file; the next row has LF first.
    QTest::newRow("declared set and mixed line ends")
        << QByteArray("<meta charset=windows-1252>\r\n\x80\n")
        << " Loaded as windows-1252; mixed line ends; saving writes them all as CR LF.";
    QTest::newRow("code page 850 and mixed line ends")
        << QByteArray("caf\x82\nx\r\n")
        << " Loaded as code page 850; mixed line ends; new ones are saved as LF, the CR LF ones as they are.";
}

// After File > Open the status line names the set a file that is not UTF-8
// was read in.
void TestFileIo::openNamesTheCharset()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, status);
    RingFixture f;
    const QString path = f.writeFile(QStringLiteral("page.html"), file);
    f.prompts.answerFile(path);
    QVERIFY(f.trigger(CmdFileOpen));
    QCOMPARE(f.ring().current()->fileName, path);
    QCOMPARE(f.status(), status);
    QCOMPARE(f.prompts.messageTexts(), QStringList());
}

// Save and Save as write the page in the set it was read in, with references
// for what the set cannot hold; the copy reads back in the same set.
void TestFileIo::saveAndSaveAsKeepTheDeclaredSet()
{
    RingFixture f;
    const QByteArray original = RingFixture::readFile(QStringLiteral(VELLIX_FIXTURES "/charset/koi8-r.htm"));
    const QString path = f.writeFile(QStringLiteral("page.htm"), original);
    f.prompts.answerFile(path);
    QVERIFY(f.trigger(CmdFileOpen));
    QCOMPARE(f.status(), QStringLiteral(" Loaded as KOI8-R."));

    const int end = f.edit()->textLength();
    f.edit()->setSelection(end, end);
    f.edit()->insert(QStringLiteral("Жé"));
    // Ж has a place in KOI8-R, the byte F6. The é has none and becomes &#233;, while the bytes of
    // the original page must come back unchanged before them.
    const QByteArray expected = original + "\xF6&#233;";
    QVERIFY(f.trigger(CmdFileSave));
    QCOMPARE(RingFixture::readFile(path), expected);

    const QString copy = f.filePath(QStringLiteral("copy.htm"));
    f.prompts.answerFile(copy);
    QVERIFY(f.trigger(CmdFileSaveAs));
    QCOMPARE(RingFixture::readFile(copy), expected);
    // Saving under a new name must not reset the set, or the next Save would write other bytes
    // than this one.
    QCOMPARE(f.ring().current()->format.charset->name(), QByteArray("KOI8-R"));

    f.prompts.answerFile(copy);
    QVERIFY(f.trigger(CmdFileOpen));
    QCOMPARE(f.status(), QStringLiteral(" Loaded as KOI8-R."));
    // Loading does not turn references back into characters, so é now stands in the text as the
    // six characters of &#233;, while Ж is read as a letter again.
    QVERIFY(f.edit()->text().endsWith("Ж&#233;")); // the reference is text now
    QCOMPARE(f.prompts.messageTexts(), QStringList());
}

// A file inserted into a page is read in the set it declares itself; the
// page keeps its own set, and what that cannot hold is written as references.
void TestFileIo::insertReadsTheFileInItsOwnSet()
{
    RingFixture f;
    const QString page = f.writeFile(QStringLiteral("page.htm"), "<meta charset=latin1>caf\xE9 ");
    // F6 is Ж in KOI8-R but ö in ISO-8859-1, so reading the part in the page's set would show up
    // in the text.
    const QString part = f.writeFile(QStringLiteral("part.htm"), "<meta charset=koi8-r>\xF6");
    QCOMPARE(loadDocument(f.ring(), f.ring().current(), page, f.owner(), Errors::Shown), FileDone);
    const int end = f.edit()->textLength();
    f.edit()->setSelection(end, end);
    QCOMPARE(insertFile(f.app(), f.ring().current(), part, f.owner(), Errors::Shown), FileDone);
    // The status line names the set of the inserted file. The page's own set is checked separately
    // below.
    QCOMPARE(f.status(), QStringLiteral(" Loaded as KOI8-R."));
    QCOMPARE(f.edit()->text(), QByteArray("<meta charset=latin1>café <meta charset=koi8-r>Ж"));
    QCOMPARE(f.ring().current()->format.charset->name(), QByteArray("ISO-8859-1"));
    QCOMPARE(saveText(f.app(), f.ring().current(), page, f.owner(), Overwrite::Silently, Errors::Shown),
             FileDone);
    // Ж is U+0416, 1046 in decimal, and does not exist in ISO-8859-1, so it becomes a reference.
    // The é of the page keeps its byte E9. The inserted meta tag is plain text here and does not
    // change the set used for saving.
    QCOMPARE(RingFixture::readFile(page),
             QByteArray("<meta charset=latin1>caf\xE9 <meta charset=koi8-r>&#1046;"));
}

void TestFileIo::loadAcrossChunks_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("large");
    const QByteArray fill(kTransferChunk - 1, 'a'); // the next byte is the last of the first chunk
    // The CR ends the first chunk, so it cannot be judged until the next one is read: with LF it
    // forms one line end, while two rows further down "b" follows and the CR must stay in the
    // text.
    QTest::newRow("CR last in a chunk, its LF first in the next") << fill + "\r\nb\r\nc" << false;
    QTest::newRow("CR LF across chunks, loaded large") << fill + "\r\nb\r\nc" << true;
    QTest::newRow("CR last in a chunk, no LF after it") << fill + "\rb\nc" << false;
    // "x", LF and the shortened fill take up the chunk except for its last byte, which is the CR.
    // As LF came first, the pair has to survive as CR LF even though it is split.
    QTest::newRow("LF first, CR LF across chunks") << "x\n" + fill.left(kTransferChunk - 3) + "\r\nc" << true;
    QTest::newRow("CR LF first, a lone LF in the next chunk") << "x\r\n" + fill + "b\nc\r\n" << true;
    QTest::newRow("two-byte character across chunks") << fill + "\xC3\xA9\n" << false;
    // Two bytes of the character fall in each chunk, so neither half is valid UTF-8 when looked at
    // alone.
    QTest::newRow("four-byte character across chunks, large")
        << fill.left(kTransferChunk - 2) + "\xF0\x9F\x98\x80\r\n"
        << true;
    // The three bytes of the BOM count towards the chunk, so the fill is cut to four less than a
    // chunk to leave the CR as its last byte.
    QTest::newRow("BOM, CR LF across chunks")
        << "\xEF\xBB\xBF" + fill.left(kTransferChunk - 4) + "\r\nb" << true;
    QTest::newRow("exactly one chunk") << fill + "\n" << false;
    // The first chunk looks like UTF-8 and only the second proves it wrong, so what was already
    // read has to fit the code page used in the end.
    QTest::newRow("not UTF-8 in the second chunk") << fill + "\r\nsecond caf\x82\r\n" << false;
    // Two fills and CR LF make exactly two chunks, so "third" starts the third one and the bad
    // byte comes after two good chunks.
    QTest::newRow("not UTF-8 in the third chunk, large") << fill.repeated(2) + "\r\nthird caf\x82\r\n"
                                                         << true;
    // C3 opens a two-byte character that never ends. Only the end of the file shows this, since
    // until then the missing byte could still be in the next chunk.
    QTest::newRow("a character cut off by the end of the file") << fill + "ab\xC3" << true;
    // The declaration is at the very start, but it matters only once E9 in the second chunk rules
    // out UTF-8.
    QTest::newRow("declared set, not UTF-8 late") << "<meta charset=iso-8859-1>" + fill + "caf\xE9\r\n"
                                                  << true;
}

// A file read in chunks straight into the document gives what the whole file
// decoded gives: the text, its format, the progress texts and the notice, and
// a save writes the file back as the whole file would.
void TestFileIo::loadAcrossChunks()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, large);
    const LargeDocumentPolicy::Limits saved = LargeDocumentPolicy::limits();
    // With lowered limits, files only a little longer than a chunk open as large documents, which
    // avoids big test data. They must be in force before the file is opened.
    if (large)
        LargeDocumentPolicy::setLimits({4096, 100});
    RingFixture f;
    const QString path = f.writeFile(QStringLiteral("chunks.html"), file);
    f.prompts.answerFile(path);
    QVERIFY(f.trigger(CmdFileOpen));
    // The limits matter only while loading: isLarge is checked further down, after the old ones
    // are back.
    LargeDocumentPolicy::setLimits(saved);
    QCOMPARE(f.ring().current()->fileName, path);

    // The expected values come from decoding all the bytes in one go, so any difference is due to
    // the reading in chunks.
    const DecodedText whole = decodeFileText(file);
    QVERIFY(f.edit()->text() == whole.text);
    QVERIFY(f.ring().current()->format == whole.format);
    QStringList progress;
    // Builds one text for each chunk. A file of exactly one chunk gives the full size and then 0,
    // because the loop also runs for a remainder of 0; one that is four bytes longer gives the
    // full size and then 4. The last text is repeated with "Done!" added.
    for (qsizetype left = file.size(); progress.isEmpty() || left >= 0; left -= kTransferChunk)
        progress << QStringLiteral(" Loading:  %1 bytes...").arg(std::min<qsizetype>(left, kTransferChunk));
    progress << progress.last() + QStringLiteral(" Done!");
    // A notice comes after the progress texts and only where there is something to tell, so a
    // plain UTF-8 file ends with "Done!".
    const QString notice = loadNotice(whole, true);
    if (!notice.isEmpty())
        progress << notice;
    QCOMPARE(f.shell.progressTexts, progress);
    QCOMPARE(f.edit()->isLarge(), large);
    // A large document carries no style bytes, and one below the limits does.
    QCOMPARE(f.edit()->hasStyleBytes(), !large);
    QVERIFY(!f.edit()->isChanged());
    // Undo has nothing to take back after loading. Otherwise a single undo could remove text that
    // came from the file.
    QVERIFY(!f.edit()->undo());

    const QString copy = f.filePath(QStringLiteral("copy.html"));
    QCOMPARE(saveText(f.app(), f.ring().current(), copy, f.owner(), Overwrite::Silently, Errors::Shown),
             FileDone);
    // Byte for byte, but for the lone LFs of a CR LF file, which become CR LF.
    const QByteArray written = RingFixture::readFile(copy);
    QCOMPARE(written, encodeFileText(whole.text, whole.format));
    // Files with CR LF first and a lone LF later are exempt, since saving turns that LF into CR
    // LF. The others, including those with LF first, must come back byte for byte.
    if (!whole.mixedLineEnds || whole.format.lineEnd == LineEnd::Lf)
        QCOMPARE(written, file);
}

QTEST_MAIN(TestFileIo)
#include "tst_fileio.moc"
