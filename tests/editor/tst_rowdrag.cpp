// A selection dragged with the mouse within a long line held in rows: the
// drag runs as a user's does, through Qt's own drag loop (the "minimal"
// platform has one that takes the test's mouse events; the offscreen one
// ends every drag at once), so that the drop knows it comes from the text
// itself. Moved or copied across a row end, the text is what the same drag
// makes of the line held whole.
#include "editor/editcontrol.h"
#include "editor/softbreakplanner.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

namespace {

QWidget *viewportOf(EditControl &e)
{
    return e.editorWidget()->findChild<QWidget *>(QStringLiteral("qt_scrollarea_viewport"));
}

// Where the caret is drawn at position, in the viewport.
QPoint pointOf(EditControl &e, int position)
{
    e.setSelection(position, position);
    QCoreApplication::processEvents();
    const QRect caret = e.editorWidget()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return viewportOf(e)->mapFrom(e.editorWidget(), caret.center());
}

// Pressed at grab, inside the selection, and let go at target. The drag loop
// runs inside the mouse move that starts it: it is led to the target and let
// go there.
void dragSelection(EditControl &e, QPoint grab, QPoint target, Qt::KeyboardModifiers keys)
{
    QWidget *viewport = viewportOf(e);
    const int selected = e.selection(EditControl::MinSel);
    bool dropped = false;
    QTimer::singleShot(0, viewport, [&] {
        QTest::mouseMove(viewport, target + QPoint(1, 0));
        QTest::mouseMove(viewport, target);
        QTest::mouseRelease(viewport, Qt::LeftButton, keys, target);
        dropped = true;
    });
    QTest::mousePress(viewport, Qt::LeftButton, keys, grab);
    QCOMPARE(e.selection(EditControl::MinSel), selected); // pressed inside the selection
    QTest::mouseMove(viewport, grab + QPoint(30, 0));
    QTRY_VERIFY(dropped);
}

// Words, then a run of letters longer than a row, so that a row ends inside it.
QByteArray lineWithLongWord(qsizetype *runStart, qsizetype *runEnd)
{
    QByteArray text;
    for (int i = 0; text.size() < 5000; ++i)
        text += "word" + QByteArray::number(i) + ' ';
    *runStart = text.size();
    for (int i = 0; i < 300; ++i)
        text += char('a' + i % 26);
    *runEnd = text.size();
    for (int i = 0; text.size() < 11000; ++i)
        text += " more" + QByteArray::number(i);
    return text;
}

} // namespace

class TestRowDrag : public QObject {
    Q_OBJECT

private slots:
    void selectionDraggedAcrossARowEnd_data();
    void selectionDraggedAcrossARowEnd();
};

void TestRowDrag::selectionDraggedAcrossARowEnd_data()
{
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<bool>("toRowEnd");
    QTest::newRow("moved, held in rows") << false << true << false;
    QTest::newRow("copied with Ctrl, held in rows") << true << true << false;
    QTest::newRow("moved, held whole") << false << false << false;
    // A soft break would stand beside the line break that comes with it.
    QTest::newRow("moved with its line break to the end of a row") << false << true << true;
    QTest::newRow("copied with its line break to the end of a row") << true << true << true;
}

void TestRowDrag::selectionDraggedAcrossARowEnd()
{
    QFETCH(bool, copy);
    QFETCH(bool, cut);
    QFETCH(bool, toRowEnd);
    qsizetype runStart = 0;
    qsizetype runEnd = 0;
    QByteArray line = lineWithLongWord(&runStart, &runEnd);
    const std::vector<qsizetype> rows = softBreakPoints(line.constData(), line.size());
    qsizetype rowEnd =
        *std::find_if(rows.begin(), rows.end(), [&](qsizetype at) { return at > runStart + 10; });
    QVERIFY(rowEnd < runEnd - 10);
    // The same stretch of the line in a line too short for rows.
    if (!cut) {
        line = line.mid(rowEnd - 70, 120);
        rowEnd = 70;
    }
    const QByteArray text = line + "\nend\n";
    // From ten characters before a row end to ten after, dropped a little
    // before; or the line's last ten and its line break, dropped where the
    // row above the last one ends.
    const int from = toRowEnd ? int(line.size() - 10) : int(rowEnd - 10);
    const int to = toRowEnd ? int(line.size() + 1) : int(rowEnd + 10);
    const int at = toRowEnd ? int(rows.back()) : from - 40;
    QVERIFY(at < from);

    EditControl e;
    e.setWordWrap(false);
    e.setText(text);
    QCOMPARE(e.rowProblem(), QString());
    e.resize(1200, 400);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    // Each in view before it is asked for, so that nothing scrolls in between.
    pointOf(e, to);
    const QPoint grab = pointOf(e, from + 3);
    // Past the end of the row above: the drop comes before the soft break.
    const QPoint target = toRowEnd ? pointOf(e, at - 1) + QPoint(40, 0) : pointOf(e, at);
    QVERIFY(viewportOf(e)->rect().contains(grab));
    e.setSelection(from, to);
    QCoreApplication::processEvents();

    dragSelection(e, grab, target, copy ? Qt::ControlModifier : Qt::NoModifier);
    QCoreApplication::processEvents();

    const QByteArray dragged = text.mid(from, to - from);
    QByteArray expected = text;
    if (!copy)
        expected.remove(from, to - from);
    expected.insert(at, dragged);
    QCOMPARE(e.text(), expected);
    QCOMPARE(e.rowProblem(), QString());
    QCOMPARE(e.lineCount(), int(expected.count('\n')) + 1);
    QCOMPARE(e.charFromLine(1), int(expected.indexOf('\n')) + 1);
    QCOMPARE(e.selection(EditControl::MinSel), at);
    QCOMPARE(e.selectedText().toLatin1(), dragged);
    QVERIFY(e.undo());
    QCOMPARE(e.text(), text);
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
    QApplication application(argc, argv);
    TestRowDrag test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rowdrag.moc"
