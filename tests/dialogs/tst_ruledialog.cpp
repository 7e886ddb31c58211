/*
 * Checks the horizontal rule dialog at two levels. The table tests call the helpers that turn a
 * slider position into a width text and a set of values into an HR tag. The others run the menu
 * command on an editor fixture and look at the text it leaves. For these a callback must be handed
 * to answerDialog() before the command is triggered: it works the open dialog's controls and
 * returns the result code that closes it.
 */
#include "core/commandids.h"
#include "dialogs/ruledialog.h"
#include "support/editorfixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

class TestRuleDialog : public QObject {
    Q_OBJECT

private slots:
    void widthText_data();
    void widthText();
    void buildsTag_data();
    void buildsTag();
    void defaultsInsertBareRule();
    void sliderWritesWidthField();
    void typedWidthGoesInAsTyped();
    void cancelInsertsNothing();
};

void TestRuleDialog::widthText_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");

    // Position 0 means no width at all, not "0%". From 1 on each step adds ten percent, up to 100%
    // at 10.
    QTest::newRow("0: empty") << 0 << "";
    QTest::newRow("1") << 1 << "10%";
    QTest::newRow("5") << 5 << "50%";
    QTest::newRow("10") << 10 << "100%";
}

void TestRuleDialog::widthText()
{
    QFETCH(int, position);
    QFETCH(QString, text);
    QCOMPARE(ruleWidthText(position), text);
}

void TestRuleDialog::buildsTag_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<int>("size");
    // The alignment travels through the table as an int and is cast back to RuleAlign in
    // buildsTag().
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("lowercase");
    QTest::addColumn<QString>("tag");

    // An empty width, size 0 and RuleAlign::None each leave their attribute out, so the defaults
    // give a bare tag.
    QTest::newRow("defaults") << "" << 0 << int(RuleAlign::None) << false << "<HR>";
    QTest::newRow("width, size, alignment in order")
        << "50%" << 2 << int(RuleAlign::Center) << false << "<HR WIDTH=50% SIZE=2 ALIGN=CENTER>";
    QTest::newRow("plain number, no percent sign")
        << "300" << 0 << int(RuleAlign::None) << false << "<HR WIDTH=300>";
    QTest::newRow("left") << "" << 0 << int(RuleAlign::Left) << false << "<HR ALIGN=LEFT>";
    // 50 is also the top of the dialog's height spin box, as defaultsInsertBareRule() checks.
    QTest::newRow("right and the highest size")
        << "" << 50 << int(RuleAlign::Right) << false << "<HR SIZE=50 ALIGN=RIGHT>";
    QTest::newRow("lower case lowers the ALIGN value too")
        << "80%" << 3 << int(RuleAlign::Center) << true << "<hr width=80% size=3 align=center>";
}

void TestRuleDialog::buildsTag()
{
    QFETCH(QString, width);
    QFETCH(int, size);
    QFETCH(int, align);
    QFETCH(bool, lowercase);
    QFETCH(QString, tag);

    QCOMPARE(ruleMarkup({width, size, RuleAlign(align)}, lowercase), tag);
}

void TestRuleDialog::defaultsInsertBareRule()
{
    EditorFixture t;
    // An old status text is put up first, so that the empty status at the end shows that inserting
    // the rule cleared it.
    t.window->showStatus(QStringLiteral(" old"), 30);
    // Characters 2 to 5 are selected, the word "sel", and the tag is expected to replace it.
    t.setText("a sel b", 2, 5);
    QStringList state;
    // The values are collected here and compared after the command returns, because QCOMPARE
    // leaves its function with a bare return, which a callback returning int cannot do.
    t.prompts.answerDialog([&](QDialog *d) {
        auto *slider = control<QSlider>(d, "widthSlider");
        auto *spin = control<QSpinBox>(d, "height");
        state << QStringLiteral("slider %1 %2-%3")
                     .arg(slider->value())
                     .arg(slider->minimum())
                     .arg(slider->maximum())
              << QStringLiteral("spin %1 %2-%3").arg(spin->value()).arg(spin->minimum()).arg(spin->maximum())
              << QStringLiteral("width '%1'").arg(control<QLineEdit>(d, "width")->text());
        // No button is checked at the start, which is how the dialog stands for "no alignment".
        for (const char *name : {"positionLeft", "positionCenter", "positionRight"})
            state << QStringLiteral("%1 %2").arg(name).arg(control<QRadioButton>(d, name)->isChecked());
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageRule));
    QCOMPARE(state, (QStringList{"slider 0 0-10", "spin 0 0-50", "width ''", "positionLeft 0",
                                 "positionCenter 0", "positionRight 0"}));
    QCOMPARE(t.prompts.asked().first().title, QStringLiteral("<HR ...>"));
    QCOMPARE(t.edit()->text(), QByteArray("a <HR> b"));
    // The tag starts at 2 and has 4 characters, so the cursor ends right behind it at 6.
    QCOMPARE(t.cursor(), 6);
    QCOMPARE(t.status(), QString());
}

void TestRuleDialog::sliderWritesWidthField()
{
    EditorFixture t;
    t.setText("", 0, 0);
    QStringList widths;
    t.prompts.answerDialog([&](QDialog *d) {
        auto *slider = control<QSlider>(d, "widthSlider");
        auto *width = control<QLineEdit>(d, "width");
        slider->setValue(10);
        widths << width->text();
        // Going back to 0 has to empty the field, not leave the earlier "100%" in it.
        slider->setValue(0);
        widths << width->text();
        // A key press has to reach the field just as setValue() does; one step from 0 gives
        // position 1 and so "10%".
        QTest::keyClick(slider, Qt::Key_Right);
        widths << width->text();
        slider->setValue(5);
        widths << width->text();
        control<QRadioButton>(d, "positionCenter")->setChecked(true);
        control<QSpinBox>(d, "height")->setValue(2);
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageRule));
    QCOMPARE(widths, (QStringList{"100%", "", "10%", "50%"}));
    QCOMPARE(t.edit()->text(), QByteArray("<HR WIDTH=50% SIZE=2 ALIGN=CENTER>"));
}

void TestRuleDialog::typedWidthGoesInAsTyped()
{
    EditorFixture t;
    t.app().options.tagsLowercase = 1;
    t.setText("", 0, 0);
    t.prompts.answerDialog([](QDialog *d) {
        // The slider first writes "70%" into the field. The typed number then replaces it, and the
        // tag must follow the field, not the slider's position.
        control<QSlider>(d, "widthSlider")->setValue(7);
        auto *width = control<QLineEdit>(d, "width");
        width->clear();
        QTest::keyClicks(width, QStringLiteral("300"));
        control<QRadioButton>(d, "positionRight")->setChecked(true);
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageRule));
    QCOMPARE(t.edit()->text(), QByteArray("<hr width=300 align=right>"));
}

void TestRuleDialog::cancelInsertsNothing()
{
    EditorFixture t;
    // The x is selected, so a rule inserted by mistake would replace it and show up in the
    // comparison below.
    t.setText("x", 0, 1);
    t.prompts.answerDialog([](QDialog *d) {
        control<QSlider>(d, "widthSlider")->setValue(3);
        return int(QDialog::Rejected);
    });
    // trigger() reports true even though the dialog is cancelled: the command did run.
    QVERIFY(t.trigger(CmdPageRule));
    QCOMPARE(t.edit()->text(), QByteArray("x"));
}

QTEST_MAIN(TestRuleDialog)
#include "tst_ruledialog.moc"
