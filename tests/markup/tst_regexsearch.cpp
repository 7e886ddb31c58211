// Find, Find Next, Replace and Change All with "Regular expression" ticked,
// through the Search menu of a real window.
#include "core/commandids.h"
#include "core/menu.h"
#include "markup/searchoptions.h"
#include "markup/searchstate.h"
#include "support/editorfixture.h"
#include "support/searchanswers.h"

#include <QtTest>

#include <memory>

namespace {

// The leading blank is part of the message, since status texts are compared whole. Change All also
// ends with it, once no further match is left.
const QString kNotFound = QStringLiteral(" Could not find search term!");

// Builds the answer typed into the search dialog. The button is the object name of the one to
// press, so "changeAllButton" turns a Replace into a Change All.
SearchAnswer regexAnswer(const QString &find, const QString &replace = QString(),
                         const char *button = "okButton")
{
    SearchAnswer a;
    a.find = find;
    a.replace = replace;
    a.regularExpression = true;
    // The search starts at the top wherever the cursor is. A test that needs to move on from match
    // to match has to switch this off again.
    a.entireScope = true;
    a.button = button;
    return a;
}

// A line of over 4 KB, held in rows cut by soft breaks: "<p>" and 3000
// times "ab ", then "end</p>".
QString longLine()
{
    // The finished line has 3 + 7000 * 3 + 7 = 21010 characters. The expected positions in
    // find_data() and the limit of 20000 in find() depend on this length, so they change together.
    QString line = QStringLiteral("<p>");
    // Longer than a row, wrapped or not.
    for (int i = 0; i < 7000; ++i)
        line += QStringLiteral("ab ");
    return line + QStringLiteral("end</p>");
}

} // namespace

class TestRegexSearch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void find_data();
    void find();
    void findNextMovesPastAnEmptyMatch();
    void changeAll_data();
    void changeAll();
    void promptedReplaceFillsInTheGroups();
    void promptedChangeAllOfEmptyMatchesEnds_data();
    void promptedChangeAllOfEmptyMatchesEnds();
    void replaceTakesTheMatchFound_data();
    void replaceTakesTheMatchFound();
    void invalidPatternChangesNothing_data();
    void invalidPatternChangesNothing();
    void optionIsRemembered();

private:
    // The text goes in as UTF-8, while anchor and cursor count characters.
    void setText(const QString &text, int anchor, int cursor)
    {
        m_f->edit()->setText(text.toUtf8());
        m_f->edit()->setSelection(anchor, cursor);
    }
    // Anchor first, then cursor, so a comparison also covers the direction of the selection.
    QPair<int, int> selection()
    {
        return {m_f->edit()->selection(EditControl::AnchorSel),
                m_f->edit()->selection(EditControl::CursorSel)};
    }

    std::unique_ptr<EditorFixture> m_f;
};

void TestRegexSearch::init()
{
    // The search state is shared by the whole process and outlives the window. Without this, the
    // options and histories of one data row would carry over into the next.
    SearchState::shared() = SearchState();
    m_f = std::make_unique<EditorFixture>();
    // Starts with an empty status text, so that find() can tell a search that reported nothing
    // from one that failed.
    m_f->window->showStatus(QString(), 0);
}

void TestRegexSearch::cleanup()
{
    m_f.reset();
}

void TestRegexSearch::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("foundAnchor"); // -1: nothing found
    QTest::addColumn<int>("foundCursor");

    // \1 must repeat what the group took: "<h1>a</h2>" fails because h1 is not h2, and the match
    // is "<h2>b</h2>" from 11 to 21.
    QTest::newRow("a back-reference") << "<h1>a</h2> <h2>b</h2>"
                                      << "<(h[1-6])>[^<]*</\\1>" << false << 11 << 21;
    // The b at 1 does not stand at a line start and the last b has no character after it, which
    // leaves "ba" at 3 to 5.
    QTest::newRow("caret at a line start") << "ab\nba\nb"
                                           << "^b\\w" << false << 3 << 5;
    // The first "ab" is followed by " x". The second ends at 7, right before a line break, which
    // is enough for the dollar sign.
    QTest::newRow("dollar at a line end") << "ab x\nab\n"
                                          << "ab$" << false << 5 << 7;
    QTest::newRow("any case") << "<P>x</P>"
                              << "<p>" << false << 0 << 3;
    QTest::newRow("exact case") << "<P>x</p><p>"
                                << "<p>" << true << 8 << 11;
    // "été " is four characters but six bytes in UTF-8, so a position counted in bytes would be 6
    // instead of 4.
    QTest::newRow("positions count characters") << "été <b>x</b>"
                                                << "<(b)>" << false << 4 << 7;
    QTest::newRow("no match") << "abc"
                              << "\\d+" << false << -1 << -1;
    // The soft breaks that cut the long line into rows are no part of the text.
    QTest::newRow("across the rows of a long line")
        << longLine() << "^<p>(?:ab )+end</p>$" << true << 0 << 21010;
    // Two characters stand before the long line, so its last "ab " starts at 2 + 3 + 6999 * 3 =
    // 21002, and "ab end" is six characters long.
    QTest::newRow("at the end of a long line") << "x\n" + longLine() << "ab end" << true << 21002 << 21008;
}

void TestRegexSearch::find()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(bool, caseSensitive);
    QFETCH(int, foundAnchor);
    QFETCH(int, foundCursor);

    setText(text, 0, 0);
    // Only the rows built from longLine(), with 21010 and 21012 characters, pass this limit.
    if (text.size() > 20000)
        QVERIFY(m_f->edit()->textViewCopies());
    SearchAnswer answer = regexAnswer(find);
    answer.caseSensitive = caseSensitive;
    m_f->prompts.answerDialog(answerSearch(answer));
    QVERIFY(m_f->trigger(CmdSearchFind));

    QVERIFY(m_f->prompts.allAnswersUsed());
    // Find must leave the text alone, whether or not it finds something.
    QCOMPARE(m_f->edit()->textString(), text);
    if (foundAnchor < 0) {
        QCOMPARE(selection(), qMakePair(0, 0));
        QCOMPARE(m_f->status(), kNotFound);
    } else {
        QCOMPARE(selection(), qMakePair(foundAnchor, foundCursor));
        QCOMPARE(m_f->status(), QString());
    }
}

// Find Next from an empty match goes on to the next line start instead of
// finding the same place again.
void TestRegexSearch::findNextMovesPastAnEmptyMatch()
{
    setText("a\nb\nc", 0, 0);
    SearchAnswer answer = regexAnswer("^");
    // With the entire scope each search would start at the top again and Find Next could not move
    // on.
    answer.entireScope = false;
    m_f->prompts.answerDialog(answerSearch(answer));
    QVERIFY(m_f->trigger(CmdSearchFind));
    QList<int> found{selection().second};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(m_f->trigger(CmdSearchFindNext));
        found << selection().second;
    }
    // The lines start at 0, 2 and 4. The empty match at the cursor's own place, 0, is passed over
    // by the first Find already. After 4 no line start is left, so the last two searches leave the
    // cursor there and report that nothing was found.
    QCOMPARE(found, (QList<int>{2, 4, 4, 4}));
    QCOMPARE(m_f->status(), kNotFound);
}

void TestRegexSearch::changeAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("expected");

    QTest::newRow("backslash groups")
        << "<a href=\"a.html\"> <a href=\"b.html\">"
        << "href=\"(\\w+)\\.html\""
        << "href=\"\\1.htm\"" << false << "<a href=\"a.htm\"> <a href=\"b.htm\">";
    // The lazy group ends at the nearest closing tag. A greedy one would run from the first "<b>"
    // to the last "</b>" and give a single replacement.
    QTest::newRow("dollar groups") << "<B>bold</B> <b>x</b>"
                                   << "<b>(.*?)</b>"
                                   << "<strong>$1</strong>" << false
                                   << "<strong>bold</strong> <strong>x</strong>";
    QTest::newRow("exact case") << "<B>bold</B> <b>x</b>"
                                << "<b>(.*?)</b>"
                                << "<strong>$1</strong>" << true << "<B>bold</B> <strong>x</strong>";
    // Each match is empty, so the replacement is a pure insertion, and the search must go on
    // behind it or it would find the same line start for ever.
    QTest::newRow("every line start") << "one\ntwo\nthree"
                                      << "^"
                                      << "  " << false << "  one\n  two\n  three";
    QTest::newRow("every line end") << "one \ntwo  \nthree"
                                    << " +$"
                                    << "" << false << "one\ntwo\nthree";
    // \n stands for a line break in the pattern and in the replacement. The break put in by one
    // replacement is not matched again.
    QTest::newRow("line breaks in and out") << "a\nb\nc"
                                            << "\\n"
                                            << "<br>\\n"
                                            << false << "a<br>\nb<br>\nc";
    // All 7000 repeats are one match, so 21000 characters shrink to a single "x".
    QTest::newRow("across the rows of a long line") << longLine() << "(?:ab )+"
                                                    << "x" << true << "<p>xend</p>";
}

void TestRegexSearch::changeAll()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, expected);

    setText(text, 0, 0);
    // Empties the undo list, so that the failing undo() at the end proves Change All was a single
    // step.
    m_f->edit()->resetUndo();
    SearchAnswer answer = regexAnswer(find, replace, "changeAllButton");
    answer.caseSensitive = caseSensitive;
    m_f->prompts.answerDialog(answerSearch(answer));
    QVERIFY(m_f->trigger(CmdSearchReplace));

    QVERIFY(m_f->prompts.allAnswersUsed());
    QCOMPARE(m_f->edit()->textString(), expected);
    // Change All goes on until a search fails, so the text for a failed search is expected after
    // successful replacements too.
    QCOMPARE(m_f->status(), kNotFound);

    // One Undo puts the whole text back.
    QVERIFY(m_f->trigger(CmdEditUndo));
    QCOMPARE(m_f->edit()->textString(), text);
    QVERIFY(!m_f->edit()->undo());
}

void TestRegexSearch::promptedReplaceFillsInTheGroups()
{
    setText("cat bat rat", 0, 0);
    SearchAnswer answer = regexAnswer("(\\w)at", "$1og", "changeAllButton");
    answer.prompt = true;
    m_f->prompts.answerDialog(answerSearch(answer));
    // Prompts are answered in the order queued: "cat" becomes "cog", "bat" is declined and stays,
    // "rat" becomes "rog". Each replacement must take the group of its own match.
    for (const char *button : {"yesButton", "noButton", "yesButton"}) {
        m_f->prompts.answerDialog([button](QDialog *dialog) {
            child<QPushButton>(dialog, button)->click();
            return dialog->result();
        });
    }
    QVERIFY(m_f->trigger(CmdSearchReplace));

    QVERIFY(m_f->prompts.allAnswersUsed());
    QCOMPARE(m_f->edit()->textString(), QStringLiteral("cog bat rog"));
    QVERIFY(m_f->trigger(CmdEditUndo));
    QCOMPARE(m_f->edit()->textString(), QStringLiteral("cat bat rat"));
}

// Yes to every question replaces what Change All without questions would,
// and asks once for each match: an empty match at the end of the text is
// replaced once, not again and again behind its own replacement.
void TestRegexSearch::promptedChangeAllOfEmptyMatchesEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("questions");

    QTest::newRow("empty everywhere") << "abc"
                                      << "x*"
                                      << "-"
                                      << "-a-b-c-" << 4;
    QTest::newRow("every line end") << "ab\ncd"
                                    << "$"
                                    << "!"
                                    << "ab!\ncd!" << 2;
    QTest::newRow("empty and longer matches") << "baaac"
                                              << "a*"
                                              << "-"
                                              << "-b--c-" << 4;
    QTest::newRow("word boundaries") << "ab cd"
                                     << "\\b"
                                     << "|"
                                     << "|ab| |cd|" << 4;
}

void TestRegexSearch::promptedChangeAllOfEmptyMatchesEnds()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QString, expected);
    QFETCH(int, questions);

    setText(text, 0, 0);
    SearchAnswer answer = regexAnswer(find, replace, "changeAllButton");
    answer.prompt = true;
    m_f->prompts.answerDialog(answerSearch(answer));
    // More Yes answers than matches: a question too many takes one of them.
    for (int i = 0; i < questions + 3; ++i) {
        m_f->prompts.answerDialog([](QDialog *dialog) {
            child<QPushButton>(dialog, "yesButton")->click();
            return dialog->result();
        });
    }
    QVERIFY(m_f->trigger(CmdSearchReplace));

    QCOMPARE(m_f->edit()->textString(), expected);
    int asked = 0;
    for (const ScriptedPrompts::Asked &question : m_f->prompts.asked())
        asked += question.title == QStringLiteral("Replace") ? 1 : 0;
    QCOMPARE(asked, questions);
    QCOMPARE(m_f->status(), kNotFound);
}

// From the cursor, an empty match there is passed over for a longer one at
// the same place; that longer match is what gets replaced, with its groups,
// once without a question and once after Yes.
void TestRegexSearch::replaceTakesTheMatchFound_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<QString>("expected");

    for (const bool prompt : {false, true}) {
        const char *how = prompt ? "after Yes" : "without a question";
        QTest::addRow("empty alternative first, %s", how) << "abc"
                                                          << "|ab"
                                                          << "X" << prompt << "Xc";
        QTest::addRow("lazy optional group, %s", how) << "<b>x"
                                                      << "(<b>)??"
                                                      << "[$1]" << prompt << "[<b>]x";
        QTest::addRow("nothing empty at the cursor, %s", how) << "cat bat"
                                                              << "(\\w)at"
                                                              << "$1og" << prompt << "cog bat";
    }
}

void TestRegexSearch::replaceTakesTheMatchFound()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(bool, prompt);
    QFETCH(QString, expected);

    setText(text, 0, 0);
    SearchAnswer answer = regexAnswer(find, replace);
    answer.entireScope = false;
    answer.prompt = prompt;
    m_f->prompts.answerDialog(answerSearch(answer));
    if (prompt) {
        m_f->prompts.answerDialog([](QDialog *dialog) {
            child<QPushButton>(dialog, "yesButton")->click();
            return dialog->result();
        });
    }
    QVERIFY(m_f->trigger(CmdSearchReplace));

    QVERIFY(m_f->prompts.allAnswersUsed());
    QCOMPARE(m_f->edit()->textString(), expected);
}

// Both patterns are three characters long, so offset 3 is the end of the pattern, where the
// closing character is missing.
void TestRegexSearch::invalidPatternChangesNothing_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("expectedStatus");

    QTest::newRow("find, unclosed group")
        << CmdSearchFind << "(ab"
        << " Invalid regular expression at offset 3: missing closing parenthesis";
    QTest::newRow("change all, unclosed class")
        << CmdSearchReplace << "a[b"
        << " Invalid regular expression at offset 3: missing terminating ] for character class";
}

void TestRegexSearch::invalidPatternChangesNothing()
{
    QFETCH(int, command);
    QFETCH(QString, find);
    QFETCH(QString, expectedStatus);

    // The text holds both patterns literally, "(ab" at 0 and "a[b" at 4. A search that fell back
    // to plain text would find them, and the selection or the text would change.
    setText("(ab a[b ab", 2, 4);
    m_f->edit()->resetUndo();
    m_f->prompts.answerDialog(
        answerSearch(regexAnswer(find, "x", command == CmdSearchFind ? "okButton" : "changeAllButton")));
    QVERIFY(m_f->trigger(command));

    QCOMPARE(m_f->status(), expectedStatus);
    QCOMPARE(m_f->edit()->textString(), QStringLiteral("(ab a[b ab"));
    QCOMPARE(selection(), qMakePair(2, 4));
    QVERIFY(!m_f->edit()->isChanged());
    // Find Next says so again rather than searching.
    m_f->window->showStatus(QString(), 0);
    QVERIFY(m_f->trigger(CmdSearchFindNext));
    // The status was emptied just before, so this message comes from Find Next itself.
    QCOMPARE(m_f->status(), expectedStatus);
    QCOMPARE(m_f->edit()->textString(), QStringLiteral("(ab a[b ab"));
}

// The box comes back ticked, in both dialogs, and the option bits say so.
void TestRegexSearch::optionIsRemembered()
{
    setText("a1 b2", 0, 0);
    m_f->prompts.answerDialog(answerSearch(regexAnswer("[a-z]\\d")));
    QVERIFY(m_f->trigger(CmdSearchFind));
    QVERIFY(SearchState::shared().options & SearchRegularExpression);
    QCOMPARE(selection(), qMakePair(0, 2));

    // Both dialogs are cancelled after the look, so opening the first cannot affect what the
    // second shows.
    QList<bool> ticked;
    for (int command : {CmdSearchFind, CmdSearchReplace}) {
        m_f->prompts.answerDialog([&ticked](QDialog *dialog) {
            ticked << child<QCheckBox>(dialog, "regularExpression")->isChecked();
            child<QPushButton>(dialog, "cancelButton")->click();
            return dialog->result();
        });
        QVERIFY(m_f->trigger(command));
    }
    QCOMPARE(ticked, (QList<bool>{true, true}));

    // The same characters searched for as plain text do not occur in "a1 b2", so the failed search
    // shows that the option is really off.
    SearchAnswer plain = findAnswer("[a-z]\\d");
    m_f->prompts.answerDialog(answerSearch(plain));
    QVERIFY(m_f->trigger(CmdSearchFind));
    QVERIFY(!(SearchState::shared().options & SearchRegularExpression));
    QCOMPARE(m_f->status(), kNotFound);
}

QTEST_MAIN(TestRegexSearch)
#include "tst_regexsearch.moc"
