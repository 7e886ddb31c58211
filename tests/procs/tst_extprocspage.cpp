#include "procs/editprocessdialog.h"
#include "procs/extprocspage.h"
#include "support/controls.h"
#include "support/procentries.h"
#include "support/scriptedprompts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// The file name follows from the name, so Tidy gets tidy.sh, and the parameters are empty.
PROCENTRY entry(const QString &name, int shortcut)
{
    return procEntry(name, name.toLower() + QStringLiteral(".sh"), QString(), shortcut);
}

// The entries are sorted neither by name nor by shortcut, so a page that sorted them would be
// noticed. Upload has shortcut 0, the case without a number in its line.
ProcessTable threeEntries()
{
    std::vector<PROCENTRY> entries{entry(QStringLiteral("Tidy"), 3), entry(QStringLiteral("Upload"), 0),
                                   entry(QStringLiteral("Check"), 1)};
    return ProcessTable(std::move(entries));
}

// The Edit Process dialog answered with OK after the fields are changed.
std::function<int(QDialog *)> editTo(const PROCFIELDS &fields, PROCFIELDS *shown = nullptr)
{
    // fields is copied because the function runs later, when the caller's temporary is gone. shown
    // is only a pointer, so its target must live until the click is over.
    return [fields, shown](QDialog *dialog) {
        auto *edit = qobject_cast<EditProcessDialog *>(dialog);
        // Any other dialog is rejected, so a wrong one leads to a failed check in the test and not
        // to a null pointer here.
        if (!edit)
            return int(QDialog::Rejected);
        // Read before setFields overwrites what the page put into the dialog.
        if (shown)
            *shown = edit->fields();
        edit->setFields(fields);
        return int(QDialog::Accepted);
    };
}

// The page with its surroundings, as most tests need it. Members are destroyed in reverse order,
// so page has to stay last: it refers to the table, the two options and the prompts above it.
struct Page {
    ProcessTable table = threeEntries();
    // One option starts on and the other off, so a test sees both states of a check box.
    qint32 clearOutput = 1;
    qint32 openOutput = 0;
    ScriptedPrompts prompts;
    std::unique_ptr<ExtProcsPage> page;

    Page()
    {
        // The find callback is empty, so a test that clicks Find inside the edit dialog needs a
        // page of its own, as in editDialogFindsThroughThePage.
        page = std::make_unique<ExtProcsPage>(table, clearOutput, openOutput, &prompts, FindFileFunction());
    }
    QPushButton *button(const char *name) { return control<QPushButton>(page.get(), name); }
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
};

} // namespace

// Tests that need a different table or a find callback build an ExtProcsPage from local variables,
// declared before the page so that they outlive it.
class TestExtProcsPage : public QObject {
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void optionsShownAndSetAtOnce();
    void oneLinePerEntryInOrder();
    void withoutSelectionNothingHappens_data();
    void withoutSelectionNothingHappens();
    void editChangesTheEntryInPlace();
    void cancelledEditChangesNothing();
    void newAppendsAndGrows();
    void cancelledNewAddsNothing();
    void eleventhEntryGrowsToTwenty();
    void deleteRemovesWithoutAsking();
    void deletingTheOnlyEntryEmptiesTheList();
    void editDialogFindsThroughThePage();
};

void TestExtProcsPage::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("output group") << "outputWindowGroup"
                                  << "Output &Window";
    QTest::newRow("clear") << "clearOutput"
                           << "&Clear output window between processes";
    QTest::newRow("open") << "openOutput"
                          << "&Open output window when starting external process";
    QTest::newRow("processes group") << "processesGroup"
                                     << "&Processes";
    QTest::newRow("edit") << "editButton"
                          << "&Edit";
    QTest::newRow("new") << "newButton"
                         << "&New";
    QTest::newRow("delete") << "deleteButton"
                            << "&Delete";
}

void TestExtProcsPage::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    Page page;
    QWidget *widget = page.page->findChild<QWidget *>(name);
    QVERIFY(widget);
    // A group box has title() and not text(). The other rows name check boxes and push buttons,
    // which share QAbstractButton.
    if (auto *group = qobject_cast<QGroupBox *>(widget))
        QCOMPARE(group->title(), text);
    else
        QCOMPARE(qobject_cast<QAbstractButton *>(widget)->text(), text);
    QVERIFY(page.button("editButton")->isDefault());
}

void TestExtProcsPage::optionsShownAndSetAtOnce()
{
    Page page;
    auto *clear = control<QCheckBox>(page.page.get(), "clearOutput");
    auto *open = control<QCheckBox>(page.page.get(), "openOutput");
    QVERIFY(clear->isChecked());
    QVERIFY(!open->isChecked());
    // The click alone writes the variable, 1 to 0 here. The page has no separate step that applies
    // the options.
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(page.clearOutput, 0);
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(page.openOutput, 1);
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(page.openOutput, 0);

    // A second page with the opposite values, so the boxes are shown to follow the arguments and
    // not fixed defaults. It needs no prompts because nothing here opens a dialog.
    ProcessTable table;
    qint32 clearOutput = 0;
    qint32 openOutput = 1;
    ExtProcsPage other(table, clearOutput, openOutput, nullptr, {});
    QVERIFY(!control<QCheckBox>(&other, "clearOutput")->isChecked());
    QVERIFY(control<QCheckBox>(&other, "openOutput")->isChecked());
}

void TestExtProcsPage::oneLinePerEntryInOrder()
{
    Page page;
    // A shortcut is shown in front of the name as a digit in parentheses and a blank. Shortcut 0
    // gives four blanks instead, so the names start in the same column.
    QCOMPARE(page.page->lines(), QStringList({"(3) Tidy", "    Upload", "(1) Check"}));
    QCOMPARE(page.page->selectedLine(), -1);
}

void TestExtProcsPage::withoutSelectionNothingHappens_data()
{
    QTest::addColumn<QString>("button");

    QTest::newRow("edit") << "editButton";
    QTest::newRow("delete") << "deleteButton";
}

void TestExtProcsPage::withoutSelectionNothingHappens()
{
    QFETCH(QString, button);

    Page page;
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // during the click.
    page.click(button.toLatin1().constData());
    QVERIFY(page.prompts.asked().isEmpty());
    QCOMPARE(page.table.count(), 3);
    QCOMPARE(page.page->lines().size(), 3);
}

void TestExtProcsPage::editChangesTheEntryInPlace()
{
    Page page;
    page.page->selectLine(1);
    PROCFIELDS shown;
    page.prompts.answerDialog(
        editTo({QStringLiteral("up.hm"), QStringLiteral("%fn"), QStringLiteral("Upload it"), 5}, &shown));
    page.click("editButton");
    QCOMPARE(shown.name, QStringLiteral("Upload"));
    QCOMPARE(shown.shortcut, 0);
    // Still three entries, so the edited one replaced its old self and was not added at the end.
    QCOMPARE(page.table.count(), 3);
    QCOMPARE(procName(page.table.at(1)), QStringLiteral("Upload it"));
    QCOMPARE(procFileName(page.table.at(1)), QStringLiteral("up.hm"));
    QCOMPARE(page.table.at(1).shortcut, 5);
    QCOMPARE(page.page->lines(), QStringList({"(3) Tidy", "(5) Upload it", "(1) Check"}));

    // A later Edit on that line opens the same entry, as changed.
    page.page->selectLine(1);
    page.prompts.answerDialog(editTo({QStringLiteral("up.hm"), QString(), QStringLiteral("Up"), 0}, &shown));
    page.click("editButton");
    QCOMPARE(shown.name, QStringLiteral("Upload it"));
    QCOMPARE(shown.params, QStringLiteral("%fn"));
    // Going from shortcut 5 back to 0 turns the number into blanks again.
    QCOMPARE(page.page->lines(), QStringList({"(3) Tidy", "    Up", "(1) Check"}));
}

void TestExtProcsPage::cancelledEditChangesNothing()
{
    Page page;
    // A copy, not a reference, so the comparison after the click can show a change.
    const std::vector<PROCENTRY> before = page.table.entries();
    page.page->selectLine(0);
    page.prompts.answerDialog([](QDialog *dialog) {
        // The dialog's fields do change before it is rejected, so the page must go by the result
        // and not simply read the fields back.
        qobject_cast<EditProcessDialog *>(dialog)->setFields(
            {QStringLiteral("x"), QString(), QStringLiteral("X"), 2});
        return int(QDialog::Rejected);
    });
    page.click("editButton");
    QCOMPARE(page.prompts.asked().size(), 1);
    QCOMPARE(page.prompts.asked().constFirst().title, QStringLiteral("Edit Process"));
    QVERIFY(page.table.entries() == before);
    QCOMPARE(page.page->lines(), QStringList({"(3) Tidy", "    Upload", "(1) Check"}));
}

void TestExtProcsPage::newAppendsAndGrows()
{
    ProcessTable table;
    qint32 clearOutput = 1;
    qint32 openOutput = 0;
    ScriptedPrompts prompts;
    ExtProcsPage page(table, clearOutput, openOutput, &prompts, {});
    // Filled with values an empty entry does not have. If the dialog never opened, the question
    // marks and the 7 would remain and the checks for empty fields would fail.
    PROCFIELDS shown{QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), 7};
    prompts.answerDialog(
        editTo({QStringLiteral("/bin/echo"), QStringLiteral("hi"), QStringLiteral("Echo"), 2}, &shown));
    QTest::mouseClick(control<QPushButton>(&page, "newButton"), Qt::LeftButton);
    // The dialog opened on an empty entry.
    QCOMPARE(shown.fileName, QString());
    QCOMPARE(shown.name, QString());
    QCOMPARE(shown.shortcut, 0);
    QCOMPARE(table.count(), 1);
    // The first entry in an empty table makes room for ten, although the count is only 1.
    QCOMPARE(table.capacity(), 10);
    QCOMPARE(table.at(0).cb, quint16(328));
    QCOMPARE(procFileName(table.at(0)), QStringLiteral("/bin/echo"));
    QCOMPARE(page.lines(), QStringList({"(2) Echo"}));
}

void TestExtProcsPage::cancelledNewAddsNothing()
{
    Page page;
    // No answer is queued, so the test relies on ScriptedPrompts treating an unanswered dialog as
    // cancelled.
    page.click("newButton");
    QCOMPARE(page.prompts.asked().size(), 1);
    QCOMPARE(page.table.count(), 3);
    QCOMPARE(page.page->lines().size(), 3);
}

void TestExtProcsPage::eleventhEntryGrowsToTwenty()
{
    std::vector<PROCENTRY> ten;
    ten.reserve(10);
    for (int i = 0; i < 10; ++i)
        ten.push_back(entry(QStringLiteral("P%1").arg(i), 0));
    ProcessTable table(std::move(ten));
    qint32 clearOutput = 1;
    qint32 openOutput = 0;
    ScriptedPrompts prompts;
    ExtProcsPage page(table, clearOutput, openOutput, &prompts, {});
    prompts.answerDialog(editTo({QStringLiteral("e"), QString(), QStringLiteral("Eleventh"), 0}));
    QTest::mouseClick(control<QPushButton>(&page, "newButton"), Qt::LeftButton);
    QCOMPARE(table.count(), 11);
    QCOMPARE(table.capacity(), 20);
    QCOMPARE(page.lines().constLast(), QStringLiteral("    Eleventh"));
}

void TestExtProcsPage::deleteRemovesWithoutAsking()
{
    Page page;
    page.page->selectLine(1);
    page.click("deleteButton");
    QVERIFY(page.prompts.asked().isEmpty());
    QCOMPARE(page.table.names(), QStringList({"Tidy", "Check"}));
    // Removing an entry lowers the count to 2 but leaves the capacity at 3.
    QCOMPARE(page.table.capacity(), 3);
    QCOMPARE(page.page->lines(), QStringList({"(3) Tidy", "(1) Check"}));
}

void TestExtProcsPage::deletingTheOnlyEntryEmptiesTheList()
{
    std::vector<PROCENTRY> one{entry(QStringLiteral("Only"), 0)};
    ProcessTable table(std::move(one));
    qint32 clearOutput = 1;
    qint32 openOutput = 0;
    // Passing no prompts is possible because Delete does not ask.
    ExtProcsPage page(table, clearOutput, openOutput, nullptr, {});
    page.selectLine(0);
    QTest::mouseClick(control<QPushButton>(&page, "deleteButton"), Qt::LeftButton);
    QVERIFY(table.isEmpty());
    QVERIFY(page.lines().isEmpty());
}

void TestExtProcsPage::editDialogFindsThroughThePage()
{
    ProcessTable table = threeEntries();
    qint32 clearOutput = 1;
    qint32 openOutput = 0;
    ScriptedPrompts prompts;
    // The page is given this callback and has to pass it on to the edit dialog it opens.
    ExtProcsPage page(table, clearOutput, openOutput, &prompts,
                      [](QWidget *) { return QStringLiteral("/found/by/find"); });
    page.selectLine(2);
    prompts.answerDialog([](QDialog *dialog) {
        // This click happens inside the click on Edit below, while the page waits for its dialog.
        // Accepting afterwards makes the page store the found path.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("findButton")), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(control<QPushButton>(&page, "editButton"), Qt::LeftButton);
    QCOMPARE(procFileName(table.at(2)), QStringLiteral("/found/by/find"));
    // The other fields of the entry pass through the dialog unchanged.
    QCOMPARE(procName(table.at(2)), QStringLiteral("Check"));
}

QTEST_MAIN(TestExtProcsPage)
#include "tst_extprocspage.moc"
