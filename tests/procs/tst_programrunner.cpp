/*
 * Runs real programs through a ProgramRunner and checks how they start, what output arrives, how
 * they end and that none of them stays behind in the process table. A test that needs output
 * attaches a Collector before start(), spins the event loop in waitForEnd() until the runner
 * reports the end, and only then judges the text and waitStatus(). Where another process is
 * involved, the program prints its id as the first line, so that the test can watch it and kill it
 * afterwards.
 */
#include "procs/programrunner.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>

namespace {

// The fixture path is joined by the compiler from adjacent literals, so VELLIX_FIXTURES has to be
// a string literal. It ends in a slash, and script names are appended directly.
const QString kFixtures = QStringLiteral(VELLIX_FIXTURES "/procs/");

// Collects a runner's output and waits for its end.
struct Collector {
    // The lambdas keep this collector's address, so it has to stay where it was built and cannot
    // be copied to another place.
    explicit Collector(ProgramRunner &runner)
    {
        QObject::connect(&runner, &ProgramRunner::output, [this](const QByteArray &bytes) {
            text += bytes;
            ++pieces;
        });
        QObject::connect(&runner, &ProgramRunner::finished, [this] { ++finished; });
    }
    // Keeps the event loop running while it waits, so that the runner's signals can come in.
    // Returns at once if the end was already seen, and false when the time runs out.
    bool waitForEnd(int timeout = 60000)
    {
        return QTest::qWaitFor([this] { return finished > 0; }, timeout);
    }

    QByteArray text;
    int pieces = 0;
    // A count rather than a flag, so that a test can notice an end reported twice.
    int finished = 0;
};

// Signal 0 sends nothing and only asks whether the process exists. Other errors, such as a lack of
// permission, mean that it does exist, so only ESRCH counts as gone. A zombie still counts as
// present here.
bool processGone(pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// A process that is no child of ours but still a zombie or running shows in /proc.
bool processExists(pid_t pid)
{
    return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

// Ends a process a test left running, which would hold the test's own
// standard error open.
struct KillAtEnd {
    ~KillAtEnd()
    {
        // For kill() an id of 0 means the caller's whole process group, which would end the test
        // itself. If the process is already gone, the call merely fails.
        if (pid > 0)
            ::kill(pid, SIGKILL);
    }
    pid_t pid = 0;
};

// Both ends are included: numbers(1, 3) gives "1\n2\n3\n", the same text that seq 1 3 prints.
QByteArray numbers(int from, int to)
{
    QByteArray text;
    for (int i = from; i <= to; ++i)
        text += QByteArray::number(i) + '\n';
    return text;
}

} // namespace

class TestProgramRunner : public QObject {
    Q_OBJECT

private slots:
    void argumentsArriveAsTheyAre_data();
    void argumentsArriveAsTheyAre();
    void foundAlongPath();
    void startFailures_data();
    void startFailures();
    void exitCodeIsNoFailure();
    void tenMegabytesWhileItRuns();
    void stopEndsPrograms_data();
    void stopEndsPrograms();
    void endsWithTheProgramThoughItsOutputStaysOpen_data();
    void endsWithTheProgramThoughItsOutputStaysOpen();
    void outputOpenInAnotherSessionIsGivenUp();
    void destroyingARunnerEndsItsProgram();
};

void TestProgramRunner::argumentsArriveAsTheyAre_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("output");

    QTest::newRow("echo") << "/bin/echo" << QStringList({"a", "b"}) << QByteArray("a b\n");
    // The program gets a backslash and an n, and printf itself makes the line end of them. It uses
    // its format again for each further argument, so the empty one shows up as "[]" and cannot get
    // lost unnoticed.
    QTest::newRow("printf by name along PATH")
        << "printf" << QStringList({"[%s]\\n", "x y", ""}) << QByteArray("[x y]\n[]\n");
    // A shell in between would expand the star and $HOME and drop the quotes; the count of 5 also
    // shows that the blank split nothing and the empty argument survived.
    QTest::newRow("a path with blanks is one argument, quotes and all")
        << kFixtures + "args.sh" << QStringList({"/tmp/a b/c.htm", "\"q\"", "", "*", "$HOME"})
        << QByteArray("count 5\n</tmp/a b/c.htm>\n<\"q\">\n<>\n<*>\n<$HOME>\n");
    QTest::newRow("no arguments") << kFixtures + "args.sh" << QStringList() << QByteArray("count 0\n");
    QTest::newRow("text beyond ASCII") << "/bin/echo" << QStringList({"Grüße"}) << QByteArray("Grüße\n");
}

void TestProgramRunner::argumentsArriveAsTheyAre()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);

    ProgramRunner runner;
    Collector collected(runner);
    QCOMPARE(runner.start(program, arguments), ProgramRunner::Start::Started);
    QVERIFY(runner.isRunning());
    QVERIFY(collected.waitForEnd());
    QCOMPARE(collected.text, output);
    QCOMPARE(collected.finished, 1);
    QVERIFY(!runner.isRunning());
    QVERIFY(WIFEXITED(runner.waitStatus()));
    // Waited for: no zombie is left behind.
    QVERIFY(!processExists(runner.processId()));
}

void TestProgramRunner::foundAlongPath()
{
    const QByteArray oldPath = qgetenv("PATH");
    // The fixture directory goes in front. PATH is put back straight after start(), ahead of the
    // first check, because a failing QCOMPARE leaves the function and later tests would inherit
    // the changed value.
    qputenv("PATH", QFile::encodeName(kFixtures) + ":" + oldPath);
    ProgramRunner runner;
    Collector collected(runner);
    const ProgramRunner::Start started = runner.start(QStringLiteral("args.sh"), {QStringLiteral("x")});
    qputenv("PATH", oldPath);
    QCOMPARE(started, ProgramRunner::Start::Started);
    QVERIFY(collected.waitForEnd());
    QCOMPARE(collected.text, QByteArray("count 1\n<x>\n"));
}

void TestProgramRunner::startFailures_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("result");

    QTest::newRow("no such program on PATH")
        << "vellix-no-such-program" << int(ProgramRunner::Start::NotFound);
    QTest::newRow("no such file") << "/nonexistent/prog" << int(ProgramRunner::Start::NotFound);
    // A file that is there but cannot be run gives Failed; NotFound is kept for names that lead to
    // nothing.
    QTest::newRow("not executable") << kFixtures + "args.hm" << int(ProgramRunner::Start::Failed);
    QTest::newRow("a directory") << kFixtures << int(ProgramRunner::Start::Failed);
    QTest::newRow("empty name") << "" << int(ProgramRunner::Start::Failed);
}

void TestProgramRunner::startFailures()
{
    QFETCH(QString, program);
    QFETCH(int, result);

    ProgramRunner runner;
    QSignalSpy finished(&runner, &ProgramRunner::finished);
    // The return value alone tells of a failed start: no finished signal has come by the time
    // start() returns, and the runner is not left in a running state.
    QCOMPARE(int(runner.start(program, {})), result);
    QVERIFY(!runner.isRunning());
    QCOMPARE(finished.count(), 0);
}

void TestProgramRunner::exitCodeIsNoFailure()
{
    ProgramRunner runner;
    Collector collected(runner);
    QCOMPARE(
        runner.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo out; exit 7")}),
        ProgramRunner::Start::Started);
    QVERIFY(collected.waitForEnd());
    QCOMPARE(collected.text, QByteArray("out\n"));
    // waitStatus() is the raw status from the system, so it needs the wait macros: on Linux an
    // exit code of 7 is stored as 7 * 256 = 1792, and WEXITSTATUS gets the 7 back.
    QCOMPARE(WEXITSTATUS(runner.waitStatus()), 7);
    QVERIFY(!runner.wasStopped());
}

void TestProgramRunner::tenMegabytesWhileItRuns()
{
    QTemporaryDir dir;
    const QString flag = dir.filePath(QStringLiteral("flag"));
    ProgramRunner runner;
    Collector collected(runner);
    // The program waits halfway until it is sure its output is being read: the
    // reader makes the flag once a good part of the first half came in. If the
    // editor read only after the program's end, it would never end.
    QObject::connect(&runner, &ProgramRunner::output, [&] {
        // Slots run in the order they were connected, so the collector has already added this
        // piece when the size is looked at. The check for the file keeps later pieces from
        // creating it again.
        if (collected.text.size() > 3'000'000 && !QFileInfo::exists(flag)) {
            QFile file(flag);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    });
    QCOMPARE(runner.start(kFixtures + "halves.sh", {flag}), ProgramRunner::Start::Started);
    QVERIFY(collected.waitForEnd(240000));

    QByteArray expected;
    expected.reserve(10'000'000);
    // The numbers up to 999,999 take 6,888,888 bytes with their line ends and the other 400,001
    // take 8 bytes each, 10,088,896 in all. That is a little over the reserved size, which is only
    // a hint.
    for (int i = 1; i <= 1'400'000; ++i) {
        expected += QByteArray::number(i);
        expected += '\n';
    }
    QCOMPARE(collected.text.size(), expected.size());
    // Compared with QVERIFY after the sizes, so that a failure does not try to print both texts.
    QVERIFY(collected.text == expected);
    QVERIFY(collected.pieces > 1);
    QCOMPARE(WEXITSTATUS(runner.waitStatus()), 0);
}

void TestProgramRunner::stopEndsPrograms_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("arguments");
    // The signal that ends the program itself, not the process it started. With "parent.sh
    // stubborn" the parent still dies of SIGTERM, although its child ignores that signal.
    QTest::addColumn<int>("signal");

    QTest::newRow("ends on SIGTERM") << "forever.sh" << QStringList() << SIGTERM;
    QTest::newRow("ignores SIGTERM: SIGKILL after the grace period")
        << "stubborn.sh" << QStringList() << SIGKILL;
    QTest::newRow("waits for a process it started") << "parent.sh" << QStringList() << SIGTERM;
    QTest::newRow("waits for a process it started that ignores SIGTERM")
        << "parent.sh" << QStringList({"stubborn"}) << SIGTERM;
}

void TestProgramRunner::stopEndsPrograms()
{
    QFETCH(QString, script);
    QFETCH(QStringList, arguments);
    QFETCH(int, signal);

    ProgramRunner runner;
    // A short grace period keeps the rows that have to wait for SIGKILL quick.
    runner.setGracePeriod(300);
    Collector collected(runner);
    QCOMPARE(runner.start(kFixtures + script, arguments), ProgramRunner::Start::Started);
    // The script prints a process id: its own, or that of what it started.
    QVERIFY(QTest::qWaitFor([&] { return collected.text.endsWith('\n'); }, 30000));
    // Read only after the line end has arrived, as a piece of output may stop in the middle of the
    // number. Text that is no number gives 0, which the next check catches.
    const pid_t pid = collected.text.trimmed().toInt();
    QVERIFY(pid > 0);
    KillAtEnd straggler{pid};
    QVERIFY(runner.isRunning());

    runner.stop();
    QVERIFY(collected.waitForEnd());
    QVERIFY(runner.wasStopped());
    // Polled because the process may be a child of the script rather than of this test: after its
    // death it stays visible until its own parent, or whoever inherited it, has waited for it.
    QVERIFY(QTest::qWaitFor([pid] { return processGone(pid); }, 10000));
    QVERIFY(!processExists(runner.processId()));
    if (signal != 0) {
        QVERIFY(WIFSIGNALED(runner.waitStatus()));
        QCOMPARE(WTERMSIG(runner.waitStatus()), signal);
    }
}

// The long row prints 2,688,895 bytes, while a Linux pipe holds 65,536 by default.
void TestProgramRunner::endsWithTheProgramThoughItsOutputStaysOpen_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("a line") << "echo last" << QByteArray("last\n");
    // More than the pipe holds: the program ends only once most of it is
    // read, and the rest is still in the pipe then.
    QTest::newRow("3 MB") << "seq 1 400000" << numbers(1, 400'000);
}

void TestProgramRunner::endsWithTheProgramThoughItsOutputStaysOpen()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, after);

    // The sleep in the background shares the program's output and outlives it.
    ProgramRunner runner;
    Collector collected(runner);
    QCOMPARE(
        runner.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), "sleep 1000 & echo $!; " + command}),
        ProgramRunner::Start::Started);
    // The sleep holds the write end of the output open, so a runner that waited for the end of the
    // file would sit here for 1000 seconds and miss this limit.
    QVERIFY(collected.waitForEnd(30000));
    const qsizetype lineEnd = collected.text.indexOf('\n');
    const pid_t pid = collected.text.left(lineEnd).toInt();
    QVERIFY(pid > 0);
    KillAtEnd straggler{pid};
    // With "4321\nlast\n" the first line end is at 4, so the size has to be 4 + 1 + 5 = 10:
    // nothing lost and nothing added after the program's end.
    QCOMPARE(collected.text.size(), lineEnd + 1 + after.size());
    QVERIFY(collected.text.mid(lineEnd + 1) == after);
    QVERIFY(WIFEXITED(runner.waitStatus()));
    QVERIFY(!runner.wasStopped());
    QVERIFY(!processExists(runner.processId()));
    // What the program started in the background is its own business.
    QVERIFY(::kill(pid, 0) == 0);
}

void TestProgramRunner::outputOpenInAnotherSessionIsGivenUp()
{
    // setsid takes the process out of the program's group, where stop()
    // cannot reach it; the runner gives up on its output instead of waiting.
    ProgramRunner runner;
    runner.setGracePeriod(100);
    Collector collected(runner);
    QCOMPARE(
        runner.start(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"), QStringLiteral("setsid sleep 30 & echo $!; exec sleep 1000")}),
        ProgramRunner::Start::Started);
    QVERIFY(QTest::qWaitFor([&] { return collected.text.endsWith('\n'); }, 30000));
    // Without job control the background process leads no group, so setsid need not fork and the
    // printed id is that of the escaped sleep. The exec likewise puts the long sleep in the
    // shell's place, under the runner's own process id.
    const pid_t escaped = collected.text.trimmed().toInt();
    runner.stop();
    QVERIFY(collected.waitForEnd());
    QVERIFY(!processExists(runner.processId()));
    ::kill(escaped, SIGKILL);
}

void TestProgramRunner::destroyingARunnerEndsItsProgram()
{
    pid_t pid = 0;
    {
        ProgramRunner runner;
        QCOMPARE(runner.start(kFixtures + "forever.sh", {}), ProgramRunner::Start::Started);
        pid = runner.processId();
        QVERIFY(processExists(pid));
    }
    // Looked at without any waiting: the destructor has to end the program and wait for it before
    // it returns, or at least a zombie would show here.
    QVERIFY(!processExists(pid));
}

// The runner needs an event loop but no display, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestProgramRunner)
#include "tst_programrunner.moc"
