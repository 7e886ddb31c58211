// How the editor ends: a macro that closes the last document, and the signals a desktop, a
// terminal or kill sends. Each case runs the program's own run (window, signals, event loop) in a
// child process, this test program started again in the child's part, and is ended for real.
#include "app/mainwindow.h"
#include "app/programrun.h"
#include "core/commandids.h"
#include "core/menu.h"
#include "core/settingspaths.h"
#include "editor/editcontrol.h"
#include "procs/macrofunctions.h"
#include "procs/outputwindow.h"
#include "procs/processlauncher.h"
#include "procs/processtable.h"
#include "procs/procsfile.h"
#include "ring/ringfile.h"
#include "support/filefixture.h"
#include "support/procentries.h"
#include "testmode/viewer.h"
#include "testmode/web/viewerenvironment.h"
#include "testmode/web/webviewer.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstring>

namespace {

const QString kFixtures = QStringLiteral(VELLIX_FIXTURES "/procs/");
constexpr int kTimeout = 30000;

// The child's part: the editor on page.htm in dir, driven into the state the scenario names.
// It writes "ready" into dir once there, with the process id of a program it runs, if any.
void markReady(const QString &dir, const QByteArray &text = "ready")
{
    QFile file(dir + QStringLiteral("/ready"));
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

// Calls check every 50 ms until it gives a text, which is then written as the ready mark.
void readyWhen(QObject *context, const QString &dir, const std::function<QByteArray()> &check)
{
    auto *timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, [timer, dir, check] {
        const QByteArray text = check();
        if (text.isEmpty())
            return;
        timer->stop();
        markReady(dir, text);
    });
    timer->start(50);
}

void startScenario(MainWindow &window, const QString &dir, const QString &scenario)
{
    APPDATA &app = window.app();
    MainWindow *w = &window;
    if (scenario == QLatin1String("testmode")) {
        readyWhen(&window, dir, [&app, w]() -> QByteArray {
            return w->testMode().viewer() && !w->testMode().copy().path().isEmpty() &&
                           app.hwndMenu->isEnabled(CmdFilePrint)
                       ? "ready"
                       : "";
        });
        app.hwndMenu->action(CmdTest)->trigger();
    } else if (scenario == QLatin1String("question")) {
        window.ring().current()->hwndEdit->insert(QStringLiteral("unsaved "));
        readyWhen(&window, dir,
                  []() -> QByteArray { return QApplication::activeModalWidget() ? "ready" : ""; });
        app.hwndMenu->action(CmdFileExit)->trigger();
    } else {
        // A process of shortcut 1 runs; its first output line is its process id.
        readyWhen(&window, dir, [w]() -> QByteArray {
            const OutputWindow *output = w->launcher()->outputWindow();
            return output ? output->text().trimmed().toUtf8() : QByteArray();
        });
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window.ring().current()->hwndEdit->editorWidget(), Qt::Key_1,
                        Qt::ControlModifier | Qt::AltModifier);
    }
}

int runChild(int argc, char *argv[])
{
    const QString dir = QString::fromLocal8Bit(argv[2]);
    const QString scenario = QString::fromLatin1(argv[3]);
    prepareViewerEnvironment();
    registerMacroFunctions();
    QApplication application(argc, argv);
    SettingsPaths::setSettingsDirOverride(dir + QStringLiteral("/settings"));
    QDir::setCurrent(dir);
    MainWindow window({dir + QStringLiteral("/page.htm")});
    window.setViewerLibrary(WebViewer::library());
    window.app().options.saveOptionsOnClose = 1;
    QTimer::singleShot(200, &window, [&window, dir, scenario] { startScenario(window, dir, scenario); });
    const int status = runProgram(window);
    deregisterMacroFunctions();
    return status;
}

// A process gone, or left a zombie for whoever adopted it.
bool processGone(qint64 pid)
{
    const QByteArray stat = FileFixture::readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    return stat.isEmpty() || stat.contains(") Z ");
}

} // namespace

class TestProgramEnd : public QObject {
    Q_OBJECT

private slots:
    void macroClosingTheLastDocumentEndsTheProgram_data();
    void macroClosingTheLastDocumentEndsTheProgram();
    void signalEndsTheOrdinaryWay_data();
    void signalEndsTheOrdinaryWay();
    void copyLeftByAKilledEditorIsReplaced();

private:
    struct Child {
        FileFixture dir;
        QProcess process;
    };
    // Starts the editor in a child with the processes given under shortcut 1.
    void start(Child &child, const QString &scenario, const std::vector<PROCENTRY> &entries = {});
    // Starts it again in the same folder, once the first one has ended.
    void restart(Child &child, const QString &scenario);
};

void TestProgramEnd::start(Child &child, const QString &scenario, const std::vector<PROCENTRY> &entries)
{
    QVERIFY(QDir(child.dir.files.path()).mkpath(QStringLiteral("settings")));
    child.dir.writeFile(QStringLiteral("page.htm"), "<html><body><p>Page</p></body></html>\n");
    QVERIFY(
        writeProcessTable(child.dir.filePath(QStringLiteral("settings/PROCS.INI")), ProcessTable(entries)));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), child.dir.filePath(QStringLiteral("state")));
    child.process.setProcessEnvironment(environment);
    child.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--editor"), child.dir.files.path(), scenario});
    QVERIFY(child.process.waitForStarted(kTimeout));
}

void TestProgramEnd::restart(Child &child, const QString &scenario)
{
    QFile::remove(child.dir.filePath(QStringLiteral("ready")));
    child.process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--editor"), child.dir.files.path(), scenario});
    QVERIFY(child.process.waitForStarted(kTimeout));
}

// Closing the last document from a macro ends the editor once the macro is over, as Close file
// by hand does: the rest of the macro still runs, and the settings are written.
void TestProgramEnd::macroClosingTheLastDocumentEndsTheProgram_data()
{
    QTest::addColumn<QByteArray>("call");
    QTest::newRow("hmCloseFile") << QByteArray("call hmCloseFile");
    QTest::newRow("hmExit") << QByteArray("call hmExit");
}

void TestProgramEnd::macroClosingTheLastDocumentEndsTheProgram()
{
    QFETCH(QByteArray, call);
    Child child;
    const QString macro = child.dir.writeFile(
        QStringLiteral("close.hm"), "/* closes */\n" + call + "\ncall lineout arg(1), 'after'\nreturn 0\n");
    const QString after = child.dir.filePath(QStringLiteral("after"));
    start(child, QStringLiteral("macro"), {procEntry(QStringLiteral("close"), macro, after, 1)});
    QVERIFY(child.process.waitForFinished(kTimeout));
    QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.process.exitCode(), 0);
    QCOMPARE(FileFixture::readFile(after), QByteArray("after\n"));
    QVERIFY(QFile::exists(child.dir.filePath(QStringLiteral("settings/VELLIX.INI"))));
}

// SIGTERM, SIGHUP and SIGINT end the editor as Exit does, without asking anybody: the copy of
// test mode goes, a running program's process group is stopped, a macro is halted, an open
// question is closed, the settings are written, and the exit status is the usual one.
void TestProgramEnd::signalEndsTheOrdinaryWay_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("signal");
    QTest::newRow("test mode, SIGTERM") << "testmode" << SIGTERM;
    QTest::newRow("test mode, SIGHUP") << "testmode" << SIGHUP;
    QTest::newRow("test mode, SIGINT") << "testmode" << SIGINT;
    QTest::newRow("a program runs, SIGTERM") << "forever.sh" << SIGTERM;
    QTest::newRow("a program that ignores SIGTERM runs, SIGHUP") << "stubborn.sh" << SIGHUP;
    QTest::newRow("a macro runs, SIGTERM") << "forever.hm" << SIGTERM;
    QTest::newRow("a question is open, SIGTERM") << "question" << SIGTERM;
}

void TestProgramEnd::signalEndsTheOrdinaryWay()
{
    QFETCH(QString, scenario);
    QFETCH(int, signal);
    Child child;
    const bool runs = scenario.contains(QLatin1Char('.'));
    std::vector<PROCENTRY> entries;
    if (runs)
        entries.push_back(procEntry(QStringLiteral("run"), kFixtures + scenario, QString(), 1));
    start(child, runs ? QStringLiteral("run") : scenario, entries);
    const QString ready = child.dir.filePath(QStringLiteral("ready"));
    QVERIFY(QTest::qWaitFor([&ready] { return QFile::exists(ready); }, kTimeout));
    const QByteArray mark = FileFixture::readFile(ready);
    const qint64 program = runs && !scenario.endsWith(QLatin1String(".hm")) ? mark.toLongLong() : 0;
    if (runs && !scenario.endsWith(QLatin1String(".hm")))
        QVERIFY(program > 0);

    QCOMPARE(::kill(pid_t(child.process.processId()), signal), 0);
    QVERIFY(child.process.waitForFinished(kTimeout));
    QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.process.exitCode(), 0);
    QVERIFY(!QFile::exists(child.dir.filePath(QStringLiteral("VIEWTEMP.HTM"))));
    QVERIFY(QFile::exists(child.dir.filePath(QStringLiteral("settings/VELLIX.INI"))));
    if (program > 0)
        QVERIFY(QTest::qWaitFor([program] { return processGone(program); }, kTimeout));
}

// Killed in test mode, an editor leaves its copy behind; the next one in that folder knows it for
// an editor's own, replaces it without a word, and leaves nothing when it ends.
void TestProgramEnd::copyLeftByAKilledEditorIsReplaced()
{
    Child child;
    start(child, QStringLiteral("testmode"));
    const QString ready = child.dir.filePath(QStringLiteral("ready"));
    const QString copy = child.dir.filePath(QStringLiteral("VIEWTEMP.HTM"));
    QVERIFY(QTest::qWaitFor([&ready] { return QFile::exists(ready); }, kTimeout));
    QCOMPARE(::kill(pid_t(child.process.processId()), SIGKILL), 0);
    QVERIFY(child.process.waitForFinished(kTimeout));
    QVERIFY(QFile::exists(copy));

    restart(child, QStringLiteral("testmode"));
    QVERIFY(QTest::qWaitFor([&ready] { return QFile::exists(ready); }, kTimeout));
    QCOMPARE(::kill(pid_t(child.process.processId()), SIGTERM), 0);
    QVERIFY(child.process.waitForFinished(kTimeout));
    QCOMPARE(child.process.exitCode(), 0);
    QVERIFY(!QFile::exists(copy));
    QVERIFY(
        QDir(child.dir.filePath(QStringLiteral("state/vellix/viewtemp"))).entryList(QDir::Files).isEmpty());
}

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--editor") == 0)
        return runChild(argc, argv);
    QCoreApplication application(argc, argv);
    TestProgramEnd test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programend.moc"
