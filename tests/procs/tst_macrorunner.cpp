/*
 * Runs fixture macros through MacroRunner with the real interpreter and checks the path from
 * start() through the output signals to finished(), including halts at awkward moments. Run
 * collects the output of one runner and waits for its end, while tests that halt a macro call
 * start() and halt() themselves. A test function registered with the interpreter reports through
 * g_seen what it found in the editor's thread. All macros run on the one MacroThread, so several
 * tests start a second macro to show that nothing is left over from the first.
 */
#include "procs/macrorunner.h"
#include "procs/macrothread.h"

#include <QSignalSpy>
#include <QThread>
#include <QWidget>
#include <QtTest>

#include <cstring>

#define INCL_RXFUNC
#include <rexxsaa.h>

namespace {

// VELLIX_FIXTURES must be a string literal, since it is joined with the next one at compile time.
// The slash at the end lets file names be appended directly.
const QString kFixtures = QStringLiteral(VELLIX_FIXTURES "/procs/");

// What the test function saw when it reached the editor's thread.
struct Seen {
    bool onEditorThread = false;
    QWidget *contextWindow = nullptr;
    QByteArray outputSoFar;
    int calls = 0;
};
// The interpreter calls a plain function without a pointer to user data, so the results travel
// through this global. Tests that read it reset it before their run.
Seen g_seen;
// Points to the output of the Run under test and is null otherwise. It must be cleared before that
// Run goes out of scope.
QByteArray *g_output = nullptr;

// Called by the interpreter in the thread that runs the macro; a return value other than 0 refuses
// the call and ends the macro with error 40. The argument 'x' gives the result 'ok:x'.
APIRET APIENTRY vellixTestCall(PCSZ, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING result)
{
    // Refusing before the step into the editor's thread keeps g_seen.calls at 0, which
    // refusedFunctionCallIsAnError relies on.
    if (argc != 1)
        return 40;
    // A REXX string carries its length and may contain any byte, so it is not read up to a null.
    const QByteArray argument(argv[0].strptr, qsizetype(argv[0].strlength));
    MacroRunner::callInEditorThread([] {
        ++g_seen.calls;
        g_seen.onEditorThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        g_seen.contextWindow = macroContext().mainWindow;
        g_seen.outputSoFar = g_output ? *g_output : QByteArray();
    });
    const QByteArray answer = "ok:" + argument;
    std::memcpy(result->strptr, answer.constData(), size_t(answer.size()));
    result->strlength = ULONG(answer.size());
    return 0;
}

struct Run {
    MacroRunner runner;
    QByteArray output;

    Run()
    {
        // The lambda keeps the address of this object, so a Run has to stay where it was
        // constructed.
        QObject::connect(&runner, &MacroRunner::output, [this](const QByteArray &bytes) { output += bytes; });
    }
    // Runs the macro to its end and returns the interpreter's value.
    int run(const QString &file, const QStringList &arguments = {}, const MACROCONTEXT &context = {})
    {
        // Connected before the start, so that even a macro that ends at once cannot finish unseen.
        QSignalSpy finished(&runner, &MacroRunner::finished);
        runner.start(file, arguments, context);
        // 9999 stands for a macro that did not end within a minute. It is no value a test expects,
        // so the comparison in the caller fails.
        if (!finished.wait(60000))
            return 9999;
        return finished.constFirst().constFirst().toInt();
    }
};

} // namespace

class TestMacroRunner : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void oneArgumentPerWord_data();
    void oneArgumentPerWord();
    void results_data();
    void results();
    void sayOutputComesWhileTheMacroRuns();
    void muchSayOutputComesWholeAndInOrder();
    void hostCommandsRunAsPrograms();
    void consoleInputReadsEmpty();
    void haltStopsAComputingMacro();
    void haltStopsAHostCommand();
    void haltAfterTheEndChangesNothing();
    void haltRightAfterTheStart();
    void functionsReachTheEditorThread();
    void refusedFunctionCallIsAnError();
};

void TestMacroRunner::initTestCase()
{
    // Registered where the macros run, as the function library will be.
    MacroThread::instance().post([] {
        // Posted before any test starts a macro, so the name is known when callback.hm and
        // badcall.hm use it. The cast bridges the difference between this function's parameter
        // types and those of the handler type.
        RexxRegisterFunctionExe("vellixTestCall", reinterpret_cast<RexxFunctionHandler *>(&vellixTestCall));
    });
}

void TestMacroRunner::oneArgumentPerWord_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QByteArray>("output");

    QTest::newRow("none") << QStringList() << QByteArray("count 0\n");
    QTest::newRow("three") << QStringList({"-q", "a", "b"}) << QByteArray("count 3\n<-q>\n<a>\n<b>\n");
    QTest::newRow("a path with blanks is one argument")
        << QStringList({"/home/ann/A B.htm"}) << QByteArray("count 1\n</home/ann/A B.htm>\n");
    QTest::newRow("an empty word is an empty argument")
        << QStringList({"x", "", "y"}) << QByteArray("count 3\n<x>\n<>\n<y>\n");
    QTest::newRow("text beyond ASCII") << QStringList({"Grüße"}) << QByteArray("count 1\n<Grüße>\n");
    // Forty words go in and the first 32 come out. The rest are dropped without an error: the run
    // still ends with 0.
    QStringList forty;
    QByteArray thirtyTwo = "count 32\n";
    for (int i = 1; i <= 40; ++i) {
        forty << QString::number(i);
        if (i <= 32)
            thirtyTwo += "<" + QByteArray::number(i) + ">\n";
    }
    QTest::newRow("the interpreter takes 32 arguments") << forty << thirtyTwo;
}

void TestMacroRunner::oneArgumentPerWord()
{
    QFETCH(QStringList, words);
    QFETCH(QByteArray, output);

    Run macro;
    QCOMPARE(macro.run(kFixtures + "args.hm", words), 0);
    QCOMPARE(macro.output, output);
    QCOMPARE(macro.runner.returnCode(), 0);
}

// result is the interpreter's own value: 0 for a macro that ran through, a negative REXX error
// number otherwise. returnCode is what the macro returned, so 'return 7' gives 0 and 7. Where
// outputContinues is set, output is just the beginning of the text, since the interpreter's
// message follows it.
void TestMacroRunner::results_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("returnCode");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("outputContinues");

    QTest::newRow("returns a number")
        << "result.hm" << QStringList({"7"}) << 0 << 7 << QByteArray("returning 7\n") << false;
    QTest::newRow("extension in mixed case")
        << "mixed.Hm" << QStringList() << 0 << 0 << QByteArray("macro ran\n") << false;
    // The interpreter's message comes through the trace output.
    QTest::newRow("syntax error") << "syntaxerror.hm" << QStringList() << -64 << 0
                                  << QByteArray("Error 64 running") << true;
    QTest::newRow("error while running: what it said before stays")
        << "runtimeerror.hm" << QStringList() << -41 << 0 << QByteArray("before\n") << true;
    // A file that cannot be found gives -3 without a message in the output, so the value is the
    // one sign of the failure.
    QTest::newRow("no such file: nothing said")
        << "missing.hm" << QStringList() << -3 << 0 << QByteArray() << false;
}

void TestMacroRunner::results()
{
    QFETCH(QString, file);
    QFETCH(QStringList, words);
    QFETCH(int, result);
    QFETCH(int, returnCode);
    QFETCH(QByteArray, output);
    QFETCH(bool, outputContinues);

    Run macro;
    QCOMPARE(macro.run(kFixtures + file, words), result);
    QCOMPARE(macro.runner.result(), result);
    QCOMPARE(macro.runner.returnCode(), returnCode);
    if (outputContinues) {
        QVERIFY2(macro.output.startsWith(output), macro.output.constData());
        // The number in the message must match the value: -64 looks for 'Error 64'.
        QVERIFY(macro.output.contains("Error " + QByteArray::number(-result)));
    } else {
        QCOMPARE(macro.output, output);
    }
    QVERIFY(!macro.runner.isRunning());
}

void TestMacroRunner::sayOutputComesWhileTheMacroRuns()
{
    // The macro never ends by itself: its first line can only be seen if
    // output is delivered while it runs.
    Run macro;
    QSignalSpy finished(&macro.runner, &MacroRunner::finished);
    macro.runner.start(kFixtures + "forever.hm", {}, {});
    // Waiting here runs the event loop, which lets the output reach this thread while the macro is
    // still looping.
    QVERIFY(QTest::qWaitFor([&] { return macro.output == "looping\n"; }, 30000));
    QVERIFY(macro.runner.isRunning());
    // The macro has to be stopped before the test returns, or it would keep the shared macro
    // thread busy for the tests that follow.
    macro.runner.halt();
    QVERIFY(finished.wait(30000));
}

void TestMacroRunner::muchSayOutputComesWholeAndInOrder()
{
    // Far more than the runner holds back before the macro has to wait.
    Run macro;
    QCOMPARE(macro.run(kFixtures + "saylots.hm", {QStringLiteral("1000000")}), 0);
    QByteArray expected;
    for (int i = 1; i <= 1000000; ++i)
        expected += QByteArray::number(i) + '\n';
    // The numbers take 5,888,896 digits and the line ends another 1,000,000 bytes, 6,888,896 in
    // all. Comparing the sizes first gives a short message when something is lost.
    QCOMPARE(macro.output.size(), expected.size());
    QVERIFY(macro.output == expected);
}

void TestMacroRunner::hostCommandsRunAsPrograms()
{
    Run macro;
    QCOMPARE(macro.run(kFixtures + "command.hm"), 0);
    // The command's own output has to appear between the SAY lines around it, so it must go
    // through the same stream in the same order.
    QVERIFY2(macro.output.startsWith("before\nfrom a command\nrc 0\n"), macro.output.constData());
    // A command that returns an error is traced by the interpreter before the macro goes on.
    QVERIFY2(macro.output.endsWith("+++ RC=1 +++\nrc 3\n"), macro.output.constData());
}

void TestMacroRunner::consoleInputReadsEmpty()
{
    Run macro;
    QCOMPARE(macro.run(kFixtures + "pull.hm"), 0);
    // PULL gets an empty line at once instead of waiting for a terminal, so a macro that asks for
    // input cannot hang the editor.
    QCOMPARE(macro.output, QByteArray("read []\n"));
}

void TestMacroRunner::haltStopsAComputingMacro()
{
    Run macro;
    QSignalSpy finished(&macro.runner, &MacroRunner::finished);
    macro.runner.start(kFixtures + "forever.hm", {}, {});
    // The halt is sent once the loop is known to run, so this covers a busy interpreter;
    // haltRightAfterTheStart covers the earlier moments.
    QVERIFY(QTest::qWaitFor([&] { return macro.output.startsWith("looping\n"); }, 30000));
    macro.runner.halt();
    QVERIFY(finished.wait(30000));
    // A halted macro ends with REXX error 4, so the value is -4 and the message names the same
    // number.
    QCOMPARE(macro.runner.result(), -4);
    QVERIFY(macro.runner.wasHalted());
    QVERIFY(macro.output.contains("Error 4"));

    // A halt is not left over for the next macro.
    Run next;
    QCOMPARE(next.run(kFixtures + "args.hm", {QStringLiteral("after")}), 0);
    QCOMPARE(next.output, QByteArray("count 1\n<after>\n"));
}

void TestMacroRunner::haltStopsAHostCommand()
{
    Run macro;
    QSignalSpy finished(&macro.runner, &MacroRunner::finished);
    macro.runner.start(kFixtures + "stuckcommand.hm", {}, {});
    QVERIFY(QTest::qWaitFor([&] { return macro.output.contains("running\n"); }, 30000));
    // The macro is waiting for its command here and reaches no further clause by itself. The halt
    // has to end that wait too, or finished() would not come in time.
    macro.runner.halt();
    QVERIFY(finished.wait(30000));
    QCOMPARE(macro.runner.result(), -4);
    QVERIFY(!macro.output.contains("not reached"));
}

void TestMacroRunner::haltAfterTheEndChangesNothing()
{
    Run first;
    QCOMPARE(first.run(kFixtures + "mixed.Hm"), 0);
    // A late halt must be ignored altogether: it neither marks the finished macro as halted nor
    // waits for the next one, which would then end with -4 instead of 0.
    first.runner.halt();
    QVERIFY(!first.runner.wasHalted());
    Run second;
    QCOMPARE(second.run(kFixtures + "mixed.Hm"), 0);
}

void TestMacroRunner::haltRightAfterTheStart()
{
    // Whether the halt comes before the interpreter started or at its first
    // clause, the macro is halted, and the next one is not.
    for (int i = 0; i < 20; ++i) {
        Run macro;
        QSignalSpy finished(&macro.runner, &MacroRunner::finished);
        macro.runner.start(kFixtures + "forever.hm", {}, {});
        macro.runner.halt();
        QVERIFY(finished.wait(30000));
        QCOMPARE(macro.runner.result(), -4);
        Run next;
        QCOMPARE(next.run(kFixtures + "mixed.Hm"), 0);
        QCOMPARE(next.output, QByteArray("macro ran\n"));
    }
}

void TestMacroRunner::functionsReachTheEditorThread()
{
    QWidget window;
    Run macro;
    g_seen = Seen();
    g_output = &macro.output;
    // The second member of the context is the main window. The function must find this same
    // pointer through macroContext() while the macro runs.
    QCOMPARE(macro.run(kFixtures + "callback.hm", {QStringLiteral("x")}, {nullptr, &window}), 0);
    g_output = nullptr;
    QCOMPARE(macro.output, QByteArray("before\ngot ok:x\n"));
    QCOMPARE(g_seen.calls, 1);
    QVERIFY(g_seen.onEditorThread);
    QCOMPARE(g_seen.contextWindow, &window);
    // What the macro said before the call was there when the call ran.
    QCOMPARE(g_seen.outputSoFar, QByteArray("before\n"));
    // The context holds only while the macro runs.
    QCOMPARE(macroContext().mainWindow, nullptr);
}

void TestMacroRunner::refusedFunctionCallIsAnError()
{
    Run macro;
    g_seen = Seen();
    // The 40 returned by vellixTestCall becomes the run's value -40, and the macro does not
    // continue after the call.
    QCOMPARE(macro.run(kFixtures + "badcall.hm"), -40);
    QCOMPARE(g_seen.calls, 0);
    QVERIFY(macro.output.startsWith("before\n"));
    QVERIFY(macro.output.contains("Error 40"));
    QVERIFY(!macro.output.contains("not reached"));
}

// The main function made here creates a QApplication, whose thread serves as the editor's thread
// in these tests.
QTEST_MAIN(TestMacroRunner)
#include "tst_macrorunner.moc"
