/*
 * Checks the dialog's wording, its list, its length limits and how the typed name and parameters
 * become a RUNREQUEST. A dialog is built from a ProcessTable and a function that is called for a
 * path when Find is pressed; tests that need no path pass an empty one. Input goes in through the
 * controls, found by object name, and comes back out through typedName(), typedParams() or
 * request(). The first two give the text as it stands in the fields, while request() looks the
 * name up in the table first.
 */
#include "procs/runprocessdialog.h"
#include "support/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// One entry has parameters and the other has none, so that joining them with typed ones can be
// tested both ways. The order matters: the dialog lists entries as they were added, and tests pick
// them by index.
ProcessTable sampleTable()
{
    ProcessTable table;
    auto add = [&table](const QString &name, const QString &file, const QString &params) {
        PROCENTRY entry = newProcEntry();
        setProcName(entry, name);
        setProcFileName(entry, file);
        setProcParams(entry, params);
        table.add(entry);
    };
    add(QStringLiteral("Tidy"), QStringLiteral("/usr/bin/tidy"), QStringLiteral("-m %fn"));
    add(QStringLiteral("Check links"), QStringLiteral("links.hm"), QString());
    return table;
}

} // namespace

class TestRunProcessDialog : public QObject {
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void listsTheTableNamesInOrder();
    void limits();
    void request_data();
    void request();
    void pickingFromTheListTakesTheEntry();
    void findPutsThePathIntoTheNameField();
    void tabGoesFromTheNameToTheParameters();
};

// The ampersand is part of the text and marks the letter to press with Alt: K in "O&K", N in
// "File&name/Title".
void TestRunProcessDialog::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("file label") << "fileNameLabel"
                                << "File&name/Title";
    QTest::newRow("parameters label") << "parametersLabel"
                                      << "&Parameters";
    QTest::newRow("find") << "findButton"
                          << "<- &Find";
    QTest::newRow("ok") << "okButton"
                        << "O&K";
    QTest::newRow("cancel") << "cancelButton"
                            << "&Cancel";
    QTest::newRow("help") << "helpButton"
                          << "&Help";
}

void TestRunProcessDialog::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    const ProcessTable table;
    RunProcessDialog dialog(table, {});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Run Process"));
    QWidget *widget = dialog.findChild<QWidget *>(name);
    QVERIFY(widget);
    // QWidget has no text() of its own, so the check first has to find out whether the name
    // belongs to a label or a button.
    if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), text);
    else
        QCOMPARE(qobject_cast<QPushButton *>(widget)->text(), text);
    // The default button is the one that Enter presses.
    QVERIFY(control<QPushButton>(&dialog, "okButton")->isDefault());
    QVERIFY(!control<QPushButton>(&dialog, "helpButton")->isEnabled());
}

void TestRunProcessDialog::listsTheTableNamesInOrder()
{
    const ProcessTable table = sampleTable();
    RunProcessDialog dialog(table, {});
    auto *combo = control<QComboBox>(&dialog, "fileName");
    QVERIFY(combo->isEditable());
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("Tidy"));
    QCOMPARE(combo->itemText(1), QStringLiteral("Check links"));
    // A combo box makes its first item current when it is filled, so an empty field means that the
    // dialog has cleared it and nobody runs the first entry by accident.
    QCOMPARE(combo->currentText(), QString());
}

void TestRunProcessDialog::limits()
{
    const ProcessTable table;
    RunProcessDialog dialog(table, {});
    auto *name = control<QComboBox>(&dialog, "fileName");
    auto *params = control<QLineEdit>(&dialog, "parameters");
    // Of the 130 characters typed the last three are dropped, in the name and in the parameters
    // alike.
    QTest::keyClicks(name->lineEdit(), QString(130, QLatin1Char('f')));
    QTest::keyClicks(params, QString(130, QLatin1Char('p')));
    QCOMPARE(dialog.typedName().size(), 127);
    QCOMPARE(dialog.typedParams().size(), 127);
}

void TestRunProcessDialog::request_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("runParams");

    // The name is matched without regard to case. The entry's own parameters come first, then a
    // blank, then the typed ones: "-m %fn" and "-q" give "-m %fn -q", with %fn not yet replaced.
    QTest::newRow("a process name in other case") << "tidy"
                                                  << "-q"
                                                  << "/usr/bin/tidy"
                                                  << "-m %fn -q";
    // No entry has this name, so it is taken as the file itself and the parameters pass through
    // unchanged, double blank included.
    QTest::newRow("a file typed in") << "/bin/echo"
                                     << "a  b"
                                     << "/bin/echo"
                                     << "a  b";
    // The joining blank is added even when there is nothing on either side of it, which leaves a
    // single blank as the parameters.
    QTest::newRow("a name with blanks") << "CHECK LINKS"
                                        << ""
                                        << "links.hm"
                                        << " ";
}

void TestRunProcessDialog::request()
{
    QFETCH(QString, name);
    QFETCH(QString, params);
    QFETCH(QString, fileName);
    QFETCH(QString, runParams);

    const ProcessTable table = sampleTable();
    RunProcessDialog dialog(table, {});
    QTest::keyClicks(control<QComboBox>(&dialog, "fileName")->lineEdit(), name);
    QTest::keyClicks(control<QLineEdit>(&dialog, "parameters"), params);
    const RUNREQUEST request = dialog.request();
    QCOMPARE(request.fileName, fileName);
    QCOMPARE(request.params, runParams);
}

void TestRunProcessDialog::pickingFromTheListTakesTheEntry()
{
    const ProcessTable table = sampleTable();
    RunProcessDialog dialog(table, {});
    // Choosing an item puts its name into the field, so request() finds "Check links" just as if
    // it had been typed.
    control<QComboBox>(&dialog, "fileName")->setCurrentIndex(1);
    QCOMPARE(dialog.request().fileName, QStringLiteral("links.hm"));
}

void TestRunProcessDialog::findPutsThePathIntoTheNameField()
{
    const ProcessTable table = sampleTable();
    // A fixed answer takes the place of a file dialog, which would wait for a user. The blank in
    // the path shows that the name is not cut there into file and parameters.
    RunProcessDialog dialog(table, [](QWidget *) { return QStringLiteral("/opt/run me.sh"); });
    QTest::mouseClick(control<QPushButton>(&dialog, "findButton"), Qt::LeftButton);
    QCOMPARE(dialog.typedName(), QStringLiteral("/opt/run me.sh"));
    QCOMPARE(dialog.request().fileName, QStringLiteral("/opt/run me.sh"));
}

// A user who tabs on from the name and types parameters types them into the parameters, and a
// blank among them presses no button.
void TestRunProcessDialog::tabGoesFromTheNameToTheParameters()
{
    const ProcessTable table = sampleTable();
    int finds = 0;
    RunProcessDialog dialog(table, [&finds](QWidget *) {
        ++finds;
        return QString();
    });
    dialog.show();
    dialog.activateWindow();
    // Focus moves only within an active window, so the Tab key would lead nowhere before this.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    control<QComboBox>(&dialog, "fileName")->setFocus();
    // Keys go to whatever has the focus, as a user's would; an editable combo box passes its focus
    // on to the line edit inside it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("tidy"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(&dialog, "parameters"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-q %fn"));
    // A blank presses a button that has the focus, so the one in "-q %fn" would have raised this
    // count if Tab had led to Find.
    QCOMPARE(finds, 0);
    QCOMPARE(dialog.typedName(), QStringLiteral("Tidy")); // completed from the list
    QCOMPARE(dialog.typedParams(), QStringLiteral("-q %fn"));
    // Then OK and Cancel, the way out; Find last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>(&dialog, "okButton"));
}

QTEST_MAIN(TestRunProcessDialog)
#include "tst_runprocessdialog.moc"
