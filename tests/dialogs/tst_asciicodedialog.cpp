/*
 * Tests the dialog that turns a character code into a numeric HTML reference, first through
 * asciiCodeMarkup() and then by typing into the dialog's spin box. The markup function accepts 1
 * to 255 and gives an empty string for other values. In the command test the queued lambda enters
 * the code while trigger() runs, and the document and cursor are compared afterwards.
 */
#include "core/commandids.h"
#include "dialogs/asciicodedialog.h"
#include "support/editorfixture.h"

#include <QSpinBox>
#include <QtTest>

class TestAsciiCodeDialog : public QObject {
    Q_OBJECT

private slots:
    void buildsReference_data();
    void buildsReference();
    void insertsTypedCode_data();
    void insertsTypedCode();
};

void TestAsciiCodeDialog::buildsReference_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reference");

    QTest::newRow("0: nothing") << 0 << "";
    QTest::newRow("1") << 1 << "&#1;";
    QTest::newRow("169") << 169 << "&#169;";
    QTest::newRow("255") << 255 << "&#255;";
    QTest::newRow("256: nothing") << 256 << "";
    QTest::newRow("negative: nothing") << -1 << "";
}

void TestAsciiCodeDialog::buildsReference()
{
    QFETCH(int, code);
    QFETCH(QString, reference);
    QCOMPARE(asciiCodeMarkup(code), reference);
}

void TestAsciiCodeDialog::insertsTypedCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("cursor");

    // The reference &#169; has 6 characters and starts at 2, where the selection began, so the
    // cursor ends at 8.
    QTest::newRow("169 replaces the selection") << "169" << QByteArray("a &#169; b") << 8;
    // With an empty reference the command leaves the document alone: the selected word is not
    // deleted and the cursor stays at 5.
    QTest::newRow("0 inserts nothing") << "0" << QByteArray("a sel b") << 5;
    // The third digit would make 256, which the field refuses.
    QTest::newRow("256 cannot be entered") << "256" << QByteArray("a &#25; b") << 7;
}

void TestAsciiCodeDialog::insertsTypedCode()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, text);
    QFETCH(int, cursor);

    EditorFixture t;
    // Lowercase tags are switched on, yet the expected references are the same as without the
    // option.
    t.app().options.tagsLowercase = 1;
    t.setText("a sel b", 2, 5);
    QString limits;
    t.prompts.answerDialog([&](QDialog *d) {
        auto *spin = control<QSpinBox>(d, "characterCode");
        limits = QStringLiteral("%1 %2-%3").arg(spin->value()).arg(spin->minimum()).arg(spin->maximum());
        // The field starts at 0. With its content selected, the typed digits replace that 0
        // instead of being added to it.
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageAsciiCode));
    QCOMPARE(limits, QStringLiteral("0 0-255"));
    QCOMPARE(t.prompts.asked().first().title, QStringLiteral("Enter Ascii Code..."));
    QCOMPARE(t.edit()->text(), text);
    QCOMPARE(t.cursor(), cursor);
}

QTEST_MAIN(TestAsciiCodeDialog)
#include "tst_asciicodedialog.moc"
