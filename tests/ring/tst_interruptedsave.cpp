// A save written in place (a hard-linked file) killed part-way: the file is neither old nor new,
// the copy of its old contents survives, and the next start offers it back. The save runs in a
// child process, this test program started again in the child's part: the editor on the file,
// a word typed, Ctrl+S, and SIGKILL from inside the write loop.
#include "app/mainwindow.h"
#include "core/commandids.h"
#include "core/posixfile.h"
#include "core/settingspaths.h"
#include "editor/editcontrol.h"
#include "ring/inplacebackup.h"
#include "ring/ringfile.h"
#include "ring/safefilewriter.h"
#include "support/editorfixture.h"
#include "support/filefixture.h"
#include "support/recoveryanswers.h"
#include "support/smalltmpfs.h"

#include <QApplication>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int kTimeout = 30000;
constexpr int kChunk = 65535;

int g_writesBeforeKill = 0;

// The seam: the write loop goes on for a while, then the process is killed in the middle of it.
// With "journaled", the word typed is in the recovery journal before the save starts.
ssize_t writeThenDie(int fd, const void *data, size_t size)
{
    if (g_writesBeforeKill-- == 0)
        ::raise(SIGKILL);
    return ::write(fd, data, size);
}

int runChild(int argc, char *argv[])
{
    QApplication application(argc, argv);
    SettingsPaths::setSettingsDirOverride(QString::fromLocal8Bit(argv[2]));
    g_writesBeforeKill = std::atoi(argv[4]);
    MainWindow window({QString::fromLocal8Bit(argv[3])});
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return 4;
    EditControl *edit = window.ring().current()->hwndEdit;
    edit->setSelection(0, 0);
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClicks(focus ? focus : edit->editorWidget(), QStringLiteral("NEW"));
    if (argc > 5 && std::strcmp(argv[5], "journaled") == 0)
        QTest::qWait(1500);
    SafeFileWriter::systemCalls().write = writeThenDie;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    return 3; // the save ran to its end: the seam was never reached
}

QByteArray pageOf(qsizetype size)
{
    QByteArray page;
    for (int line = 0; page.size() < size; ++line)
        page += "<p>line " + QByteArray::number(line) + " of the old page</p>\n";
    page.truncate(size);
    return page;
}

QStringList filesIn(const QString &directory)
{
    return QDir(directory).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Each flush of the folder of in-place saves' records, with whether one was
// there at that moment.
std::vector<bool> g_savesFlushedWithARecord;

int recordedDirectorySync(int fd)
{
    char target[4096];
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
    const QString folder = QFileInfo(InPlaceBackup::folder()).canonicalFilePath();
    if (length > 0 && QString::fromLocal8Bit(target, int(length)) == folder)
        g_savesFlushedWithARecord.push_back(!QDir(folder).entryList({QStringLiteral("*.rec")}).isEmpty());
    return ::fsync(fd);
}

} // namespace

class TestInterruptedSave : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void killedSaveIsOfferedBack_data();
    void killedSaveIsOfferedBack();
    void unsavedEditsOfAKilledSaveAreRecovered_data();
    void unsavedEditsOfAKilledSaveAreRecovered();
    void copyBesideTheFileWhenTheStateDirectoryIsFull();
    void copyBesideAFileOfTheLongestName();
    void noRoomForTheCopyLeavesTheFileUntouched_data();
    void noRoomForTheCopyLeavesTheFileUntouched();
    void anotherEditorsSaveIsLeftAlone();
    void finishedSaveLeavesNoRecordToComeBack();

private:
    // Kills a save of path after writes writes; the file is then torn. Journaled:
    // the edit was in the recovery journal before the save began.
    void killSave(const QString &path, int writes, bool journaled = false);
    // Where the next start of the editor finds its settings and its state: the
    // state directory the test has set.
    [[nodiscard]] EditorFixture::Home home() const;

    std::unique_ptr<FileFixture> m_files;
    QString m_state;
};

void TestInterruptedSave::init()
{
    m_files = std::make_unique<FileFixture>();
    m_state = m_files->filePath(QStringLiteral("state"));
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_state));
    QDir().mkpath(m_files->filePath(QStringLiteral("settings")));
    QDir().mkpath(m_files->filePath(QStringLiteral("site")));
    SettingsPaths::setSettingsDirOverride(m_files->filePath(QStringLiteral("settings")));
}

void TestInterruptedSave::cleanup()
{
    SettingsPaths::setSettingsDirOverride(QString());
    m_files.reset();
}

void TestInterruptedSave::killSave(const QString &path, int writes, bool journaled)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList arguments = {QStringLiteral("--save"), m_files->filePath(QStringLiteral("settings")), path,
                             QString::number(writes)};
    if (journaled)
        arguments << QStringLiteral("journaled");
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QVERIFY(child.waitForFinished(kTimeout));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
}

EditorFixture::Home TestInterruptedSave::home() const
{
    return {m_files->filePath(QStringLiteral("settings")), qEnvironmentVariable("XDG_STATE_HOME")};
}

void TestInterruptedSave::killedSaveIsOfferedBack_data()
{
    QTest::addColumn<int>("choiceNumber");
    QTest::newRow("put back") << int(RecoveryChoice::Recover);
    QTest::newRow("kept as it is, the copy deleted") << int(RecoveryChoice::Discard);
    QTest::newRow("decided later") << int(RecoveryChoice::Later);
}

void TestInterruptedSave::killedSaveIsOfferedBack()
{
    QFETCH(int, choiceNumber);
    const auto choice = RecoveryChoice(choiceNumber);
    const QByteArray old = pageOf(10 * kChunk + 123);
    const QString path = m_files->writeFile(QStringLiteral("site/page.html"), old);
    const QString twin = m_files->filePath(QStringLiteral("site/twin.html"));
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(twin).constData()), 0);
    killSave(path, 3);

    // Torn as the save leaves it: new text up to the kill, then the old.
    const QByteArray torn = FileFixture::readFile(path);
    QVERIFY(torn != old);
    QVERIFY(torn != "NEW" + old);
    QVERIFY(torn.startsWith("NEW"));

    auto f = std::make_unique<EditorFixture>(home(), QStringList(), EditorFixture::Start::Later);
    std::vector<RecoveryListRow> rows;
    f->prompts.answerDialog(answerRecoveryAll(choice, &rows));
    f->start();
    QCOMPARE(f->prompts.asked().size(), 1);
    QCOMPARE(f->prompts.asked().first().kind, QStringLiteral("dialog"));
    QCOMPARE(rows.size(), std::size_t(1));
    QCOMPARE(rows.front().name, path);
    QVERIFY(rows.front().note.contains(InPlaceBackup::folder()));
    const QString saves = InPlaceBackup::folder();
    switch (choice) {
    case RecoveryChoice::Recover:
        QCOMPARE(FileFixture::readFile(path), old);
        QCOMPARE(FileFixture::readFile(twin), old);
        QVERIFY(filesIn(saves).isEmpty());
        break;
    case RecoveryChoice::Discard:
        QCOMPARE(FileFixture::readFile(path), torn);
        QVERIFY(filesIn(saves).isEmpty());
        break;
    default: {
        QCOMPARE(FileFixture::readFile(path), torn);
        f.reset();
        EditorFixture again(home(), {}, EditorFixture::Start::Later);
        again.prompts.answerDialog(answerRecoveryAll(RecoveryChoice::Recover));
        again.start();
        QCOMPARE(again.prompts.asked().size(), 1);
        QCOMPARE(FileFixture::readFile(path), old);
        break;
    }
    }
    QCOMPARE(filesIn(m_files->filePath(QStringLiteral("site"))), QStringList({"page.html", "twin.html"}));
}

void TestInterruptedSave::unsavedEditsOfAKilledSaveAreRecovered_data()
{
    QTest::addColumn<bool>("putBack");
    QTest::newRow("the old contents put back") << true;
    QTest::newRow("the file kept as it is") << false;
}

// The edits the save was to write are in their journal, made on the old
// contents: the same start offers them on the copy of those, whatever
// becomes of the torn file, and their save writes them whole.
void TestInterruptedSave::unsavedEditsOfAKilledSaveAreRecovered()
{
    QFETCH(bool, putBack);
    const QByteArray old = pageOf(10 * kChunk + 123);
    const QString path = m_files->writeFile(QStringLiteral("site/page.html"), old);
    const QString twin = m_files->filePath(QStringLiteral("site/twin.html"));
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(twin).constData()), 0);
    killSave(path, 3, true);
    const QByteArray torn = FileFixture::readFile(path);
    QVERIFY(torn != old);

    EditorFixture f(home(), {}, EditorFixture::Start::Later);
    std::vector<RecoveryListRow> rows;
    f.prompts.answerDialog(answerRecovery(
        [putBack](const RecoveryListRow &row) {
            return row.choices.contains(QStringLiteral("Recover")) || putBack ? RecoveryChoice::Recover
                                                                              : RecoveryChoice::Discard;
        },
        &rows));
    f.start();
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(rows[0].name, path);
    QCOMPARE(rows[0].choices.first(), QStringLiteral("Recover"));
    QCOMPARE(rows[1].name, path);
    QCOMPARE(FileFixture::readFile(path), putBack ? old : torn);
    QCOMPARE(f.ring().current()->fileName, path);
    QCOMPARE(f.edit()->text(), "NEW" + old);
    QVERIFY(f.edit()->isChanged());

    // Over the old contents the save asks nothing; over the torn file it asks first.
    f.prompts.clearAsked();
    if (!putBack)
        f.prompts.answerMessage(Prompts::Answer::Yes);
    QVERIFY(f.trigger(CmdFileSave));
    QCOMPARE(
        f.prompts.messageTexts(),
        putBack
            ? QStringList()
            : QStringList({"The file has been changed by another program since it was loaded.  Overwrite?"}));
    QCOMPARE(FileFixture::readFile(path), "NEW" + old);
    QCOMPARE(FileFixture::readFile(twin), "NEW" + old);
}

// With no room for a copy in the state directory, the copy goes beside the file, and is offered
// back from there.
void TestInterruptedSave::copyBesideTheFileWhenTheStateDirectoryIsFull()
{
    SmallTmpfs state("size=64k,mode=0755");
    if (!state.mounted())
        QSKIP("mounting a tmpfs needs root");
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    const QByteArray old = pageOf(4 * kChunk);
    const QString path = m_files->writeFile(QStringLiteral("site/page.html"), old);
    QCOMPARE(::link(QFile::encodeName(path).constData(),
                    QFile::encodeName(m_files->filePath(QStringLiteral("site/twin.html"))).constData()),
             0);
    killSave(path, 2);
    const QStringList beside = filesIn(m_files->filePath(QStringLiteral("site")));
    QCOMPARE(beside.size(), 3);

    EditorFixture f(home(), {}, EditorFixture::Start::Later);
    std::vector<RecoveryListRow> rows;
    f.prompts.answerDialog(answerRecoveryAll(RecoveryChoice::Recover, &rows));
    f.start();
    QCOMPARE(f.prompts.asked().size(), 1);
    QCOMPARE(rows.size(), std::size_t(1));
    QVERIFY(rows.front().note.contains(m_files->filePath(QStringLiteral("site/.page.html.vellix-"))));
    QCOMPARE(FileFixture::readFile(path), old);
    QCOMPARE(filesIn(m_files->filePath(QStringLiteral("site"))), QStringList({"page.html", "twin.html"}));
}

void TestInterruptedSave::noRoomForTheCopyLeavesTheFileUntouched_data()
{
    QTest::addColumn<bool>("roomBeside");
    QTest::newRow("no room for the copy anywhere") << false;
    // A copy beside the file without its record would be found by no later start.
    QTest::newRow("room beside the file, none for the copy's record") << true;
}

// The copy beside the file is named after it: a name as long as names may
// be (255 bytes) leaves it room all the same.
void TestInterruptedSave::copyBesideAFileOfTheLongestName()
{
    SmallTmpfs state("size=64k,mode=0755");
    if (!state.mounted())
        QSKIP("mounting a tmpfs needs root");
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    const QString name = QString(250, QLatin1Char('n')) + QStringLiteral(".html");
    const QString path = m_files->writeFile(QStringLiteral("site/") + name, pageOf(4 * kChunk));
    QCOMPARE(::link(QFile::encodeName(path).constData(),
                    QFile::encodeName(m_files->filePath(QStringLiteral("site/twin.html"))).constData()),
             0);
    EditorFixture f(home(), {path});
    EditControl *edit = f.edit();
    edit->setSelection(0, 0);
    edit->insert(QStringLiteral("NEW"));
    const QByteArray text = edit->text();
    QVERIFY(f.trigger(CmdFileSave));
    QCOMPARE(f.prompts.messageTexts(), QStringList());
    QCOMPARE(FileFixture::readFile(path), text);
    QVERIFY(!edit->isChanged());
    QCOMPARE(filesIn(m_files->filePath(QStringLiteral("site"))), QStringList({name, "twin.html"}));
}

// Where no copy fits, or none could be found again after a kill, the file is
// not written in place at all: the save fails and the old text stays whole.
void TestInterruptedSave::noRoomForTheCopyLeavesTheFileUntouched()
{
    QFETCH(bool, roomBeside);
    SmallTmpfs state("size=64k,mode=0755");
    SmallTmpfs site("size=256k,mode=0755");
    if (!state.mounted() || !site.mounted())
        QSKIP("mounting a tmpfs needs root");
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    QVERIFY(state.fill());
    const QByteArray old = pageOf(roomBeside ? 50 * 1024 : 150 * 1024);
    const QString path = site.filePath(QStringLiteral("page.html"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    QCOMPARE(::link(QFile::encodeName(path).constData(),
                    QFile::encodeName(site.filePath(QStringLiteral("twin.html"))).constData()),
             0);
    EditorFixture f(home(), {path});
    EditControl *edit = f.edit();
    edit->setSelection(0, 0);
    edit->insert(QStringLiteral("NEW"));
    QVERIFY(f.trigger(CmdFileSave));
    QCOMPARE(f.prompts.messageTexts(), QStringList({"Couldn't write to file!"}));
    QCOMPARE(FileFixture::readFile(path), old);
    QVERIFY(edit->isChanged());
    QCOMPARE(filesIn(site.path()), QStringList({"page.html", "twin.html"}));
}

// A save in place that another editor has under way is not this one's to offer.
void TestInterruptedSave::anotherEditorsSaveIsLeftAlone()
{
    const QByteArray old = pageOf(2 * kChunk);
    const QString path = m_files->writeFile(QStringLiteral("site/page.html"), old);
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    InPlaceBackup underWay;
    QVERIFY(underWay.make(QFile::encodeName(path), status));
    m_files->writeFile(QStringLiteral("site/page.html"), "half written");

    EditorFixture f(home());
    QVERIFY(f.prompts.asked().isEmpty());
    QCOMPARE(filesIn(InPlaceBackup::folder()).size(), 2);
    underWay.discard();
    QVERIFY(filesIn(InPlaceBackup::folder()).isEmpty());
}

// A save in place that went well takes its record away for good: the folder
// is flushed once the record is gone, so that no power cut brings it back to
// offer the old contents over the new.
void TestInterruptedSave::finishedSaveLeavesNoRecordToComeBack()
{
    const QByteArray old = pageOf(2 * kChunk);
    const QString path = m_files->writeFile(QStringLiteral("site/page.html"), old);
    QCOMPARE(::link(QFile::encodeName(path).constData(),
                    QFile::encodeName(m_files->filePath(QStringLiteral("site/twin.html"))).constData()),
             0);
    EditorFixture f(home(), {path});
    f.edit()->setSelection(0, 0);
    f.edit()->insert(QStringLiteral("NEW"));
    g_savesFlushedWithARecord.clear();
    PosixFile::directorySync() = recordedDirectorySync;
    const bool saved = f.trigger(CmdFileSave);
    PosixFile::directorySync() = ::fsync;
    QVERIFY(saved);
    QCOMPARE(FileFixture::readFile(path), "NEW" + old);
    QVERIFY(filesIn(InPlaceBackup::folder()).isEmpty());
    QVERIFY(!g_savesFlushedWithARecord.empty());
    QVERIFY(!g_savesFlushedWithARecord.back());
}

int main(int argc, char *argv[])
{
    if (argc >= 5 && std::strcmp(argv[1], "--save") == 0)
        return runChild(argc, argv);
    QApplication application(argc, argv);
    TestInterruptedSave test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_interruptedsave.moc"
