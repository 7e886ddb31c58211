/*
 * Checks the dialog that edits one PROCENTRY, together with the free functions applyProcFields and
 * procFileFinder that go with it. A test builds the dialog from an entry and a find callback,
 * reaches its child widgets by object name, sends them keys or clicks, and reads the outcome from
 * the widgets, fields(), result() or entry(). No test calls show() or exec(), so each click or key
 * is handled before the next check runs. Slots ending in _data supply the rows for the slot of the
 * same name without that ending.
 */
#include "procs/editprocessdialog.h"
#include "procs/shortcutspin.h"
#include "support/controls.h"
#include "support/scriptedprompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// An entry with a value in every field the dialog shows, plus a mark in reserved, which the dialog
// has no widget for.
PROCENTRY sample()
{
    PROCENTRY entry = newProcEntry();
    setProcName(entry, QStringLiteral("Tidy"));
    setProcFileName(entry, QStringLiteral("/usr/bin/tidy"));
    setProcParams(entry, QStringLiteral("-m %fn"));
    entry.shortcut = 4;
    // okTakesTheFields looks for this 7 after OK, to prove that entry() keeps bytes the user
    // cannot edit instead of building a fresh entry.
    entry.reserved[0] = 7;
    return entry;
}

// Types text key by key, beyond ASCII too.
void type(QWidget *widget, const QString &text)
{
    // sendEvent delivers at once, so the widget applies its limit after each key, as with a real
    // keyboard. The key code is 0 and only the event's text carries the character. One QChar is
    // one UTF-16 unit, so a character outside the basic plane would arrive as two events.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

} // namespace

// Qt Test calls the private slots in the order they are declared. Each test builds its own dialog,
// so none depends on what an earlier one left behind.
class TestEditProcessDialog : public QObject {
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void buttons();
    void showsTheEntry();
    void shortcutSpinsOverTenTexts();
    void typingStopsAtTheLimits_data();
    void typingStopsAtTheLimits();
    void okTakesTheFields();
    void applyCutsToTheLimits_data();
    void applyCutsToTheLimits();
    void findPutsThePathIntoTheFileField();
    void findAsksWithTheProcessPattern();
};

// name is the widget's object name, which the other tests use for lookup too. The & in text marks
// the Alt key letter and is part of the comparison, so moving it to another letter fails the row.
void TestEditProcessDialog::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("file label") << "fileNameLabel"
                                << "File&name";
    QTest::newRow("find") << "findButton"
                          << "<- &Find";
    QTest::newRow("parameters label") << "parametersLabel"
                                      << "&Parameters";
    QTest::newRow("name label") << "processNameLabel"
                                << "P&rocess Name";
    QTest::newRow("shortcut label") << "shortcutLabel"
                                    << "&Shortcut";
    QTest::newRow("ok") << "okButton"
                        << "O&K";
    QTest::newRow("cancel") << "cancelButton"
                            << "&Cancel";
    QTest::newRow("help") << "helpButton"
                          << "&Help";
}

void TestEditProcessDialog::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    // The find callback can be empty because this test never clicks the Find button.
    EditProcessDialog dialog(newProcEntry(), {});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Process"));
    QWidget *widget = dialog.findChild<QWidget *>(name);
    QVERIFY(widget);
    // Labels and buttons share no base class with text(), hence the two casts. A new row has to
    // name a QLabel or a QPushButton.
    if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), text);
    else
        QCOMPARE(qobject_cast<QPushButton *>(widget)->text(), text);
}

void TestEditProcessDialog::buttons()
{
    EditProcessDialog dialog(newProcEntry(), {});
    QVERIFY(control<QPushButton>(&dialog, "okButton")->isDefault());
    QVERIFY(!control<QPushButton>(&dialog, "helpButton")->isEnabled());
    // The buddy is the widget that gets the focus when the label's Alt key is pressed.
    QCOMPARE(control<QLabel>(&dialog, "fileNameLabel")->buddy(), control<QLineEdit>(&dialog, "fileName"));
    QCOMPARE(control<QLabel>(&dialog, "shortcutLabel")->buddy(), control<ShortcutSpin>(&dialog, "shortcut"));
}

void TestEditProcessDialog::showsTheEntry()
{
    EditProcessDialog dialog(sample(), {});
    QCOMPARE(control<QLineEdit>(&dialog, "fileName")->text(), QStringLiteral("/usr/bin/tidy"));
    QCOMPARE(control<QLineEdit>(&dialog, "parameters")->text(), QStringLiteral("-m %fn"));
    QCOMPARE(control<QLineEdit>(&dialog, "processName")->text(), QStringLiteral("Tidy"));
    // The spin box shows the number with a # in front, while fields() gives the bare 4.
    QCOMPARE(control<ShortcutSpin>(&dialog, "shortcut")->text(), QStringLiteral("#4"));
    QCOMPARE(dialog.fields().shortcut, 4);
}

void TestEditProcessDialog::shortcutSpinsOverTenTexts()
{
    EditProcessDialog dialog(newProcEntry(), {});
    auto *spin = control<ShortcutSpin>(&dialog, "shortcut");
    QCOMPARE(spin->text(), QStringLiteral("None"));
    // The list starts with the text for 0 and gains an entry only when a step changes the text.
    // Nine steps reach #9 and the other three of the twelve add nothing. Wrapping round at the top
    // would append None again and fail the comparison.
    QStringList seen{spin->text()};
    for (int i = 0; i < 12; ++i) {
        spin->stepUp();
        if (seen.constLast() != spin->text())
            seen << spin->text();
    }
    QCOMPARE(seen, QStringList({"None", "#1", "#2", "#3", "#4", "#5", "#6", "#7", "#8", "#9"}));
    QCOMPARE(spin->value(), 9);
    // Stepping down from the lowest value has to stay there and not jump to #9.
    spin->setValue(0);
    spin->stepDown();
    QCOMPARE(spin->text(), QStringLiteral("None"));
    // Picked, not typed.
    spin->setFocus();
    // The value is 0 from the lines above, so it would become 7 if the box accepted typed text.
    QTest::keyClicks(spin, QStringLiteral("#7"));
    QCOMPARE(spin->value(), 0);
}

void TestEditProcessDialog::typingStopsAtTheLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kept");

    // Of the 130 keys the first 127 are kept and the last three refused.
    QTest::newRow("file name: 127") << "fileName" << QString(130, QLatin1Char('f')) << 127;
    QTest::newRow("parameters: 127") << "parameters" << QString(130, QLatin1Char('p')) << 127;
    QTest::newRow("process name: 63") << "processName" << QString(70, QLatin1Char('n')) << 63;
    // Two bytes each in the stored field: 31 of them fit its 63 bytes.
    QTest::newRow("process name beyond ASCII") << "processName" << QString(40, QChar(0xE9)) << 31;
}

// The limit of the name field counts stored bytes, not characters. With 40 letters of two bytes,
// 31 take 62 bytes and a 32nd would need 64, which is more than 63.
void TestEditProcessDialog::typingStopsAtTheLimits()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(int, kept);

    EditProcessDialog dialog(newProcEntry(), {});
    auto *field = dialog.findChild<QLineEdit *>(name);
    QVERIFY(field);
    type(field, typed);
    // Comparing with the start of the typed text shows that surplus keys are dropped and do not
    // push out earlier ones.
    QCOMPARE(field->text(), typed.left(kept));
}

void TestEditProcessDialog::okTakesTheFields()
{
    EditProcessDialog dialog(sample(), {});
    // The two blanks in the parameters must survive as they are, and shortcut 0 must replace the 4
    // from sample().
    dialog.setFields({QStringLiteral("check.hm"), QStringLiteral("%fn  -v"), QStringLiteral("Check"), 0});
    QTest::mouseClick(control<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
    // The click on OK sets the result without exec(). The cast is there because result() is an int
    // and QCOMPARE wants the same type on both sides.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const PROCENTRY entry = dialog.entry();
    QCOMPARE(procFileName(entry), QStringLiteral("check.hm"));
    QCOMPARE(procParams(entry), QStringLiteral("%fn  -v"));
    QCOMPARE(procName(entry), QStringLiteral("Check"));
    QCOMPARE(entry.shortcut, 0);
    // The size field and the reserved byte are not among the fields passed in, so they must come
    // through OK unchanged.
    QCOMPARE(entry.cb, quint16(328));
    QCOMPARE(entry.reserved[0], char(7));

    EditProcessDialog cancelled(sample(), {});
    QTest::mouseClick(control<QPushButton>(&cancelled, "cancelButton"), Qt::LeftButton);
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
}

void TestEditProcessDialog::applyCutsToTheLimits_data()
{
    QTest::addColumn<int>("fileLength");
    QTest::addColumn<int>("paramsLength");
    QTest::addColumn<int>("nameLength");

    QTest::newRow("within") << 10 << 20 << 30;
    QTest::newRow("at the limits") << 127 << 127 << 63;
    // One or more characters too long in each column: 200 and 128 are both cut to 127, and 64 to
    // 63.
    QTest::newRow("beyond") << 200 << 128 << 64;
}

void TestEditProcessDialog::applyCutsToTheLimits()
{
    QFETCH(int, fileLength);
    QFETCH(int, paramsLength);
    QFETCH(int, nameLength);

    // Calls the function directly, so the cutting is shown to be its own work and not that of the
    // line edits. Shortcut 12 is above the range and ends up as 9.
    const PROCENTRY entry = applyProcFields(newProcEntry(), {QString(fileLength, QLatin1Char('f')),
                                                             QString(paramsLength, QLatin1Char('p')),
                                                             QString(nameLength, QLatin1Char('n')), 12});
    QCOMPARE(procFileName(entry).size(), qMin(fileLength, 127));
    QCOMPARE(procParams(entry).size(), qMin(paramsLength, 127));
    QCOMPARE(procName(entry).size(), qMin(nameLength, 63));
    QCOMPARE(entry.shortcut, 9);
}

void TestEditProcessDialog::findPutsThePathIntoTheFileField()
{
    // One answer for each click, in order: a path, then a null string that stands for a cancelled
    // file dialog.
    QStringList answers{QStringLiteral("/opt/tools/tidy"), QString()};
    int asked = 0;
    // The callback refers to dialog inside dialog's own initialiser. That works because it runs
    // only on a click, when the dialog is complete.
    EditProcessDialog dialog(sample(), [&](QWidget *owner) {
        ++asked;
        // A failing QCOMPARE does a plain return, which does not compile in a lambda that returns
        // a string. The inner lambda returns nothing, so a wrong owner is recorded as a failure
        // and the outer one still gives its answer.
        [&] { QCOMPARE(owner, &dialog); }();
        return answers.takeFirst();
    });
    auto *find = control<QPushButton>(&dialog, "findButton");
    QTest::mouseClick(find, Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(&dialog, "fileName")->text(), QStringLiteral("/opt/tools/tidy"));
    // Cancelled: the field stays.
    QTest::mouseClick(find, Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(&dialog, "fileName")->text(), QStringLiteral("/opt/tools/tidy"));
    // Proves that the second click did reach the callback, so the unchanged path comes from the
    // empty answer.
    QCOMPARE(asked, 2);
}

void TestEditProcessDialog::findAsksWithTheProcessPattern()
{
    // Declared before the dialog so that it is destroyed after it, since the dialog's finder works
    // with a pointer to it. The answer has to be queued before the click.
    ScriptedPrompts prompts;
    prompts.answerFile(QStringLiteral("/home/ann/macros/fix.hm"));
    EditProcessDialog dialog(newProcEntry(), procFileFinder(&prompts, QStringLiteral("*.EXE;*.CMD;*.HM"),
                                                            QStringLiteral("/home/ann/")));
    QTest::mouseClick(control<QPushButton>(&dialog, "findButton"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(&dialog, "fileName")->text(), QStringLiteral("/home/ann/macros/fix.hm"));
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.asked().constFirst().title, QStringLiteral("Find File..."));
    // The pattern string is split at its semicolons into three patterns, and the directory loses
    // its trailing slash.
    QCOMPARE(prompts.lastFilePatterns, QStringList({"*.EXE", "*.CMD", "*.HM"}));
    QCOMPARE(prompts.lastFileDirectory, QStringLiteral("/home/ann"));
}

QTEST_MAIN(TestEditProcessDialog)
#include "tst_editprocessdialog.moc"
