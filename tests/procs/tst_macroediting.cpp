#include "core/appdata.h"
#include "core/menu.h"
#include "procs/macrofunctions.h"
#include "procs/macrofunctiontable.h"
#include "support/macroeditor.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

// Macros that change the text of the current document, move in it and
// select: each row starts on a page, runs a macro and compares what the
// macro printed and the text it left.
class TestMacroEditing : public QObject {
    Q_OBJECT

private slots:
    // Has to come first, since the macros and findMacroFunction look the functions up by name. Qt
    // Test runs this slot once before all others.
    void initTestCase() { registerMacroFunctions(); }
    void markup_data();
    void markup();
    void searchAndSelection_data();
    void searchAndSelection();
    void editing_data();
    void editing();
    void wrapFollowsTheMenu_data();
    void wrapFollowsTheMenu();
    void refreshIsASwitchAndComesBackAfterTheMacro();

private:
    // Each _data slot that uses runRow calls this before its first row, because Qt Test needs the
    // columns before the data.
    void addColumns();
    void runRow();
};

void TestMacroEditing::addColumns()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("macro");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QByteArray>("text");
}

// QFETCH reads the current row of whichever test called this. A failed check returns only from
// here, so the callers do nothing after it.
void TestMacroEditing::runRow()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, macro);
    QFETCH(QString, output);
    QFETCH(QByteArray, text);
    // A new editor for each row, so text, selection and undo steps do not carry over.
    MacroEditor f(page);
    QCOMPARE(f.run(macro), output);
    QCOMPARE(f.edit()->text(), text);
    // Catches a macro that stopped with an error after printing the expected output.
    QVERIFY2(!f.status().contains(QStringLiteral("Error")), qPrintable(f.status()));
}

void TestMacroEditing::markup_data()
{
    addColumns();
    // The selection runs backwards, from anchor 7 to cursor 4. The three characters of the opening
    // tag move it to 10 and 7, so it still covers the word and keeps its direction. The tags keep
    // their mixed case.
    QTest::newRow("hmWrapAround, texts as passed")
        << QByteArray("one two")
        << QByteArray("call hmSetSel 7, 4; say hmWrapAround('<b>', '</B>');"
                      "say hmQuerySel('anchor') hmQuerySel('cursor')")
        << "0\n10 7\n"
        << QByteArray("one <b>two</B>");
    // A first argument left out means that nothing is put in front.
    QTest::newRow("hmWrapAround, before left out")
        << QByteArray("one") << QByteArray("call hmSetSel 0, 3; say hmWrapAround(, '<BR>')") << "0\n"
        << QByteArray("one<BR>");
    // The selection ends before the second backslash, so that one stays.
    QTest::newRow("hmConvertSlashes")
        << QByteArray("a\\b\\c") << QByteArray("call hmSetSel 0, 3; say hmConvertSlashes()") << "0\n"
        << QByteArray("a/b\\c");
    // Returns 1 and leaves the text alone. The other functions here that need a selection do the
    // same.
    QTest::newRow("hmConvertSlashes, nothing selected")
        << QByteArray("a\\b") << QByteArray("say hmConvertSlashes()") << "1\n"
        << QByteArray("a\\b");
    // Only the accented letter becomes an entity. The < is left as it is.
    QTest::newRow("hmCharsToTags") << QByteArray("caf\xc3\xa9 <")
                                   << QByteArray("call hmSelectAll; say hmCharsToTags()") << "0\n"
                                   << QByteArray("caf&eacute; <");
    QTest::newRow("hmCharsToTags, nothing selected")
        << QByteArray("caf\xc3\xa9") << QByteArray("say hmCharsToTags()") << "1\n"
        << QByteArray("caf\xc3\xa9");
    // Tag and attribute names change case, but the quoted value does not.
    QTest::newRow("hmTagsCase, upper when left out")
        << QByteArray("<p class=\"x\">a</p>") << QByteArray("call hmSelectAll; say hmTagsCase()") << "0\n"
        << QByteArray("<P CLASS=\"x\">a</P>");
    QTest::newRow("hmTagsCase 0, lower")
        << QByteArray("<P>A</P>") << QByteArray("call hmSelectAll; say hmTagsCase(0)") << "0\n"
        << QByteArray("<p>A</p>");
    QTest::newRow("hmTagsCase, nothing selected")
        << QByteArray("<p>") << QByteArray("say hmTagsCase(1)") << "1\n"
        << QByteArray("<p>");
    QTest::newRow("hmRemoveTags") << QByteArray("<P>one</P> two")
                                  << QByteArray("call hmSelectAll; say hmRemoveTags()") << "0\n"
                                  << QByteArray("one two");
    QTest::newRow("hmRemoveTags, nothing selected")
        << QByteArray("<P>") << QByteArray("say hmRemoveTags()") << "1\n"
        << QByteArray("<P>");
}

void TestMacroEditing::markup()
{
    runRow();
}

void TestMacroEditing::searchAndSelection_data()
{
    addColumns();
    const QByteArray page = "alpha beta\nAlpha gamma\nalpha";
    QTest::newRow("hmFind from the cursor, again and again")
        << page << QByteArray("do 4; say hmFind('alpha'); end; say hmQuerySel('min')")
        << "5\n16\n28\n-1\n23\n"
        << page;
    QTest::newRow("hmFind, case-sensitive")
        << page << QByteArray("say hmFind('Alpha', , , 1) hmFind('ALPHA', 0, , 1)") << "16 -1\n"
        << page;
    QTest::newRow("hmFind between start and end")
        << page
        << QByteArray("say hmFind('alpha', 6) hmFind('alpha', 0, 4) hmFind('gamma', 0, 22) hmFind('')")
        << "16 -1 22 -1\n"
        << page;
    QTest::newRow("hmFind, -1 for start and end: the cursor and the end, as in the search record")
        << page
        << QByteArray(
               "call hmSetSel 11, 11; say hmFind('alpha', -1, -1) hmFind('alpha', 0, -1) hmFind('alpha', -1)")
        << "16 5 16\n"
        << page;
    QTest::newRow("hmFind across a line break")
        << page << QByteArray("say hmFind('beta' || '0d0a'x || 'Alpha') hmQuerySel('min')") << "16 6\n"
        << page;
    QTest::newRow("hmGoToLine") << page
                                << QByteArray(
                                       "call hmSetSel 1, 3; say hmGoToLine(2) hmQuerySel('MIN')"
                                       " hmQuerySel('max'); call hmGoToLine 1; say hmQuerySel('cursor');"
                                       "call hmGoToLine 99; say hmQuerySel('cursor')")
                                << "0 11 11\n0\n23\n"
                                << page;
    QTest::newRow("lines and characters")
        << page
        << QByteArray("say hmCharFromLine(1) hmCharFromLine(2) hmCharFromLine(9);"
                      "say hmLineFromChar(0) hmLineFromChar(10) hmLineFromChar(11) hmLineFromChar(' +28x');"
                      "say hmQueryLineCount() hmQueryLineLength(12) hmQueryTextLength()")
        << "0 11 -1\n1 1 2 3\n3 11 28\n"
        << page;
    QTest::newRow("accented letters count as one")
        << QByteArray("caf\xc3\xa9\n\xe2\x82\xac")
        << QByteArray("say hmQueryTextLength() hmCharFromLine(2) hmQueryLineLength(0);"
                      "call hmSetSel 3, 6; say c2x(hmQuerySelText())")
        << "6 5 4\nC3A90AE282AC\n"
        << QByteArray("caf\xc3\xa9\n\xe2\x82\xac");
    QTest::newRow("hmQuerySel kinds")
        << page
        << QByteArray("say hmSetSel(7, 2); say hmQuerySel('Min') hmQuerySel('max')"
                      " hmQuerySel('ANCHOR') hmQuerySel('cursor') hmQuerySel('both')")
        << "0\n2 7 7 2 458754\n"
        << page;
    QTest::newRow("hmQuerySelText at 255, 256 and none")
        << QByteArray(300, 'x')
        << QByteArray("call hmSetSel 0, 255; say length(hmQuerySelText());"
                      "call hmSetSel 1, 257; say length(hmQuerySelText());"
                      "call hmSelectAll; say length(hmQuerySelText());"
                      "call hmSetSel 5, 5; say length(hmQuerySelText())")
        << "255\n256\n300\n0\n"
        << QByteArray(300, 'x');
    QTest::newRow("hmSelectAll and hmDeselectAll")
        << page
        << QByteArray("say hmSelectAll() hmQuerySel('anchor') hmQuerySel('cursor');"
                      "say hmDeselectAll() hmQuerySel('min') hmQuerySel('max')")
        << "0 0 28\n0 28 28\n"
        << page;
}

void TestMacroEditing::searchAndSelection()
{
    runRow();
}

void TestMacroEditing::editing_data()
{
    addColumns();
    QTest::newRow("hmInsert replaces the selection")
        << QByteArray("one two")
        << QByteArray("call hmSetSel 4, 7; say hmInsert('2' || '0d0a'x || '3');"
                      "say hmQuerySel('cursor') hmQueryLineCount()")
        << "0\n7 2\n"
        << QByteArray("one 2\n3");
    QTest::newRow("hmInsert, accented") << QByteArray("ab")
                                        << QByteArray("call hmSetSel 1, 1; call hmInsert 'caf\xc3\xa9';"
                                                      "say hmQuerySel('cursor')")
                                        << "5\n"
                                        << QByteArray("acaf\xc3\xa9"
                                                      "b");
    QTest::newRow("hmDelete") << QByteArray("abcdef") << QByteArray("say hmDelete(1, 2)") << "2\n"
                              << QByteArray("adef");
    QTest::newRow("hmDelete past the end")
        << QByteArray("abcdef") << QByteArray("say hmDelete(4, 100) hmDelete(9, 1)") << "2 0\n"
        << QByteArray("abcd");
    QTest::newRow("hmDelete from before the start: only what the range holds")
        << QByteArray("abcdef") << QByteArray("say hmDelete(-3, 5) hmDelete(-9, 2)") << "2 0\n"
        << QByteArray("cdef");
    QTest::newRow("hmClear") << QByteArray("abcdef") << QByteArray("call hmSetSel 1, 3; say hmClear()")
                             << "0\n"
                             << QByteArray("adef");
    QTest::newRow("hmCut and hmPaste")
        << QByteArray("abcdef")
        << QByteArray("call hmSetSel 0, 2; say hmCut(); call hmSetSel 4, 4; say hmPaste()") << "0\n0\n"
        << QByteArray("cdefab");
    QTest::newRow("hmCopy and hmPaste")
        << QByteArray("abc")
        << QByteArray("call hmSetSel 0, 2; say hmCopy(); call hmSetSel 3, 3; call hmPaste") << "0\n"
        << QByteArray("abcab");
    QTest::newRow("hmUndo") << QByteArray("abc") << QByteArray("call hmInsert 'x'; say hmUndo()") << "0\n"
                            << QByteArray("abc");
    QTest::newRow("hmUndo after hmResetUndo")
        << QByteArray("abc") << QByteArray("call hmInsert 'x'; say hmResetUndo() hmUndo()") << "0 1\n"
        << QByteArray("xabc");
    QTest::newRow("hmQueryChanged and hmSetChanged")
        << QByteArray("abc")
        << QByteArray("say hmQueryChanged() hmSetChanged(1) hmQueryChanged() hmSetChanged(0)"
                      " hmQueryChanged()")
        << "0 0 1 1 0\n"
        << QByteArray("abc");
}

void TestMacroEditing::editing()
{
    // The clipboard belongs to the whole application and outlives each row's editor, so text
    // copied in one row could otherwise be pasted in the next.
    QApplication::clipboard()->clear();
    runRow();
}

void TestMacroEditing::wrapFollowsTheMenu_data()
{
    QTest::addColumn<QByteArray>("macro");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("wrap");
    // hmSetWrap returns 0 here although wrap was on before, so unlike hmSetChanged it does not
    // report the old state.
    QTest::newRow("off") << QByteArray("say hmQueryWrap() hmSetWrap(0) hmQueryWrap()") << "1 0 0\n" << false;
    // Any number other than 0 turns wrap on, and the blank before the 2 is ignored.
    QTest::newRow("off and on") << QByteArray("call hmSetWrap 0; say hmSetWrap(' 2') hmQueryWrap()")
                                << "0 1\n"
                                << true;
}

// The Word Wrap check mark shows the document's wrap, set by a macro too.
void TestMacroEditing::wrapFollowsTheMenu()
{
    QFETCH(QByteArray, macro);
    QFETCH(QString, output);
    QFETCH(bool, wrap);
    MacroEditor f;
    QCOMPARE(f.run(macro), output);
    QCOMPARE(f.edit()->wordWrap(), wrap);
    QCOMPARE(f.app().hwndMenu->isChecked(CmdOptionsWordWrap), wrap);
}

// A macro switches refresh off and on, however often it asks; whatever it
// leaves off is on again once it has ended.
void TestMacroEditing::refreshIsASwitchAndComesBackAfterTheMacro()
{
    MacroEditor f;
    const MacroFunction *disable = findMacroFunction("hmDisableRefresh");
    const MacroFunction *enable = findMacroFunction("hmEnableRefresh");
    // Called directly and not through a macro, because the end of a macro would turn refresh on
    // again before the test could look. Two calls to disable need only one to enable, so the calls
    // are not counted.
    runMacroFunction(*disable, &f.ring(), {});
    runMacroFunction(*disable, &f.ring(), {});
    QVERIFY(f.edit()->isRefreshDisabled());
    runMacroFunction(*enable, &f.ring(), {});
    QVERIFY(!f.edit()->isRefreshDisabled());

    // The macro ends with refresh off and never enables it. Only say prints, so the results of the
    // two call instructions do not show up in the output.
    QCOMPARE(f.run("say hmDisableRefresh(); call hmOpen '%DIR%/b.html'; call hmDisableRefresh"),
             QStringLiteral("0\n"));
    // Goes through every document in the ring, because the macro switched to another one between
    // its two calls.
    for (const auto &doc : f.ring().documents())
        QVERIFY(!doc->hwndEdit->isRefreshDisabled());
}

QTEST_MAIN(TestMacroEditing)
#include "tst_macroediting.moc"
