// The document area split for the live preview: shares kept as the window's size changes, the
// handle's menu turning the split, a drag of the handle noted.
#include "testmode/previewsplit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

struct SplitFixture {
    QWidget *documents = new QWidget;
    QWidget *page = new QWidget;
    PreviewSplit split{documents};

    SplitFixture()
    {
        split.setHandleWidth(6);
        split.resize(1006, 606);
        split.setPreview(page);
        split.show();
        QVERIFY(QTest::qWaitForWindowExposed(&split));
    }
    [[nodiscard]] int textSize() const
    {
        return split.orientation() == Qt::Horizontal ? documents->width() : documents->height();
    }
};

class TestPreviewSplit : public QObject {
    Q_OBJECT

private slots:
    void sharesKeptOnResize_data();
    void sharesKeptOnResize();
    void handleMenuTurnsTheSplit();
    void dragNotesTheShare();
    void hiddenPageGivesTheWholeArea();
};

// Shares are in ten-thousandths of the space without the handle: 3333 of 1000 pixels is 333.
void TestPreviewSplit::sharesKeptOnResize_data()
{
    QTest::addColumn<bool>("stacked");
    QTest::addColumn<int>("share");

    QTest::newRow("beside, half") << false << 5000;
    QTest::newRow("beside, a third") << false << 3333;
    QTest::newRow("below, most") << true << 8000;
}

void TestPreviewSplit::sharesKeptOnResize()
{
    QFETCH(bool, stacked);
    QFETCH(int, share);
    SplitFixture f;
    PreviewLayout layout;
    layout.stacked = stacked;
    layout.textShare = share;
    f.split.applyLayout(layout);
    QCOMPARE(f.split.orientation(), stacked ? Qt::Vertical : Qt::Horizontal);
    const int whole = stacked ? 600 : 1000;
    QVERIFY(qAbs(f.textSize() - whole * share / 10000) <= 1);

    f.split.resize(506, 306);
    // The new size leaves 500 or 300 pixels. At a share of 8000, the stacked text goes from 480 to
    // 240; a split that kept pixels instead of shares would fail here. One pixel is allowed for
    // rounding.
    QTRY_VERIFY(qAbs(f.textSize() - (whole / 2) * share / 10000) <= 1);
}

void TestPreviewSplit::handleMenuTurnsTheSplit()
{
    SplitFixture f;
    QSignalSpy changed(&f.split, &PreviewSplit::layoutChanged);
    // Handle 0 of a QSplitter is never shown; the one between the two widgets is 1.
    QSplitterHandle *handle = f.split.handle(1);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), handle->mapToGlobal(QPoint(2, 2)));
    // This returns only when the handler does, so the menu has to open without running an event
    // loop of its own, or the steps below would not be reached.
    QApplication::sendEvent(handle, &event);
    QTRY_VERIFY(QApplication::activePopupWidget());
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // Found by object name, so the wording of the menu can change.
    QAction *below = menu->findChild<QAction *>(QStringLiteral("pageBelow"));
    QVERIFY(below);
    QVERIFY(!below->isChecked());
    below->trigger();
    menu->close();

    QCOMPARE(f.split.orientation(), Qt::Vertical);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<PreviewLayout>().stacked, true);
    QVERIFY(f.split.previewLayout().stacked);
    // Half of the 600 pixels down: the share carries over when the split turns.
    QVERIFY(qAbs(f.textSize() - 300) <= 1);
}

void TestPreviewSplit::dragNotesTheShare()
{
    SplitFixture f;
    QSignalSpy changed(&f.split, &PreviewSplit::layoutChanged);
    QSplitterHandle *handle = f.split.handle(1);
    const QPoint grip(handle->width() / 2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    // A splitter handle follows a move only while the left button is held, so the event carries
    // that button in its state.
    QMouseEvent move(QEvent::MouseMove, QPointF(grip) - QPointF(250, 0),
                     handle->mapToGlobal(QPointF(grip) - QPointF(250, 0)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(250, 0));

    QVERIFY(changed.count() > 0);
    // The text goes from 500 to 250 of 1000 pixels, a share of 2500. The 10 allowed are one pixel.
    QVERIFY(qAbs(f.split.previewLayout().textShare - 2500) <= 10);
    f.split.resize(2006, 606);
    // A quarter of 2000 is 500. Had the drag not been noted, the starting half would give 1000.
    QTRY_VERIFY(qAbs(f.textSize() - 500) <= 1);
}

void TestPreviewSplit::hiddenPageGivesTheWholeArea()
{
    SplitFixture f;
    f.split.setPreviewShown(false);
    // The full 1006 pixels, so the handle must give up its space too.
    QTRY_COMPARE(f.documents->width(), f.split.width());
    f.split.setPreviewShown(true);
    // The share outlasts the hiding: the text returns to half of 1000.
    QTRY_VERIFY(qAbs(f.documents->width() - 500) <= 1);
}

QTEST_MAIN(TestPreviewSplit)
#include "tst_previewsplit.moc"
