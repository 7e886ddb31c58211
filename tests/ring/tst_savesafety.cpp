// Saves through the File menu when the disk, the file or another program
// works against them: a failure never costs the old file or marks the
// document saved, and a save keeps what the file had (owner, mode, links).
#include "core/commandids.h"
#include "core/menu.h"
#include "ring/fileio.h"
#include "ring/safefilewriter.h"
#include "support/privileges.h"
#include "support/ringfixture.h"
#include "support/smalltmpfs.h"
#include "support/specialfile.h"

#include <QAction>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Twenty bytes. Text typed at the start gives the typed text plus kOld, and putting "new" for
// "old" keeps the length.
const QByteArray kOld = "<P>the old text</P>\n";

// State of the injected calls; a test sets it before the save.
struct Injected {
    // The injected functions receive only the arguments of the calls they replace, so their
    // settings and counts pass through these statics. The values outlive a test, and cleanup()
    // leaves them alone.
    static inline int writeCalls = 0;
    static inline int failFromWrite = 0; // this call writes half its bytes, the next fails
    static inline int directorySyncs = 0;
    static inline QString syncedDirectory;
};

// With failFromWrite at 2, call 1 writes everything, call 2 writes half its bytes and call 3 fails
// with ENOSPC. A short write is no error by itself, so the writer has to carry on with the rest to
// meet the failure. A call of one byte cannot be halved and is written whole; the failure still
// comes with the next call.
ssize_t writeRunningOutOfSpace(int fd, const void *data, size_t size)
{
    ++Injected::writeCalls;
    if (Injected::writeCalls == Injected::failFromWrite && size > 1)
        return ::write(fd, data, size / 2);
    if (Injected::writeCalls > Injected::failFromWrite) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}

// Reports failure as a system call does, with -1 and errno, and flushes nothing.
int failingSync(int)
{
    errno = EIO;
    return -1;
}

int noRoom(int, off_t)
{
    errno = ENOSPC;
    return -1;
}

// The string argument is left as it was, since there is no temporary file to name.
int noTemporaryAllowed(const char *, mode_t, std::string *)
{
    errno = EACCES;
    return -1;
}

int recordedDirectorySync(int fd)
{
    ++Injected::directorySyncs;
    // The hook gets only a descriptor. On Linux the link under /proc/self/fd leads back to the
    // path of the open directory, which tells the test which one was flushed.
    Injected::syncedDirectory = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
    return ::fsync(fd);
}

int failingDirectorySync(int fd)
{
    // The recorder runs first, so the count and the path are noted in the failing case too. Its
    // real fsync may change errno, so errno is set after it.
    recordedDirectorySync(fd);
    errno = EIO;
    return -1;
}

enum class Failure { LastWrite, DataSync, NoRoomInPlace };

// Changes the shared table through the reference that systemCalls() returns, so the failure stays
// in force for later saves until cleanup() puts the real calls back.
void inject(Failure failure)
{
    SafeFileWriter::SystemCalls &calls = SafeFileWriter::systemCalls();
    switch (failure) {
    case Failure::LastWrite:
        // The count survives from the data row before. If it still stood at 3, the first write of
        // this row would be call 4 and fail at once, with nothing written.
        Injected::writeCalls = 0;
        Injected::failFromWrite = 2; // the text is two chunks long
        calls.write = writeRunningOutOfSpace;
        break;
    case Failure::DataSync:
        calls.syncFile = failingSync;
        break;
    case Failure::NoRoomInPlace:
        calls.reserve = noRoom;
        break;
    }
}

struct stat statusOf(const QString &path)
{
    // The struct starts zeroed and the result of lstat is not checked, so a missing file normally
    // reads as inode 0. Since lstat does not follow links, a symbolic link is described itself,
    // not its target.
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

// Everything in the directory, temporary files of any name included.
QStringList allEntries(const QString &dir)
{
    // System brings in FIFOs, devices and broken links, and Hidden brings in names with a leading
    // dot. Sorting by name lets two listings be compared directly.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

// Loads the file the command saves over (Save and Save All) or another one
// (Save as, Save ASCII), changes the document and runs the command on target,
// saying Yes to the overwrite question.
bool runSaveCommand(RingFixture &f, int command, const QString &target, const QString &typed)
{
    const bool own = command == CmdFileSave || command == CmdFileSaveAll;
    const QString loaded = own ? target : f.writeFile(QStringLiteral("doc.html"), "<P>doc</P>\n");
    // A failed load returns false just as a greyed command does, so the caller's QVERIFY stops the
    // test in both cases.
    if (loadDocument(f.ring(), f.ring().current(), loaded, f.owner(), Errors::Shown) != FileDone)
        return false;
    // The empty selection at 0 puts the typed text before the loaded text: "new " typed into kOld
    // gives "new " + kOld.
    f.edit()->setSelection(0, 0);
    f.edit()->insert(typed);
    if (!own) {
        // The answers are queued before the command runs, because it asks its questions while it
        // is running.
        f.prompts.answerFile(target);
        f.prompts.answerMessage(Prompts::Answer::Yes);
    }
    // Questions from the load are forgotten here, so messageTexts() afterwards holds only what the
    // command asked. The progress text is emptied on the next line for the same reason.
    f.prompts.clearAsked();
    f.app().shell->showProgress(QString());
    // True means only that the menu item ran. A save that failed returns true as well, so callers
    // judge the outcome by the messages, the file and isChanged().
    return f.trigger(command);
}

// Another program's write of the file at a chosen moment of a save.
struct Meanwhile {
    static inline QString target;
    static inline bool due = false;
};

void appendTheirs()
{
    QFile file(Meanwhile::target);
    if (file.open(QIODevice::Append))
        file.write("<P>theirs</P>\n");
}

ssize_t writeWhileTheyWrite(int fd, const void *data, size_t size)
{
    if (std::exchange(Meanwhile::due, false))
        appendTheirs();
    return ::write(fd, data, size);
}

// Their write lands while the first question waits for its answer.
struct PromptsWhileTheyWrite : ScriptedPrompts {
    Answer messageBox(QWidget *owner, const QString &text, const QString &title, Buttons buttons,
                      Icon icon) override
    {
        if (std::exchange(Meanwhile::due, false))
            appendTheirs();
        return ScriptedPrompts::messageBox(owner, text, title, buttons, icon);
    }
};

const std::pair<const char *, int> kSaveCommands[] = {{"Save", CmdFileSave},
                                                      {"Save as", CmdFileSaveAs},
                                                      {"Save All", CmdFileSaveAll},
                                                      {"Save ASCII", CmdFileSaveAscii}};

// Save and Save All write over the file they loaded and do not ask whether it may be overwritten.
// The other two commands are given the name of an existing file, so the question has to come
// before the error.
QStringList overwriteThenError(int command)
{
    const QString error = QStringLiteral("Couldn't write to file!");
    if (command == CmdFileSave || command == CmdFileSaveAll)
        return {error};
    return {QStringLiteral("File exists.  Overwrite?"), error};
}

} // namespace

Q_DECLARE_METATYPE(Failure)

class TestSaveSafety : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void fullFileSystem_data();
    void fullFileSystem();
    void keepsOwnerGroupAndMode_data();
    void keepsOwnerGroupAndMode();
    void hardLinkedFileStaysOneFile();
    void longestNameIsSaved();
    void failedSaveInPlaceKeepsTheMode_data();
    void failedSaveInPlaceKeepsTheMode();
    void unwritableDirectoryIsWrittenInPlace_data();
    void unwritableDirectoryIsWrittenInPlace();
    void replacingFlushesTheDirectory_data();
    void replacingFlushesTheDirectory();
    void specialFilesAreNeverReplaced_data();
    void specialFilesAreNeverReplaced();
    void fileChangedByAnotherProgram_data();
    void fileChangedByAnotherProgram();
    void fileChangedDuringTheSave_data();
    void fileChangedDuringTheSave();
    void ownSavesAskNothing();
};

// Qt Test calls this after each test function and each of its data rows, even one that failed or
// was skipped. Without it an injected failure would carry over into the next row.
void TestSaveSafety::cleanup()
{
    SafeFileWriter::systemCalls() = SafeFileWriter::realSystemCalls();
}

void TestSaveSafety::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<bool>("hardLinked");
    // Five rows for each of four commands make 20. NoRoomInPlace comes only with a hard link, as
    // it concerns a file written in place.
    for (const auto &[name, id] : kSaveCommands) {
        QTest::addRow("%s, disk full in the last write", name) << id << Failure::LastWrite << false;
        QTest::addRow("%s, flush to disk fails", name) << id << Failure::DataSync << false;
        QTest::addRow("%s, hard-linked, no room to write in place", name)
            << id << Failure::NoRoomInPlace << true;
        // Written in place: the old text comes back from its copy.
        QTest::addRow("%s, hard-linked, disk full in the last write", name)
            << id << Failure::LastWrite << true;
        QTest::addRow("%s, hard-linked, flush to disk fails", name) << id << Failure::DataSync << true;
    }
}

void TestSaveSafety::failedSaveKeepsTheOldFile()
{
    QFETCH(int, command);
    QFETCH(Failure, failure);
    QFETCH(bool, hardLinked);
    RingFixture f;
    const QString target = f.writeFile(QStringLiteral("target.html"), kOld);
    // A second name raises the link count to 2. Renaming a new file over target.html would leave
    // twin.html on the old inode, so such a file has to be written in place.
    if (hardLinked)
        QCOMPARE(::link(QFile::encodeName(target).constData(),
                        QFile::encodeName(f.filePath("twin.html")).constData()),
                 0);
    // runSaveCommand writes doc.html itself for Save as and Save ASCII. Making it now puts it in
    // the first listing, so it does not look like a leftover in the second.
    f.writeFile(QStringLiteral("doc.html"), "<P>doc</P>\n");
    const QStringList before = allEntries(f.files.path());
    inject(failure);
    // Two chunks, so that a write fails after another went through.
    QVERIFY(runSaveCommand(f, command, target, QString(100000, QLatin1Char('n'))));

    QCOMPARE(f.prompts.messageTexts(), overwriteThenError(command));
    QCOMPARE(f.prompts.asked().last().title, QStringLiteral("Error"));
    QCOMPARE(RingFixture::readFile(target), kOld);
    QVERIFY(f.edit()->isChanged());
    // Not the progress of the last chunk, which would read as a save still under way.
    QCOMPARE(f.status(), QStringLiteral(" Couldn't save ") + target + "!");
    const bool own = command == CmdFileSave || command == CmdFileSaveAll;
    // A failed Save as or Save ASCII must not move the document to the target's name; it stays
    // doc.html.
    QCOMPARE(f.ring().current()->fileName,
             QFileInfo(own ? target : f.filePath(QStringLiteral("doc.html"))).absoluteFilePath());
    // Equal listings show that no temporary file or copy was left behind.
    QCOMPARE(allEntries(f.files.path()), before);
}

void TestSaveSafety::fullFileSystem_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("hardLinked");
    for (const auto &[name, id] : kSaveCommands) {
        QTest::addRow("%s", name) << id << false;
        QTest::addRow("%s, hard-linked", name) << id << true;
    }
}

// A real file system without a free block. A small new text would fit in
// buffers and fail only when it goes to disk at the end; a hard-linked file,
// written in place, needs a block more than it has.
void TestSaveSafety::fullFileSystem()
{
    QFETCH(int, command);
    QFETCH(bool, hardLinked);
    SmallTmpfs disk;
    if (!disk.mounted())
        QSKIP("mounting a tmpfs needs root");
    RingFixture f;
    const QByteArray old = "<P>18 bytes!!</P>\n";
    const QString target = disk.filePath(QStringLiteral("page.html"));
    {
        // QFile buffers the text, and leaving the block closes the file and writes it out. That
        // has to happen before the disk is filled.
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }
    if (hardLinked)
        QCOMPARE(::link(QFile::encodeName(target).constData(),
                        QFile::encodeName(disk.filePath(QStringLiteral("twin.html"))).constData()),
                 0);
    QVERIFY(disk.fill());
    // Listed after fill(), so that whatever fill() leaves on the disk is in both listings.
    const QStringList before = allEntries(disk.path());

    // The 18 old bytes already have one block. Where blocks are 4096 bytes, 5000 typed characters
    // need a second one, which the full disk cannot give. Six characters would fit into the block
    // of a file written in place, so the short text is used only without a hard link, where a new
    // file needs a block of its own.
    QVERIFY(runSaveCommand(f, command, target,
                           hardLinked ? QString(5000, QLatin1Char('t')) : QStringLiteral("typed ")));

    QCOMPARE(f.prompts.messageTexts(), overwriteThenError(command));
    QCOMPARE(RingFixture::readFile(target), old);
    QVERIFY(f.edit()->isChanged());
    QCOMPARE(allEntries(disk.path()), before);
}

void TestSaveSafety::keepsOwnerGroupAndMode_data()
{
    QTest::addColumn<uint>("owner"); // 0: the user running the test
    QTest::addColumn<uint>("group");
    QTest::addColumn<uint>("mode");
    QTest::newRow("mode 0640") << 0u << 0u << 0640u;
    QTest::newRow("read-only 0444") << 0u << 0u << 0444u;
    // Writing to a file or changing its owner can clear the set-ID bits, so the rows that have
    // them notice a save that does not put the mode back last.
    QTest::newRow("set-user-ID 04755") << 0u << 0u << 04755u;
    QTest::newRow("set-group-ID 02775") << 0u << 0u << 02775u;
    QTest::newRow("another owner and group") << 4242u << 4343u << 0644u;
    QTest::newRow("another owner, set-user-ID") << 4242u << 4343u << 04755u;
}

void TestSaveSafety::keepsOwnerGroupAndMode()
{
    QFETCH(uint, owner);
    QFETCH(uint, group);
    QFETCH(uint, mode);
    // Only root may give a file away or write a read-only one.
    if (!runningAsRoot() && (owner != 0 || !(mode & 0200)))
        QSKIP("needs root");
    RingFixture f;
    const QString path = f.writeFile(QStringLiteral("kept.html"), kOld);
    const QByteArray name = QFile::encodeName(path);
    // A 0 in the row stands for the effective user and group of the process, so these rows need no
    // rights beyond its own.
    const uid_t uid = owner ? owner : ::geteuid();
    const gid_t gid = group ? group : ::getegid();
    // The owner comes before the mode, because chown can clear the set-ID bits: in the other order
    // 04755 could become 0755.
    QCOMPARE(::chown(name.constData(), uid, gid), 0);
    QCOMPARE(::chmod(name.constData(), mode), 0);

    QVERIFY(runSaveCommand(f, CmdFileSave, path, QStringLiteral("new ")));

    QCOMPARE(f.prompts.messageTexts(), QStringList());
    QCOMPARE(RingFixture::readFile(path), "new " + kOld);
    QVERIFY(!f.edit()->isChanged());
    const struct stat status = statusOf(path);
    QCOMPARE(status.st_uid, uid);
    QCOMPARE(status.st_gid, gid);
    // The mask drops the file type and keeps the permission, set-ID and sticky bits: a regular
    // file with st_mode 0104755 gives 04755.
    QCOMPARE(uint(status.st_mode & 07777), mode);
}

// Every name of a hard-linked file shows the new text.
void TestSaveSafety::hardLinkedFileStaysOneFile()
{
    RingFixture f;
    const QString path = f.writeFile(QStringLiteral("one.html"), kOld);
    const QString twin = f.filePath(QStringLiteral("two.html"));
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(twin).constData()), 0);
    // An unchanged inode after the save shows that the file was written in place; a renamed
    // replacement would bring another one.
    const ino_t inode = statusOf(path).st_ino;

    QVERIFY(runSaveCommand(f, CmdFileSave, path, QStringLiteral("new ")));

    QCOMPARE(RingFixture::readFile(twin), "new " + kOld);
    QCOMPARE(statusOf(path).st_ino, inode);
    // A link count of 2 shows that neither name was split off from the shared file.
    QCOMPARE(statusOf(twin).st_nlink, nlink_t(2));
    QVERIFY(!f.edit()->isChanged());
    QCOMPARE(allEntries(f.files.path()),
             (QStringList{QStringLiteral("one.html"), QStringLiteral("two.html")}));
}

// A name as long as the file system allows (255 bytes): the temporary file
// the new text goes to first must find a name beside it all the same.
void TestSaveSafety::longestNameIsSaved()
{
    RingFixture f;
    const QString name = QString(250, QLatin1Char('n')) + QStringLiteral(".html");
    const QString path = f.writeFile(name, kOld);
    QVERIFY(QFile::exists(path));

    QVERIFY(runSaveCommand(f, CmdFileSave, path, QStringLiteral("new ")));

    QCOMPARE(f.prompts.messageTexts(), QStringList());
    QCOMPARE(RingFixture::readFile(path), "new " + kOld);
    QVERIFY(!f.edit()->isChanged());
    QCOMPARE(allEntries(f.files.path()), QStringList({name}));
}

void TestSaveSafety::failedSaveInPlaceKeepsTheMode_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<uint>("mode");
    QTest::newRow("no room to write in place, set-user-ID") << Failure::NoRoomInPlace << 04755u;
    QTest::newRow("disk full in the last write, set-user-ID") << Failure::LastWrite << 04755u;
    QTest::newRow("flush to disk fails, set-group-ID") << Failure::DataSync << 02775u;
}

// Writing a file, even reserving room in it, takes its set-user-ID and
// set-group-ID bits away (but for root): a save in place that fails puts them back
// with the old text.
void TestSaveSafety::failedSaveInPlaceKeepsTheMode()
{
    QFETCH(Failure, failure);
    QFETCH(uint, mode);
    RingFixture f;
    const QString path = f.writeFile(QStringLiteral("linked.html"), kOld);
    QCOMPARE(
        ::link(QFile::encodeName(path).constData(), QFile::encodeName(f.filePath("twin.html")).constData()),
        0);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
    inject(failure);

    QVERIFY(runSaveCommand(f, CmdFileSave, path, QString(100000, QLatin1Char('n'))));

    QCOMPARE(f.prompts.messageTexts(), QStringList{QStringLiteral("Couldn't write to file!")});
    QCOMPARE(RingFixture::readFile(path), kOld);
    QCOMPARE(uint(statusOf(path).st_mode & 07777), mode);
    QVERIFY(f.edit()->isChanged());
}

void TestSaveSafety::unwritableDirectoryIsWrittenInPlace_data()
{
    QTest::addColumn<bool>("real");
    QTest::newRow("no new file may be made there") << false;
    QTest::newRow("directory without write permission") << true;
}

void TestSaveSafety::unwritableDirectoryIsWrittenInPlace()
{
    QFETCH(bool, real);
    if (real && runningAsRoot())
        QSKIP("root writes any directory");
    RingFixture f;
    const QString path = f.writeFile(QStringLiteral("in-place.html"), kOld);
    const ino_t inode = statusOf(path).st_ino;
    // Read and search permission let the existing file be opened but no entry be made or renamed.
    // The other row gets its refusal from the injected EACCES instead, so it works for root too.
    if (real)
        QVERIFY(QFile::setPermissions(f.files.path(), QFile::ReadOwner | QFile::ExeOwner));
    else
        SafeFileWriter::systemCalls().createTemporary = noTemporaryAllowed;

    QVERIFY(runSaveCommand(f, CmdFileSave, path, QStringLiteral("new ")));
    // Write permission returns before the comparisons below, since a failed one leaves the test at
    // once and the files in the directory could then not be removed.
    if (real)
        QFile::setPermissions(f.files.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(f.prompts.messageTexts(), QStringList());
    QCOMPARE(RingFixture::readFile(path), "new " + kOld);
    QCOMPARE(statusOf(path).st_ino, inode);
    QVERIFY(!f.edit()->isChanged());
}

void TestSaveSafety::replacingFlushesTheDirectory_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("flushed") << false;
    QTest::newRow("flush fails") << true;
}

// Without the directory on disk the new name can be lost in a power cut.
void TestSaveSafety::replacingFlushesTheDirectory()
{
    QFETCH(bool, fails);
    RingFixture f;
    const QString path = f.writeFile(QStringLiteral("synced.html"), kOld);
    // The count survives from the row before; without the reset the second row would see 2.
    Injected::directorySyncs = 0;
    Injected::syncedDirectory.clear();
    SafeFileWriter::systemCalls().syncDirectory = fails ? failingDirectorySync : recordedDirectorySync;

    QVERIFY(runSaveCommand(f, CmdFileSave, path, QStringLiteral("new ")));

    QCOMPARE(Injected::directorySyncs, 1);
    // The path read from /proc has its links resolved, so the expected one is made canonical as
    // well. They would differ if the temporary directory were reached through a link.
    QCOMPARE(Injected::syncedDirectory, QFileInfo(f.files.path()).canonicalFilePath());
    // A failed flush of the directory counts as a failed save: the user sees the error and the
    // document stays changed.
    QCOMPARE(f.prompts.messageTexts(),
             fails ? QStringList{QStringLiteral("Couldn't write to file!")} : QStringList());
    QCOMPARE(f.edit()->isChanged(), fails);
}

void TestSaveSafety::specialFilesAreNeverReplaced_data()
{
    QTest::addColumn<SpecialFile::Kind>("kind");
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("FIFO") << SpecialFile::Kind::Fifo << false;
    QTest::newRow("link to a FIFO") << SpecialFile::Kind::Fifo << true;
    QTest::newRow("device") << SpecialFile::Kind::Device << false;
    QTest::newRow("link to a device") << SpecialFile::Kind::Device << true;
    QTest::newRow("directory") << SpecialFile::Kind::Directory << false;
}

// Save as onto a FIFO, a device or a directory: no question, no writing,
// and the thing stays what it was.
void TestSaveSafety::specialFilesAreNeverReplaced()
{
    QFETCH(SpecialFile::Kind, kind);
    QFETCH(bool, throughLink);
    RingFixture f;
    const QString path = f.filePath(QStringLiteral("special.html"));
    SpecialFile special(kind, path);
    if (!special.made())
        QSKIP("making a device node needs root");
    const QString target = throughLink ? f.filePath(QStringLiteral("link.html")) : path;
    // The first argument is what the link points to, the second is the name of the link.
    if (throughLink)
        QVERIFY(QFile::link(path, target));

    f.edit()->insert(QStringLiteral("<P>unsaved</P>\n"));
    f.prompts.answerFile(target);
    // No question is expected, but a Yes is queued all the same. If the command did ask, the
    // question would show up in messageTexts() as an extra entry.
    f.prompts.answerMessage(Prompts::Answer::Yes);
    QVERIFY(f.trigger(CmdFileSaveAs));

    QCOMPARE(f.prompts.messageTexts(), QStringList{QStringLiteral("Couldn't open file for writing!")});
    QVERIFY(special.untouched());
    // Renaming a new file onto the link would replace the link itself, and this would then be
    // false.
    QCOMPARE(QFileInfo(target).isSymLink(), throughLink);
    QVERIFY(f.edit()->isChanged());
    // The document was never saved, so it must still have no name after the failure.
    QCOMPARE(f.ring().current()->fileName, QString());
}

void TestSaveSafety::fileChangedByAnotherProgram_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("overwrite");
    // The three changes leave fewer and fewer traces: "append" alters the size, "replace" keeps
    // size and modification time but brings another inode, and "edit" keeps the inode as well.
    for (const auto &[name, id] :
         {std::pair<const char *, int>{"Save", CmdFileSave}, {"Save All", CmdFileSaveAll}}) {
        QTest::addRow("%s, appended to, kept", name) << id << "append" << false;
        QTest::addRow("%s, appended to, overwritten", name) << id << "append" << true;
        QTest::addRow("%s, replaced with the same size and time, kept", name) << id << "replace" << false;
        QTest::addRow("%s, replaced with the same size and time, overwritten", name)
            << id << "replace" << true;
        QTest::addRow("%s, edited in place with the same size and time, kept", name) << id << "edit" << false;
    }
}

void TestSaveSafety::fileChangedByAnotherProgram()
{
    QFETCH(int, command);
    QFETCH(QString, change);
    QFETCH(bool, overwrite);
    RingFixture f;
    const QString path = f.writeFile(QStringLiteral("shared.html"), kOld);
    // The steps of runSaveCommand are spelled out here because the other program's change has to
    // fall between the load and the save.
    QCOMPARE(loadDocument(f.ring(), f.ring().current(), path, f.owner(), Errors::Shown), FileDone);
    f.edit()->setSelection(0, 0);
    f.edit()->insert(QStringLiteral("mine "));

    QByteArray theirs;
    if (change == QLatin1String("append")) {
        theirs = kOld + "<P>theirs</P>\n";
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write("<P>theirs</P>\n");
    } else if (change == QLatin1String("edit")) {
        // One byte changed in place, then the old time put back (touch -r): only the change time tells.
        theirs = QByteArray(kOld).replace("old", "new");
        const struct stat old = statusOf(path);
        // File times advance in steps of some milliseconds. Without the pause the edit could get
        // the same change time the file had when it was loaded, and nothing would tell them apart.
        QTest::qWait(10);
        QFile file(path);
        // ReadWrite does not truncate, so the 20 new bytes go over the 20 old ones in the same
        // inode.
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.write(theirs);
        // Closed before the times are put back, as buffered bytes written later would set a new
        // modification time.
        file.close();
        const struct timespec times[2] = {old.st_atim, old.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    } else {
        // Another editor's atomic save: a new file, same length, same time.
        theirs = QByteArray(kOld).replace("old", "new");
        const QString temporary = f.writeFile(QStringLiteral("theirs.tmp"), theirs);
        const struct stat old = statusOf(path);
        const struct timespec times[2] = {old.st_atim, old.st_mtim};
        // The times are set before the rename, which keeps the modification time, so the new file
        // arrives under the shared name already looking as old as the one it replaces.
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(temporary).constData(), times, 0), 0);
        QCOMPARE(::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()), 0);
    }
    f.prompts.answerMessage(overwrite ? Prompts::Answer::Yes : Prompts::Answer::No);
    QVERIFY(f.trigger(command));

    QCOMPARE(f.prompts.messageTexts(),
             QStringList{QStringLiteral(
                 "The file has been changed by another program since it was loaded.  Overwrite?")});
    const ScriptedPrompts::Asked &asked = f.prompts.asked().last();
    QCOMPARE(asked.title, QStringLiteral("Warning"));
    QVERIFY(asked.buttons == Prompts::Buttons::YesNo);
    QVERIFY(asked.icon == Prompts::Icon::Warning);
    // Nothing is merged: Yes leaves the document's text without their change, and No leaves their
    // file as it was and the document still changed.
    QCOMPARE(RingFixture::readFile(path), overwrite ? "mine " + kOld : theirs);
    QCOMPARE(f.edit()->isChanged(), !overwrite);
}

void TestSaveSafety::fileChangedDuringTheSave_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("hardLinked");
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("Save, written while the new text is written, kept") << int(CmdFileSave) << false << false;
    QTest::newRow("Save, written while the new text is written, overwritten")
        << int(CmdFileSave) << false << true;
    QTest::newRow("Save as, written while asked to overwrite, kept") << int(CmdFileSaveAs) << false << false;
    QTest::newRow("Save as, hard-linked, written while asked to overwrite, kept")
        << int(CmdFileSaveAs) << true << false;
    QTest::newRow("Save as, hard-linked, written while asked to overwrite, overwritten")
        << int(CmdFileSaveAs) << true << true;
}

// Another program writes the file after the save looked at it: its text is
// replaced only after a Yes, as when it wrote before.
void TestSaveSafety::fileChangedDuringTheSave()
{
    QFETCH(int, command);
    QFETCH(bool, hardLinked);
    QFETCH(bool, overwrite);
    RingFixture f;
    PromptsWhileTheyWrite prompts;
    f.data.prompts = &prompts;
    const QString path = f.writeFile(QStringLiteral("shared.html"), kOld);
    if (hardLinked)
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(f.filePath(QStringLiteral("twin.html"))).constData()),
                 0);
    const bool saveAs = command == CmdFileSaveAs;
    const QString loaded = saveAs ? f.writeFile(QStringLiteral("doc.html"), "<P>doc</P>\n") : path;
    QCOMPARE(loadDocument(f.ring(), f.ring().current(), loaded, f.owner(), Errors::Shown), FileDone);
    f.edit()->setSelection(0, 0);
    f.edit()->insert(QStringLiteral("mine "));
    const QByteArray mine = f.edit()->text();
    Meanwhile::target = path;
    Meanwhile::due = true;
    if (saveAs) {
        prompts.answerFile(path);
        prompts.answerMessage(Prompts::Answer::Yes);
    } else {
        SafeFileWriter::systemCalls().write = writeWhileTheyWrite;
    }
    prompts.answerMessage(overwrite ? Prompts::Answer::Yes : Prompts::Answer::No);
    QVERIFY(f.trigger(command));

    QVERIFY(!Meanwhile::due);
    const QString changed =
        QStringLiteral("The file has been changed by another program since it was loaded.  Overwrite?");
    QCOMPARE(prompts.messageTexts(), saveAs
                                         ? QStringList({QStringLiteral("File exists.  Overwrite?"), changed})
                                         : QStringList({changed}));
    QCOMPARE(RingFixture::readFile(path), overwrite ? mine : kOld + "<P>theirs</P>\n");
    QCOMPARE(f.edit()->isChanged(), !overwrite);
    QCOMPARE(f.ring().current()->fileName, overwrite ? path : loaded);
    QCOMPARE(allEntries(f.files.path()), hardLinked ? QStringList({"doc.html", "shared.html", "twin.html"})
                                         : saveAs   ? QStringList({"doc.html", "shared.html"})
                                                    : QStringList({"shared.html"}));
}

// The document's own saves, Save as included, never count as changes by another program.
void TestSaveSafety::ownSavesAskNothing()
{
    RingFixture f;
    const QString path = f.writeFile(QStringLiteral("mine.html"), kOld);
    QVERIFY(runSaveCommand(f, CmdFileSave, path, QStringLiteral("1 ")));
    // The cursor stays behind the text typed last, so the insertions line up as "1 2 3 " before
    // the old text.
    f.edit()->insert(QStringLiteral("2 "));
    QVERIFY(f.trigger(CmdFileSave));
    f.edit()->insert(QStringLiteral("3 "));
    QVERIFY(f.trigger(CmdFileSaveAll));
    const QString renamed = f.filePath(QStringLiteral("renamed.html"));
    // Only a file name is queued, because renamed.html does not exist yet and there is nothing to
    // ask about.
    f.prompts.answerFile(renamed);
    QVERIFY(f.trigger(CmdFileSaveAs));
    f.edit()->insert(QStringLiteral("4 "));
    QVERIFY(f.trigger(CmdFileSave));
    QCOMPARE(f.prompts.messageTexts(), QStringList());
    // The first file ends with "3 ", as Save as moved the document to the new name before "4 " was
    // typed.
    QCOMPARE(RingFixture::readFile(path), "1 2 3 " + kOld);
    QCOMPARE(RingFixture::readFile(renamed), "1 2 3 4 " + kOld);

    // A file someone deleted is simply written again.
    QVERIFY(QFile::remove(renamed));
    f.edit()->insert(QStringLiteral("5 "));
    QVERIFY(f.trigger(CmdFileSave));
    QCOMPARE(f.prompts.messageTexts(), QStringList());
    QCOMPARE(RingFixture::readFile(renamed), "1 2 3 4 5 " + kOld);
}

QTEST_MAIN(TestSaveSafety)
#include "tst_savesafety.moc"
