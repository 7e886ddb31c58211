/*
 * Checks the font size labels and the FONT element that the slider dialog puts round the
 * selection. The slider runs from 0 to 7 in both modes, and its position picks the text at that
 * index of fontSizeScale, so the relative option changes the labels and the written value but not
 * the range. The dialog tests set options and text, register the answer, then trigger the command.
 */
#include "core/commandids.h"
#include "dialogs/fontsizedialog.h"
#include "dialogs/sliderscale.h"
#include "support/editorfixture.h"

#include <QSlider>
#include <QtTest>

class TestFontSizeDialog : public QObject {
    Q_OBJECT

private slots:
    void scales_data();
    void scales();
    void wrapsSelection_data();
    void wrapsSelection();
    void nothingSelectedLeavesCursorInside();
};

// Relative texts are the position less 3, with the sign written out: position 0 gives -3 and
// position 3 gives +0.
void TestFontSizeDialog::scales_data()
{
    QTest::addColumn<bool>("relative");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("absolute") << false << QStringList{"0", "1", "2", "3", "4", "5", "6", "7"};
    QTest::newRow("relative") << true << QStringList{"-3", "-2", "-1", "+0", "+1", "+2", "+3", "+4"};
}

void TestFontSizeDialog::scales()
{
    QFETCH(bool, relative);
    QFETCH(QStringList, texts);
    QCOMPARE(fontSizeScale(relative), texts);
}

void TestFontSizeDialog::wrapsSelection_data()
{
    QTest::addColumn<int>("relative");
    QTest::addColumn<int>("lowercase");
    QTest::addColumn<int>("position"); // -1: left where it opened
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("absolute default") << 0 << 0 << -1 << QByteArray("a <FONT SIZE=3>big</FONT> b");
    QTest::newRow("relative default") << 1 << 0 << -1 << QByteArray("a <FONT SIZE=+0>big</FONT> b");
    QTest::newRow("relative lowest") << 1 << 0 << 0 << QByteArray("a <FONT SIZE=-3>big</FONT> b");
    QTest::newRow("relative highest, lower case")
        << 1 << 1 << 7 << QByteArray("a <font size=+4>big</font> b");
    QTest::newRow("absolute 6") << 0 << 0 << 6 << QByteArray("a <FONT SIZE=6>big</FONT> b");
}

void TestFontSizeDialog::wrapsSelection()
{
    QFETCH(int, relative);
    QFETCH(int, lowercase);
    QFETCH(int, position);
    QFETCH(QByteArray, text);

    EditorFixture t;
    t.app().options.relativeFontSizes = relative;
    t.app().options.tagsLowercase = lowercase;
    t.setText("a big b", 2, 5);
    QStringList state;
    t.prompts.answerDialog([&](QDialog *d) {
        auto *slider = control<QSlider>(d, "sizeSlider");
        // The state is read before the slider is moved, so it shows the opening position, 3 in
        // both modes.
        state << QStringLiteral("%1 %2-%3").arg(slider->value()).arg(slider->minimum()).arg(slider->maximum())
              << control<SliderScale>(d, "scale")->texts().join(QLatin1Char(' '));
        if (position >= 0)
            slider->setValue(position);
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdStylesFontSize));

    QCOMPARE(state, (QStringList{"3 0-7", fontSizeScale(relative).join(QLatin1Char(' '))}));
    QCOMPARE(t.prompts.asked().first().title, QStringLiteral("Font size..."));
    QCOMPARE(t.edit()->text(), text);
    // The first > closes the opening tag, as the text before it holds none. With SIZE=3 the tag
    // ends at 2 + 13 = 15, so big stays selected from 15 to 18; a two-character size such as +4
    // moves both ends by one.
    const int opening = text.indexOf('>') + 1;
    QCOMPARE(t.anchor(), opening);
    QCOMPARE(t.cursor(), opening + 3);
}

// With nothing selected the cursor lands between the two tags, after the 13 characters of the
// opening one. The rejected second dialog then leaves the text as it was.
void TestFontSizeDialog::nothingSelectedLeavesCursorInside()
{
    EditorFixture t;
    t.setText("", 0, 0);
    t.prompts.answerDialog([](QDialog *) { return int(QDialog::Accepted); });
    QVERIFY(t.trigger(CmdStylesFontSize));
    QCOMPARE(t.edit()->text(), QByteArray("<FONT SIZE=3></FONT>"));
    QCOMPARE(t.cursor(), 13);

    t.prompts.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
    QVERIFY(t.trigger(CmdStylesFontSize));
    QCOMPARE(t.edit()->text(), QByteArray("<FONT SIZE=3></FONT>"));
}

QTEST_MAIN(TestFontSizeDialog)
#include "tst_fontsizedialog.moc"
