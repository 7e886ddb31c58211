/*
 * Checks how a term and its definition become a DT and DD pair, first through definitionMarkup
 * alone, then through the dialog that CmdPageDefinitionTerm opens. The selected text is offered as
 * the definition, and accepting replaces the selection with the entry. The dialog tests set text
 * and options, register a callback that fills the fields, then trigger the command and look at the
 * editor. Several cover the definition field's length limit and its duty to give back the
 * selection character for character.
 */
#include "core/commandids.h"
#include "dialogs/definitiondialog.h"
#include "support/editorfixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

// QtTest runs the private slots in the order declared; a slot ending in _data supplies the rows
// for the slot it is named after, so such a pair must be renamed together.
class TestDefinitionDialog : public QObject {
    Q_OBJECT

private slots:
    void buildsEntry_data();
    void buildsEntry();
    void replacesSelection_data();
    void replacesSelection();
    void requiredFieldsRefusedSilently_data();
    void requiredFieldsRefusedSilently();
    void highlightsRequiredLabels();
    void typingStopsAtLimit();
    void longSelectionKeptWhole();
    void definitionKeepsEveryCharacter_data();
    void definitionKeepsEveryCharacter();
};

void TestDefinitionDialog::buildsEntry_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<bool>("lowercase");
    QTest::addColumn<QString>("markup");

    QTest::newRow("term and two lines, no breaks added")
        << "HTML"
        << "HyperText\nMarkup" << false << "<DT>HTML<DD>HyperText\nMarkup";
    QTest::newRow("both empty") << ""
                                << "" << false << "<DT><DD>";
    // Lower-casing runs over the field contents as well: the B and A tags change, while the quoted
    // X.HTM and the plain text Term stay.
    QTest::newRow("lower case: tags in the fields too, quoted values kept")
        << "<B>Term</B>"
        << "see <A HREF=\"X.HTM\">X</A>" << true << "<dt><b>Term</b><dd>see <a href=\"X.HTM\">X</a>";
}

void TestDefinitionDialog::buildsEntry()
{
    QFETCH(QString, term);
    QFETCH(QString, definition);
    QFETCH(bool, lowercase);
    QFETCH(QString, markup);
    QCOMPARE(definitionMarkup({term, definition}, lowercase), markup);
}

// The entry starts at 5, after the DL line. With a term the cursor goes behind the entry: 5 + 4 +
// 4 + 4 + 13 = 30, counting the DT tag, Word, the DD tag and the selected text. Without one it
// stops at 5 + 4 = 9, where the term belongs.
void TestDefinitionDialog::replacesSelection_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("cursor");

    // The document is "<DL>\nfirst\nsecond\n</DL>" with the two middle lines selected.
    QTest::newRow("term: cursor after the entry")
        << "Word" << QByteArray("<DL>\n<DT>Word<DD>first\nsecond\n</DL>") << 30;
    QTest::newRow("no term: cursor right after <DT>")
        << "" << QByteArray("<DL>\n<DT><DD>first\nsecond\n</DL>") << 9;
}

void TestDefinitionDialog::replacesSelection()
{
    QFETCH(QString, term);
    QFETCH(QByteArray, text);
    QFETCH(int, cursor);

    EditorFixture t;
    t.setText("<DL>\nfirst\nsecond\n</DL>", 18, 5);
    QString offered;
    t.prompts.answerDialog([&](QDialog *d) {
        offered = control<QPlainTextEdit>(d, "definition")->toPlainText();
        control<QLineEdit>(d, "term")->setText(term);
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageDefinitionTerm));
    QCOMPARE(offered, QStringLiteral("first\nsecond\n"));
    QCOMPARE(t.prompts.asked().first().title, QStringLiteral("Definition..."));
    QCOMPARE(t.edit()->text(), text);
    QCOMPARE(t.cursor(), cursor);
    QCOMPARE(t.anchor(), cursor);
}

void TestDefinitionDialog::requiredFieldsRefusedSilently_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("definition");

    QTest::newRow("no definition") << "Term"
                                   << "";
    QTest::newRow("no term") << ""
                             << "Meaning";
}

// Either field left empty is enough for refusal. The status text set beforehand must survive and
// asked() must hold just the one dialog, so neither a message nor a second prompt appears.
void TestDefinitionDialog::requiredFieldsRefusedSilently()
{
    QFETCH(QString, term);
    QFETCH(QString, definition);

    EditorFixture t;
    t.app().options.requireRequired = 1;
    t.window->showStatus(QStringLiteral(" before"), 0);
    t.setText("", 0, 0);
    t.prompts.answerDialog([&](QDialog *d) {
        control<QLineEdit>(d, "term")->setText(term);
        control<QPlainTextEdit>(d, "definition")->setPlainText(definition);
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageDefinitionTerm));
    QCOMPARE(t.edit()->text(), QByteArray());
    QCOMPARE(t.status(), QStringLiteral(" before"));
    QCOMPARE(t.prompts.asked().size(), 1);
}

void TestDefinitionDialog::highlightsRequiredLabels()
{
    for (int highlight : {0, 1}) {
        EditorFixture t;
        t.app().options.highlightRequired = highlight;
        QList<bool> red;
        t.prompts.answerDialog([&](QDialog *d) {
            for (const char *name : {"termLabel", "definitionLabel"})
                red << (control<QLabel>(d, name)->palette().color(QPalette::WindowText) ==
                        QColor(0xFF, 0, 0));
            return int(QDialog::Rejected);
        });
        QVERIFY(t.trigger(CmdPageDefinitionTerm));
        // The parentheses ask for two copies of the value, one for each label; braces would be
        // read as a list of elements.
        QCOMPARE(red, QList<bool>(2, highlight == 1));
    }
}

// Typing or pasting past the limit loses what went past it, never what was there.
void TestDefinitionDialog::typingStopsAtLimit()
{
    EditorFixture t;
    t.setText("", 0, 0);
    QStringList seen;
    t.prompts.answerDialog([&](QDialog *d) {
        auto *edit = control<QPlainTextEdit>(d, "definition");
        const int limit = DefinitionDialog::kDefinitionLimit;
        // Two places are left free, so of xyz the x and y fit and the z is lost, which leaves axy
        // at the end.
        edit->setPlainText(QString(limit - 2, QLatin1Char('a')));
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, QStringLiteral("xyz"));
        const QString typed = edit->toPlainText();
        seen << QString::number(typed.size()) << typed.right(3);
        QTextCursor middle(edit->document());
        middle.setPosition(10);
        // The field is full now, so this insertion in the middle has to be dropped itself; letting
        // it in and cutting the end would lose axy.
        middle.insertText(QStringLiteral("PASTED"));
        const QString pasted = edit->toPlainText();
        seen << QString::number(pasted.size()) << pasted.right(3);
        control<QLineEdit>(d, "term")->setText(QStringLiteral("T"));
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageDefinitionTerm));
    QCOMPARE(seen, (QStringList{"64500", "axy", "64500", "axy"}));
    QCOMPARE(t.edit()->textLength(), 4 + 1 + 4 + 64500);
}

// A selection longer than the limit goes into the field whole, so that OK
// cannot lose its end; typing still adds nothing.
void TestDefinitionDialog::longSelectionKeptWhole()
{
    EditorFixture t;
    QByteArray big(70000, 'b');
    big.append("END");
    // At 70003 characters the selection is past the 64500 limit, and cutting it there would lose
    // the END marker.
    t.setText(big, 0, big.size());
    int offered = 0;
    int afterTyping = 0;
    t.prompts.answerDialog([&](QDialog *d) {
        auto *edit = control<QPlainTextEdit>(d, "definition");
        offered = int(edit->toPlainText().size());
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, QStringLiteral("more"));
        afterTyping = int(edit->toPlainText().size());
        control<QLineEdit>(d, "term")->setText(QStringLiteral("T"));
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageDefinitionTerm));
    QCOMPARE(offered, big.size());
    QCOMPARE(afterTyping, big.size());
    QCOMPARE(t.edit()->text(), QByteArray("<DT>T<DD>") + big);
}

// QTextDocument's plain text turns no-break spaces into ordinary spaces and line separators into
// line breaks, so a dialog that simply used toPlainText() would fail the first two rows.
void TestDefinitionDialog::definitionKeepsEveryCharacter_data()
{
    QTest::addColumn<QString>("selected");

    QTest::newRow("no-break spaces") << QString::fromUtf8("10\u00A0km or 6\u00A0mi");
    QTest::newRow("line separator") << QString::fromUtf8("one\u2028two");
    QTest::newRow("empty lines kept") << QStringLiteral("a\n\nb\n");
}

// The selection comes back as the definition exactly as it was selected.
void TestDefinitionDialog::definitionKeepsEveryCharacter()
{
    QFETCH(QString, selected);

    EditorFixture t;
    const QByteArray bytes = selected.toUtf8();
    // The end is given in UTF-16 units, not in bytes: the first row has 13 characters but 15
    // bytes, since each no-break space takes two in UTF-8.
    t.setText(bytes, 0, int(selected.size()));
    t.prompts.answerDialog([](QDialog *d) {
        control<QLineEdit>(d, "term")->setText(QStringLiteral("T"));
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageDefinitionTerm));
    QCOMPARE(t.edit()->text(), "<DT>T<DD>" + bytes);
}

QTEST_MAIN(TestDefinitionDialog)
#include "tst_definitiondialog.moc"
