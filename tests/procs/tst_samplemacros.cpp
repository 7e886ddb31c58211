#include "procs/macrofunctions.h"
#include "support/macroeditor.h"

#include <QtTest>

namespace {

const QString kMacros = QStringLiteral(VELLIX_MACROS "/");

// Two pages in a folder whose long name fills the title: the documents show
// the same title, though their files differ.
const QByteArray kOpenTwoOfOneTitle =
    "d = '%DIR%/a-folder-whose-name-is-long-enough-to-fill-the-title-of-a-document-alone';"
    "address system 'mkdir' d '&& printf one >' d'/page-one.html && printf two >' d'/page-two.html';"
    "call hmOpen d'/page-one.html'; call hmOpen d'/page-two.html'; call hmInsert 'new '";

} // namespace

// The macros that ship with the editor, run as a user runs them.
class TestSampleMacros : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerMacroFunctions(); }
    void listItems_data();
    void listItems();
    void ringList();
    void ringListTellsDocumentsOfOneTitleApart();
    void saveAll();
    void saveAllSavesDocumentsOfOneTitle();
    void foundByNameBesideTheProgram();
};

void TestSampleMacros::listItems_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("status");
    // In this text "one" starts at 4, the blank line is at 12, "three" ends at 18 and "</P>"
    // starts at 19. The rows select by these offsets.
    const QByteArray page = "<P>\none\ntwo\n\nthree\n</P>";
    QTest::newRow("lines") << page << 4 << 18 << QString()
                           << QByteArray("<P>\n<LI>one</LI>\n<LI>two</LI>\n\n<LI>three</LI>\n</P>")
                           << " 3 list items made.";
    // The anchor lies behind the cursor. An end at 19, the very start of the "</P>" line, does not
    // take that line in, and the blank line gets no item.
    QTest::newRow("with UL, selected upwards, to the start of the next line")
        << page << 19 << 4 << QStringLiteral("ul")
        << QByteArray("<P>\n<UL>\n<LI>one</LI>\n<LI>two</LI>\n\n<LI>three</LI>\n</UL>\n</P>")
        << " 3 list items made.";
    // Only the "n" of "one" is selected, yet the whole line becomes the item.
    QTest::newRow("part of one line, OL")
        << page << 5 << 6 << QStringLiteral("OL")
        << QByteArray("<P>\n<OL>\n<LI>one</LI>\n</OL>\ntwo\n\nthree\n</P>") << " 1 list items made.";
    QTest::newRow("nothing selected")
        << page << 5 << 5 << QString() << page << " Select the lines to make into list items first.";
}

void TestSampleMacros::listItems()
{
    QFETCH(QByteArray, page);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(QString, parameters);
    QFETCH(QByteArray, text);
    QFETCH(QString, status);
    MacroEditor f(page);
    f.edit()->setSelection(anchor, cursor);
    f.runFile(kMacros + "listitems.hm", parameters);
    QCOMPARE(f.edit()->text(), text);
    QCOMPARE(f.status(), status);
    // The items are left selected: the whole of them, or the selection as it was.
    const QByteArray selected = f.edit()->selectedText().toUtf8();
    // Text and page are equal only in the row without a selection. Otherwise the selection runs
    // from the first item to the last and leaves the UL or OL lines outside.
    QVERIFY2(page == text ? selected.isEmpty() : selected.startsWith("<LI>") && selected.endsWith("</LI>"),
             selected.constData());
}

void TestSampleMacros::ringList()
{
    MacroEditor f;
    // Leaves three documents open: a.html with a change, an untitled one and b.html, which is
    // current.
    QCOMPARE(f.run("call hmInsert 'x'; call hmNew; call hmOpen '%DIR%/b.html'"), QString());
    f.runFile(kMacros + "ringlist.hm");
    QCOMPARE(f.output(), f.expand(QStringLiteral("* %DIR%/a.html\n  Untitled #1\n  %DIR%/b.html\n"
                                                 "3 open, 1 with unsaved changes.\n")));
    QVERIFY(f.window->launcher()->outputWindow()->isVisible());
    // Listing must not disturb anything: the order, the change mark and the current document are
    // as they were before the macro.
    QCOMPARE(f.ringText(), QStringLiteral("%DIR%/a.html* | Untitled #1 | >%DIR%/b.html"));
}

// Only the second of two documents with one title has changes: the list says
// so, and the document that was current stays current.
void TestSampleMacros::ringListTellsDocumentsOfOneTitleApart()
{
    MacroEditor f;
    QCOMPARE(f.run(kOpenTwoOfOneTitle), QString());
    RINGFILE *second = f.ring().current();
    const QString title = titleWithoutPrefix(second);
    QCOMPARE(titleWithoutPrefix(second->prev), title);
    f.runFile(kMacros + "ringlist.hm");
    QCOMPARE(f.output(), f.expand(QStringLiteral("  %DIR%/a.html\n  ") + title + "\n* " + title +
                                  "\n3 open, 1 with unsaved changes.\n"));
    QCOMPARE(f.ring().current(), second);
}

void TestSampleMacros::saveAll()
{
    MacroEditor f;
    // The ring ends up with four documents, two of them changed: a.html and the first untitled
    // one. The x goes in front of "alpha" in a.html.
    f.run("call hmInsert 'x'; call hmNew; call hmInsert 'new'; call hmNew; call hmOpen '%DIR%/b.html';"
          "call hmOpen '%DIR%/c.html'");
    f.runFile(kMacros + "saveall.hm");
    // Only changed documents get a line, while the total in the status line counts the unchanged
    // ones as well. A document without a file name is skipped and not counted as failed.
    QCOMPARE(f.output(),
             f.expand(QStringLiteral("Saved       %DIR%/a.html\n"
                                     "Not saved   Untitled #1 (no file name yet: use Save as)\n")));
    QCOMPARE(f.status(), QStringLiteral(" Saved 1 of 4 documents, 0 failed."));
    QCOMPARE(f.fileText(QStringLiteral("a.html")), QByteArray("xalpha"));
    QCOMPARE(f.ringText(), QStringLiteral("%DIR%/a.html | Untitled #1* | Untitled #2 | >%DIR%/b.html"));
}

// The changed one of two documents with one title is saved, and stays current.
void TestSampleMacros::saveAllSavesDocumentsOfOneTitle()
{
    MacroEditor f;
    QCOMPARE(f.run(kOpenTwoOfOneTitle), QString());
    RINGFILE *second = f.ring().current();
    QCOMPARE(titleWithoutPrefix(second->prev), titleWithoutPrefix(second));
    f.runFile(kMacros + "saveall.hm");
    QCOMPARE(f.output(), QStringLiteral("Saved       ") + titleWithoutPrefix(second) + "\n");
    QCOMPARE(f.status(), QStringLiteral(" Saved 1 of 3 documents, 0 failed."));
    QCOMPARE(FileFixture::readFile(second->fileName), QByteArray("new two"));
    QVERIFY(!isModified(second));
    QCOMPARE(f.ring().current(), second);
}

// A bare name finds the copy that ships beside the program, as a user's
// process entry "ringlist.hm" would.
void TestSampleMacros::foundByNameBesideTheProgram()
{
    MacroEditor f;
    f.runFile(QStringLiteral("ringlist.hm"));
    QCOMPARE(f.output(), f.expand(QStringLiteral("  %DIR%/a.html\n1 open, 0 with unsaved changes.\n")));
}

QTEST_MAIN(TestSampleMacros)
#include "tst_samplemacros.moc"
