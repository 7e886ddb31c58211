/*
 * Runs short REXX macros in a fresh MacroEditor and compares what they leave behind: printed text,
 * status text, the ring of open documents, files on disk and message boxes. The table tests come
 * as a pair, a _data slot that fills the rows and a slot that runs one row at a time. Expected
 * output carries the placeholder %DIR%, which expand() fills in, while ringText() is compared with
 * the placeholder still in place. The functions must be registered before the first macro runs,
 * and the signal handlers recorded before that.
 */
#include "core/appdata.h"
#include "core/menu.h"
#include "procs/macrofunctions.h"
#include "procs/macrofunctiontable.h"
#include "support/macroeditor.h"

#include <QFileInfo>
#include <QLabel>
#include <QtTest>

#include <csignal>

namespace {

// The status text after a call that the interpreter refused. The leading blank belongs to it, so
// the exact comparisons below need it.
const QString kError = QStringLiteral(" Error running ExtProc");

// A call with count arguments, each the text 'a'.
QByteArray callWith(const char *name, int count)
{
    QByteArrayList arguments;
    for (int i = 0; i < count; ++i)
        arguments << "'a'";
    // With count 2 and the name hmNew this gives hmNew('a','a'); with 0 the join is empty and
    // hmNew() remains, still a valid call without arguments.
    return QByteArray(name) + '(' + arguments.join(',') + ')';
}

} // namespace

// Qt Test calls initTestCase first, then the other private slots in the order declared here, each
// table test once per row of its _data slot.
class TestMacroFunctions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void outputAndStatus_data();
    void outputAndStatus();
    void openOutputWindowShowsIt();
    void files_data();
    void files();
    void saveCurrentWritesNothingUnlessItMust();
    void saveOptionsSavesAndSays();
    void closingTheLastDocumentEndsTheEditorAfterTheMacro_data();
    void closingTheLastDocumentEndsTheEditorAfterTheMacro();
    void ring_data();
    void ring();
    void wrongArgumentCountsStopTheMacro_data();
    void wrongArgumentCountsStopTheMacro();
    void everyFunctionIsKnownOnce();
    void terminationSignalsKeepTheirMeaning();

private:
    // SIGHUP, SIGINT and SIGTERM as the program had them before the interpreter.
    QList<sighandler_t> m_handlers;
};

namespace {

// The order here is the order of the lists from terminationHandlers(), which are compared entry by
// entry.
const int kTerminationSignals[] = {SIGHUP, SIGINT, SIGTERM};

// Passing a null new action makes sigaction report the handler in force without changing it, so
// calling this has no effect on the process.
QList<sighandler_t> terminationHandlers()
{
    QList<sighandler_t> handlers;
    for (int signal : kTerminationSignals) {
        struct sigaction action {};
        sigaction(signal, nullptr, &action);
        handlers << action.sa_handler;
    }
    return handlers;
}

} // namespace

void TestMacroFunctions::initTestCase()
{
    // The handlers are read before anything here touches the interpreter. Read later, the list
    // might already hold the interpreter's own handlers, and the comparison in
    // terminationSignalsKeepTheirMeaning would prove nothing.
    m_handlers = terminationHandlers();
    registerMacroFunctions();
}

void TestMacroFunctions::outputAndStatus_data()
{
    QTest::addColumn<QByteArray>("macro");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("ticks"); // -1: the macro sets no status
    // hmSay and SAY must share one output stream, or the lines would come out of order. The CR LF
    // inside the third text becomes a single line break, so 'three' and 'four' stand on lines of
    // their own.
    QTest::newRow("hmSay in order with SAY")
        << QByteArray("call hmSay 'one'; say 'two'; call hmSay 'three' || '0d0a'x || 'four'")
        << "one\ntwo\nthree\nfour\n"
        << QString() << -1;
    // The first line is the empty one hmSay writes; the 0 is its return value, printed by SAY.
    QTest::newRow("hmSay of an empty text") << QByteArray("say hmSay('')") << "\n0\n" << QString() << -1;
    QTest::newRow("hmStatusSay for 3 seconds") << QByteArray("say hmStatusSay('Almost done', 30)") << "0\n"
                                               << " Almost done" << 30;
    QTest::newRow("hmStatusSay until the next message") << QByteArray("say hmStatusSay('Stays')") << "0\n"
                                                        << " Stays" << 0;
    // A tick count that is not a number is taken as 0, the same as one left out; the call is not
    // refused.
    QTest::newRow("hmStatusSay, ticks not a number") << QByteArray("say hmStatusSay('x', 'soon')") << "0\n"
                                                     << " x" << 0;
    QTest::newRow("hmVersion") << QByteArray("say hmVersion()") << "Vellix v0.96b\n" << QString() << -1;
}

// The status text of a macro stays after the run; the run's own text does not.
void TestMacroFunctions::outputAndStatus()
{
    QFETCH(QByteArray, macro);
    QFETCH(QString, output);
    QFETCH(QString, status);
    QFETCH(int, ticks);
    MacroEditor f;
    QCOMPARE(f.run(macro), output);
    QCOMPARE(f.status(), status);
    // The rows with -1 never call hmStatusSay, so they say nothing about the tick count and the
    // comparison is left out.
    if (ticks >= 0)
        QCOMPARE(f.app().statusTicks, ticks);
}

void TestMacroFunctions::openOutputWindowShowsIt()
{
    MacroEditor f;
    QCOMPARE(f.run("say hmOpenOutputWindow()"), QStringLiteral("0\n"));
    QVERIFY(f.window->launcher()->outputWindow()->isVisible());
}

// In the ring column the documents stand in ring order between bars: '>' marks the current one,
// '*' a changed one and ':1' a second document under a name already in use. The files column names
// just the files worth checking, and an empty asked column means that no message box may appear.
void TestMacroFunctions::files_data()
{
    QTest::addColumn<QByteArray>("macro");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("ring");
    QTest::addColumn<QStringList>("files"); // name=content of files on disk afterwards
    QTest::addColumn<QStringList>("asked"); // the message boxes shown

    QTest::newRow("hmNew") << QByteArray("say hmNew(); say hmCurrentFile()") << "0\nUntitled #1\n"
                           << "%DIR%/a.html | >Untitled #1" << QStringList{"a.html=alpha"} << QStringList{};
    QTest::newRow("hmOpen") << QByteArray("say hmOpen('%DIR%/b.html')") << "0\n"
                            << "%DIR%/a.html | >%DIR%/b.html" << QStringList{} << QStringList{};
    QTest::newRow("hmOpen, no such file")
        << QByteArray("say hmOpen('%DIR%/none.html'); say hmOpen('')") << "1\n1\n"
        << ">%DIR%/a.html" << QStringList{} << QStringList{};
    // The insertion goes in at the start of the text, so 'alpha' becomes 'xalpha'. Saving also
    // clears the changed state, hence the 0 from hmQueryChanged and no star in the ring.
    QTest::newRow("hmSaveCurrent") << QByteArray(
                                          "call hmInsert 'x'; say hmSaveCurrent(); say hmQueryChanged()")
                                   << "0\n0\n"
                                   << ">%DIR%/a.html" << QStringList{"a.html=xalpha"} << QStringList{};
    // A document without a name cannot be saved this way: the result is 4, no box asks for a name,
    // and the document stays changed.
    QTest::newRow("hmSaveCurrent, untitled")
        << QByteArray("call hmNew; call hmInsert 'x'; say hmSaveCurrent()") << "4\n"
        << "%DIR%/a.html | >Untitled #1*" << QStringList{} << QStringList{};
    // The new name points into a directory that cannot be written to. hmSaveCurrent reports this
    // both by its result 1 and by a message box, while hmSaveAs further down gives the result
    // alone.
    QTest::newRow("hmSaveCurrent, cannot write")
        << QByteArray("call hmChangeFilename '%DIR%/none/a.html'; call hmInsert 'x'; say hmSaveCurrent()")
        << "1\n"
        << ">%DIR%/none/a.html*" << QStringList{"a.html=alpha"}
        << QStringList{"Couldn't open file for writing!"};
    QTest::newRow("hmSaveAs keeps the name and the changed state")
        << QByteArray("call hmInsert 'x'; say hmSaveAs('%DIR%/b.html'); say hmQueryChanged()") << "0\n1\n"
        << ">%DIR%/a.html*" << QStringList{"a.html=alpha", "b.html=xalpha"} << QStringList{};
    QTest::newRow("hmSaveAs, cannot write") << QByteArray("say hmSaveAs('%DIR%/none/c.html')") << "1\n"
                                            << ">%DIR%/a.html" << QStringList{} << QStringList{};
    // The untitled document is passed over and stays changed, yet the result is 0. The document
    // that was current before the call is current again afterwards.
    QTest::newRow("hmSaveAll") << QByteArray(
                                      "call hmInsert 'x'; call hmOpen '%DIR%/b.html'; call hmInsert 'y';"
                                      "call hmNew; call hmInsert 'z'; say hmSaveAll()")
                               << "0\n"
                               << "%DIR%/a.html | %DIR%/b.html | >Untitled #1*"
                               << QStringList{"a.html=xalpha", "b.html=ybeta"} << QStringList{};
    // The ring holds a.html, the renamed none/b.html and a newly opened b.html, all changed.
    // Saving goes in ring order: a.html is written, none/b.html fails and becomes current, and
    // b.html is never reached, so it still holds 'beta' on disk.
    QTest::newRow("hmSaveAll stops at a failure and shows it")
        << QByteArray("call hmInsert 'x'; call hmOpen '%DIR%/b.html'; call hmInsert 'y';"
                      "call hmChangeFilename '%DIR%/none/b.html'; call hmOpen '%DIR%/c.html';"
                      "call hmOpen '%DIR%/b.html'; call hmInsert 'z'; say hmSaveAll()")
        << "1\n"
        << "%DIR%/a.html | >%DIR%/none/b.html* | %DIR%/b.html*" << QStringList{"a.html=xalpha", "b.html=beta"}
        << QStringList{};
    // The tags are left out of the written text, so '<P>text</P>' gives 'text'. This is an export:
    // the document keeps its name and changed state, and its own file is not touched.
    QTest::newRow("hmSaveASCII") << QByteArray("call hmSelectAll; call hmInsert '<P>text</P>';"
                                               "say hmSaveASCII('%DIR%/plain.txt')")
                                 << "0\n"
                                 << ">%DIR%/a.html*" << QStringList{"plain.txt=text", "a.html=alpha"}
                                 << QStringList{};
    // At offset 2 the four bytes of 'beta' go between 'al' and 'pha', which makes 5 + 4 = 9 bytes.
    // The cursor stays in front of the inserted text, at 2.
    QTest::newRow("hmInsertFile at the cursor")
        << QByteArray("call hmSetSel 2, 2; say hmInsertFile('%DIR%/b.html'); say hmQuerySel('cursor') "
                      "hmQueryTextLength()")
        << "0\n2 9\n"
        << ">%DIR%/a.html*" << QStringList{"a.html=alpha"} << QStringList{};
    QTest::newRow("hmInsertFile, no such file") << QByteArray("say hmInsertFile('%DIR%/none.html')") << "1\n"
                                                << ">%DIR%/a.html" << QStringList{} << QStringList{};
    QTest::newRow("hmChangeFilename")
        << QByteArray("say hmChangeFilename('%DIR%/new.html'); say hmCurrentFile()") << "0\n%DIR%/new.html\n"
        << ">%DIR%/new.html" << QStringList{"a.html=alpha"} << QStringList{};
    // Both documents may end up with the same name. The one renamed last gets the ':1', even
    // though it comes first in the ring.
    QTest::newRow("hmChangeFilename to an open file's name")
        << QByteArray("call hmOpen '%DIR%/b.html'; call hmRingLeft; say hmChangeFilename('%DIR%/b.html')")
        << "0\n"
        << ">%DIR%/b.html:1 | %DIR%/b.html" << QStringList{} << QStringList{};
    // An empty name is accepted with 0 but changes nothing.
    QTest::newRow("hmChangeFilename, empty") << QByteArray("say hmChangeFilename('')") << "0\n"
                                             << ">%DIR%/a.html" << QStringList{} << QStringList{};
    QTest::newRow("hmCloseFile drops the changes")
        << QByteArray("call hmOpen '%DIR%/b.html'; call hmInsert 'y'; say hmCloseFile()") << "0\n"
        << ">%DIR%/a.html" << QStringList{"b.html=beta"} << QStringList{};
}

void TestMacroFunctions::files()
{
    QFETCH(QByteArray, macro);
    QFETCH(QString, output);
    QFETCH(QString, ring);
    QFETCH(QStringList, files);
    QFETCH(QStringList, asked);
    MacroEditor f;
    // Failures in these rows must come back as results that the macro can print, which is why the
    // status is checked for the error text at the end.
    QCOMPARE(f.run(macro), f.expand(output));
    QCOMPARE(f.ringText(), ring);
    for (const QString &file : files) {
        // Each entry is cut at '=', so neither the file name nor the expected text may contain
        // that character.
        const QStringList nameAndText = file.split(QLatin1Char('='));
        QCOMPARE(f.fileText(nameAndText[0]), nameAndText[1].toUtf8());
    }
    QCOMPARE(f.prompts.askedTexts(), asked);
    QCOMPARE(f.status().contains(kError), false);
}

// Unchanged: nothing is written over what another program put there since.
void TestMacroFunctions::saveCurrentWritesNothingUnlessItMust()
{
    MacroEditor f;
    // The shell command changes a.html behind the editor's back while the document itself is
    // unchanged. The result 3 says that nothing was written, and finding 'alpha' in the file again
    // would mean that the other program's text was lost.
    QCOMPARE(f.run("address system 'printf other > %DIR%/a.html'; say hmSaveCurrent()"),
             QStringLiteral("3\n"));
    QCOMPARE(f.fileText(QStringLiteral("a.html")), QByteArray("other"));
}

void TestMacroFunctions::saveOptionsSavesAndSays()
{
    MacroEditor f;
    const QString profile = QDir(f.settings.path()).filePath(QStringLiteral("VELLIX.INI"));
    // The profile is removed first, so finding it afterwards shows that this call wrote it.
    QFile::remove(profile);
    f.app().options.tagsLowercase = 1;
    QCOMPARE(f.run("say hmSaveOptions()"), QStringLiteral("0\n"));
    QCOMPARE(f.status(), QStringLiteral(" Options and window position saved!"));
    QVERIFY(QFileInfo(profile).isFile());
}

void TestMacroFunctions::closingTheLastDocumentEndsTheEditorAfterTheMacro_data()
{
    QTest::addColumn<QByteArray>("macro");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("refused");
    // The result is 1 here because no document is left, against 0 when another one remains. The
    // macro goes on, and hmVersion still answers since it needs no document.
    QTest::newRow("hmCloseFile on the only document")
        << QByteArray("call hmInsert 'x'; say hmCloseFile(); say hmVersion()") << "1\nVellix v0.96b\n"
        << false;
    QTest::newRow("hmExit") << QByteArray(
                                   "call hmOpen '%DIR%/b.html'; call hmInsert 'y'; say hmExit(); say 'after'")
                            << "0\nafter\n"
                            << false;
    // hmQueryTextLength needs a document. With none left the call is refused, which ends the macro
    // before its last SAY.
    QTest::newRow("a function on the document after the end")
        << QByteArray("call hmExit; say 'closed'; say hmQueryTextLength(); say 'not reached'") << "closed\n"
        << true;
    // The ring functions accept an empty ring: the file count is 0, hmSwitchTo gives 1 for not
    // found and hmQueryFilename gives an empty text.
    QTest::newRow("the ring after the end")
        << QByteArray("call hmExit; call hmRingFiles 'f'; say f.0 hmSwitchTo('x') '<'hmQueryFilename('x')'>'")
        << "0 1 <>\n"
        << false;
}

// Nothing asks about the dropped changes, and the editor ends only once the
// macro is over.
void TestMacroFunctions::closingTheLastDocumentEndsTheEditorAfterTheMacro()
{
    QFETCH(QByteArray, macro);
    QFETCH(QString, output);
    QFETCH(bool, refused);
    MacroEditor f;
    // The spy is connected before the run, since ended() may be emitted before run() returns. The
    // count of 1 below also rules out a second end when a macro both closes and finishes.
    QSignalSpy ended(f.window.get(), &MainWindow::ended);
    const QString printed = f.run(macro);
    // A refused call stops the macro with the interpreter's message after the output.
    QVERIFY2(refused ? printed.startsWith(f.expand(output)) : printed == f.expand(output),
             qPrintable(printed));
    QVERIFY(!printed.contains(QStringLiteral("not reached")));
    QCOMPARE(f.ring().current(), nullptr);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(f.prompts.askedTexts(), QStringList());
    QCOMPARE(f.fileText(QStringLiteral("a.html")), QByteArray("alpha"));
    QCOMPARE(f.status() == kError, refused);
}

void TestMacroFunctions::ring_data()
{
    QTest::addColumn<QByteArray>("macro");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("ring");
    // Leaves the ring as a.html, b.html and Untitled #1, with the last one current. The rows below
    // start from there.
    const QByteArray threeDocs = "call hmOpen '%DIR%/b.html'; call hmNew;";

    QTest::newRow("hmRingRight wraps around") << threeDocs + "say hmRingRight() hmCurrentFile()"
                                              << "0 %DIR%/a.html\n"
                                              << ">%DIR%/a.html | %DIR%/b.html | Untitled #1";
    QTest::newRow("hmRingLeft") << threeDocs + "say hmRingLeft() hmCurrentFile()"
                                << "0 %DIR%/b.html\n"
                                << "%DIR%/a.html | >%DIR%/b.html | Untitled #1";
    // The three calls run from left to right. The last one finds nothing, returns 1 and leaves the
    // document chosen by the second call current.
    QTest::newRow("hmSwitchTo in any letter case")
        << threeDocs + "say hmSwitchTo('%DIR%/B.HTML') hmSwitchTo('untitled #1') hmSwitchTo('none')"
        << "0 0 1\n"
        << "%DIR%/a.html | %DIR%/b.html | >Untitled #1";
    // Element 0 of the stem holds the count, so a loop from 0 prints 3 and then the three names.
    // REXX variable names ignore letter case, so 'Docs' and DOCS.i mean the same stem.
    QTest::newRow("hmRingFiles") << threeDocs + "call hmRingFiles 'Docs'; do i = 0 to docs.0; say DOCS.i; end"
                                 << "3\n%DIR%/a.html\n%DIR%/b.html\nUntitled #1\n"
                                 << "%DIR%/a.html | %DIR%/b.html | >Untitled #1";
    // Opening a.html again makes a second document, a.html:1. With the option, that copy and the
    // untitled document are left out and the count is 1; symbol() answers LIT because docs.2 was
    // never set.
    QTest::newRow("hmRingFiles, option F leaves out untitled documents and copies")
        << QByteArray("call hmNew; call hmOpen '%DIR%/a.html'; call hmRingFiles 'docs', 'f';"
                      "say docs.0 docs.1; say symbol('docs.2')")
        << "1 %DIR%/a.html\nLIT\n"
        << "%DIR%/a.html | Untitled #1 | >%DIR%/a.html:1";
    // The name comes back as the document spells it, not as the macro did. An untitled document
    // and an unknown name both give an empty text.
    QTest::newRow("hmQueryFilename")
        << threeDocs + "say hmQueryFilename('%DIR%/B.html'); say '<'hmQueryFilename('Untitled #1')"
                       "'>'; say '<'hmQueryFilename('none')'>'"
        << "%DIR%/b.html\n<>\n<>\n"
        << "%DIR%/a.html | %DIR%/b.html | >Untitled #1";
}

void TestMacroFunctions::ring()
{
    QFETCH(QByteArray, macro);
    QFETCH(QString, output);
    QFETCH(QString, ring);
    MacroEditor f;
    QCOMPARE(f.run(macro), f.expand(output));
    QCOMPARE(f.ringText(), ring);
    QCOMPARE(f.window->windowTitle(), f.ring().current()->title);
}

void TestMacroFunctions::wrongArgumentCountsStopTheMacro_data()
{
    QTest::addColumn<QByteArray>("call");
    // The rows come from the function table itself, so a new function is covered without a change
    // here. One taking 1 to 2 arguments gets a row with 3 and a row with 0; one that needs none
    // gets just the row with too many.
    for (const MacroFunction &function : macroFunctions()) {
        QTest::addRow("%s with %d", function.name, function.maxArguments + 1)
            << callWith(function.name, function.maxArguments + 1);
        if (function.minArguments > 0)
            QTest::addRow("%s with %d", function.name, function.minArguments - 1)
                << callWith(function.name, function.minArguments - 1);
    }
}

// The macro stops at the call with REXX error 40, and the call changed nothing.
void TestMacroFunctions::wrongArgumentCountsStopTheMacro()
{
    QFETCH(QByteArray, call);
    MacroEditor f;
    const QString output = f.run("say 'before'; say " + call + "; say 'not reached'");
    QCOMPARE(output.section(QLatin1Char('\n'), 0, 0), QStringLiteral("before"));
    QVERIFY2(output.contains(QStringLiteral("Error 40")), qPrintable(output));
    QVERIFY(!output.contains(QStringLiteral("not reached")));
    QCOMPARE(f.status(), kError);
    // No star in the ring and the unchanged text show that the count is checked before the
    // function does any work.
    QCOMPARE(f.ringText(), QStringLiteral(">%DIR%/a.html"));
    QCOMPARE(f.edit()->text(), QByteArray("alpha"));
}

void TestMacroFunctions::everyFunctionIsKnownOnce()
{
    QSet<QByteArray> names;
    for (const MacroFunction &function : macroFunctions())
        names.insert(QByteArray(function.name).toUpper());
    // Names that differ only in letter case fall together in the set and make the number too
    // small. A function added to the table raises it, and this number has to follow.
    QCOMPARE(names.size(), 52);
    // The lookup ignores letter case and returns the entry with the table's own spelling; an
    // unknown name gives null.
    QCOMPARE(findMacroFunction("HMQUERYSELTEXT")->name, "hmQuerySelText");
    QCOMPARE(findMacroFunction("hmNothing"), nullptr);
}

// The interpreter would take these signals over for itself; the editor must
// still end on them, and not crash in a handler of the interpreter's.
void TestMacroFunctions::terminationSignalsKeepTheirMeaning()
{
    MacroEditor f;
    // A macro has to run to its end first, so that a handler the interpreter installed and left in
    // place would show in the comparison.
    QCOMPARE(f.run("say hmVersion()"), QStringLiteral("Vellix v0.96b\n"));
    QCOMPARE(terminationHandlers(), m_handlers);
}

QTEST_MAIN(TestMacroFunctions)
#include "tst_macrofunctions.moc"
