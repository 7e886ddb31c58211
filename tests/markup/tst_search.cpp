/*
 * Drives the search commands through the menu of a real editor window: Find, Find Next, Replace,
 * Change All with and without prompts, and Go To Line. A test puts text and a selection into the
 * edit control, queues callbacks that will answer the coming dialogs, and then triggers the
 * command, which opens those dialogs. Callbacks must therefore be queued before the trigger.
 * Results are read from the text, the selection, the status text and the search state. That state
 * is shared by all windows and outlives them, so it is reset before each test.
 */
#include "core/commandids.h"
#include "editor/editcontrol.h"
#include "markup/searchstate.h"
#include "support/editorfixture.h"
#include "support/searchanswers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace {

// The leading blank belongs to the message. The text also ends a Change All that replaced
// something, because that command runs until a search fails.
const QString kNotFound = QStringLiteral(" Could not find search term!");

} // namespace

class TestSearch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void find_data();
    void find();
    void notFoundTextClearsAfter40Ticks();
    void cancelledDialogKeepsTheSavedSearch();
    void dialogOptionBits_data();
    void dialogOptionBits();
    void dialogShowsSavedSearch();
    void findTextIsLimitedTo127Characters();
    void typedTextIsKeptAsTyped_data();
    void typedTextIsKeptAsTyped();
    void findNext_data();
    void findNext();
    void firstFindNextAsksInFindMode();
    void replaceOnce();
    void changeAllWithoutPrompt_data();
    void changeAllWithoutPrompt();
    void changeAllWithPrompt_data();
    void changeAllWithPrompt();
    void promptedChangeAllKeepsToTheSelection_data();
    void promptedChangeAllKeepsToTheSelection();
    void findNextAfterChangeAllReplacesAgain();
    void changeAllIsOneUndoStep_data();
    void changeAllIsOneUndoStep();
    void searchStateIsSharedByDocuments();
    void goToLine_data();
    void goToLine();
    void goToLineCancelledKeepsTheCursor();

private:
    // Asks the fixture each time instead of keeping a pointer, because the current edit control
    // changes when a new document is opened.
    [[nodiscard]] EditControl *edit() const { return m_f->edit(); }
    [[nodiscard]] QString status() const { return m_f->status(); }
    void setText(const QString &text, int anchor, int cursor);
    [[nodiscard]] QString text() const { return edit()->textString(); }
    [[nodiscard]] QPair<int, int> selection() const;

    // A fresh window for each test function and each row of its data.
    std::unique_ptr<EditorFixture> m_f;
};

// QtTest calls this before each test function and each row of its data.
void TestSearch::init()
{
    // Without the reset, a Find Next in one test would repeat the search of the test before
    // instead of asking, and the dialogs would show its history.
    SearchState::shared() = SearchState();
    m_f = std::make_unique<EditorFixture>();
    // Empties the status text and its tick count, the values find() expects after a successful
    // search.
    m_f->window->showStatus(QString(), 0);
}

void TestSearch::cleanup()
{
    m_f.reset();
}

// The text is handed over as UTF-8, but anchor and cursor count characters. An anchor behind the
// cursor makes a backward selection.
void TestSearch::setText(const QString &text, int anchor, int cursor)
{
    edit()->setText(text.toUtf8());
    edit()->setSelection(anchor, cursor);
}

// Anchor and cursor in this order, not sorted, so a selection made in the other direction does not
// compare equal.
QPair<int, int> TestSearch::selection() const
{
    return {edit()->selection(EditControl::AnchorSel), edit()->selection(EditControl::CursorSel)};
}

void TestSearch::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("entireScope");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("foundAnchor"); // -1: nothing found, the selection stays
    QTest::addColumn<int>("foundCursor");

    // "one" stands at 0 and 8, "two" at 4 and 12. The expected positions below follow from this.
    const QString t = QStringLiteral("one two one two");
    QTest::newRow("found at the cursor") << t << 0 << 0 << "one" << false << false << false << 0 << 3;
    // The match at 0 starts before the cursor and is passed over. The next one is at 8.
    QTest::newRow("found after the cursor") << t << 1 << 1 << "one" << false << false << false << 8 << 11;
    QTest::newRow("not found") << t << 1 << 1 << "three" << false << false << false << -1 << -1;
    // The search does not wrap round to the top: both matches lie before 12.
    QTest::newRow("nothing after the cursor")
        << t << 12 << 12 << "one" << false << false << false << -1 << -1;
    QTest::newRow("entire scope starts at the top")
        << t << 12 << 12 << "one" << false << true << false << 0 << 3;
    // An empty search text counts as not found, rather than as a match of length 0 at the start.
    QTest::newRow("empty search text") << t << 0 << 0 << "" << false << true << false << -1 << -1;
    QTest::newRow("any case") << "a TeXt b" << 0 << 0 << "text" << false << false << false << 2 << 6;
    QTest::newRow("case-sensitive misses another case")
        << "a TeXt b" << 0 << 0 << "text" << true << false << false << -1 << -1;
    QTest::newRow("case-sensitive finds the exact case")
        << "a TeXt text" << 0 << 0 << "text" << true << false << false << 7 << 11;
    // The selection from 4 to 11 holds "two one", so the entire scope starts at 4 and not at the
    // top of the text, where another "one" stands.
    QTest::newRow("selected scope, entire scope")
        << t << 4 << 11 << "one" << false << true << true << 8 << 11;
    // The cursor is at the end of the selection. The "two" at 4 lies behind it and the one at 12
    // is outside, so nothing is left to find.
    QTest::newRow("selected scope, from the cursor at its end")
        << t << 4 << 11 << "two" << false << false << true << -1 << -1;
    // The same selection made backwards: the cursor is at 4, and the "one" at 8 lies ahead of it.
    QTest::newRow("selected scope, from the cursor at its start")
        << t << 11 << 4 << "one" << false << false << true << 8 << 11;
    QTest::newRow("selected scope ignores text outside")
        << t << 4 << 7 << "one" << false << true << true << -1 << -1;
    // The match would run from 2 to 5, but the selection ends at 4. A match has to lie wholly
    // inside.
    QTest::newRow("selected scope cuts a match off")
        << "abcabc" << 0 << 4 << "cab" << false << true << true << -1 << -1;
    // The counterpart: a match from 1 to 4 ends exactly where the selection does, and counts.
    QTest::newRow("match ending at the selection's end")
        << "abcabc" << 0 << 4 << "bca" << false << true << true << 1 << 4;
    // Each of these letters takes two bytes in UTF-8, so counted in bytes the match would run from
    // 7 to 11 instead of 4 to 6.
    QTest::newRow("positions count characters")
        << "äöü äöü" << 1 << 1 << "äö" << false << false << false << 4 << 6;
}

void TestSearch::find()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(QString, find);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, entireScope);
    QFETCH(bool, selected);
    QFETCH(int, foundAnchor);
    QFETCH(int, foundCursor);

    setText(text, anchor, cursor);
    SearchAnswer answer = findAnswer(find);
    answer.caseSensitive = caseSensitive;
    answer.entireScope = entireScope;
    answer.selected = selected;
    m_f->prompts.answerDialog(answerSearch(answer));
    QVERIFY(m_f->trigger(CmdSearchFind));

    // The search dialog is the only one to come up. A failed search is reported in the status text
    // and not in a message box.
    QCOMPARE(m_f->prompts.asked().size(), 1);
    QCOMPARE(m_f->prompts.asked().first().text, QStringLiteral("SearchDialog"));
    QCOMPARE(m_f->prompts.asked().first().title, QStringLiteral("Search"));
    // The local text from QFETCH hides the method of the same name, hence this->.
    QCOMPARE(text, this->text());
    if (foundAnchor < 0) {
        QCOMPARE(selection(), qMakePair(anchor, cursor));
        QCOMPARE(status(), kNotFound);
        // A failed search sets the count to 40, while a successful one leaves the 0 from init().
        QCOMPARE(m_f->window->app().statusTicks, 40);
    } else {
        QCOMPARE(selection(), qMakePair(foundAnchor, foundCursor));
        QCOMPARE(status(), QString());
        QCOMPARE(m_f->window->app().statusTicks, 0);
    }
}

void TestSearch::notFoundTextClearsAfter40Ticks()
{
    setText("abc", 0, 0);
    m_f->prompts.answerDialog(answerSearch(findAnswer("xyz")));
    QVERIFY(m_f->trigger(CmdSearchFind));
    // After 39 ticks the message must still be there. The next tick, the fortieth, clears it.
    for (int i = 0; i < 39; ++i)
        m_f->window->tick();
    QCOMPARE(status(), kNotFound);
    m_f->window->tick();
    QCOMPARE(status(), QString());
}

void TestSearch::cancelledDialogKeepsTheSavedSearch()
{
    setText("abc abc", 0, 0);
    m_f->prompts.answerDialog(answerSearch(findAnswer("abc")));
    QVERIFY(m_f->trigger(CmdSearchFind));
    const quint32 options = SearchState::shared().options;
    // Makes the comparison further down mean something: with options of 0, a state that was reset
    // would look like one that was kept.
    QVERIFY(options != 0);

    // Differs from the saved search in its command, both texts and the case option, so anything
    // that slipped through from the cancelled dialog would show.
    SearchAnswer cancelled = replaceAnswer("other", "new", false);
    cancelled.caseSensitive = true;
    cancelled.button = "cancelButton";
    m_f->prompts.answerDialog(answerSearch(cancelled));
    m_f->window->showStatus(QString(), 0);
    // Moves the cursor off the first match, so that a search run in spite of Cancel would change
    // the selection.
    edit()->setSelection(1, 1);
    QVERIFY(m_f->trigger(CmdSearchReplace));

    QCOMPARE(status(), QString());
    QCOMPARE(selection(), qMakePair(1, 1));
    QCOMPARE(text(), QStringLiteral("abc abc"));
    const SearchState &state = SearchState::shared();
    QCOMPARE(state.options, options);
    QCOMPARE(state.findText, QStringLiteral("abc"));
    QCOMPARE(state.replaceText, QString());
    QCOMPARE(state.findHistory.entries(), QStringList{"abc"});
    QVERIFY(state.replaceHistory.entries().isEmpty());
}

void TestSearch::dialogOptionBits_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<bool>("entireScope");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("changeAll");
    QTest::addColumn<quint32>("expected");

    // Comparing rows gives the bits: Replace has 0x002 where Find has 0x001, the prompt adds 0x010
    // (0x0A2 to 0x0B2) and Change All adds 0x008 (0x0A2 to 0x0AA). The defaults are not 0: they
    // include 0x0A0, which is gone once every choice is made.
    QTest::newRow("find, defaults") << 301 << false << false << false << false << false << quint32(0x0A1);
    QTest::newRow("find, every choice") << 301 << true << false << true << true << false << quint32(0x145);
    // The prompt is set in the answer, yet the value is the same as for the defaults.
    QTest::newRow("find ignores the prompt")
        << 301 << false << true << false << false << false << quint32(0x0A1);
    QTest::newRow("replace, defaults") << 302 << false << false << false << false << false << quint32(0x0A2);
    QTest::newRow("replace, prompt") << 302 << false << true << false << false << false << quint32(0x0B2);
    QTest::newRow("replace, change all") << 302 << false << false << false << false << true << quint32(0x0AA);
    QTest::newRow("replace, every choice") << 302 << true << true << true << true << true << quint32(0x15E);
}

void TestSearch::dialogOptionBits()
{
    QFETCH(int, command);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, prompt);
    QFETCH(bool, entireScope);
    QFETCH(bool, selected);
    QFETCH(bool, changeAll);
    QFETCH(quint32, expected);

    setText("nothing here", 0, 0);
    // "absent" does not occur in the text. Nothing is replaced and no prompt comes up even where
    // the prompt is chosen, so one queued answer is enough. The same answer serves Find, too.
    SearchAnswer answer = replaceAnswer("absent", "x", changeAll);
    answer.caseSensitive = caseSensitive;
    answer.prompt = prompt;
    answer.entireScope = entireScope;
    answer.selected = selected;
    m_f->prompts.answerDialog(answerSearch(answer));
    QVERIFY(m_f->trigger(command));
    QCOMPARE(SearchState::shared().options, expected);
    // Find must leave the saved replacement empty, although the answer carries one.
    QCOMPARE(SearchState::shared().replaceText,
             command == CmdSearchReplace ? QStringLiteral("x") : QString());
}

// What a search dialog showed when it came up.
struct DialogView {
    QString name;
    QStringList findItems;
    QStringList replaceItems;
    QString findEntry;
    QString replaceEntry;
    int findLimit = 0;
    int replaceLimit = 0;
    bool caseSensitive = false;
    bool prompt = false;
    bool entireScope = false;
    bool selected = false;
    // Starts as true, against the expected value, so a dialog that was never looked at fails the
    // check.
    bool helpEnabled = true;
    // True if exactly one button is checked in each of the two pairs, from cursor or entire scope,
    // and global or selected.
    bool oneOriginAndScope = false;
};

// Returns a callback that copies what the dialog shows into the view and then cancels, so that
// looking does not change the saved search. The view is held by pointer and must live until the
// command has run.
static std::function<int(QDialog *)> lookAt(DialogView *view)
{
    return [view](QDialog *dialog) {
        auto items = [](QComboBox *combo) {
            QStringList texts;
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
            return texts;
        };
        view->name = dialog->objectName();
        auto *find = child<QComboBox>(dialog, "findText");
        view->findItems = items(find);
        view->findEntry = find->currentText();
        view->findLimit = find->lineEdit()->maxLength();
        // Looked up with findChild(), which gives null where a dialog has no such field. The view
        // then keeps its defaults.
        if (auto *replace = dialog->findChild<QComboBox *>(QStringLiteral("replaceText"))) {
            view->replaceItems = items(replace);
            view->replaceEntry = replace->currentText();
            view->replaceLimit = replace->lineEdit()->maxLength();
        }
        view->caseSensitive = child<QCheckBox>(dialog, "caseSensitive")->isChecked();
        if (auto *prompt = dialog->findChild<QCheckBox *>(QStringLiteral("promptOnReplace")))
            view->prompt = prompt->isChecked();
        view->entireScope = child<QRadioButton>(dialog, "entireScope")->isChecked();
        view->selected = child<QRadioButton>(dialog, "selected")->isChecked();
        view->helpEnabled = child<QPushButton>(dialog, "helpButton")->isEnabled();
        // Comparing two checked states with != is true only if one of them is on and the other
        // off.
        view->oneOriginAndScope =
            child<QRadioButton>(dialog, "fromCursor")->isChecked() != view->entireScope &&
            child<QRadioButton>(dialog, "global")->isChecked() != view->selected;
        child<QPushButton>(dialog, "cancelButton")->click();
        return dialog->result();
    };
}

void TestSearch::dialogShowsSavedSearch()
{
    setText("alpha beta gamma", 0, 0);
    DialogView fresh;
    // The state is still fresh here, so this look shows the defaults. It is cancelled, which
    // leaves the searches below to start from the same state.
    m_f->prompts.answerDialog(lookAt(&fresh));
    QVERIFY(m_f->trigger(CmdSearchReplace));
    QCOMPARE(fresh.name, QStringLiteral("SearchReplaceDialog"));
    QVERIFY(!fresh.caseSensitive && !fresh.prompt && !fresh.entireScope && !fresh.selected);
    QVERIFY(!fresh.helpEnabled);
    QVERIFY(fresh.oneOriginAndScope);

    // Fills the history in the order alpha, beta, gamma. The last search leaves "gamma" selected,
    // and the Replace below uses that selection as its scope.
    for (const char *word : {"alpha", "beta", "gamma"}) {
        m_f->prompts.answerDialog(answerSearch(findAnswer(word)));
        QVERIFY(m_f->trigger(CmdSearchFind));
    }
    SearchAnswer replace = replaceAnswer("alpha", "A", false);
    // Ticks everything at once, so that the next dialogs can be checked for all the choices.
    replace.caseSensitive = replace.prompt = replace.entireScope = replace.selected = true;
    m_f->prompts.answerDialog(answerSearch(replace));
    QVERIFY(m_f->trigger(CmdSearchReplace));
    // One look, three searches and the Replace dialog.
    QCOMPARE(m_f->prompts.asked().size(), 5); // the selected "gamma" holds no "alpha": no prompt

    DialogView find;
    DialogView replaceView;
    m_f->prompts.answerDialog(lookAt(&find));
    QVERIFY(m_f->trigger(CmdSearchFind));
    m_f->prompts.answerDialog(lookAt(&replaceView));
    QVERIFY(m_f->trigger(CmdSearchReplace));

    QCOMPARE(find.name, QStringLiteral("SearchDialog"));
    // Newest first and without duplicates: the histories were gamma, beta, alpha until the Replace
    // used "alpha" again and moved it to the front.
    QCOMPARE(find.findItems, (QStringList{"alpha", "gamma", "beta"}));
    // The entry itself opens empty. The earlier texts are offered in the list only.
    QCOMPARE(find.findEntry, QString());
    QCOMPARE(find.findLimit, 127);
    // These choices were made in the Replace dialog. Find shows them as well, because both read
    // one saved state.
    QVERIFY(find.caseSensitive && find.entireScope && find.selected);
    QVERIFY(!find.helpEnabled);
    QVERIFY(find.oneOriginAndScope);

    QCOMPARE(replaceView.findItems, (QStringList{"alpha", "gamma", "beta"}));
    QCOMPARE(replaceView.replaceItems, QStringList{"A"});
    QCOMPARE(replaceView.replaceEntry, QString());
    QCOMPARE(replaceView.replaceLimit, 127);
    QVERIFY(replaceView.caseSensitive && replaceView.prompt && replaceView.entireScope &&
            replaceView.selected);
}

void TestSearch::findTextIsLimitedTo127Characters()
{
    // The y is the last character that fits: 126 x and one y make 127.
    const QString long127 = QString(126, QLatin1Char('x')) + QLatin1Char('y');
    setText(long127 + "z", 0, 0);
    // Offers 130 characters. Without the limit the search would fail, because the text has one z
    // after the y and not three.
    m_f->prompts.answerDialog(answerSearch(findAnswer(long127 + "zzz")));
    QVERIFY(m_f->trigger(CmdSearchFind));
    QCOMPARE(SearchState::shared().findText, long127);
    QCOMPARE(selection(), qMakePair(0, 127));
}

// The histories hold entries that a completing field could put in place of the typed text, either
// longer ones or the same word in another case.
void TestSearch::typedTextIsKeptAsTyped_data()
{
    QTest::addColumn<QStringList>("history"); // searched for earlier, oldest first
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pressReturn"); // else O~K is clicked

    QTest::newRow("prefix of an entry, OK") << QStringList{"abcd"} << "ab" << false;
    QTest::newRow("prefix of an entry, Return") << QStringList{"abcd"} << "ab" << true;
    QTest::newRow("prefix in another case") << QStringList{"ABCD"} << "ab" << false;
    QTest::newRow("entry in another case, OK") << QStringList{"Cat"} << "cat" << false;
    QTest::newRow("entry in another case, Return") << QStringList{"Cat"} << "cat" << true;
}

// The entry field takes what is typed: the history is offered in the list, it
// neither completes nor recases the text.
void TestSearch::typedTextIsKeptAsTyped()
{
    QFETCH(QStringList, history);
    QFETCH(QString, typed);
    QFETCH(bool, pressReturn);

    // Holds each of the words, so the earlier searches have something to find.
    setText("cat Cat ab abcd ABCD", 0, 0);
    // Oldest first, so the last entry of the list is the most recent search when the dialog opens.
    for (const QString &text : history) {
        m_f->prompts.answerDialog(answerSearch(findAnswer(text)));
        QVERIFY(m_f->trigger(CmdSearchFind));
    }
    m_f->prompts.answerDialog([typed, pressReturn](QDialog *dialog) {
        // Key events need a dialog that is visible and active. If it does not become active, the
        // callback gives up with Rejected, and the checks on the saved text fail.
        dialog->show();
        if (!QTest::qWaitForWindowActive(dialog))
            return int(QDialog::Rejected);
        auto *find = child<QComboBox>(dialog, "findText");
        find->setFocus();
        // Sends real key presses to the entry's line edit, because completion reacts to typing and
        // not to a text set by the program.
        QTest::keyClicks(find->lineEdit(), typed);
        // Return goes through the entry field and OK does not, so both ways of accepting are
        // covered.
        if (pressReturn)
            QTest::keyClick(find->lineEdit(), Qt::Key_Return);
        else
            child<QPushButton>(dialog, "okButton")->click();
        return dialog->result();
    });
    QVERIFY(m_f->trigger(CmdSearchFind));
    // One dialog for each earlier search and one for the typed text, with no further questions.
    QCOMPARE(m_f->prompts.asked().size(), history.size() + 1);
    QCOMPARE(SearchState::shared().findText, typed);
    // The newest entry comes first and must have the case that was typed, even where the history
    // held the word in another case.
    QCOMPARE(SearchState::shared().findHistory.entries().first(), typed);
}

void TestSearch::findNext_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("entireScope");
    QTest::addColumn<bool>("selected");
    // Where the selection starts after Find and after each Find Next; -1: not found.
    QTest::addColumn<QList<int>>("starts");

    // The matches start at 0, 3 and 6. Each search goes on from the end of the match before, and
    // the fourth finds nothing.
    QTest::newRow("from the cursor walks the matches") << 0 << 0 << false << false << QList<int>{0, 3, 6, -1};
    // The entire scope begins at the top for each search, Find Next included, so the match at 0
    // comes up each time.
    QTest::newRow("entire scope finds the first match again")
        << 4 << 4 << true << false << QList<int>{0, 0, 0};
    // The first match becomes the new selection and with it the new scope. The cursor is at its
    // end, at 2, so nothing is left inside.
    QTest::newRow("selected scope searches within the last match")
        << 8 << 0 << false << true << QList<int>{0, -1};
    // Here the scope is the match as well, but the search starts at its beginning and finds it
    // again.
    QTest::newRow("selected, entire scope keeps the match") << 0 << 8 << true << true << QList<int>{0, 0, 0};
}

void TestSearch::findNext()
{
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(bool, entireScope);
    QFETCH(bool, selected);
    QFETCH(QList<int>, starts);

    setText("ab ab ab", anchor, cursor);
    SearchAnswer answer = findAnswer("ab");
    answer.entireScope = entireScope;
    answer.selected = selected;
    m_f->prompts.answerDialog(answerSearch(answer));
    QList<int> seen;
    for (int i = 0; i < starts.size(); ++i) {
        // The status text is the sign of a failed search here, so a message from the round before
        // has to go first.
        m_f->window->showStatus(QString(), 0);
        QVERIFY(m_f->trigger(i == 0 ? CmdSearchFind : CmdSearchFindNext));
        if (status() == kNotFound) {
            seen << -1;
        } else {
            seen << edit()->selection(EditControl::MinSel);
            // A found "ab" must be selected in full, so the selection ends two characters after
            // its start.
            QCOMPARE(edit()->selection(EditControl::MaxSel), seen.last() + 2);
        }
    }
    QCOMPARE(seen, starts);
    // The dialog came up for Find only. Find Next repeats the saved search without asking.
    QCOMPARE(m_f->prompts.asked().size(), 1);
}

// With no search saved yet, Find Next has to ask for one, and it opens the Find dialog rather than
// the Replace dialog.
void TestSearch::firstFindNextAsksInFindMode()
{
    setText("x ab", 0, 0);
    m_f->prompts.answerDialog(answerSearch(findAnswer("ab")));
    QVERIFY(m_f->trigger(CmdSearchFindNext));
    QCOMPARE(m_f->prompts.asked().size(), 1);
    QCOMPARE(m_f->prompts.asked().first().text, QStringLiteral("SearchDialog"));
    // Of the two command bits only the one for Find may be set, as in dialogOptionBits_data().
    QCOMPARE(SearchState::shared().options & 0x003, quint32(0x001));
    QCOMPARE(selection(), qMakePair(2, 4));
}

void TestSearch::replaceOnce()
{
    setText("x cat y cat", 0, 0);
    m_f->prompts.answerDialog(answerSearch(replaceAnswer("cat", "tiger", false)));
    QVERIFY(m_f->trigger(CmdSearchReplace));
    QCOMPARE(m_f->prompts.asked().first().text, QStringLiteral("SearchReplaceDialog"));
    QCOMPARE(m_f->prompts.asked().first().title, QStringLiteral("Search/Replace"));
    // Without Change All only the first match is replaced and the second "cat" stays.
    QCOMPARE(text(), QStringLiteral("x tiger y cat"));
    // The cursor ends behind the new text with nothing selected: "tiger" starts at 2 and is five
    // characters long.
    QCOMPARE(selection(), qMakePair(7, 7));
    QCOMPARE(status(), QString());
    QCOMPARE(SearchState::shared().replaceHistory.entries(), QStringList{"tiger"});
}

void TestSearch::changeAllWithoutPrompt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("entireScope");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("expected");
    // Where something was replaced, the cursor is expected right behind the last replacement,
    // counted in the changed text.
    QTest::addColumn<int>("cursorAfter"); // -1: the selection stays as it was

    // The last "dog" starts at 13, so the cursor ends at 16.
    QTest::newRow("three matches") << "cat, cat and cat" << 0 << 0 << "cat"
                                   << "dog" << false << false << false << "dog, dog and dog" << 16;
    // The first "cat" starts before the cursor at 2 and is left as it is.
    QTest::newRow("from the cursor leaves earlier matches")
        << "cat cat cat" << 2 << 2 << "cat"
        << "dog" << false << false << false << "cat dog dog" << 11;
    QTest::newRow("entire scope from a cursor at the end")
        << "cat cat cat" << 11 << 11 << "cat"
        << "dog" << false << true << false << "dog dog dog" << 11;
    // The search goes on behind the text just put in. If it looked at the replacement again, it
    // would find "a" there without end.
    QTest::newRow("replacement holding the search text") << "a-a" << 0 << 0 << "a"
                                                         << "aa" << false << false << false << "aa-aa" << 5;
    QTest::newRow("any case") << "Cat cAT" << 0 << 0 << "cat"
                              << "tiger" << false << false << false << "tiger tiger" << 11;
    QTest::newRow("exact case") << "Cat cat" << 0 << 0 << "cat"
                                << "tiger" << true << false << false << "Cat tiger" << 9;
    // An empty replacement deletes. The second tag started behind "x</B>", so the cursor ends at
    // 5.
    QTest::newRow("deleting") << "<B>x</B><B>y</B>" << 0 << 0 << "<B>"
                              << "" << false << false << false << "x</B>y</B>" << 5;
    QTest::newRow("no match leaves the selection") << "abc" << 1 << 2 << "x"
                                                   << "y" << false << false << false << "abc" << -1;
    QTest::newRow("empty search text changes nothing") << "abc" << 0 << 0 << ""
                                                       << "y" << false << true << false << "abc" << -1;
    // The end of the scope moves from 4 to 3, 2, 1 and 0 with the deletions. With a fixed end at
    // 4, characters from outside would move in and be deleted too.
    QTest::newRow("selected scope, shorter replacement stays inside")
        << "aaaaaaaa" << 0 << 4 << "a"
        << "" << false << true << true << "aaaa" << 0;
    // The other direction: each replacement adds one character, so the end moves from 4 to 8 and
    // all four selected matches are reached.
    QTest::newRow("selected scope, longer replacement reaches its end")
        << "aaaaaaaa" << 0 << 4 << "a"
        << "bb" << false << true << true << "bbbbbbbbaaaa" << 8;
    // The selection runs from 4 to 12 with the cursor at its start. It holds the matches at 4 and
    // 8, while those at 0 and 12 lie outside.
    QTest::newRow("selected scope from the cursor")
        << "cat cat cat cat" << 12 << 4 << "cat"
        << "dog" << false << false << true << "cat dog dog cat" << 11;
    // "€" is one character but three bytes in UTF-8. The last one stands at 5, so the cursor ends
    // at 6.
    QTest::newRow("characters outside ASCII") << "äcat ä cat" << 0 << 0 << "cat"
                                              << "€" << false << false << false << "ä€ ä €" << 6;
}

void TestSearch::changeAllWithoutPrompt()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, entireScope);
    QFETCH(bool, selected);
    QFETCH(QString, expected);
    QFETCH(int, cursorAfter);

    setText(text, anchor, cursor);
    SearchAnswer answer = replaceAnswer(find, replace, true);
    answer.caseSensitive = caseSensitive;
    answer.entireScope = entireScope;
    answer.selected = selected;
    m_f->prompts.answerDialog(answerSearch(answer));
    QVERIFY(m_f->trigger(CmdSearchReplace));

    // Without the prompt option no question may follow the Replace dialog.
    QCOMPARE(m_f->prompts.asked().size(), 1);
    QCOMPARE(this->text(), expected);
    QCOMPARE(selection(), cursorAfter < 0 ? qMakePair(anchor, cursor) : qMakePair(cursorAfter, cursorAfter));
    // Expected for each row, since Change All ends only when a search fails, whether or not it
    // replaced something before.
    QCOMPARE(status(), kNotFound);
    // The bit that dialogOptionBits_data() shows for Change All.
    QVERIFY(SearchState::shared().options & 0x008);
}

void TestSearch::changeAllWithPrompt_data()
{
    QTest::addColumn<bool>("changeAll");
    QTest::addColumn<QStringList>("answers"); // buttons pressed in the prompts
    QTest::addColumn<QList<int>>("askedAt");  // start of the match selected at each prompt
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("notFound");
    QTest::addColumn<QList<int>>("selectionAfter"); // anchor and cursor when the command ends

    const QString yes = "yesButton", no = "noButton", all = "changeAllButton", cancel = "cancelButton";
    // The three matches stand at 0, 4 and 8, and stay there after a replacement because "dog" is
    // as long as "cat".
    QTest::newRow("yes to each") << true << QStringList{yes, yes, yes} << QList<int>{0, 4, 8} << "dog dog dog"
                                 << true << QList<int>{11, 11};
    QTest::newRow("no to the first") << true << QStringList{no, yes, yes} << QList<int>{0, 4, 8}
                                     << "cat dog dog" << true << QList<int>{11, 11};
    // A declined match stays selected. After the last No the selection is still 8 to 11, and the
    // search that fails behind it does not move it.
    QTest::newRow("no to each") << true << QStringList{no, no, no} << QList<int>{0, 4, 8} << "cat cat cat"
                                << true << QList<int>{8, 11};
    // One prompt is enough: the remaining matches are replaced without further questions.
    QTest::newRow("change all at the first")
        << true << QStringList{all} << QList<int>{0} << "dog dog dog" << true << QList<int>{11, 11};
    QTest::newRow("no, then change all")
        << true << QStringList{no, all} << QList<int>{0, 4} << "cat dog dog" << true << QList<int>{11, 11};
    // The first replacement stays, and the match that was asked about remains selected from 4 to
    // 7. Cancel ends with the same status text as a failed search.
    QTest::newRow("cancel at the second")
        << true << QStringList{yes, cancel} << QList<int>{0, 4} << "dog cat cat" << true << QList<int>{4, 7};
    QTest::newRow("replace once, yes")
        << false << QStringList{yes} << QList<int>{0} << "dog cat cat" << false << QList<int>{3, 3};
    // After No to a single replacement the match stays selected and the status text stays empty,
    // unlike after Cancel in the next row.
    QTest::newRow("replace once, no")
        << false << QStringList{no} << QList<int>{0} << "cat cat cat" << false << QList<int>{0, 3};
    QTest::newRow("replace once, cancel")
        << false << QStringList{cancel} << QList<int>{0} << "cat cat cat" << true << QList<int>{0, 3};
    // Without Change All in the dialog the prompt's Change All replaces this match only.
    QTest::newRow("replace once, change all")
        << false << QStringList{all} << QList<int>{0} << "dog cat cat" << false << QList<int>{3, 3};
}

void TestSearch::changeAllWithPrompt()
{
    QFETCH(bool, changeAll);
    QFETCH(QStringList, answers);
    QFETCH(QList<int>, askedAt);
    QFETCH(QString, expected);
    QFETCH(bool, notFound);
    QFETCH(QList<int>, selectionAfter);

    setText("cat cat cat", 0, 0);
    SearchAnswer answer = replaceAnswer("cat", "dog", changeAll);
    answer.prompt = true;
    m_f->prompts.answerDialog(answerSearch(answer));
    QStringList questions;
    QList<int> matches;
    for (const QString &button : answers) {
        // Reads the selection while the prompt is open, so the match must already be selected when
        // the question appears. The locals are held by reference, which works because the prompts
        // run during the trigger below.
        m_f->prompts.answerDialog([this, button, &questions, &matches](QDialog *dialog) {
            questions << child<QLabel>(dialog, "question")->text();
            matches << edit()->selection(EditControl::MinSel);
            child<QPushButton>(dialog, qPrintable(button))->click();
            return dialog->result();
        });
    }
    QVERIFY(m_f->trigger(CmdSearchReplace));

    QVERIFY(m_f->prompts.allAnswersUsed());
    // The Replace dialog and one prompt for each answer.
    QCOMPARE(m_f->prompts.asked().size(), 1 + answers.size());
    for (int i = 1; i < m_f->prompts.asked().size(); ++i) {
        QCOMPARE(m_f->prompts.asked().at(i).text, QStringLiteral("ReplacePromptDialog"));
        QCOMPARE(m_f->prompts.asked().at(i).title, QStringLiteral("Replace"));
    }
    QCOMPARE(questions, QStringList(answers.size(), QStringLiteral("Replace this occurance of 'cat'?")));
    QCOMPARE(matches, askedAt);
    QCOMPARE(text(), expected);
    QCOMPARE(status(), notFound ? kNotFound : QString());
    QCOMPARE(selection(), qMakePair(selectionAfter.at(0), selectionAfter.at(1)));
    // The bit that the prompt option sets in dialogOptionBits_data().
    QVERIFY(SearchState::shared().options & 0x010);
}

void TestSearch::promptedChangeAllKeepsToTheSelection_data()
{
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QString>("expected");

    QTest::newRow("shorter replacement") << ""
                                         << "aaaa";
    QTest::newRow("longer replacement") << "bb"
                                        << "bbbbbbbbaaaa";
}

// The first four characters are selected; the scope's end moves with each
// replacement, so exactly the four selected matches are asked about.
void TestSearch::promptedChangeAllKeepsToTheSelection()
{
    QFETCH(QString, replace);
    QFETCH(QString, expected);

    setText("aaaaaaaa", 0, 4);
    SearchAnswer answer = replaceAnswer("a", replace, true);
    answer.prompt = answer.entireScope = answer.selected = true;
    m_f->prompts.answerDialog(answerSearch(answer));
    int asked = 0;
    // Queues two more answers than are needed. If the scope ran past the selection, the count
    // below would rise to 5 or 6 instead of a prompt staying without an answer.
    for (int i = 0; i < 6; ++i) {
        m_f->prompts.answerDialog([&asked](QDialog *dialog) {
            ++asked;
            child<QPushButton>(dialog, "yesButton")->click();
            return dialog->result();
        });
    }
    QVERIFY(m_f->trigger(CmdSearchReplace));
    QCOMPARE(asked, 4);
    QCOMPARE(text(), expected);
}

// Find Next repeats the whole saved command: after a Change All it replaces all matches in the new
// text, without opening a dialog.
void TestSearch::findNextAfterChangeAllReplacesAgain()
{
    setText("cat cat", 0, 0);
    m_f->prompts.answerDialog(answerSearch(replaceAnswer("cat", "dog", true)));
    QVERIFY(m_f->trigger(CmdSearchReplace));
    QCOMPARE(text(), QStringLiteral("dog dog"));

    setText("cat x cat x", 0, 0);
    // Removes the message left by the first Change All, so the check at the end sees the one from
    // Find Next.
    m_f->window->showStatus(QString(), 0);
    QVERIFY(m_f->trigger(CmdSearchFindNext));
    QCOMPARE(m_f->prompts.asked().size(), 1);
    QCOMPARE(text(), QStringLiteral("dog x dog x"));
    // The second "dog" starts at 6 in the changed text, so the cursor ends at 9.
    QCOMPARE(selection(), qMakePair(9, 9));
    QCOMPARE(status(), kNotFound);
}

void TestSearch::changeAllIsOneUndoStep_data()
{
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<QStringList>("answers");

    QTest::newRow("without prompt") << false << QStringList();
    // One answer for each of the four matches. The No in the middle must not split the undo step.
    QTest::newRow("yes and no in the prompt")
        << true << QStringList{"yesButton", "noButton", "yesButton", "yesButton"};
    // Two answers for four matches: the second one replaces the rest without asking.
    QTest::newRow("change all in the prompt") << true << QStringList{"yesButton", "changeAllButton"};
}

void TestSearch::changeAllIsOneUndoStep()
{
    QFETCH(bool, prompt);
    QFETCH(QStringList, answers);

    setText("cat cat cat cat", 0, 0);
    // The text has 15 characters, so this is its end. The "!" typed there is an undo step of its
    // own, made before the Change All.
    edit()->setSelection(15, 15);
    edit()->insert("!");
    // Back to the top, since the search runs from the cursor and all four matches have to lie
    // ahead of it.
    edit()->setSelection(0, 0);
    SearchAnswer answer = replaceAnswer("cat", "tiger", true);
    answer.prompt = prompt;
    m_f->prompts.answerDialog(answerSearch(answer));
    for (const QString &button : answers) {
        m_f->prompts.answerDialog([button](QDialog *dialog) {
            child<QPushButton>(dialog, qPrintable(button))->click();
            return dialog->result();
        });
    }
    QVERIFY(m_f->trigger(CmdSearchReplace));
    QVERIFY(m_f->prompts.allAnswersUsed());
    // Makes sure that something was replaced. Otherwise the first Undo would have nothing of the
    // Change All to take back.
    QVERIFY(text() != QStringLiteral("cat cat cat cat!"));

    // The first Undo takes back all replacements and keeps the "!". The second one removes the
    // "!", which shows that the steps were not merged.
    QVERIFY(edit()->undo());
    QCOMPARE(text(), QStringLiteral("cat cat cat cat!"));
    QVERIFY(edit()->undo());
    QCOMPARE(text(), QStringLiteral("cat cat cat cat"));
}

void TestSearch::searchStateIsSharedByDocuments()
{
    setText("ab ab", 0, 0);
    m_f->prompts.answerDialog(answerSearch(findAnswer("ab")));
    QVERIFY(m_f->trigger(CmdSearchFind));
    // Kept only to compare the pointers and see that the new document has a control of its own.
    EditControl *first = edit();

    QVERIFY(m_f->trigger(CmdFileNew));
    QVERIFY(edit() != first);
    setText("x ab", 0, 0);
    QVERIFY(m_f->trigger(CmdSearchFindNext));
    // The search made in the first document is used in the second, so no new dialog comes up.
    QCOMPARE(m_f->prompts.asked().size(), 1);
    QCOMPARE(selection(), qMakePair(2, 4));
}

void TestSearch::goToLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("countText");
    QTest::addColumn<int>("shownLine");
    QTest::addColumn<int>("lastLine");
    QTest::addColumn<int>("position");

    // The lines start at 0, 2 and 5, which gives the expected positions below.
    const QString t = QStringLiteral("a\nbb\nccc");
    QTest::newRow("middle line") << t << 0 << 2 << "of 3" << 1 << 3 << 2;
    QTest::newRow("first line") << t << 6 << 1 << "of 3" << 3 << 3 << 0;
    QTest::newRow("last line") << t << 3 << 3 << "of 3" << 2 << 3 << 5;
    QTest::newRow("0 stays at line 1") << t << 6 << 0 << "of 3" << 3 << 3 << 0;
    // 99 is cut down to the maximum of 3, and the cursor goes to the start of the last line.
    QTest::newRow("beyond the last line") << t << 0 << 99 << "of 3" << 1 << 3 << 5;
    // The text ends with a line break, and the empty line behind it counts as the third, starting
    // at 4.
    QTest::newRow("empty last line counts") << "a\nb\n" << 0 << 3 << "of 3" << 1 << 3 << 4;
    QTest::newRow("empty text") << "" << 0 << 1 << "of 1" << 1 << 1 << 0;
    // The second line starts at 4: three letters and the line break, counted in characters and not
    // in bytes.
    QTest::newRow("characters outside ASCII") << "äöü\n€x" << 0 << 2 << "of 2" << 1 << 2 << 4;
}

void TestSearch::goToLine()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, value);
    QFETCH(QString, countText);
    QFETCH(int, shownLine);
    QFETCH(int, lastLine);
    QFETCH(int, position);

    setText(text, cursor, cursor);
    QString shownCount;
    int shownValue = 0, minimum = 0, maximum = 0;
    // The callback runs during the trigger below, so it may write to the locals by reference.
    m_f->prompts.answerDialog([&](QDialog *dialog) {
        auto *spin = child<QSpinBox>(dialog, "lineNumber");
        shownCount = child<QLabel>(dialog, "lineCount")->text();
        // The value is read before a new one is set, because it shows the line of the cursor when
        // the dialog opened.
        shownValue = spin->value();
        minimum = spin->minimum();
        maximum = spin->maximum();
        spin->setValue(value);
        child<QPushButton>(dialog, "okButton")->click();
        return dialog->result();
    });
    QVERIFY(m_f->trigger(CmdSearchGoToLine));

    QCOMPARE(m_f->prompts.asked().size(), 1);
    QCOMPARE(m_f->prompts.asked().first().text, QStringLiteral("GoToLineDialog"));
    QCOMPARE(m_f->prompts.asked().first().title, QStringLiteral("Go To"));
    QCOMPARE(shownCount, countText);
    QCOMPARE(shownValue, shownLine);
    QCOMPARE(minimum, 1);
    QCOMPARE(maximum, lastLine);
    // The cursor goes to the start of the line with nothing selected.
    QCOMPARE(selection(), qMakePair(position, position));
}

void TestSearch::goToLineCancelledKeepsTheCursor()
{
    // A real selection instead of a bare cursor, so that a lost anchor would show as well.
    setText("a\nbb\nccc", 1, 3);
    m_f->prompts.answerDialog([](QDialog *dialog) {
        // Enters another line first, so the test shows that Cancel drops the number and not just
        // that nothing was entered.
        child<QSpinBox>(dialog, "lineNumber")->setValue(3);
        child<QPushButton>(dialog, "cancelButton")->click();
        return dialog->result();
    });
    QVERIFY(m_f->trigger(CmdSearchGoToLine));
    QCOMPARE(m_f->prompts.asked().size(), 1);
    QCOMPARE(selection(), qMakePair(1, 3));
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
