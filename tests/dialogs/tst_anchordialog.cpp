/*
 * Tests the dialog that inserts an HTML anchor, first through anchorMarkup() alone and then
 * through the whole command. The command tests share one pattern: an EditorFixture gets a document
 * and a selection, a lambda is queued with answerDialog(), and trigger(CmdPageAnchor) opens the
 * dialog, which the lambda fills in and closes by returning a result code. The checks then look at
 * the document, the cursor and the list of prompts that were asked. Answers must be queued before
 * the trigger, because the dialog is answered while the command runs.
 */
#include "core/commandids.h"
#include "dialogs/anchordialog.h"
#include "support/editorfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestAnchorDialog : public QObject {
    Q_OBJECT

private slots:
    void buildsMarkup_data();
    void buildsMarkup();
    void placesElementAndCursor_data();
    void placesElementAndCursor();
    void lowercaseKeepsValuesAndText();
    void cancelInsertsNothing();
    void offersSchemesAndStartsEmpty();
    void findMakesLinkRelative_data();
    void findMakesLinkRelative();
    void droppedFileBecomesRelativeTarget();
    void longSelectionKeptWhole();
};

void TestAnchorDialog::buildsMarkup_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lowercase");
    QTest::addColumn<QString>("markup");

    // HREF is written even when the target is empty, whereas NAME appears only when a name was
    // given.
    QTest::newRow("all empty") << ""
                               << ""
                               << "" << false << "<A HREF=\"\"></A>";
    QTest::newRow("target and text") << "pics/a.htm"
                                     << ""
                                     << "Pictures" << false << "<A HREF=\"pics/a.htm\">Pictures</A>";
    QTest::newRow("name only") << ""
                               << "top"
                               << "" << false << "<A HREF=\"\" NAME=\"top\"></A>";
    QTest::newRow("all three") << "#top"
                               << "here"
                               << "Back" << false << "<A HREF=\"#top\" NAME=\"here\">Back</A>";
    // Lowering changes the tag and attribute names only. The values keep their case, since paths
    // and anchor names can be case-sensitive.
    QTest::newRow("lower case: tags only")
        << "Pics/A.HTM"
        << "Top"
        << "MORE" << true << "<a href=\"Pics/A.HTM\" name=\"Top\">MORE</a>";
    // The lowering also reaches tags inside the anchor text: <B> becomes <b>, while the word Bold
    // between them is left alone.
    QTest::newRow("tags typed in the anchor text are lowered too")
        << "x.htm"
        << ""
        << "<B>Bold</B>" << true << "<a href=\"x.htm\"><b>Bold</b></a>";
}

void TestAnchorDialog::buildsMarkup()
{
    QFETCH(QString, target);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, lowercase);
    QFETCH(QString, markup);

    QCOMPARE(anchorMarkup({target, name, text}, lowercase), markup);
}

// The cursor goes where typing is still needed: into the empty HREF if all fields are empty,
// before </A> if only the text is missing, and otherwise after the element. In the first row the
// element starts at 4 and is 24 characters long, so the cursor ends at 28.
void TestAnchorDialog::placesElementAndCursor_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("keepSelectionAsText");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("cursor");

    // The document is "see word now" with "word" selected backwards (8 -> 4).
    QTest::newRow("target only: cursor after the element")
        << "a.htm"
        << "" << true << QByteArray("see <A HREF=\"a.htm\">word</A> now") << 28;
    // The element starts at 4 and <A HREF=" takes 9 characters, which puts the cursor at 13,
    // between the quotes.
    QTest::newRow("nothing at all: cursor in the empty HREF")
        << ""
        << "" << false << QByteArray("see <A HREF=\"\"></A> now") << 13;
    // The opening tag with a.htm is 16 characters long, so 4 + 16 = 20 is just before </A>.
    QTest::newRow("target, no text: cursor before </A>")
        << "a.htm"
        << "" << false << QByteArray("see <A HREF=\"a.htm\"></A> now") << 20;
    // A name alone is enough to move the cursor out of the HREF: the opening tag has 20
    // characters, and 4 + 20 = 24.
    QTest::newRow("name, no target, no text: cursor before </A>")
        << ""
        << "n" << false << QByteArray("see <A HREF=\"\" NAME=\"n\"></A> now") << 24;
    QTest::newRow("name and text: cursor after the element")
        << ""
        << "n" << true << QByteArray("see <A HREF=\"\" NAME=\"n\">word</A> now") << 32;
}

void TestAnchorDialog::placesElementAndCursor()
{
    QFETCH(QString, target);
    QFETCH(QString, name);
    QFETCH(bool, keepSelectionAsText);
    QFETCH(QByteArray, text);
    QFETCH(int, cursor);

    EditorFixture t;
    t.setText("see word now", 8, 4);
    QString offered;
    t.prompts.answerDialog([&](QDialog *d) {
        // Read before a field is changed, so this is what the dialog offered by itself: the
        // selected word.
        offered = control<QLineEdit>(d, "anchorText")->text();
        control<QComboBox>(d, "linkTo")->setEditText(target);
        control<QLineEdit>(d, "anchorName")->setText(name);
        // The field starts out with the selection. Emptying it also removes the word from the
        // document, because the element replaces the selection.
        if (!keepSelectionAsText)
            control<QLineEdit>(d, "anchorText")->clear();
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageAnchor));

    QCOMPARE(offered, QStringLiteral("word"));
    QCOMPARE(t.edit()->text(), text);
    QCOMPARE(t.cursor(), cursor);
    // The anchor equals the cursor, so no selection is left that the next keystroke would
    // overwrite.
    QCOMPARE(t.anchor(), cursor);
    QCOMPARE(t.prompts.asked().size(), 1);
    QCOMPARE(t.prompts.asked().first().title, QStringLiteral("<A... >"));
}

void TestAnchorDialog::lowercaseKeepsValuesAndText()
{
    EditorFixture t;
    t.app().options.tagsLowercase = 1;
    t.setText("", 0, 0);
    t.prompts.answerDialog([](QDialog *d) {
        control<QComboBox>(d, "linkTo")->setEditText(QStringLiteral("Sub/Page.HTM"));
        control<QLineEdit>(d, "anchorText")->setText(QStringLiteral("The PAGE"));
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageAnchor));
    QCOMPARE(t.edit()->text(), QByteArray("<a href=\"Sub/Page.HTM\">The PAGE</a>"));
}

void TestAnchorDialog::cancelInsertsNothing()
{
    EditorFixture t;
    t.setText("keep me", 0, 4);
    t.prompts.answerDialog([](QDialog *d) {
        control<QComboBox>(d, "linkTo")->setEditText(QStringLiteral("x.htm"));
        // A target was filled in first, so the test shows that Cancel discards input and not
        // merely that an empty dialog inserts nothing.
        return int(QDialog::Rejected);
    });
    // trigger() returns true for a cancelled dialog too, so its result does not tell whether
    // something was inserted.
    QVERIFY(t.trigger(CmdPageAnchor));
    QCOMPARE(t.edit()->text(), QByteArray("keep me"));
    QCOMPARE(t.edit()->selection(EditControl::MaxSel), 4);
}

void TestAnchorDialog::offersSchemesAndStartsEmpty()
{
    EditorFixture t;
    t.setText("", 0, 0);
    QStringList items;
    QString startText;
    QString chosen;
    t.prompts.answerDialog([&](QDialog *d) {
        auto *box = control<QComboBox>(d, "linkTo");
        startText = box->currentText();
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        // Choosing a scheme puts it into the editable field, where the rest of the address is then
        // added, as the user would do by typing.
        box->setCurrentIndex(box->findText(QStringLiteral("mailto:")));
        chosen = box->currentText();
        box->setEditText(chosen + QStringLiteral("me@example.org"));
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageAnchor));

    QCOMPARE(startText, QString());
    // Both the order and the exact text count, including the blank at the end of "news: ".
    QCOMPARE(items, (QStringList{"http://", "ftp://", "file:///", "mailto:", "gopher://",
                                 "news: ", "telnet://", "wais://", "nntp://", "#"}));
    QCOMPARE(chosen, QStringLiteral("mailto:"));
    QCOMPARE(t.edit()->text(), QByteArray("<A HREF=\"mailto:me@example.org\"></A>"));
}

void TestAnchorDialog::findMakesLinkRelative_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("directory");

    // The link is relative to the document's directory: from /srv/www/sub to /srv/www/a.html is
    // one level up, hence ../a.html.
    QTest::newRow("named document") << "/srv/www/sub/page.html"
                                    << "/srv/www/a.html"
                                    << "../a.html"
                                    << "/srv/www/sub";
    // Without a file name the start directory takes the document's place. It is set with a slash
    // at the end, but the file prompt is expected to receive it without one.
    QTest::newRow("untitled document: start directory") << ""
                                                        << "/start/here/x.htm"
                                                        << "x.htm"
                                                        << "/start/here";
}

void TestAnchorDialog::findMakesLinkRelative()
{
    QFETCH(QString, document);
    QFETCH(QString, chosen);
    QFETCH(QString, link);
    QFETCH(QString, directory);

    EditorFixture t;
    t.ring().current()->fileName = document;
    t.app().startDir = QStringLiteral("/start/here/");
    t.setText("", 0, 0);
    // Queued ahead of the dialog's answer because the file prompt opens from inside it, when the
    // lambda clicks the Find button.
    t.prompts.answerFile(chosen);
    QString field;
    t.prompts.answerDialog([&](QDialog *d) {
        // click() returns only after the file prompt has been answered, so the field can be read
        // on the next line.
        control<QPushButton>(d, "findButton")->click();
        field = control<QComboBox>(d, "linkTo")->currentText();
        // Rejecting is enough here, as only the field and the recorded prompts are checked.
        return int(QDialog::Rejected);
    });
    QVERIFY(t.trigger(CmdPageAnchor));

    QCOMPARE(field, link);
    // Entry 0 is the anchor dialog itself; the file prompt it opened comes after it.
    QCOMPARE(t.prompts.asked().at(1).kind, QStringLiteral("file"));
    QCOMPARE(t.prompts.asked().at(1).title, QStringLiteral("Find File..."));
    QCOMPARE(t.prompts.lastFileDirectory, directory);
    QCOMPARE(t.prompts.lastFilePatterns, QStringList{QStringLiteral("*.HTM?")});
}

void TestAnchorDialog::droppedFileBecomesRelativeTarget()
{
    EditorFixture t;
    t.ring().current()->fileName = QStringLiteral("/srv/www/index.html");
    t.app().dropFileName = QStringLiteral("/srv/www/docs/guide.html");
    t.setText("Guide", 0, 5);
    // The dialog is accepted untouched, so the target can only come from dropFileName and the text
    // only from the selection.
    t.prompts.answerDialog([](QDialog *) { return int(QDialog::Accepted); });
    QVERIFY(t.trigger(CmdPageAnchor));
    QCOMPARE(t.edit()->text(), QByteArray("<A HREF=\"docs/guide.html\">Guide</A>"));
    QCOMPARE(t.cursor(), t.edit()->textLength());
}

// A selection longer than the field's limit becomes the anchor text whole, so
// that OK cannot lose its end; typing still adds nothing.
void TestAnchorDialog::longSelectionKeptWhole()
{
    EditorFixture t;
    QByteArray big(1500, 'w');
    // The marker makes the text 1503 characters long and would be the first thing missing if the
    // field cut it off.
    big.append("END");
    t.setText(big, 0, big.size());
    int offered = 0;
    int afterTyping = 0;
    t.prompts.answerDialog([&](QDialog *d) {
        auto *text = control<QLineEdit>(d, "anchorText");
        offered = int(text->text().size());
        // Moves the cursor to the end without selecting. Were the text selected, the typed
        // characters would replace it instead of meeting the length limit.
        text->end(false);
        QTest::keyClicks(text, QStringLiteral("more"));
        afterTyping = int(text->text().size());
        control<QComboBox>(d, "linkTo")->setEditText(QStringLiteral("a.htm"));
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageAnchor));
    QCOMPARE(offered, big.size());
    QCOMPARE(afterTyping, big.size());
    // The document held nothing but the selection, so the element around the complete text is all
    // that remains.
    QCOMPARE(t.edit()->text(), "<A HREF=\"a.htm\">" + big + "</A>");
}

// The dialogs are real widgets, so these tests need the full application object that QTEST_MAIN
// creates.
QTEST_MAIN(TestAnchorDialog)
#include "tst_anchordialog.moc"
