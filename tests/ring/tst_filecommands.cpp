#include "core/commandids.h"
#include "core/profile.h"
#include "ring/filecommands.h"
#include "ring/fileio.h"
#include "ring/ring.h"
#include "support/editorfixture.h"

#include <QtTest>

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself: it fills the table for the slot of the same name, which then runs once for each
// row.
class TestFileCommands : public QObject {
    Q_OBJECT

private slots:
    void defaultExtension_data();
    void defaultExtension();
    void saveOnUntitledAsksForAName();
    void saveAsDeclinedKeepsTheOldName();
    void saveWritesOnlyModifiedDocuments();
    void saveAllSkipsUntitledDocuments();
    void saveAsciiUsesItsPatternAndExtension();
    void openAddsADocument();
    void openCancelledChangesNothing();
    void closingTheLastDocumentEnds_data();
    void closingTheLastDocumentEnds();
    void exitStopsAtTheDocumentKept();
    void commandLine_data();
    void commandLine();
};

void TestFileCommands::defaultExtension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("saved");
    // The extension is added only when the last part of the path has no dot at all. A trailing dot
    // therefore counts as a choice of no extension, and the dot in "site.d" does not count because
    // a slash follows it.
    QTest::newRow("no dot") << "/w/index"
                            << "/w/index.HTM";
    QTest::newRow("ends in a dot") << "/w/index."
                                   << "/w/index.";
    QTest::newRow("has an extension") << "/w/index.html"
                                      << "/w/index.html";
    QTest::newRow("dot only in the directory") << "/w/site.d/index"
                                               << "/w/site.d/index.HTM";
}

void TestFileCommands::defaultExtension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, saved);
    QCOMPARE(withDefaultExtension(chosen, QStringLiteral("HTM")), saved);
}

void TestFileCommands::saveOnUntitledAsksForAName()
{
    EditorFixture f;
    f.edit()->insert(QStringLiteral("<P>hello</P>\n"));
    const QString chosen = f.filePath(QStringLiteral("index"));
    f.prompts.answerFile(chosen);
    QVERIFY(f.trigger(CmdFileSave));
    QCOMPARE(f.prompts.asked().first().title, QStringLiteral("Save File As..."));
    QCOMPARE(f.prompts.lastFilePatterns, QStringList{QStringLiteral("*.HTM?")});
    // The prompt returned "index" without an extension, so the ".HTM" on disk was added by the
    // command after the prompt closed.
    QCOMPARE(EditorFixture::readFile(chosen + ".HTM"), QByteArray("<P>hello</P>\n"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - ") + chosen + ".HTM");
    QVERIFY(!f.edit()->isChanged());
}

void TestFileCommands::saveAsDeclinedKeepsTheOldName()
{
    EditorFixture f;
    const QString mine = f.writeFile(QStringLiteral("mine.html"), "v1");
    const QString other = f.writeFile(QStringLiteral("other.html"), "other");
    // Loads into the document the fixture already has, so the ring still holds one document and
    // f.edit() stays the control under test.
    QVERIFY(loadDocument(f.ring(), f.ring().current(), mine, f.window.get(), Errors::Shown) == FileDone);
    // "v1" is two characters long, so the caret at 2 makes the text "v1+".
    f.edit()->setSelection(2, 2);
    f.edit()->insert(QStringLiteral("+"));
    f.prompts.answerFile(other);
    // Answers the overwrite question, which comes up because other.html exists.
    f.prompts.answerMessage(Prompts::Answer::No);
    QVERIFY(f.trigger(CmdFileSaveAs));
    QCOMPARE(EditorFixture::readFile(other), QByteArray("other"));
    QCOMPARE(f.ring().current()->fileName, mine);
    QVERIFY(f.edit()->isChanged());
    // A plain Save shows which name the document really holds: had the declined name stuck, "v1+"
    // would land in other.html.
    QVERIFY(f.trigger(CmdFileSave));
    QCOMPARE(EditorFixture::readFile(mine), QByteArray("v1+"));
}

void TestFileCommands::saveWritesOnlyModifiedDocuments()
{
    EditorFixture f;
    const QString path = f.writeFile(QStringLiteral("a.html"), "same");
    QVERIFY(loadDocument(f.ring(), f.ring().current(), path, f.window.get(), Errors::Shown) == FileDone);
    // The file is altered behind the editor's back so that a write can be noticed: an unneeded
    // save would bring "same" back.
    f.writeFile(QStringLiteral("a.html"), "changed outside");
    QVERIFY(f.trigger(CmdFileSave)); // not modified: not written
    QCOMPARE(EditorFixture::readFile(path), QByteArray("changed outside"));
    QVERIFY(f.prompts.asked().isEmpty());
}

void TestFileCommands::saveAllSkipsUntitledDocuments()
{
    EditorFixture f;
    f.edit()->insert(QStringLiteral("untitled one"));
    QVERIFY(f.trigger(CmdFileNew));
    f.edit()->insert(QStringLiteral("untitled two"));
    const QString path = f.writeFile(QStringLiteral("named.html"), "x");
    QVERIFY(openInNewDocument(f.ring(), path, f.window.get(), Errors::Shown, NewDocument::Current));
    // The caret is at the start after loading, so "y" typed before "x" gives the "yx" expected on
    // disk.
    f.edit()->insert(QStringLiteral("y"));
    // The pointer is taken before the move to the left, since current() gives another document
    // afterwards.
    RINGFILE *named = f.ring().current();
    QVERIFY(f.trigger(CmdFileRingLeft)); // the current document is not the one saved
    QVERIFY(f.trigger(CmdFileSaveAll));
    QCOMPARE(EditorFixture::readFile(path), QByteArray("yx"));
    QVERIFY(!named->hwndEdit->isChanged());
    // An untitled document is passed over without a prompt and stays modified, so its text is
    // still known to be unsaved.
    QVERIFY(f.ring().first()->hwndEdit->isChanged());
    QVERIFY(f.prompts.asked().isEmpty());
    // The directory listing would reveal a file created for either untitled document.
    QCOMPARE(QDir(f.files.path()).entryList(QDir::Files), QStringList{QStringLiteral("named.html")});
}

void TestFileCommands::saveAsciiUsesItsPatternAndExtension()
{
    EditorFixture f;
    f.edit()->insert(QStringLiteral("<H1>Title</H1>\n"));
    const QString chosen = f.filePath(QStringLiteral("notes"));
    f.prompts.answerFile(chosen);
    QVERIFY(f.trigger(CmdFileSaveAscii));
    QCOMPARE(f.prompts.lastFilePatterns, QStringList{QStringLiteral("*.TXT")});
    // The tags are stripped on the way out, so "<H1>Title</H1>" is written as "Title", and "notes"
    // gets the extension TXT instead of HTM.
    QCOMPARE(EditorFixture::readFile(chosen + ".TXT"), QByteArray("Title\n"));
    // The export does not name the document: the window still shows it as untitled.
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - Untitled #1"));
}

void TestFileCommands::openAddsADocument()
{
    EditorFixture f;
    const QString path = f.writeFile(QStringLiteral("page.htm"), "<HTML>\n");
    f.prompts.answerFile(path);
    QVERIFY(f.trigger(CmdFileOpen));
    QCOMPARE(f.prompts.asked().first().title, QStringLiteral("Open File..."));
    QVERIFY(f.ring().first() != f.ring().last()); // the empty untitled document stays
    QCOMPARE(f.ring().current()->fileName, path);
    QCOMPARE(f.edit()->text(), QByteArray("<HTML>\n"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - ") + path);
}

void TestFileCommands::openCancelledChangesNothing()
{
    EditorFixture f;
    // No answer is queued, which the file prompt treats as cancelled.
    QVERIFY(f.trigger(CmdFileOpen));
    QVERIFY(f.ring().first() == f.ring().last());
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - Untitled #1"));
}

void TestFileCommands::closingTheLastDocumentEnds_data()
{
    QTest::addColumn<int>("saveOptions");
    QTest::addColumn<int>("savePositions");
    QTest::newRow("both") << 1 << 1;
    QTest::newRow("options only") << 1 << 0;
    QTest::newRow("neither") << 0 << 0;
}

void TestFileCommands::closingTheLastDocumentEnds()
{
    QFETCH(int, saveOptions);
    QFETCH(int, savePositions);
    EditorFixture f;
    f.app().options.saveOptionsOnClose = saveOptions;
    f.app().options.savePosOnClose = savePositions;
    f.edit()->insert(QStringLiteral("modified"));
    // The spy has to be connected before the first close, or an ended signal sent too early would
    // go unnoticed.
    QSignalSpy ended(f.window.get(), &MainWindow::ended);

    // No keeps the modified document, and with it the window. Yes in the second round closes the
    // only document, which ends the window and leaves the ring's current, first and last all null.
    f.prompts.answerMessage(Prompts::Answer::No);
    QVERIFY(f.trigger(CmdFileClose));
    QCOMPARE(ended.count(), 0);
    QVERIFY(f.ring().current());

    f.prompts.answerMessage(Prompts::Answer::Yes);
    QVERIFY(f.trigger(CmdFileClose));
    QCOMPARE(ended.count(), 1);
    QVERIFY(!f.ring().current() && !f.ring().first() && !f.ring().last());

    // Reads back what was stored when the window ended. OTHER and FONT depend on
    // saveOptionsOnClose and POS on savePosOnClose, so in the "options only" row the first two
    // exist and POS does not.
    Profile profile(QDir(f.settings.path()).filePath(QStringLiteral("VELLIX.INI")));
    QCOMPARE(profile.queryData(QStringLiteral("VELLIX"), QStringLiteral("OTHER")).has_value(),
             saveOptions == 1);
    QCOMPARE(profile.queryData(QStringLiteral("VELLIX"), QStringLiteral("FONT")).has_value(),
             saveOptions == 1);
    QCOMPARE(profile.queryData(QStringLiteral("VELLIX"), QStringLiteral("POS")).has_value(),
             savePositions == 1);
}

void TestFileCommands::exitStopsAtTheDocumentKept()
{
    EditorFixture f;                // X
    QVERIFY(f.trigger(CmdFileNew)); // Y, modified
    f.edit()->insert(QStringLiteral("keep me"));
    RINGFILE *y = f.ring().current();
    QVERIFY(f.trigger(CmdFileNew)); // Z, current and unmodified
    // One answer is enough: Z is unmodified and closes without a question, then Y asks, and No
    // stops the exit before X is reached.
    f.prompts.answerMessage(Prompts::Answer::No);
    QVERIFY(f.trigger(CmdFileExit));
    QCOMPARE(f.ring().current(), y);
    QCOMPARE(f.prompts.asked().size(), 1);
    QVERIFY(!f.window->hasEnded());
    QCOMPARE(ringCount(f.ring()), 2); // Z closed, X and Y remain
}

void TestFileCommands::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("loaded"); // file names in ring order
    QTest::addColumn<QString>("current");
    QTest::newRow("wildcard") << QStringList{"*.htm"} << QStringList{"a.htm", "b.htm", "c.htm"} << "c.htm";
    QTest::newRow("missing file") << QStringList{"none.htm"} << QStringList() << "";
    QTest::newRow("switch skipped, name after it loaded")
        << QStringList{"-x", "b.htm"} << QStringList{"b.htm"} << "b.htm";
    QTest::newRow("hidden and directory skipped")
        << QStringList{".hidden.htm", "dir.htm", "a.htm"} << QStringList{"a.htm"} << "a.htm";
    QTest::newRow("absolute path") << QStringList{"@/b.htm"} << QStringList{"b.htm"} << "b.htm";
    // A name that is there is that file, whatever characters it holds.
    QTest::newRow("name with brackets")
        << QStringList{"page[1].txt"} << QStringList{"page[1].txt"} << "page[1].txt";
    QTest::newRow("name with a star")
        << QStringList{"@/star*.txt"} << QStringList{"star*.txt"} << "star*.txt";
    QTest::newRow("brackets as a pattern when no such name")
        << QStringList{"page[12].txt"} << QStringList{"page1.txt"} << "page1.txt";
}

void TestFileCommands::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, loaded);
    QFETCH(QString, current);
    QTemporaryDir dir;
    for (const char *name : {"a.htm", "b.htm", "c.htm", ".hidden.htm", "other.txt", "page[1].txt",
                             "page1.txt", "star*.txt", "stars.txt"}) {
        QFile file(QDir(dir.path()).filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name);
    }
    QDir(dir.path()).mkdir(QStringLiteral("dir.htm"));
    QDir::setCurrent(dir.path());
    arguments.replaceInStrings(QStringLiteral("@"), dir.path());

    EditorFixture f(arguments);
    QStringList names;
    for (RINGFILE *doc = f.ring().first(); doc; doc = doc->next)
        names << QFileInfo(doc->fileName).fileName();
    if (loaded.isEmpty()) {
        QCOMPARE(names, QStringList{QString()});
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - Untitled #1"));
        QVERIFY(f.prompts.asked().isEmpty());
        return;
    }
    QCOMPARE(names, loaded);
    QCOMPARE(QFileInfo(f.ring().current()->fileName).fileName(), current);
    QCOMPARE(f.ring().untitledNumber(), 0);
    QCOMPARE(f.edit()->text(), current.toLatin1());
}

QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
