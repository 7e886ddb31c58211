/*
 * Exercises the commands that put HTML tags and character entities into the editor text. The
 * tag-case tests call convertTagCase directly on a byte array or a QString. The command tests
 * build a TagWindow, which loads a text, a selection and the tag-case option, gives one command
 * and then compares the text and, in most of them, the selection. Two tests call wrapSelection on
 * a bare EditControl to fix what it does without any options. The last test checks that one undo
 * takes back a whole command.
 */
#include "core/commandids.h"
#include "core/menu.h"
#include "editor/editcontrol.h"
#include "markup/taginsertion.h"
#include "support/editorfixture.h"

#include <QtTest>

class TestTagInsertion : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a test with the slot of the same name plus _data: that slot runs first and the
    // test is then called once for each row it added. Rename the two together.
    void convertsTagCase_data();
    void convertsTagCase();
    void convertsTagCaseInQString();

    void insertsMarkup_data();
    void insertsMarkup();
    void everyWrapCommandUsesItsPair_data();
    void everyWrapCommandUsesItsPair();
    void wrapSelectionLeavesCaseWhenAsked();
    void wrapSelectionCountsOpeningInCharacters();

    void oneUndoStepRestoresText_data();
    void oneUndoStepRestoresText();
};

namespace {

// Each test call makes its own as a local. Call prepare before give, because the command works on
// the text, selection and option it finds at that moment.
struct TagWindow : EditorFixture {
    // The text as just loaded, nothing to undo, with the selection given and
    // the tag case of the options.
    void prepare(const QByteArray &text, int anchor, int cursor, int tagsLowercase)
    {
        app().options.tagsLowercase = tagsLowercase;
        edit()->setText(text);
        // Clears the undo history so that the command's own step is the only one there.
        // oneUndoStepRestoresText needs this, since its second undo has to fail.
        edit()->resetUndo();
        // Comes after setText because the positions refer to the new text. An anchor greater than
        // the cursor makes a backwards selection, as 7 and 4 do.
        edit()->setSelection(anchor, cursor);
    }

    // The command from its menu item; one without an item (Heading 7) the way a
    // user reaches it, by a key of their own. False when the item was greyed.
    [[nodiscard]] bool give(int command)
    {
        // Only the menu route can report failure. The key route returns true whatever happened, so
        // for a command without an item the caller's comparison of the text is what shows that it
        // ran.
        if (app().hwndMenu->hasItem(command))
            return trigger(command);
        // The key has to be bound before it is pressed, or the press would not reach the command.
        bindUserHotkey(command);
        press(userHotkey());
        return true;
    }
};

} // namespace

void TestTagInsertion::convertsTagCase_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QByteArray>("expected");
    // What convertTagCase returns: whether it met a character inside a tag and outside quotes, not
    // whether it changed one. "<1>" gives true with the text as it was, while "<>" and a tag
    // holding only a quoted text give false.
    QTest::addColumn<bool>("visited");

    QTest::newRow("tag names up") << QByteArray("<b>x</b>") << true << QByteArray("<B>x</B>") << true;
    QTest::newRow("tag names down") << QByteArray("<B>X</B>") << false << QByteArray("<b>X</b>") << true;
    QTest::newRow("quoted value kept") << QByteArray("<A HREF=\"Page.HTM\">Go</A>") << false
                                       << QByteArray("<a href=\"Page.HTM\">Go</a>") << true;
    // After the closing quote the scan must still be inside the tag: href=z is raised to HREF=Z,
    // while the t behind the real end of the tag stays small.
    QTest::newRow("quoted > does not end the tag") << QByteArray("<a title=\"x>y\" href=z>t</a>") << true
                                                   << QByteArray("<A TITLE=\"x>y\" HREF=Z>t</A>") << true;
    QTest::newRow("unquoted value converted")
        << QByteArray("<img src=pic.gif>") << true << QByteArray("<IMG SRC=PIC.GIF>") << true;
    QTest::newRow("quote outside tags is text")
        << QByteArray("say \"hi\" <b>") << true << QByteArray("say \"hi\" <B>") << true;
    // A second < does not start anything anew. Both a and b are raised, the first > ends the tag
    // and the c after it stays as it is.
    QTest::newRow("second < inside a tag") << QByteArray("<a<b>c") << true << QByteArray("<A<B>c") << true;
    QTest::newRow("digit visited, nothing changes") << QByteArray("<1>") << true << QByteArray("<1>") << true;
    QTest::newRow("empty tag visits nothing") << QByteArray("a<>b") << true << QByteArray("a<>b") << false;
    QTest::newRow("no tags") << QByteArray("plain Text") << false << QByteArray("plain Text") << false;
    QTest::newRow("only quoted text inside")
        << QByteArray("<\"Ab\">") << false << QByteArray("<\"Ab\">") << false;
    // C3 A9 is one letter in UTF-8. Changing either byte by itself would break the sequence, so
    // only the ASCII letters P and TITLE rise, inside the same tag.
    QTest::newRow("non-ASCII bytes untouched") << QByteArray("<p title=\xc3\xa9>\xc3\xa9") << true
                                               << QByteArray("<P TITLE=\xc3\xa9>\xc3\xa9") << true;
}

void TestTagInsertion::convertsTagCase()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, upper);
    QFETCH(QByteArray, expected);
    QFETCH(bool, visited);

    // The call converts text in place, so the variable fetched as input holds the result for the
    // next comparison.
    QCOMPARE(convertTagCase(text, upper), visited);
    QCOMPARE(text, expected);
}

void TestTagInsertion::convertsTagCaseInQString()
{
    QString text = QStringLiteral("<p class=\u00c9t\u00e9 title=\"\U0001F600 Ok\">\u00e9T\U0001F600</p>");
    QVERIFY(convertTagCase(text, false));
    QCOMPARE(text, QStringLiteral("<p class=\u00c9t\u00e9 title=\"\U0001F600 Ok\">\u00e9T\U0001F600</p>"));
    // Upwards, only the t in the middle of the unquoted value changes, between two accented
    // letters that stay. The emoji is a surrogate pair in a QString and must come through whole,
    // both in quotes and between tags.
    QVERIFY(convertTagCase(text, true));
    QCOMPARE(text, QStringLiteral("<P CLASS=\u00c9T\u00e9 TITLE=\"\U0001F600 Ok\">\u00e9T\U0001F600</P>"));
}

void TestTagInsertion::insertsMarkup_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("tagsLowercase");
    QTest::addColumn<QByteArray>("expected");
    // Where the selection lies afterwards, in characters. Wrapping moves both ends by the length
    // of the opening piece: with <I>, 4 and 7 become 7 and 10.
    QTest::addColumn<int>("newAnchor");
    QTest::addColumn<int>("newCursor");

    QTest::newRow("nothing selected: cursor between the tags")
        << QByteArray("Hello world") << 5 << 5 << CmdStylesBold << 0 << QByteArray("Hello<B></B> world") << 8
        << 8;
    QTest::newRow("selected forwards") << QByteArray("one two three") << 4 << 7 << CmdStylesItalics << 0
                                       << QByteArray("one <I>two</I> three") << 7 << 10;
    QTest::newRow("selected backwards keeps the direction")
        << QByteArray("one two three") << 7 << 4 << CmdStylesItalics << 0
        << QByteArray("one <I>two</I> three") << 10 << 7;
    // A line break counts as one character, so the selection 0 to 5 takes in "a", "bc" and both
    // breaks. <H1> moves it to 4 and 9, and the closing tag lands at the start of the last line.
    QTest::newRow("across line breaks") << QByteArray("a\nbc\nd") << 0 << 5 << CmdPageHeading1 << 0
                                        << QByteArray("<H1>a\nbc\n</H1>d") << 4 << 9;
    QTest::newRow("backwards across line breaks") << QByteArray("x\ny\nz") << 4 << 2 << CmdStylesPreformatted
                                                  << 0 << QByteArray("x\n<PRE>y\n</PRE>z") << 9 << 7;
    // The option applies to tags already in the selection as well as to the new pair. The 25
    // selected characters keep their number, so the end moves from 25 to 28 with the three of <b>.
    QTest::newRow("lower case: anchor tag lowered, quoted value kept")
        << QByteArray("<A HREF=\"Page.HTM\">Go</A>") << 0 << 25 << CmdStylesBold << 1
        << QByteArray("<b><a href=\"Page.HTM\">Go</a></b>") << 3 << 28;
    QTest::newRow("upper case: unquoted value raised, quoted > kept")
        << QByteArray("<a title=\"x>y\" href=page.htm>t</a>") << 0 << 34 << CmdStylesBold << 0
        << QByteArray("<B><A TITLE=\"x>y\" HREF=PAGE.HTM>t</A></B>") << 3 << 37;
    QTest::newRow("text outside tags keeps its case")
        << QByteArray("Mixed Case") << 0 << 10 << CmdStylesEmphasis << 1 << QByteArray("<em>Mixed Case</em>")
        << 4 << 14;
    // A list item has no closing piece, so wrapping here only puts <LI> in front and moves the
    // selection by 4.
    QTest::newRow("list item: nothing after the word")
        << QByteArray("word") << 0 << 4 << CmdPageListItem << 0 << QByteArray("<LI>word") << 4 << 8;
    // The cursor lands on the empty line inside the body. The lines before it take 7, 7, 16, 8 and
    // 7 characters with their breaks, 45 in all.
    QTest::newRow("skeleton with nothing selected")
        << QByteArray("") << 0 << 0 << CmdPageSkeleton << 1
        << QByteArray("<html>\n<head>\n<title></title>\n</head>\n<body>\n\n</body>\n</html>\n") << 45 << 45;
    // Once wrapped, the word stands between < and >. It stays "Note" only because the selected
    // text is not converted as part of the comment's own brackets.
    QTest::newRow("comment text keeps its case")
        << QByteArray("a Note") << 2 << 6 << CmdPageComment << 1 << QByteArray("a <!-- Note -->") << 7 << 11;
    // The accented letter takes two bytes but counts as one character: the selection 0 to 4 covers
    // the whole word and moves to 3 and 7.
    QTest::newRow("positions count characters, not bytes")
        << QByteArray("caf\xc3\xa9 au lait") << 0 << 4 << CmdStylesBold << 0
        << QByteArray("<B>caf\xc3\xa9</B> au lait") << 3 << 7;
    QTest::newRow("paragraph around a selection")
        << QByteArray("text") << 0 << 4 << CmdPageParagraph << 0 << QByteArray("<P>\ntext</P>\n") << 4 << 8;
    // With a selection this command gives the same result as the paragraph command; at a bare
    // cursor the two differ, as the rows below show.
    QTest::newRow("end paragraph around a selection is the same pair")
        << QByteArray("text") << 4 << 0 << CmdPageEndParagraph << 1 << QByteArray("<p>\ntext</p>\n") << 8
        << 4;

    // Pieces that replace the selection and leave the cursor after them.
    QTest::newRow("paragraph at the cursor")
        << QByteArray("ab") << 1 << 1 << CmdPageParagraph << 0 << QByteArray("a<P>\nb") << 5 << 5;
    QTest::newRow("paragraph at the cursor, lower case")
        << QByteArray("ab") << 1 << 1 << CmdPageParagraph << 1 << QByteArray("a<p>\nb") << 5 << 5;
    QTest::newRow("end paragraph at the cursor")
        << QByteArray("ab") << 2 << 2 << CmdPageEndParagraph << 0 << QByteArray("ab</P>\n") << 7 << 7;
    QTest::newRow("end paragraph at the cursor, lower case")
        << QByteArray("ab") << 0 << 0 << CmdPageEndParagraph << 1 << QByteArray("</p>\nab") << 5 << 5;
    QTest::newRow("line break at the cursor")
        << QByteArray("ab") << 1 << 1 << CmdPageLineBreak << 0 << QByteArray("a<BR>\nb") << 6 << 6;
    // The backwards selection from 6 to 2 covers "e tw". It is replaced, leaving "on" before and
    // "o" after, and the cursor goes to 2 + 5 = 7, behind the line break.
    QTest::newRow("line break replaces a selection, lower case")
        << QByteArray("one two") << 6 << 2 << CmdPageLineBreak << 1 << QByteArray("on<br>\no") << 7 << 7;
    QTest::newRow("ampersand replaces a selection")
        << QByteArray("a and b") << 2 << 5 << CmdPageCharAmpersand << 0 << QByteArray("a &amp; b") << 7 << 7;
    QTest::newRow("trade mark") << QByteArray("") << 0 << 0 << CmdPageCharTrademark << 0
                                << QByteArray("&trade;") << 7 << 7;
    QTest::newRow("one quarter, last of the table")
        << QByteArray("x") << 0 << 1 << CmdPageCharOneQuarter << 1 << QByteArray("&frac14;") << 8 << 8;
    QTest::newRow("less-than") << QByteArray("") << 0 << 0 << CmdPageCharLessThan << 0 << QByteArray("&lt;")
                               << 4 << 4;
    QTest::newRow("greater-than") << QByteArray("") << 0 << 0 << CmdPageCharGreaterThan << 0
                                  << QByteArray("&gt;") << 4 << 4;
    QTest::newRow("quotation mark") << QByteArray("") << 0 << 0 << CmdPageCharQuotationMark << 0
                                    << QByteArray("&quot;") << 6 << 6;
    QTest::newRow("no-break space") << QByteArray("") << 0 << 0 << CmdPageCharNoBreakSpace << 0
                                    << QByteArray("&nbsp;") << 6 << 6;
    QTest::newRow("copyright") << QByteArray("") << 0 << 0 << CmdPageCharCopyright << 0
                               << QByteArray("&copy;") << 6 << 6;
    QTest::newRow("registered") << QByteArray("") << 0 << 0 << CmdPageCharReserved << 0 << QByteArray("&reg;")
                                << 5 << 5;
    QTest::newRow("one half") << QByteArray("") << 0 << 0 << CmdPageCharOneHalf << 0 << QByteArray("&frac12;")
                              << 8 << 8;
}

void TestTagInsertion::insertsMarkup()
{
    QFETCH(QByteArray, text);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(int, command);
    QFETCH(int, tagsLowercase);
    QFETCH(QByteArray, expected);
    QFETCH(int, newAnchor);
    QFETCH(int, newCursor);

    TagWindow f;
    f.prepare(text, anchor, cursor, tagsLowercase);
    QVERIFY(f.give(command));
    QCOMPARE(f.edit()->text(), expected);
    // Anchor and cursor are compared one by one, so a command that keeps the range but turns its
    // direction round fails the backwards rows.
    QCOMPARE(f.edit()->selection(EditControl::AnchorSel), newAnchor);
    QCOMPARE(f.edit()->selection(EditControl::CursorSel), newCursor);
}

void TestTagInsertion::everyWrapCommandUsesItsPair_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("501 html") << CmdPageHtml << QByteArray("<HTML>\nx</HTML>\n");
    QTest::newRow("504 skeleton")
        << CmdPageSkeleton
        << QByteArray("<HTML>\n<HEAD>\n<TITLE></TITLE>\n</HEAD>\n<BODY>\nx\n</BODY>\n</HTML>\n");
    const char *headings[] = {"H1", "H2", "H3", "H4", "H5", "H6", "H7"};
    // Counts on the seven heading commands having consecutive ids in the order of the array. The
    // loop bound is written by hand, so a change to the array needs the same change here.
    for (int i = 0; i < 7; ++i)
        QTest::addRow("%d heading", CmdPageHeading1 + i)
            << CmdPageHeading1 + i << QByteArray("<") + headings[i] + ">x</" + headings[i] + ">";
    const char *lists[] = {"UL", "OL", "DL", "DIR", "MENU"};
    for (int i = 0; i < 5; ++i)
        QTest::addRow("%d list", CmdPageListUnordered + i)
            << CmdPageListUnordered + i << QByteArray("<") + lists[i] + ">x</" + lists[i] + ">";
    QTest::newRow("519 list item") << CmdPageListItem << QByteArray("<LI>x");
    QTest::newRow("521 center") << CmdPageCenter << QByteArray("<CENTER>x</CENTER>");
    QTest::newRow("528 comment") << CmdPageComment << QByteArray("<!-- x -->");
    const char *styles[] = {"B", "I",   "U",   "EM",   "STRONG",     "CITE",    "TT", "CODE",
                            "S", "KBD", "VAR", "SAMP", "BLOCKQUOTE", "ADDRESS", "PRE"};
    // The same reliance on consecutive ids, for fifteen styles. The order of the array is the
    // order of the commands from CmdStylesBold on, not that of the alphabet.
    for (int i = 0; i < 15; ++i)
        QTest::addRow("%d style", CmdStylesBold + i)
            << CmdStylesBold + i << QByteArray("<") + styles[i] + ">x</" + styles[i] + ">";
}

// Each id reaches the pair of its own row: catches a table shifted by one.
void TestTagInsertion::everyWrapCommandUsesItsPair()
{
    QFETCH(int, command);
    QFETCH(QByteArray, expected);

    TagWindow f;
    f.prepare("x", 0, 1, 0);
    QVERIFY(f.give(command));
    QCOMPARE(f.edit()->text(), expected);
    // The selection must hold just the x again, which fails when the length of the opening piece
    // is counted wrongly, for instance over the several lines of the skeleton.
    QCOMPARE(f.edit()->selectedText().toLower(), QStringLiteral("x"));
}

void TestTagInsertion::wrapSelectionLeavesCaseWhenAsked()
{
    EditControl edit;
    edit.setText("<a Href=x>y</A>");
    edit.setSelection(0, 15);
    // TagsUnchanged leaves the mixed case of both the given pieces and the 15 selected characters
    // as it is. No application options take part, as the control stands alone.
    wrapSelection(QStringLiteral("<Span>"), QStringLiteral("</sPan>"), &edit, TagsUnchanged);
    QCOMPARE(edit.text(), QByteArray("<Span><a Href=x>y</A></sPan>"));
    QCOMPARE(edit.selectedText(), QStringLiteral("<a Href=x>y</A>"));
}

void TestTagInsertion::wrapSelectionCountsOpeningInCharacters()
{
    EditControl edit;
    edit.setText("abc");
    edit.setSelection(1, 2);
    // The opening piece has three characters as given, but its \r\n becomes a single line break in
    // the editor. The selection must therefore move by two, from 1 to 3; moving it by three would
    // select the closing mark instead of the b.
    wrapSelection(QStringLiteral("\u00ab\r\n"), QStringLiteral("\u00bb"), &edit, TagsUnchanged);
    // The literal is split before the c because c is a hexadecimal digit and would otherwise be
    // read as part of the \xbb escape.
    QCOMPARE(edit.text(), QByteArray("a\xc2\xab\nb\xc2\xbb"
                                     "c"));
    QCOMPARE(edit.selectedText(), QStringLiteral("b"));
}

void TestTagInsertion::oneUndoStepRestoresText_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");

    // The selection 4 to 9 covers "<a hr", so it ends in the middle of a tag; undo has to bring
    // back this broken-off piece too.
    QTest::newRow("bold around a selection") << CmdStylesBold << 4 << 9;
    QTest::newRow("bold at the cursor") << CmdStylesBold << 3 << 3;
    QTest::newRow("skeleton, several lines") << CmdPageSkeleton << 0 << 14;
    QTest::newRow("paragraph at the cursor") << CmdPageParagraph << 2 << 2;
    QTest::newRow("line break over a selection") << CmdPageLineBreak << 9 << 4;
    QTest::newRow("special character over a selection") << CmdPageCharCopyright << 0 << 3;
}

void TestTagInsertion::oneUndoStepRestoresText()
{
    QFETCH(int, command);
    QFETCH(int, anchor);
    QFETCH(int, cursor);

    const QByteArray original("The <a href=x>quick</a>\nfox");
    TagWindow f;
    f.prepare(original, anchor, cursor, 1);
    QVERIFY(f.give(command));
    // Makes sure the command did something; otherwise an undo test on an unchanged text would
    // prove nothing.
    QVERIFY(f.edit()->text() != original);
    QVERIFY(f.edit()->undo());
    QCOMPARE(f.edit()->text(), original);
    // Nothing may be left to undo. Removing the selection and putting in the new text in separate
    // steps would leave a second one here.
    QVERIFY(!f.edit()->undo());
}

QTEST_MAIN(TestTagInsertion)
#include "tst_taginsertion.moc"
