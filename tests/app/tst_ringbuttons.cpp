#include "app/ringarrowbutton.h"
#include "app/ringbuttons.h"
#include "core/commandids.h"
#include "core/menu.h"
#include "support/editorfixture.h"

#include <QAction>
#include <QMenuBar>
#include <QtTest>

class TestRingButtons : public QObject {
    Q_OBJECT

private slots:
    void sitAtTheRightOfTheMenuBar();
    void followTheRingThroughNewAndClose();
    void onAtStartWithTwoFiles();
    void offWhileTestModeSaysSo();
    void clicksMoveAroundTheRing_data();
    void clicksMoveAroundTheRing();
    void arrowsGoOnFromTheMenusMoves();
    void disabledArrowDoesNothing();
    void arrowLeavesTestModeFirst();
    void threeDistinctPictures();
    void sharpAtDoubleScale();
};

namespace {

bool navigationOn(EditorFixture &f, bool on)
{
    RingButtons *buttons = f.window->ringButtons();
    return buttons->leftButton()->isEnabled() == on && buttons->rightButton()->isEnabled() == on &&
           f.app().hwndMenu->isEnabled(CmdFileRingLeft) == on &&
           f.app().hwndMenu->isEnabled(CmdFileRingRight) == on;
}

QImage picture(RingArrowButton *button, qreal scale = 1.0)
{
    QImage image(button->size() * scale, QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    button->render(&image);
    return image;
}

} // namespace

void TestRingButtons::sitAtTheRightOfTheMenuBar()
{
    EditorFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QMenuBar *bar = f.window->menuBar();
    RingButtons *buttons = f.window->ringButtons();
    QCOMPARE(bar->cornerWidget(Qt::TopRightCorner), buttons);
    QVERIFY(!bar->isNativeMenuBar());
    QVERIFY(buttons->isVisible());
    const QRect left = buttons->leftButton()->geometry().translated(buttons->pos());
    const QRect right = buttons->rightButton()->geometry().translated(buttons->pos());
    QVERIFY(left.right() < right.left());
    QVERIFY(right.right() >= bar->width() - 8);
    QVERIFY(right.height() <= bar->height());
    QCOMPARE(left.width(), left.height());
}

// Start with one document: off; New: on; closing back to one: off.
void TestRingButtons::followTheRingThroughNewAndClose()
{
    EditorFixture f;
    QVERIFY(navigationOn(f, false));
    QVERIFY(f.trigger(CmdFileNew));
    QVERIFY(navigationOn(f, true));
    QVERIFY(f.trigger(CmdFileNew));
    QVERIFY(f.trigger(CmdFileClose));
    QVERIFY(navigationOn(f, true));
    QVERIFY(f.trigger(CmdFileClose));
    QVERIFY(navigationOn(f, false));
}

void TestRingButtons::onAtStartWithTwoFiles()
{
    EditorFixture f;
    f.start({f.writeFile(QStringLiteral("a.htm"), "a"), f.writeFile(QStringLiteral("b.htm"), "b")});
    QVERIFY(navigationOn(f, true));
    QVERIFY(f.trigger(CmdFileClose));
    QVERIFY(navigationOn(f, false));
}

// Test mode turns ring navigation off while it enters and loads a page, and
// on again afterwards.
void TestRingButtons::offWhileTestModeSaysSo()
{
    EditorFixture f;
    QVERIFY(f.trigger(CmdFileNew));
    f.window->enableRingNavigation(false);
    QVERIFY(navigationOn(f, false));
    const RINGFILE *current = f.ring().current();
    QTest::keyClick(f.edit()->editorWidget(), Qt::Key_Minus, Qt::AltModifier);
    QCOMPARE(f.ring().current(), current);
    f.window->enableRingNavigation(true);
    QVERIFY(navigationOn(f, true));
}

void TestRingButtons::clicksMoveAroundTheRing_data()
{
    QTest::addColumn<bool>("left");
    QTest::newRow("left arrow") << true;
    QTest::newRow("right arrow") << false;
}

// With three documents each click moves one step and wraps around; it
// leaves test mode first, through the hook test mode sets.
void TestRingButtons::clicksMoveAroundTheRing()
{
    QFETCH(bool, left);
    EditorFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QVERIFY(f.trigger(CmdFileNew));
    QVERIFY(f.trigger(CmdFileNew));
    int switches = 0;
    QObject::connect(&f.ring(), &Ring::aboutToSwitch, [&switches] { ++switches; });
    RingArrowButton *arrow =
        left ? f.window->ringButtons()->leftButton() : f.window->ringButtons()->rightButton();
    const QList<int> expected = left ? QList<int>{2, 1, 3} : QList<int>{1, 2, 3};
    QList<int> seen;
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(arrow, Qt::LeftButton);
        seen << f.ring().current()->number;
    }
    QCOMPARE(seen, expected);
    QCOMPARE(switches, 3);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - Untitled #3"));
}

// After the menu's moves have wrapped around the ring both ways, each arrow
// moves one step on from where they left it.
void TestRingButtons::arrowsGoOnFromTheMenusMoves()
{
    EditorFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QVERIFY(f.trigger(CmdFileNew));       // Y
    QVERIFY(f.trigger(CmdFileNew));       // Z, current
    QVERIFY(f.trigger(CmdFileRingRight)); // from the last to the first
    QVERIFY(f.trigger(CmdFileRingLeft));  // from the first to the last
    QTest::mouseClick(f.window->ringButtons()->leftButton(), Qt::LeftButton);
    QCOMPARE(f.ring().current()->title, QStringLiteral("Vellix - Untitled #2"));
    QTest::mouseClick(f.window->ringButtons()->rightButton(), Qt::LeftButton);
    QCOMPARE(f.ring().current()->title, QStringLiteral("Vellix - Untitled #3"));
}

void TestRingButtons::disabledArrowDoesNothing()
{
    EditorFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    int switches = 0;
    QObject::connect(&f.ring(), &Ring::aboutToSwitch, [&switches] { ++switches; });
    QTest::mouseClick(f.window->ringButtons()->leftButton(), Qt::LeftButton);
    QCOMPARE(switches, 0);
}

// In test mode an arrow leaves it through the switch hook while the old
// document is still current, then moves.
void TestRingButtons::arrowLeavesTestModeFirst()
{
    EditorFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QVERIFY(f.trigger(CmdFileNew));
    QList<int> currentWhenLeaving;
    f.enterStandInTestMode(currentWhenLeaving);
    QTest::mouseClick(f.window->ringButtons()->rightButton(), Qt::LeftButton);
    QCOMPARE(currentWhenLeaving, QList<int>{2});
    QCOMPARE(f.app().testMode, 0);
    QCOMPARE(f.ring().current()->number, 1);
}

// Normal, pressed and disabled each have a picture of their own.
void TestRingButtons::threeDistinctPictures()
{
    RingArrowButton button(RingArrowButton::Left);
    button.resize(22, 22);
    const QImage normal = picture(&button);
    button.setDown(true);
    const QImage pressed = picture(&button);
    button.setDown(false);
    button.setEnabled(false);
    const QImage disabled = picture(&button);
    QVERIFY(normal != pressed);
    QVERIFY(normal != disabled);
    QVERIFY(pressed != disabled);
    // The arrow is dark cyan inside, on the grey face.
    QCOMPARE(normal.pixelColor(11, 11), QColor(0x00, 0x80, 0x80));
    QCOMPARE(normal.pixelColor(4, 4), QColor(0xC0, 0xC0, 0xC0));
    // Inside the border the right arrow is the left one mirrored.
    RingArrowButton right(RingArrowButton::Right);
    right.resize(22, 22);
    button.setEnabled(true);
    const QImage leftPicture = picture(&button);
    const QImage rightPicture = picture(&right);
    // Smoothing the slanted edges may round a shade differently on either side.
    const auto near = [](QRgb a, QRgb b) {
        return qAbs(qRed(a) - qRed(b)) <= 2 && qAbs(qGreen(a) - qGreen(b)) <= 2 &&
               qAbs(qBlue(a) - qBlue(b)) <= 2;
    };
    for (int y = 3; y < 19; ++y)
        for (int x = 3; x < 19; ++x)
            QVERIFY2(near(rightPicture.pixel(21 - x, y), leftPicture.pixel(x, y)),
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    QVERIFY(rightPicture != leftPicture);
}

// Drawn as shapes, the picture at twice the scale is the picture drawn twice
// as large, not a blown-up copy: its border stays sharp to the device pixel.
void TestRingButtons::sharpAtDoubleScale()
{
    RingArrowButton button(RingArrowButton::Left);
    button.resize(22, 22);
    const QImage doubled = picture(&button, 2.0);
    QCOMPARE(doubled.size(), QSize(44, 44));
    const QList<QColor> border = {Qt::black, Qt::white, QColor(0xC0, 0xC0, 0xC0), QColor(0x80, 0x80, 0x80),
                                  QColor(0xDD, 0xDD, 0xDD)};
    // Across the left and the bottom border every device pixel is one of the
    // border's colours: none is a blend of two.
    for (int i = 0; i < 8; ++i) {
        QVERIFY2(border.contains(doubled.pixelColor(i, 22)), qPrintable(QString::number(i)));
        QVERIFY2(border.contains(doubled.pixelColor(22, 43 - i)), qPrintable(QString::number(i)));
    }
}

QTEST_MAIN(TestRingButtons)
#include "tst_ringbuttons.moc"
