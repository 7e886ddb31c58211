/*
 * Checks that a RunGuard, for as long as it lives, keeps keys, clicks, shortcuts and closing away
 * from the editor's window while painting goes on. The tests show an Editor, wait until the window
 * system has it ready, and create the guard only then; the counters and the field's text tell what
 * got through. Windows handed to the guard and windows opened after it still take input, but they
 * differ in what Esc does. Inner blocks end the guard early where a test looks at the time after
 * the run.
 */
#include "procs/runguard.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

class PaintCounter : public QWidget {
public:
    // Compared before and after a step, never with a fixed number, since showing the window paints
    // the area too.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// The editor's window: a field, a button, a hotkey and a painted area.
struct Editor {
    // Owns the rest: the layout makes the three widgets its children and the action is created as
    // one, so its destructor deletes them all. It has to be declared before the action, whose
    // initialiser uses it.
    QWidget window;
    QLineEdit *field = new QLineEdit;
    QPushButton *button = new QPushButton(QStringLiteral("Button"));
    PaintCounter *area = new PaintCounter;
    QAction *save = new QAction(&window);
    int clicks = 0;
    int saves = 0;

    Editor()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(button);
        layout->addWidget(area);
        // A widget without any size gets no paint events, so the layout must not squeeze it to
        // nothing.
        area->setMinimumSize(50, 50);
        save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        // A shortcut works only through a widget that has the action; this makes Ctrl+S work in
        // the window.
        window.addAction(save);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        QObject::connect(save, &QAction::triggered, [this] { ++saves; });
        window.show();
        // This only asks the window system, which answers later, so each test waits before it goes
        // on.
        window.activateWindow();
    }
};

} // namespace

class TestRunGuard : public QObject {
    Q_OBJECT

private slots:
    void holdsOffInputToTheEditor();
    void escapeAsksToStop();
    void editorKeepsPainting();
    void editorCannotBeClosed();
    void allowedWindowTakesInput();
    void windowsOpenedDuringTheRunTakeInput();
    void inputReturnsAfterTheRun();
};

void TestRunGuard::holdsOffInputToTheEditor()
{
    Editor editor;
    QVERIFY(QTest::qWaitForWindowActive(&editor.window));
    editor.field->setFocus();
    // The empty list exempts no window. Keys, mouse and shortcut are tried separately because Qt
    // delivers them in different ways.
    RunGuard guard({});
    QTest::keyClicks(editor.field, QStringLiteral("typed"));
    QTest::mouseClick(editor.button, Qt::LeftButton);
    QTest::keyClick(&editor.window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(editor.field->text(), QString());
    QCOMPARE(editor.clicks, 0);
    QCOMPARE(editor.saves, 0);
}

void TestRunGuard::escapeAsksToStop()
{
    Editor editor;
    QVERIFY(QTest::qWaitForWindowActive(&editor.window));
    editor.field->setFocus();
    RunGuard guard({});
    QSignalSpy stop(&guard, &RunGuard::stopRequested);
    QTest::keyClick(editor.field, Qt::Key_Escape);
    // One press gives one request, though an unhandled key travels from the field up to its window
    // and could be seen twice on the way.
    QCOMPARE(stop.count(), 1);
    QTest::keyClick(&editor.window, Qt::Key_Escape);
    QCOMPARE(stop.count(), 2);
}

void TestRunGuard::editorKeepsPainting()
{
    Editor editor;
    QVERIFY(QTest::qWaitForWindowExposed(&editor.window));
    RunGuard guard({});
    const int before = editor.area->paints;
    // update() only schedules a paint event, so the count can rise no sooner than in the event
    // loop that qWaitFor runs.
    editor.area->update();
    QVERIFY(QTest::qWaitFor([&] { return editor.area->paints > before; }));
}

void TestRunGuard::editorCannotBeClosed()
{
    Editor editor;
    QVERIFY(QTest::qWaitForWindowExposed(&editor.window));
    {
        RunGuard guard({});
        // close() returns false when the window refuses its close event. The same call succeeds
        // once the guard is gone.
        QVERIFY(!editor.window.close());
        QVERIFY(editor.window.isVisible());
    }
    QVERIFY(editor.window.close());
}

void TestRunGuard::allowedWindowTakesInput()
{
    Editor editor;
    QWidget output;
    auto *stopButton = new QPushButton(QStringLiteral("Stop"), &output);
    int stops = 0;
    connect(stopButton, &QPushButton::clicked, this, [&stops] { ++stops; });
    output.show();
    QVERIFY(QTest::qWaitForWindowExposed(&output));
    RunGuard guard({&output});
    QSignalSpy stop(&guard, &RunGuard::stopRequested);
    QTest::mouseClick(stopButton, Qt::LeftButton);
    QCOMPARE(stops, 1);
    // Esc there stops the run rather than doing what the window does with it.
    QTest::keyClick(stopButton, Qt::Key_Escape);
    QCOMPARE(stop.count(), 1);
    QTest::mouseClick(editor.button, Qt::LeftButton);
    QCOMPARE(editor.clicks, 0);
}

void TestRunGuard::windowsOpenedDuringTheRunTakeInput()
{
    Editor editor;
    QVERIFY(QTest::qWaitForWindowExposed(&editor.window));
    // The guard comes first and the box after it, so the box counts as part of the run without
    // being named to the guard.
    RunGuard guard({});
    QSignalSpy stop(&guard, &RunGuard::stopRequested);
    // A box a macro brings up during the run.
    QWidget box;
    auto *answer = new QLineEdit(&box);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::keyClicks(answer, QStringLiteral("yes"));
    QCOMPARE(answer->text(), QStringLiteral("yes"));
    QTest::keyClick(answer, Qt::Key_Escape);
    // Esc belongs to the box here and may mean something to it, unlike in a window handed to the
    // guard, where it stops the run.
    QCOMPARE(stop.count(), 0);
    QVERIFY(box.close());
}

void TestRunGuard::inputReturnsAfterTheRun()
{
    Editor editor;
    QVERIFY(QTest::qWaitForWindowActive(&editor.window));
    editor.field->setFocus();
    {
        RunGuard guard({});
        // These keys have to be dropped, not put off: if they were delivered later, the field
        // would end up with "heldtyped".
        QTest::keyClicks(editor.field, QStringLiteral("held"));
    }
    QTest::keyClicks(editor.field, QStringLiteral("typed"));
    QTest::mouseClick(editor.button, Qt::LeftButton);
    QTest::keyClick(&editor.window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(editor.field->text(), QStringLiteral("typed"));
    QCOMPARE(editor.clicks, 1);
    QCOMPARE(editor.saves, 1);
}

QTEST_MAIN(TestRunGuard)
#include "tst_runguard.moc"
