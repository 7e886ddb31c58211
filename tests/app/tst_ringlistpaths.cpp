/*
 * Drives the ring list dialog inside a whole editor: opened by menu, key and mouse, moved and
 * cancelled, and confirmed while test mode is on. Each test queues its answer with answerDialog
 * before it triggers the dialog, because the answer runs while the dialog is up and the outcome is
 * checked straight afterwards. The answers reach the list and the OK button by object name. In
 * these tests row n of the list is document number n + 1.
 */
#include "core/commandids.h"
#include "core/menu.h"
#include "core/screenplacement.h"
#include "ring/ringlistdialog.h"
#include "support/editorfixture.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

class TestRingListPaths : public QObject {
    Q_OBJECT

private slots:
    void opensFromEveryPath_data();
    void opensFromEveryPath();
    void positionSurvivesARestart();
    void leavesTestModeBeforeSwitching_data();
    void leavesTestModeBeforeSwitching();
};

enum class Path { Menu, Hotkey, Chord };
// The path column and QFETCH carry the value through Qt's metatype system, which needs this
// declaration at global scope.
Q_DECLARE_METATYPE(Path)

void TestRingListPaths::opensFromEveryPath_data()
{
    QTest::addColumn<Path>("path");
    QTest::newRow("menu") << Path::Menu;
    QTest::newRow("Alt+`") << Path::Hotkey;
    QTest::newRow("both mouse buttons") << Path::Chord;
}

// The user opens the list and picks the first document.
void TestRingListPaths::opensFromEveryPath()
{
    QFETCH(Path, path);
    EditorFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QVERIFY(f.trigger(CmdFileNew));
    // The new document must be current here, or picking row 0 below would not be a switch.
    QCOMPARE(f.ring().current()->number, 2);
    QString title;
    f.prompts.answerDialog([&title](QDialog *dialog) {
        title = dialog->windowTitle();
        dialog->findChild<QListWidget *>(QStringLiteral("fileList"))->setCurrentRow(0);
        dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        return dialog->result();
    });
    QWidget *editor = f.edit()->editorWidget();
    switch (path) {
    case Path::Menu:
        QVERIFY(f.trigger(CmdFileRingList));
        break;
    case Path::Hotkey:
        QTest::keyClick(editor, Qt::Key_QuoteLeft, Qt::AltModifier);
        break;
    case Path::Chord: {
        // Mouse events of a scroll area arrive at its viewport, and the cast relies on the editor
        // widget being one.
        QWidget *viewport = static_cast<QAbstractScrollArea *>(editor)->viewport();
        // The right button goes down while the left is already held: the event names one button as
        // its cause and both as pressed.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)),
                          Qt::RightButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &press);
        break;
    }
    }
    // The title is filled only by the dialog's answer, so it would still be empty if this path had
    // opened nothing.
    QCOMPARE(title, QStringLiteral("Active File List"));
    QCOMPARE(f.ring().current()->number, 1);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - Untitled #1"));
}

// Moved, cancelled, saved with Save Options/Position: there again at the next start.
void TestRingListPaths::positionSurvivesARestart()
{
    EditorFixture f;
    const QRect area = screenAreas().value(0);
    const QRect moved(area.left() + 30, area.top() + 20, 380, 290);
    // The dialog is cancelled on purpose: its position must be kept even when no document is
    // picked.
    f.prompts.answerDialog([&moved](QDialog *dialog) {
        dialog->setGeometry(moved);
        return int(QDialog::Rejected);
    });
    QVERIFY(f.trigger(CmdFileRingList));
    QVERIFY(f.trigger(CmdOptionsSave));
    f.start();
    QCOMPARE(swpToRect(f.app().swpRingList, area), moved);
    QRect shownAt;
    f.prompts.answerDialog([&shownAt](QDialog *dialog) {
        shownAt = dialog->geometry();
        return int(QDialog::Rejected);
    });
    QVERIFY(f.trigger(CmdFileRingList));
    QCOMPARE(shownAt, moved);
}

void TestRingListPaths::leavesTestModeBeforeSwitching_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("leaves");
    QTest::newRow("another document") << 0 << 1;
    QTest::newRow("the current one") << 1 << 0;
}

// In test mode the ring list leaves it through the switch hook while the old
// document is still current, and only for a switch.
void TestRingListPaths::leavesTestModeBeforeSwitching()
{
    QFETCH(int, row);
    QFETCH(int, leaves);
    EditorFixture f;
    QVERIFY(f.trigger(CmdFileNew));
    QList<int> currentWhenLeaving;
    f.enterStandInTestMode(currentWhenLeaving);
    f.prompts.answerDialog([row](QDialog *dialog) {
        dialog->findChild<QListWidget *>(QStringLiteral("fileList"))->setCurrentRow(row);
        dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        return dialog->result();
    });
    QVERIFY(f.trigger(CmdFileRingList));
    // Row 0 switches and records one entry, document 2; row 1 is already current, records none and
    // leaves testMode at 1.
    QCOMPARE(currentWhenLeaving.size(), leaves);
    if (leaves)
        QCOMPARE(currentWhenLeaving.first(), 2);
    QCOMPARE(f.app().testMode, leaves ? 0 : 1);
    QCOMPARE(f.ring().current()->number, row + 1);
    f.app().testMode = 0;
}

QTEST_MAIN(TestRingListPaths)
#include "tst_ringlistpaths.moc"
