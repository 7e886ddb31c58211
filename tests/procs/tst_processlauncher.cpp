#include "procs/outputwindow.h"
#include "procs/processlauncher.h"
#include "support/during.h"
#include "support/procentries.h"

#include <Qsci/qsciscintilla.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <csignal>
#include <functional>

namespace {

// VELLIX_FIXTURES must be a string literal, since it is joined with "/procs/" at compile time. The
// slash at the end lets tests append a bare file name.
const QString kFixtures = QStringLiteral(VELLIX_FIXTURES "/procs/");

// The name stays empty because a run needs just the file and its parameters. Shortcut 0 means that
// no shortcut starts the entry.
PROCENTRY entry(const QString &fileName, const QString &params = QString(), int shortcut = 0)
{
    return procEntry(QString(), fileName, params, shortcut);
}

// What seq 1 last writes.
QByteArray numbers(int last)
{
    QByteArray text;
    // Eight bytes hold seven digits and the line end, which is enough for numbers up to 9,999,999
    // and spares the text from growing in steps.
    text.reserve(qsizetype(last) * 8);
    for (int i = 1; i <= last; ++i)
        text += QByteArray::number(i) + '\n';
    return text;
}

} // namespace

class TestProcessLauncher : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void argumentsReachTheProcess_data();
    void argumentsReachTheProcess();
    void kindByExtension_data();
    void kindByExtension();
    void nameFoundOnlyWithCmd();
    void failures_data();
    void failures();
    void runningTextThenSuccess();
    void tenMegabytesWhileTheEditorRuns();
    void largeOutputArrivesWhole_data();
    void largeOutputArrivesWhole();
    void aProcessLeftRunningDoesNotHoldTheRun();
    void escapeStopsAProgram_data();
    void escapeStopsAProgram();
    void stopButtonStopsAMacro();
    void editorHeldOffDuringARun();
    void shortcutRunsEveryEntryInOrder_data();
    void shortcutRunsEveryEntryInOrder();
    void shortcutWithoutEntriesDoesNothing();
    void stoppingOneRunLeavesOutTheRest();
    void openOutputShowsWithoutTakingTheFocus();
    void outputWindowCommandShowsIt();
    void storedPositionIsUsed();

private:
    [[nodiscard]] QString outputText() const
    {
        return m_launcher->outputWindow() ? m_launcher->outputWindow()->text() : "<none>";
    }
    ProcessLauncher::RunResult run(const PROCENTRY &e, const RUNOPTIONS &options = {})
    {
        return m_launcher->runProcess(e, options);
    }

    // The field is a child of this widget and is deleted with it, so the plain pointer to it is
    // valid just between init and cleanup.
    std::unique_ptr<QWidget> m_main;
    QLineEdit *m_field = nullptr;
    ProcessLauncher *m_launcher = nullptr;
    std::unique_ptr<QSignalSpy> m_status;
};

void TestProcessLauncher::init()
{
    m_main = std::make_unique<QWidget>();
    m_field = new QLineEdit(m_main.get());
    auto *layout = new QVBoxLayout(m_main.get());
    layout->addWidget(m_field);
    m_main->show();
    m_main->activateWindow();
    // Keyboard focus takes effect in an active window, so this wait comes before the tests rely on
    // the field having it. If it fails, QtTest does not go on to the test itself, which would find
    // no new launcher.
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    m_field->setFocus();
    m_launcher = new ProcessLauncher(m_main.get());
    // Set before any run starts, so it also applies when a test stops a program that ignores
    // SIGTERM.
    m_launcher->setGracePeriod(300);
    m_status = std::make_unique<QSignalSpy>(m_launcher, &ProcessLauncher::statusText);
}

void TestProcessLauncher::cleanup()
{
    // The spy goes first, while the launcher it listens to still exists.
    m_status.reset();
    m_main.reset();
}

void TestProcessLauncher::argumentsReachTheProcess_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("currentFile");
    QTest::addColumn<QString>("output");

    const QString blanks = QStringLiteral("/home/ann/web pages/A B.htm");
    // The fixture prints the number of arguments and then each one in angle brackets, so a path
    // cut at its blanks or a lost empty argument would show.
    QTest::newRow("program: %fn on a path with blanks")
        << kFixtures + "args.sh"
        << "-q %FN -o out.htm" << blanks << "count 4\n<-q>\n</home/ann/web pages/A B.htm>\n<-o>\n<out.htm>\n";
    // The <> line proves that the empty argument was really passed, as does the count of 2.
    QTest::newRow("program: %fn on an untitled document") << kFixtures + "args.sh"
                                                          << "%fn x"
                                                          << ""
                                                          << "count 2\n<>\n<x>\n";
    QTest::newRow("program: several blanks between words") << kFixtures + "args.sh"
                                                           << "  a    b  c "
                                                           << ""
                                                           << "count 3\n<a>\n<b>\n<c>\n";
    QTest::newRow("macro: %fn on a path with blanks")
        << kFixtures + "args.hm"
        << "%fn" << blanks << "count 1\n</home/ann/web pages/A B.htm>\n";
    QTest::newRow("macro: %fn on an untitled document") << kFixtures + "args.hm"
                                                        << "-x %fn"
                                                        << ""
                                                        << "count 2\n<-x>\n<>\n";
    QTest::newRow("macro: several blanks between words") << kFixtures + "args.hm"
                                                         << "a     b"
                                                         << ""
                                                         << "count 2\n<a>\n<b>\n";
    // The three blanks vanish when the text is split, and echo puts a single one between its
    // arguments.
    QTest::newRow("/bin/echo") << "/bin/echo"
                               << "hello   world %fn"
                               << "/x/a.htm"
                               << "hello world /x/a.htm\n";
    // printf repeats its format for each further argument, hence two lines. A shell in between
    // would have replaced $HOME and * before printf saw them. The backslash and n arrive as two
    // characters, and printf itself turns them into a line end.
    QTest::newRow("printf along PATH, no shell between") << "printf"
                                                         << "[%s]\\n $HOME *"
                                                         << ""
                                                         << "[$HOME]\n[*]\n";
}

void TestProcessLauncher::argumentsReachTheProcess()
{
    QFETCH(QString, fileName);
    QFETCH(QString, params);
    QFETCH(QString, currentFile);
    QFETCH(QString, output);

    // Clearing is on and opening is off, so the output is collected and read from a window that is
    // not shown.
    QCOMPARE(run(entry(fileName, params), {currentFile, true, false}), ProcessLauncher::RunResult::Done);
    QCOMPARE(outputText(), output);
}

// Each fixture prints its own line, so the output tells which way the file was run.
void TestProcessLauncher::kindByExtension_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("output");

    QTest::newRow(".Hm runs as a macro") << "mixed.Hm"
                                         << "macro ran\n";
    QTest::newRow(".hmx runs as a program") << "program.hmx"
                                            << "program ran\n";
}

void TestProcessLauncher::kindByExtension()
{
    QFETCH(QString, fileName);
    QFETCH(QString, output);

    QCOMPARE(run(entry(kFixtures + fileName)), ProcessLauncher::RunResult::Done);
    QCOMPARE(outputText(), output);
}

void TestProcessLauncher::nameFoundOnlyWithCmd()
{
    const QByteArray oldPath = qgetenv("PATH");
    // The fixtures directory is added at the end of PATH, so the bare name onlycmd can be found
    // there once the launcher tries it with the extension.
    qputenv("PATH", oldPath + ":" + QFile::encodeName(kFixtures));
    // The result is kept and checked after PATH is restored. A failing QCOMPARE leaves the
    // function at once and would pass the changed PATH on to later tests.
    const ProcessLauncher::RunResult result = run(entry(QStringLiteral("onlycmd"), QStringLiteral("word")));
    qputenv("PATH", oldPath);
    QCOMPARE(result, ProcessLauncher::RunResult::Done);
    QCOMPARE(outputText(), QStringLiteral("found as CMD word\n"));
}

void TestProcessLauncher::failures_data()
{
    QTest::addColumn<QString>("fileName");

    QTest::newRow("a program that does not exist") << "vellix-no-such-program";
    QTest::newRow("a path that does not exist") << "/nonexistent/tidy";
    // This row depends on the fixture having no execute permission in the file system.
    QTest::newRow("a file without the permission to run") << kFixtures + "notexecutable.sh";
    QTest::newRow("a macro that does not exist") << "no-such-macro.hm";
    QTest::newRow("a macro with a syntax error") << kFixtures + "syntaxerror.hm";
    QTest::newRow("a macro that fails while running") << kFixtures + "runtimeerror.hm";
}

// A program that cannot start, a macro that cannot be read and a macro that breaks off midway all
// end the same way: result Failed, the same status text and no success signal.
void TestProcessLauncher::failures()
{
    QFETCH(QString, fileName);

    QSignalSpy succeeded(m_launcher, &ProcessLauncher::runSucceeded);
    QCOMPARE(run(entry(fileName)), ProcessLauncher::RunResult::Failed);
    QCOMPARE(m_status->constLast().constFirst().toString(), QStringLiteral(" Error running ExtProc"));
    QCOMPARE(succeeded.count(), 0);
    // The output window is there even when nothing could be started.
    QVERIFY(m_launcher->outputWindow());
    QVERIFY(!m_launcher->isRunning());
}

void TestProcessLauncher::runningTextThenSuccess()
{
    QSignalSpy succeeded(m_launcher, &ProcessLauncher::runSucceeded);
    QSignalSpy running(m_launcher, &ProcessLauncher::runningChanged);
    QSignalSpy started(m_launcher, &ProcessLauncher::runStarted);
    QCOMPARE(run(entry(QStringLiteral("/bin/echo"), QStringLiteral("hi"))), ProcessLauncher::RunResult::Done);
    // A successful run sends nothing through statusText. Its text travels with runStarted and
    // comes back unchanged with runSucceeded, so a receiver can tell which run has ended.
    QCOMPARE(m_status->count(), 0);
    QCOMPARE(started.count(), 1);
    const QString runningText = started.constFirst().constFirst().toString();
    QVERIFY(runningText.startsWith(QLatin1Char(' ')));
    QVERIFY(runningText.contains(QStringLiteral("/bin/echo")));
    QCOMPARE(succeeded.count(), 1);
    QCOMPARE(succeeded.constFirst().constFirst().toString(), runningText);
    // Exactly two changes are expected, on and then off. A repeated signal would fail here.
    QCOMPARE(running.count(), 2);
    QCOMPARE(running.at(0).constFirst().toBool(), true);
    QCOMPARE(running.at(1).constFirst().toBool(), false);
}

void TestProcessLauncher::tenMegabytesWhileTheEditorRuns()
{
    QTemporaryDir dir;
    // The path is handed to the program as its parameter, and the file does not exist until the
    // action below creates it. If the launcher blocked the event loop, the program would wait for
    // it without end.
    const QString flag = dir.filePath(QStringLiteral("flag"));
    // The program waits halfway for the flag, which only the editor's own
    // event loop makes, once a good part of the output is in the window.
    During makeFlag(
        [this] {
            // The first 700,000 numbers with their line ends make 4,788,895 bytes, so this limit
            // is passed while the program is still waiting at the halfway point.
            return m_launcher->outputWindow() &&
                   m_launcher->outputWindow()->textControl()->length() > 3'000'000;
        },
        [&flag] {
            // QVERIFY returns from the lambda only, not from the test. The file is closed when the
            // lambda ends.
            QFile file(flag);
            QVERIFY(file.open(QIODevice::WriteOnly));
        });
    QCOMPARE(run(entry(kFixtures + "halves.sh", flag)), ProcessLauncher::RunResult::Done);
    QVERIFY(makeFlag.done());
    QsciScintilla *text = m_launcher->outputWindow()->textControl();
    // The text ends with a line end, which opens one more, empty line after the 1,400,000 numbers.
    QCOMPARE(text->lines(), 1'400'001);
    for (int line : {0, 1, 699'999, 700'000, 1'399'999})
        QCOMPARE(text->text(line), QString::number(line + 1) + QLatin1Char('\n'));
    QByteArray expected;
    for (int i = 1; i <= 1'400'000; ++i)
        expected += QByteArray::number(i) + '\n';
    // Comparing to a plain bool keeps a failure from formatting two texts of ten megabytes.
    QVERIFY(m_launcher->outputWindow()->text().toUtf8() == expected);
}

void TestProcessLauncher::largeOutputArrivesWhole_data()
{
    QTest::addColumn<int>("last");

    // The two rows write 14,088,896 and 38,888,896 bytes, one on each side of the limit.
    QTest::newRow("less than the window keeps") << 1'900'000;
    QTest::newRow("more than twice what it keeps") << 5'000'000;
}

void TestProcessLauncher::largeOutputArrivesWhole()
{
    QFETCH(int, last);

    QCOMPARE(run(entry(QStringLiteral("seq"), QStringLiteral("1 %1").arg(last))),
             ProcessLauncher::RunResult::Done);
    const QByteArray written = numbers(last);
    // right() returns the whole array when it is shorter than the limit, so one expression serves
    // both rows. For the longer output the oldest bytes go, even if the cut falls inside a number.
    const QByteArray expected = written.right(OutputLog::kKeptBytes);
    const QByteArray text = m_launcher->outputWindow()->text().toUtf8();
    QCOMPARE(text.size(), expected.size());
    QVERIFY(text == expected);
    // The empty line after the last line end counts too, hence the 1.
    QCOMPARE(m_launcher->outputWindow()->lineCount(), int(expected.count('\n')) + 1);
}

void TestProcessLauncher::aProcessLeftRunningDoesNotHoldTheRun()
{
    // A run still going after this long waits for the process left behind.
    QElapsedTimer clock;
    clock.start();
    // A way out after 20 seconds: the run would then end as Stopped and fail the comparison
    // instead of hanging the test program.
    During giveUp([&clock] { return clock.hasExpired(20000); }, [this] { m_launcher->stop(); });
    QCOMPARE(run(entry(kFixtures + "grandchild.sh")), ProcessLauncher::RunResult::Done);
    const QString text = outputText();
    QVERIFY(text.endsWith(QLatin1Char('\n')));
    // The script prints the process id of what it leaves behind, and that is its whole output.
    const pid_t pid = text.trimmed().toInt();
    // toInt gives 0 for text that is no number, and kill with 0 would signal the test's own
    // process group, so this check has to come first.
    QVERIFY(pid > 0);
    // Left running, and ended here: it holds the test's standard error.
    QCOMPARE(::kill(pid, SIGKILL), 0);
}

void TestProcessLauncher::escapeStopsAProgram_data()
{
    QTest::addColumn<QString>("fileName");
    // True for the scripts that print their process id as the first line, which lets the test
    // check that the process is gone. The macros give no id to look for.
    QTest::addColumn<bool>("printsPid");

    QTest::newRow("a program that never ends") << "forever.sh" << true;
    QTest::newRow("a program that ignores SIGTERM") << "stubborn.sh" << true;
    QTest::newRow("a macro that computes forever") << "forever.hm" << false;
    QTest::newRow("a macro waiting for a command that never ends") << "stuckcommand.hm" << false;
}

void TestProcessLauncher::escapeStopsAProgram()
{
    QFETCH(QString, fileName);
    QFETCH(bool, printsPid);

    // The first line end shows that the program or macro is really at work. Escape goes to the
    // field in the main window, so the launcher has to catch it although the output window is not
    // involved.
    During press([this] { return outputText().contains(QLatin1Char('\n')); },
                 [this] { QTest::keyClick(m_field, Qt::Key_Escape); });
    QCOMPARE(run(entry(kFixtures + fileName)), ProcessLauncher::RunResult::Stopped);
    QVERIFY(press.done());
    QCOMPARE(m_status->constLast().constFirst().toString(), QStringLiteral(" ExtProc stopped"));
    QVERIFY(!m_launcher->isRunning());
    if (printsPid) {
        const pid_t pid = outputText().section(QLatin1Char('\n'), 0, 0).toInt();
        QVERIFY(pid > 0);
        // Signal 0 sends nothing and just asks whether the process exists. An ended process still
        // counts until its parent has collected it, so the answer is polled for up to 10 seconds.
        QVERIFY(QTest::qWaitFor([pid] { return ::kill(pid, 0) != 0; }, 10000));
    }
}

void TestProcessLauncher::stopButtonStopsAMacro()
{
    During press([this] { return outputText().contains(QStringLiteral("looping")); },
                 [this] { QTest::mouseClick(m_launcher->outputWindow()->stopButton(), Qt::LeftButton); });
    // The window is opened here so that its button can be clicked.
    QCOMPARE(run(entry(kFixtures + "forever.hm"), {QString(), true, true}),
             ProcessLauncher::RunResult::Stopped);
    QVERIFY(press.done());
    QVERIFY(!m_launcher->outputWindow()->stopButton()->isEnabled());
}

void TestProcessLauncher::editorHeldOffDuringARun()
{
    // Starts as true, so the check below fails if close() was not reached or was accepted.
    bool closed = true;
    // Escape has to come last, because it ends the run and with it the blocking that the other two
    // steps test.
    During act([this] { return outputText().contains(QLatin1Char('\n')); },
               [&] {
                   QTest::keyClicks(m_field, QStringLiteral("typed"));
                   closed = m_main->close();
                   QTest::keyClick(m_field, Qt::Key_Escape);
               });
    QCOMPARE(run(entry(kFixtures + "forever.sh")), ProcessLauncher::RunResult::Stopped);
    QVERIFY(act.done());
    QVERIFY(!closed);
    QVERIFY(m_main->isVisible());
    // The keys typed during the run were dropped, not saved up for later. The next two lines show
    // that the field takes input again afterwards.
    QCOMPARE(m_field->text(), QString());
    QTest::keyClicks(m_field, QStringLiteral("after"));
    QCOMPARE(m_field->text(), QStringLiteral("after"));
}

void TestProcessLauncher::shortcutRunsEveryEntryInOrder_data()
{
    QTest::addColumn<bool>("clearOutput");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("output");

    // The separator is an empty line and ten dashes, written before a run's output when the window
    // already holds text. None appears at the very top.
    const QString once = QStringLiteral("first\n\n----------\ncount 1\n<second>\n");
    QTest::newRow("kept: the separator between the two") << false << 1 << once;
    QTest::newRow("kept, pressed twice") << false << 2 << once + "\n----------\n" + once;
    // Clearing applies to each run, not to each press of the shortcut, so the second entry removes
    // what the first one wrote.
    QTest::newRow("cleared: only the last one's output") << true << 1 << "count 1\n<second>\n";
}

void TestProcessLauncher::shortcutRunsEveryEntryInOrder()
{
    QFETCH(bool, clearOutput);
    QFETCH(int, presses);
    QFETCH(QString, output);

    ProcessTable table;
    // Two entries share shortcut 3, a program and a macro. The ones with 0 and 4 stand between and
    // after them and must not run.
    table.add(entry(QStringLiteral("/bin/echo"), QStringLiteral("first"), 3));
    table.add(entry(QStringLiteral("/bin/echo"), QStringLiteral("not this one"), 0));
    table.add(entry(kFixtures + "args.hm", QStringLiteral("second"), 3));
    table.add(entry(QStringLiteral("/bin/echo"), QStringLiteral("nor this one"), 4));
    for (int i = 0; i < presses; ++i)
        m_launcher->runShortcut(table, 3, {QString(), clearOutput, false});
    QCOMPARE(outputText(), output);
}

void TestProcessLauncher::shortcutWithoutEntriesDoesNothing()
{
    ProcessTable table;
    table.add(entry(QStringLiteral("/bin/echo"), QStringLiteral("x"), 3));
    m_launcher->runShortcut(table, 5, {});
    // The window is created by a run, so a shortcut that matches no entry leaves none behind.
    QVERIFY(!m_launcher->outputWindow());
    QCOMPARE(m_status->count(), 0);
}

void TestProcessLauncher::stoppingOneRunLeavesOutTheRest()
{
    ProcessTable table;
    table.add(entry(kFixtures + "forever.sh", QString(), 1));
    table.add(entry(QStringLiteral("/bin/echo"), QStringLiteral("after"), 1));
    During press([this] { return outputText().contains(QLatin1Char('\n')); },
                 [this] { QTest::keyClick(m_field, Qt::Key_Escape); });
    // Both entries have shortcut 1, but stopping the first ends the whole series. Output is not
    // cleared, so what forever.sh wrote stays and a second run would add its text below.
    m_launcher->runShortcut(table, 1, {QString(), false, false});
    QVERIFY(press.done());
    QVERIFY(!outputText().contains(QStringLiteral("after")));
}

void TestProcessLauncher::openOutputShowsWithoutTakingTheFocus()
{
    // Without opening, the window is still created and collects the text while hidden.
    QCOMPARE(run(entry(QStringLiteral("/bin/echo"), QStringLiteral("hidden")), {QString(), true, false}),
             ProcessLauncher::RunResult::Done);
    OutputWindow *window = m_launcher->outputWindow();
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    QCOMPARE(window->text(), QStringLiteral("hidden\n"));
    QCOMPARE(QApplication::focusWidget(), m_field);

    QCOMPARE(run(entry(QStringLiteral("/bin/echo"), QStringLiteral("shown")), {QString(), false, true}),
             ProcessLauncher::RunResult::Done);
    // The second run reuses the same window. Because it does not clear, the text of the hidden run
    // is still there above the separator.
    QCOMPARE(m_launcher->outputWindow(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->text(), QStringLiteral("hidden\n\n----------\nshown\n"));
    // Given back at once, or taken back from a window system that activated the window.
    QVERIFY(QTest::qWaitFor([this] { return QApplication::focusWidget() == m_field; }));
    QCOMPARE(QApplication::activeWindow(), m_main.get());
}

// Showing the window by command makes it the active one, unlike a run that opens it and leaves the
// focus in the main window. The text collected while it was hidden is kept.
void TestProcessLauncher::outputWindowCommandShowsIt()
{
    QCOMPARE(run(entry(QStringLiteral("/bin/echo"), QStringLiteral("collected"))),
             ProcessLauncher::RunResult::Done);
    QVERIFY(!m_launcher->outputWindow()->isVisible());
    m_launcher->showOutputWindow();
    OutputWindow *window = m_launcher->outputWindow();
    QVERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(window->text(), QStringLiteral("collected\n"));
}

void TestProcessLauncher::storedPositionIsUsed()
{
    // The braces set the remaining members to zero, so just the four values below differ from an
    // empty position.
    SWP stored{};
    stored.cx = 700;
    stored.cy = 350;
    stored.x = 20;
    stored.y = 40;
    m_launcher->setStoredOutputPosition(stored);
    // Before a window exists, the stored position is reported as it was set.
    QCOMPARE(m_launcher->outputPosition().cx, 700);
    m_launcher->createOutputWindow();
    const SWP used = m_launcher->outputPosition();
    QCOMPARE(QList<int>({used.cx, used.cy, used.x, used.y}), QList<int>({700, 350, 20, 40}));
    // Once the window exists, its real place counts: moving it to 60 must replace the stored 20.
    m_launcher->outputWindow()->move(60, m_launcher->outputWindow()->y());
    QCOMPARE(m_launcher->outputPosition().x, 60);
}

// Widgets, focus and key events need an application object, which this macro creates before
// running the tests.
QTEST_MAIN(TestProcessLauncher)
#include "tst_processlauncher.moc"
