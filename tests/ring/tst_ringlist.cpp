/*
 * Drives the ring list dialog through the menu command that opens it and checks what it lists,
 * which document is current afterwards and where the dialog appears. A test that opens it this way
 * first queues a callback with answerDialog, then triggers the command; the callback acts on the
 * dialog and returns a result code. What the callback saw is kept in variables captured by
 * reference and compared once the command has returned. Two tests do without the command: one
 * calls ringListTexts directly, the other builds the dialog itself.
 */
#include "core/commandids.h"
#include "core/screenplacement.h"
#include "ring/ring.h"
#include "ring/ringlistdialog.h"
#include "support/ringfixture.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

class TestRingList : public QObject {
    Q_OBJECT

private slots:
    void listsTheRingWithTheCurrentSelected();
    void itemTexts();
    void choices_data();
    void choices();
    void leavesTestModeOnlyWhenSwitching();
    void cancelStillStoresThePosition();
    void comesBackWhereItWasLeft();
    void cannotBeMadeSmallerThanItFirstAppears();
};

namespace {

// Three untitled documents, the second of them current.
struct ThreeDocuments : RingFixture {
    // A fresh fixture already holds document 1, so two New commands add 2 and 3, and Ring Left
    // steps from 3 back to 2. qFail only records the failure; the test body still runs.
    ThreeDocuments()
    {
        if (!trigger(CmdFileNew) || !trigger(CmdFileNew) || !trigger(CmdFileRingLeft))
            QTest::qFail("New or Ring Left was greyed", __FILE__, __LINE__);
    }
    int currentNumber() const { return documents.current()->number; }
};

QListWidget *listOf(QDialog *dialog)
{
    return dialog->findChild<QListWidget *>(QStringLiteral("fileList"));
}

QPushButton *button(QDialog *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

// A failed QVERIFY returns from this helper only, so the calling test goes on to its own
// comparisons.
void openRingList(RingFixture &f)
{
    QVERIFY(f.trigger(CmdFileRingList));
}

} // namespace

void TestRingList::listsTheRingWithTheCurrentSelected()
{
    ThreeDocuments f;
    QStringList shown;
    // No row has index -1, so a callback that never ran fails the comparison with 1 below.
    int selected = -1;
    QString title;
    f.prompts.answerDialog([&](QDialog *dialog) {
        title = dialog->windowTitle();
        shown = static_cast<RingListDialog *>(dialog)->documents();
        selected = static_cast<RingListDialog *>(dialog)->selectedIndex();
        return int(QDialog::Rejected);
    });
    openRingList(f);
    QCOMPARE(title, QStringLiteral("Active File List"));
    QCOMPARE(shown, (QStringList{"Untitled #1", "Untitled #2", "Untitled #3"}));
    QCOMPARE(selected, 1);
}

void TestRingList::itemTexts()
{
    RingFixture f;
    const QString page = f.writeFile(QStringLiteral("page.htm"), "x");
    QVERIFY(openInNewDocument(f.ring(), page, f.owner(), Errors::Shown, NewDocument::Current));
    // Opening one page twice gives two documents with the same path. The first keeps the plain
    // path in the list and the second gets ":1" to tell them apart.
    QVERIFY(openInNewDocument(f.ring(), page, f.owner(), Errors::Shown, NewDocument::Current));
    int current = -1;
    QCOMPARE(ringListTexts(f.ring(), &current),
             (QStringList{"Untitled #1", page, page + QStringLiteral(":1")}));
    // Each opened page becomes current, so the index is that of the last one, counted from the
    // untitled document at 0.
    QCOMPARE(current, 2);
}

enum class Choice { OkButton, EnterKey, DoubleClick, CancelButton, EscapeKey, OkWithoutSelection };
Q_DECLARE_METATYPE(Choice)

void TestRingList::choices_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<int>("currentNumber");
    // Row r holds document r + 1, so row 0 expects number 1 and row 2 expects number 3.
    QTest::newRow("OK on the first") << 0 << Choice::OkButton << 1;
    QTest::newRow("OK on the last") << 2 << Choice::OkButton << 3;
    QTest::newRow("OK on the current") << 1 << Choice::OkButton << 2;
    QTest::newRow("Enter") << 2 << Choice::EnterKey << 3;
    QTest::newRow("double click") << 0 << Choice::DoubleClick << 1;
    // Cancel and Esc are tried with another row selected, so staying on 2 shows that the selection
    // was dropped.
    QTest::newRow("Cancel") << 0 << Choice::CancelButton << 2;
    QTest::newRow("Esc") << 2 << Choice::EscapeKey << 2;
    // Row -1 makes choices() clear the selection before OK is clicked.
    QTest::newRow("OK with nothing selected") << -1 << Choice::OkWithoutSelection << 2;
}

void TestRingList::choices()
{
    QFETCH(int, row);
    QFETCH(Choice, choice);
    QFETCH(int, currentNumber);
    ThreeDocuments f;
    f.prompts.answerDialog([&](QDialog *dialog) {
        // The dialog as the user meets it: shown, modal, answering keys and clicks.
        QEventLoop loop;
        connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        dialog->open();
        QListWidget *list = listOf(dialog);
        if (row >= 0)
            list->setCurrentRow(row);
        else
            list->clearSelection();
        switch (choice) {
        case Choice::OkButton:
        case Choice::OkWithoutSelection:
            button(dialog, "okButton")->click();
            break;
        case Choice::EnterKey:
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Return);
            break;
        case Choice::DoubleClick: {
            // A widget's double click follows a press on the same item, as from a mouse.
            const QPoint at = list->visualItemRect(list->item(row)).center();
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
            break;
        }
        case Choice::CancelButton:
            button(dialog, "cancelButton")->click();
            break;
        case Choice::EscapeKey:
            QTest::keyClick(dialog, Qt::Key_Escape);
            break;
        }
        // A click or key is handled before its call returns, so the dialog may be closed by now.
        // Entering the loop then would wait for a finished signal that has already gone by.
        if (dialog->isVisible())
            loop.exec();
        return dialog->result();
    });
    openRingList(f);
    QCOMPARE(f.currentNumber(), currentNumber);
    QCOMPARE(f.title(), untitledTitle(currentNumber));
    QVERIFY(f.prompts.allAnswersUsed());
}

// Test mode leaves itself when the ring announces a switch: before the new document is
// current, and only when the choice is another document.
void TestRingList::leavesTestModeOnlyWhenSwitching()
{
    ThreeDocuments f;
    QList<int> currentAtSwitch;
    // The slot reads the current number while the signal is being sent. Going from 2 to 3 it
    // records 2; a signal sent after the switch would record 3.
    QObject::connect(&f.ring(), &Ring::aboutToSwitch, [&] { currentAtSwitch << f.currentNumber(); });
    const auto choose = [&](int row) {
        f.prompts.answerDialog([row](QDialog *dialog) {
            listOf(dialog)->setCurrentRow(row);
            button(dialog, "okButton")->click();
            return dialog->result();
        });
        openRingList(f);
    };
    // Row 1 is the document already current, so OK on it must not announce a switch.
    choose(1);
    QVERIFY(currentAtSwitch.isEmpty());
    choose(2);
    QCOMPARE(currentAtSwitch, QList<int>{2});
    QCOMPARE(f.currentNumber(), 3);
}

void TestRingList::cancelStillStoresThePosition()
{
    ThreeDocuments f;
    const QRect area = screenAreas().value(0);
    // The offsets count from the corner of the screen area, which need not be at 0,0. They differ
    // from each other, so swapped axes would show.
    const QRect moved(area.left() + 40, area.top() + 30, 400, 300);
    f.prompts.answerDialog([&](QDialog *dialog) {
        dialog->setGeometry(moved);
        button(dialog, "cancelButton")->click();
        return dialog->result();
    });
    openRingList(f);
    const SWP stored = f.app().swpRingList;
    QCOMPARE(stored.cx, 400);
    QCOMPARE(stored.cy, 300);
    // Converting back with the same area checks the position without assuming how SWP counts its
    // coordinates.
    QCOMPARE(swpToRect(stored, area), moved);
    QCOMPARE(f.currentNumber(), 2);
}

void TestRingList::comesBackWhereItWasLeft()
{
    ThreeDocuments f;
    const QRect area = screenAreas().value(0);
    const QRect where(area.left() + 60, area.top() + 50, 420, 330);
    f.app().swpRingList = rectToSwp(where, area);
    QRect shownAt;
    f.prompts.answerDialog([&](QDialog *dialog) {
        shownAt = dialog->geometry();
        return int(QDialog::Rejected);
    });
    openRingList(f);
    QCOMPARE(shownAt, where);

    // Without a stored width the dialog keeps its first size.
    f.app().swpRingList = SWP{};
    QSize firstSize;
    f.prompts.answerDialog([&](QDialog *dialog) {
        firstSize = dialog->size();
        return int(QDialog::Rejected);
    });
    openRingList(f);
    // A new dialog's minimum size equals its first size, as the next test checks, so it serves as
    // the expected value here.
    QCOMPARE(firstSize, RingListDialog().minimumSize());
}

void TestRingList::cannotBeMadeSmallerThanItFirstAppears()
{
    RingListDialog dialog;
    const QSize first = dialog.size();
    QVERIFY(first.width() >= 188);
    QCOMPARE(dialog.minimumSize(), first);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Qt holds a resize to the minimum size, so asking for 50 by 40 gives the first size again.
    dialog.resize(50, 40);
    QCOMPARE(dialog.size(), first);
    dialog.resize(first + QSize(200, 100));
    QCOMPARE(dialog.size(), first + QSize(200, 100));
    // The list fills the dialog as it grows.
    QListWidget *list = listOf(&dialog);
    // The layout may follow the resize only later, from the event loop, hence the retries. A list
    // wider than the whole first dialog must have taken up part of the 200 added pixels.
    QTRY_VERIFY(list->width() > first.width());

    // A stored position smaller than the first size comes back at the first size.
    const QRect area = screenAreas().value(0);
    dialog.placeAt(rectToSwp(QRect(area.topLeft() + QPoint(10, 10), QSize(60, 50)), area));
    QCOMPARE(dialog.size(), first);
}

QTEST_MAIN(TestRingList)
#include "tst_ringlist.moc"
