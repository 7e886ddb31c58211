/*
 * Checks how a title, a base address and other tags become a HEAD element, first through
 * headMarkup and then through the dialog that CmdPageHead opens. The selected text arrives in the
 * other tags field, and accepting puts the whole element in place of the selection. The dialog
 * tests prepare options, status and text, register a callback that fills the fields, then trigger
 * the command and read back the text and, in some, the cursor and status line.
 */
#include "core/commandids.h"
#include "dialogs/headdialog.h"
#include "support/editorfixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

class TestHeadDialog : public QObject {
    Q_OBJECT

private slots:
    void buildsElement_data();
    void buildsElement();
    void replacesSelection_data();
    void replacesSelection();
    void requiredTitleRefused();
    void cancelInsertsNothing();
    void highlightsRequiredLabel();
    void otherTagsKeepEveryCharacter_data();
    void otherTagsKeepEveryCharacter();
};

// BASE gets no line break of its own while TITLE does, and an empty title or base leaves its tag
// out. The other tags go in as they are, so the closing tag starts a new line after them because
// they end with a line break.
void TestHeadDialog::buildsElement_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("baseUrl");
    QTest::addColumn<QString>("otherTags");
    QTest::addColumn<bool>("lowercase");
    QTest::addColumn<QString>("markup");

    QTest::newRow("title only") << "My Page"
                                << ""
                                << "" << false << "<HEAD>\n<TITLE>My Page</TITLE>\n</HEAD>\n";
    QTest::newRow("base and title share a line")
        << "T"
        << "http://x.org/"
        << "" << false << "<HEAD>\n<BASE HREF=\"http://x.org/\"><TITLE>T</TITLE>\n</HEAD>\n";
    QTest::newRow("base only, no line break after it")
        << ""
        << "http://x.org/"
        << "" << false << "<HEAD>\n<BASE HREF=\"http://x.org/\"></HEAD>\n";
    QTest::newRow("all empty") << ""
                               << ""
                               << "" << false << "<HEAD>\n</HEAD>\n";
    QTest::newRow("other tags as they stand")
        << "T"
        << ""
        << "<META NAME=\"a\">\n"
        << false << "<HEAD>\n<TITLE>T</TITLE>\n<META NAME=\"a\">\n</HEAD>\n";
    // Me turns into me since it is unquoted; Author and the address stand in quotes and Big NEWS
    // is text, so these keep their case.
    QTest::newRow("lower case: tags, not the title text or quoted values")
        << "Big NEWS"
        << "HTTP://X.ORG/"
        << "<META NAME=\"Author\" CONTENT=Me>\n"
        << true
        << "<head>\n<base href=\"HTTP://X.ORG/\"><title>Big NEWS</title>\n<meta name=\"Author\" content=me>\n"
           "</head>\n";
}

void TestHeadDialog::buildsElement()
{
    QFETCH(QString, title);
    QFETCH(QString, baseUrl);
    QFETCH(QString, otherTags);
    QFETCH(bool, lowercase);
    QFETCH(QString, markup);

    QCOMPARE(headMarkup({title, baseUrl, otherTags}, lowercase), markup);
}

// With a title or base the cursor goes behind the element: 7 + 7 + 18 + 9 + 8 = 49, counting the
// HTML, HEAD, title, META and closing lines. With neither it stops before the closing tag, at 7 +
// 7 + 9 = 23.
void TestHeadDialog::replacesSelection_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("baseUrl");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("cursor");

    // The document is "<HTML>\n<META X>\nrest" with the META line selected: it
    // comes back as the other tags.
    QTest::newRow("title: cursor after the element")
        << "Hi"
        << "" << QByteArray("<HTML>\n<HEAD>\n<TITLE>Hi</TITLE>\n<META X>\n</HEAD>\nrest") << 49;
    QTest::newRow("no title, no base: cursor before </HEAD>")
        << ""
        << "" << QByteArray("<HTML>\n<HEAD>\n<META X>\n</HEAD>\nrest") << 23;
    QTest::newRow("base only: cursor after the element")
        << ""
        << "b/" << QByteArray("<HTML>\n<HEAD>\n<BASE HREF=\"b/\"><META X>\n</HEAD>\nrest") << 47;
}

void TestHeadDialog::replacesSelection()
{
    QFETCH(QString, title);
    QFETCH(QString, baseUrl);
    QFETCH(QByteArray, text);
    QFETCH(int, cursor);

    EditorFixture t;
    // A message is put up first, so that the last two checks prove that accepting clears both its
    // text and its tick count.
    t.window->showStatus(QStringLiteral(" something"), 30);
    t.setText("<HTML>\n<META X>\nrest", 16, 7);
    QString offered;
    t.prompts.answerDialog([&](QDialog *d) {
        offered = control<QPlainTextEdit>(d, "otherTags")->toPlainText();
        control<QLineEdit>(d, "title")->setText(title);
        control<QLineEdit>(d, "baseUrl")->setText(baseUrl);
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageHead));

    QCOMPARE(offered, QStringLiteral("<META X>\n"));
    QCOMPARE(t.prompts.asked().first().title, QStringLiteral("<Head... >"));
    QCOMPARE(t.edit()->text(), text);
    QCOMPARE(t.cursor(), cursor);
    QCOMPARE(t.anchor(), cursor);
    QCOMPARE(t.status(), QString());
    QCOMPARE(t.app().statusTicks, 0);
}

// The base address is filled in to show that it does not make up for a missing title. Refusal
// keeps the selected x and, unlike an accepted entry, leaves a message with 50 ticks.
void TestHeadDialog::requiredTitleRefused()
{
    EditorFixture t;
    t.app().options.requireRequired = 1;
    t.setText("x", 0, 1);
    t.prompts.answerDialog([](QDialog *d) {
        control<QLineEdit>(d, "baseUrl")->setText(QStringLiteral("http://x/"));
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageHead));
    QCOMPARE(t.edit()->text(), QByteArray("x"));
    QCOMPARE(t.status(), QStringLiteral(" Required field missing."));
    QCOMPARE(t.app().statusTicks, 50);
}

// The title is filled in, so the unchanged text is due to the Rejected answer and not to empty
// fields.
void TestHeadDialog::cancelInsertsNothing()
{
    EditorFixture t;
    t.setText("x", 0, 1);
    t.prompts.answerDialog([](QDialog *d) {
        control<QLineEdit>(d, "title")->setText(QStringLiteral("T"));
        return int(QDialog::Rejected);
    });
    QVERIFY(t.trigger(CmdPageHead));
    QCOMPARE(t.edit()->text(), QByteArray("x"));
}

void TestHeadDialog::highlightsRequiredLabel()
{
    for (int highlight : {0, 1}) {
        EditorFixture t;
        t.app().options.highlightRequired = highlight;
        QColor colour;
        t.prompts.answerDialog([&](QDialog *d) {
            colour = control<QLabel>(d, "titleLabel")->palette().color(QPalette::WindowText);
            return int(QDialog::Rejected);
        });
        QVERIFY(t.trigger(CmdPageHead));
        QCOMPARE(colour == QColor(0xFF, 0, 0), highlight == 1);
    }
}

// Plain text taken from a QTextDocument has spaces for no-break spaces and line breaks for line
// separators, so the first two rows fail if the field's toPlainText() is used as it stands.
void TestHeadDialog::otherTagsKeepEveryCharacter_data()
{
    QTest::addColumn<QString>("selected");

    QTest::newRow("no-break space") << QString::fromUtf8("<META NAME=\"a\" CONTENT=\"x\u00A0y\">\n");
    QTest::newRow("line separator") << QString::fromUtf8("<!-- a\u2028b -->\n");
    QTest::newRow("several lines") << QStringLiteral("<META X>\n\n<LINK Y>\n");
}

// The selection comes back inside the element exactly as it was selected.
void TestHeadDialog::otherTagsKeepEveryCharacter()
{
    QFETCH(QString, selected);

    EditorFixture t;
    const QByteArray bytes = selected.toUtf8();
    // selected.size() counts characters; bytes.size() would be larger in the first two rows, whose
    // special characters take two and three bytes in UTF-8.
    t.setText(bytes, 0, int(selected.size()));
    t.prompts.answerDialog([](QDialog *d) {
        control<QLineEdit>(d, "title")->setText(QStringLiteral("T"));
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageHead));
    QCOMPARE(t.edit()->text(), "<HEAD>\n<TITLE>T</TITLE>\n" + bytes + "</HEAD>\n");
}

QTEST_MAIN(TestHeadDialog)
#include "tst_headdialog.moc"
