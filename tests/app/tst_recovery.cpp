// Unsaved work survives the editor's end by SIGKILL, SIGTERM or SIGHUP: the
// editor runs in a child process (this test program started again in its
// part), two documents get edits (a windows-1252 page with CR LF line ends,
// and an untitled one), the child is ended, and the next start offers both,
// gives their exact texts and saves the exact bytes a save before the end
// would have written. A second editor started while the first runs takes
// none of its work.
#include "app/mainwindow.h"
#include "app/programrun.h"
#include "core/commandids.h"
#include "core/declaredcharset.h"
#include "core/menu.h"
#include "core/settingspaths.h"
#include "editor/editcontrol.h"
#include "ring/ring.h"
#include "ring/ringfile.h"
#include "support/editorfixture.h"
#include "support/filefixture.h"
#include "support/journalfiles.h"
#include "support/recoveryanswers.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstring>

namespace {

constexpr int kTimeout = 30000;

const QByteArray kPage = "<html><head><meta charset=\"windows-1252\"></head>\r\n<body>\r\n"
                         "<p>caf\xe9</p>\r\n</body></html>\r\n";
// What a save of the page writes after the typing below: the euro sign in
// windows-1252, a letter it lacks as a character reference, CR LF line ends.
const QByteArray kSavedPage = "<html><head><meta charset=\"windows-1252\"></head>\r\n<body>\r\n"
                              "<p>\x80&#337; \r\nxcaf\xe9</p>\r\n</body></html>\r\n";
const QByteArray kUntitled = "Hello\nworld";

void typeInto(QWidget *widget, const QString &keys)
{
    for (const QChar c : keys) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(widget, Qt::Key_Return);
        else if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void markReady(const QString &dir)
{
    QFile file(dir + QStringLiteral("/ready"));
    if (file.open(QIODevice::WriteOnly))
        file.write("ready");
}

// The child's part: the edits typed as a user types them, then "ready",
// at once (a signal must flush them) or after a second and a half (the
// journal must have them by itself).
int runChild(int argc, char *argv[])
{
    const QString dir = QString::fromLocal8Bit(argv[2]);
    const bool waitFirst = std::strcmp(argv[3], "wait") == 0;
    QApplication application(argc, argv);
    SettingsPaths::setSettingsDirOverride(dir + QStringLiteral("/settings"));
    MainWindow window({dir + QStringLiteral("/page.htm")});
    QTimer::singleShot(0, &window, [&window, dir, waitFirst] {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            QCoreApplication::exit(4);
        APPDATA &app = window.app();
        EditControl *edit = window.ring().current()->hwndEdit;
        const int at = edit->textString().indexOf(QStringLiteral("caf"));
        edit->setSelection(at, at);
        QWidget *focus = QApplication::focusWidget();
        typeInto(focus ? focus : edit->editorWidget(), QStringLiteral("\u20ac\u0151 \nx"));
        app.hwndMenu->action(CmdFileNew)->trigger();
        typeInto(QApplication::focusWidget(), QString::fromUtf8(kUntitled));
        QTimer::singleShot(waitFirst ? 1500 : 0, &window, [dir] { markReady(dir); });
    });
    return runProgram(window);
}

QStringList filesIn(const QString &directory)
{
    return QDir(directory).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void unsavedWorkSurvivesTheEnd_data();
    void unsavedWorkSurvivesTheEnd();
    void runningEditorsWorkIsNotOffered();

private:
    void startChild(const QString &how);
    void waitUntilReady();
    // Where the child keeps its settings and state: a start in this process
    // there is the next start of the editor.
    [[nodiscard]] EditorFixture::Home childHome() const;

    std::unique_ptr<FileFixture> m_dir;
    QProcess m_child;
    QString m_page;
};

void TestRecovery::init()
{
    m_dir = std::make_unique<FileFixture>();
    QVERIFY(QDir(m_dir->files.path()).mkpath(QStringLiteral("settings")));
    m_page = m_dir->writeFile(QStringLiteral("page.htm"), kPage);
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("state"))));
    SettingsPaths::setSettingsDirOverride(m_dir->filePath(QStringLiteral("settings")));
}

void TestRecovery::cleanup()
{
    if (m_child.state() != QProcess::NotRunning) {
        m_child.kill();
        m_child.waitForFinished(kTimeout);
    }
    SettingsPaths::setSettingsDirOverride(QString());
    m_dir.reset();
}

void TestRecovery::startChild(const QString &how)
{
    m_child.setProcessChannelMode(QProcess::ForwardedChannels);
    m_child.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--editor"), m_dir->files.path(), how});
    QVERIFY(m_child.waitForStarted(kTimeout));
}

void TestRecovery::waitUntilReady()
{
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_dir->filePath(QStringLiteral("ready"))) ||
                                 m_child.state() == QProcess::NotRunning,
                             kTimeout);
    QCOMPARE(m_child.state(), QProcess::Running);
}

EditorFixture::Home TestRecovery::childHome() const
{
    return {m_dir->filePath(QStringLiteral("settings")), m_dir->filePath(QStringLiteral("state"))};
}

void TestRecovery::unsavedWorkSurvivesTheEnd_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("how");
    QTest::newRow("SIGKILL a second and a half after the last key") << SIGKILL << "wait";
    QTest::newRow("SIGTERM right after the last key") << SIGTERM << "now";
    QTest::newRow("SIGHUP right after the last key") << SIGHUP << "now";
}

void TestRecovery::unsavedWorkSurvivesTheEnd()
{
    QFETCH(int, signal);
    QFETCH(QString, how);
    startChild(how);
    waitUntilReady();
    ::kill(pid_t(m_child.processId()), signal);
    QVERIFY(m_child.waitForFinished(kTimeout));
    if (signal == SIGKILL) {
        QCOMPARE(m_child.exitStatus(), QProcess::CrashExit);
    } else {
        QCOMPARE(m_child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_child.exitCode(), 0);
    }
    QCOMPARE(journalFiles(m_dir->filePath(QStringLiteral("state"))).size(), 2);

    EditorFixture f(childHome(), {}, EditorFixture::Start::Later);
    std::vector<RecoveryListRow> rows;
    f.prompts.answerDialog(answerRecoveryAll(RecoveryChoice::Recover, &rows));
    f.start();
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(rows[0].name, m_page);
    QCOMPARE(rows[1].name, QStringLiteral("Untitled #1"));
    QCOMPARE(rows[1].size, QStringLiteral("%1 bytes").arg(kUntitled.size()));
    QVERIFY(rows[0].note.isEmpty());
    QCOMPARE(ringCount(f.ring()), 2);

    RINGFILE *page = f.ring().first();
    QCOMPARE(page->fileName, m_page);
    QVERIFY(page->hwndEdit->isChanged());
    QCOMPARE(page->format.encoding, TextEncoding::Declared);
    QCOMPARE(page->format.charset, DeclaredCharset::find("windows-1252"));
    QCOMPARE(page->format.lineEnd, LineEnd::CrLf);
    RINGFILE *untitled = page->next;
    QCOMPARE(untitled->hwndEdit->text(), kUntitled);
    QVERIFY(untitled->hwndEdit->isChanged());

    QCOMPARE(f.ring().current(), page);
    QVERIFY(f.trigger(CmdFileSave));
    QCOMPARE(FileFixture::readFile(m_page), kSavedPage);
    QVERIFY(f.trigger(CmdFileRingRight));
    f.prompts.answerFile(m_dir->filePath(QStringLiteral("new.htm")));
    QVERIFY(f.trigger(CmdFileSaveAs));
    QCOMPARE(FileFixture::readFile(m_dir->filePath(QStringLiteral("new.htm"))), kUntitled);
    QVERIFY(f.prompts.allAnswersUsed());
}

// The first editor runs on with its journals: a second one offers nothing and
// leaves them; once the first is gone, the next start offers its work.
void TestRecovery::runningEditorsWorkIsNotOffered()
{
    startChild(QStringLiteral("wait"));
    waitUntilReady();
    const QString state = m_dir->filePath(QStringLiteral("state"));
    const QString folder = journalFolder(state);
    const QStringList before = filesIn(folder);
    QCOMPARE(before.size(), 2);
    {
        EditorFixture second(childHome());
        QVERIFY(second.prompts.asked().isEmpty());
        QCOMPARE(ringCount(second.ring()), 1);
    }
    QCOMPARE(filesIn(folder), before);
    QCOMPARE(m_child.state(), QProcess::Running);
    m_child.kill();
    QVERIFY(m_child.waitForFinished(kTimeout));

    EditorFixture third(childHome(), {}, EditorFixture::Start::Later);
    std::vector<RecoveryListRow> rows;
    third.prompts.answerDialog(answerRecoveryAll(RecoveryChoice::Recover, &rows));
    third.start();
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(ringCount(third.ring()), 2);
}

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--editor") == 0)
        return runChild(argc, argv);
    QApplication application(argc, argv);
    TestRecovery test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery.moc"
