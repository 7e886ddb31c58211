// Keys and the mouse on a long line held in rows: each does what it does on
// the same text held whole. The rows are found where the planner cuts them,
// and every key goes in as a key event to the control's widget.
#include "editor/editcontrol.h"
#include "editor/softbreakplanner.h"

#include <QApplication>
#include <QMimeData>
#include <QtTest>

namespace {

// Offsets in text (one line, ASCII) where its rows begin when shown without wrap.
std::vector<qsizetype> cuts(const QByteArray &text, qsizetype pieceBytes = kPieceBytes)
{
    return softBreakPoints(text.constData(), text.size(), 0, 0, pieceBytes);
}

// Words and blanks, with a run of letters at about `at` that is longer than a row,
// so that a row ends inside it; returns where the run starts and ends.
QByteArray textWithLongWord(qsizetype at, qsizetype *runStart, qsizetype *runEnd, char letter = 'w')
{
    QByteArray text;
    for (int i = 0; text.size() < at; ++i)
        text += "word" + QByteArray::number(i) + ' ';
    *runStart = text.size();
    text += QByteArray(300, letter);
    *runEnd = text.size();
    for (int i = 0; text.size() < at + 6000; ++i)
        text += " more" + QByteArray::number(i);
    return text;
}

// The first row start inside [from, to).
qsizetype cutWithin(const QByteArray &text, qsizetype from, qsizetype to, qsizetype pieceBytes = kPieceBytes)
{
    for (const qsizetype cut : cuts(text, pieceBytes))
        if (cut > from && cut < to)
            return cut;
    return -1;
}

// Shown without wrap, the text is cut into rows of kPieceBytes, as cuts() finds them.
void load(EditControl &e, const QByteArray &text)
{
    e.setWordWrap(false);
    e.setText(text);
}

void press(EditControl &e, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(e.editorWidget(), Qt::Key(key), modifiers);
}

// Where two texts part, for a failure message.
QString parting(const QByteArray &actual, const QByteArray &expected)
{
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 15);
    return QStringLiteral("from byte %1 of %2/%3: \"%4\" instead of \"%5\"")
        .arg(at)
        .arg(actual.size())
        .arg(expected.size())
        .arg(QString::fromUtf8(actual.mid(from, 40)), QString::fromUtf8(expected.mid(from, 40)));
}

void expectWholeLines(EditControl &e, const QByteArray &text)
{
    QVERIFY2(e.text() == text, qPrintable(parting(e.text(), text)));
    QCOMPARE(e.rowProblem(), QString());
    const QList<QByteArray> lines = text.split('\n');
    QCOMPARE(e.lineCount(), lines.size());
    int start = 0;
    for (int line = 0; line < lines.size(); ++line) {
        QCOMPARE(e.charFromLine(line), start);
        QCOMPARE(e.lineFromChar(start), line);
        start += QString::fromUtf8(lines[line]).size() + 1;
    }
    QCOMPARE(e.textLength(), QString::fromUtf8(text).size());
}

} // namespace

class TestRowKeys : public QObject {
    Q_OBJECT

private slots:
    void wordDeleteAtALineEndKeepsTheLines();
    void wordKeysTakeTheWholeWord_data();
    void wordKeysTakeTheWholeWord();
    void arrowsMoveOneCharacterAcrossARowEnd_data();
    void arrowsMoveOneCharacterAcrossARowEnd();
    void doubleClickSelectsTheWholeWord();
    void typingOverASelectionUpToALineBreak();
    void droppedTextGoesInAtItsPlace();
};

// A line of 20 KB saved with CR LF, then a short one: Ctrl+Backspace at the
// end of the first takes its last word, the lines stay true, and after Undo a
// character typed goes where it was typed.
void TestRowKeys::wordDeleteAtALineEndKeepsTheLines()
{
    qsizetype runStart = 0;
    qsizetype runEnd = 0;
    QByteArray line = textWithLongWord(0, &runStart, &runEnd);
    line = line.left(6000) + " " + QByteArray(14000, 'z');
    const QByteArray text = line + "\nshort\n";
    EditControl e;
    e.setText(text);
    e.show();
    QVERIFY(cutWithin(text, 6001, line.size(), kWrappedPieceBytes) > 0);
    e.setSelection(line.size(), line.size());
    press(e, Qt::Key_Backspace, Qt::ControlModifier);
    expectWholeLines(e, line.left(6001) + "\nshort\n");
    QCOMPARE(e.selection(EditControl::CursorSel), 6001);

    press(e, Qt::Key_Z, Qt::ControlModifier);
    expectWholeLines(e, text);
    e.setSelection(8090, 8090);
    QTest::keyClicks(e.editorWidget(), QStringLiteral("Q"));
    QByteArray typed = text;
    typed.insert(8090, 'Q');
    expectWholeLines(e, typed);
}

void TestRowKeys::wordKeysTakeTheWholeWord_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<char>("letter"); // the run's letter: ASCII or (0) a two-byte one
    QTest::addColumn<QString>("expect");
    const int ctrl = int(Qt::ControlModifier);
    const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    for (char letter : {'w', '\0'}) {
        const char *kind = letter ? "ASCII" : "two-byte letters";
        QTest::addRow("Ctrl+Backspace, %s", kind)
            << int(Qt::Key_Backspace) << ctrl << letter << "deleted to the start";
        QTest::addRow("Ctrl+Delete, %s", kind)
            << int(Qt::Key_Delete) << ctrl << letter << "deleted to the next word";
        QTest::addRow("Ctrl+Left, %s", kind) << int(Qt::Key_Left) << ctrl << letter << "at the start";
        QTest::addRow("Ctrl+Right, %s", kind) << int(Qt::Key_Right) << ctrl << letter << "at the next word";
        QTest::addRow("Ctrl+Shift+Left, %s", kind)
            << int(Qt::Key_Left) << ctrlShift << letter << "selected to the start";
        QTest::addRow("Ctrl+Shift+Right, %s", kind)
            << int(Qt::Key_Right) << ctrlShift << letter << "selected to the next word";
    }
}

// In a run of letters that a row ends inside, the word keys go to the run's
// ends, not to the row's.
void TestRowKeys::wordKeysTakeTheWholeWord()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(char, letter);
    QFETCH(QString, expect);
    qsizetype runStart = 0;
    qsizetype runEnd = 0;
    QByteArray text = textWithLongWord(5000, &runStart, &runEnd);
    const qsizetype cut = cutWithin(text, runStart, runEnd);
    QVERIFY(cut > 0);
    // Characters are counted, not bytes: a run of two-byte letters has the cut at the same character.
    const QString whole = letter ? QString::fromLatin1(text)
                                 : QString::fromLatin1(text.left(runStart)) +
                                       QString(int(runEnd - runStart), QChar(0xE9)) +
                                       QString::fromLatin1(text.mid(runEnd));
    EditControl e;
    load(e, whole.toUtf8());
    e.show();
    // Just after the first row end inside the run, as the rows are cut in this text.
    const int caret = int(runStart + (cut - runStart) / (letter ? 1 : 2) + 3);
    e.setSelection(caret, caret);
    press(e, key, Qt::KeyboardModifiers(modifiers));
    const int start = int(runStart);
    const int next = int(runEnd) + 1; // past the run and the blank after it
    if (expect == QLatin1String("deleted to the start")) {
        QCOMPARE(e.textString(), whole.left(start) + whole.mid(caret));
        QCOMPARE(e.selection(EditControl::CursorSel), start);
    } else if (expect == QLatin1String("deleted to the next word")) {
        QCOMPARE(e.textString(), whole.left(caret) + whole.mid(next));
        QCOMPARE(e.selection(EditControl::CursorSel), caret);
    } else {
        const int target = expect.endsWith(QLatin1String("start")) ? start : next;
        QCOMPARE(e.selection(EditControl::CursorSel), target);
        QCOMPARE(e.selection(EditControl::AnchorSel),
                 expect.startsWith(QLatin1String("selected")) ? caret : target);
        QCOMPARE(e.textString(), whole);
    }
    QCOMPARE(e.rowProblem(), QString());
}

void TestRowKeys::arrowsMoveOneCharacterAcrossARowEnd_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("from"); // relative to the row end
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("anchor"); // where the selection ends, relative to the row end
    QTest::addColumn<int>("caret");
    QTest::newRow("Shift+Right three times from two before")
        << int(Qt::Key_Right) << int(Qt::ShiftModifier) << -2 << 3 << -2 << 1;
    QTest::newRow("Right at the row end") << int(Qt::Key_Right) << int(Qt::NoModifier) << 0 << 1 << 1 << 1;
    QTest::newRow("Right twice from before it")
        << int(Qt::Key_Right) << int(Qt::NoModifier) << -1 << 2 << 1 << 1;
    QTest::newRow("Left at the row start") << int(Qt::Key_Left) << int(Qt::NoModifier) << 0 << 1 << -1 << -1;
    QTest::newRow("Shift+Left three times from two after")
        << int(Qt::Key_Left) << int(Qt::ShiftModifier) << 2 << 3 << 2 << -1;
}

// Every press of an arrow key moves one character in the text, also across a
// row end.
void TestRowKeys::arrowsMoveOneCharacterAcrossARowEnd()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, from);
    QFETCH(int, presses);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    qsizetype runStart = 0;
    qsizetype runEnd = 0;
    const QByteArray text = textWithLongWord(5000, &runStart, &runEnd);
    const int cut = int(cutWithin(text, runStart, runEnd));
    EditControl e;
    load(e, text);
    e.show();
    e.setSelection(cut + from, cut + from);
    for (int i = 0; i < presses; ++i)
        press(e, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(e.selection(EditControl::AnchorSel), cut + anchor);
    QCOMPARE(e.selection(EditControl::CursorSel), cut + caret);
    QCOMPARE(e.text(), text);
}

// A double click on either side of a row end inside a word selects the word.
void TestRowKeys::doubleClickSelectsTheWholeWord()
{
    qsizetype runStart = 0;
    qsizetype runEnd = 0;
    const QByteArray text = textWithLongWord(5000, &runStart, &runEnd);
    const int cut = int(cutWithin(text, runStart, runEnd));
    for (const int at : {cut - 3, cut + 3}) {
        EditControl e;
        load(e, text);
        e.resize(600, 300);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        // The point of the character: put the caret there and ask where Scintilla draws it.
        e.setSelection(at, at);
        QCoreApplication::processEvents();
        const QRect caretArea = e.editorWidget()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        auto *viewport = e.editorWidget()->findChild<QWidget *>(QStringLiteral("qt_scrollarea_viewport"));
        QVERIFY(viewport);
        const QPoint point = viewport->mapFrom(e.editorWidget(), caretArea.center() + QPoint(3, 0));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, point);
        QTRY_COMPARE(e.selectedText(), QString::fromLatin1(text.mid(runStart, runEnd - runStart)));
    }
}

// A selection from a row start to the end of its line, typed over: the line
// break stays the line's own, and the lines stay true.
void TestRowKeys::typingOverASelectionUpToALineBreak()
{
    qsizetype runStart = 0;
    qsizetype runEnd = 0;
    QByteArray line = textWithLongWord(5000, &runStart, &runEnd);
    const int cut = int(cutWithin(line, runStart, runEnd));
    line = line.left(runEnd);
    const QByteArray text = line + "\nnext\n";
    EditControl e;
    load(e, text);
    e.show();
    for (const auto &[anchor, key] : {std::pair{cut, int(Qt::Key_X)}, std::pair{cut, int(Qt::Key_Return)}}) {
        load(e, text);
        e.setSelection(anchor, int(line.size()));
        if (key == Qt::Key_X)
            QTest::keyClicks(e.editorWidget(), QStringLiteral("X"));
        else
            press(e, key);
        expectWholeLines(e, line.left(anchor) + (key == Qt::Key_X ? "X" : "\n") + "\nnext\n");
    }
}

// Text dropped onto the text goes in as any change does: at a row end or a
// row start, beside a line break, the rows stay whole and the lines true.
void TestRowKeys::droppedTextGoesInAtItsPlace()
{
    qsizetype runStart = 0;
    qsizetype runEnd = 0;
    const QByteArray line = textWithLongWord(5000, &runStart, &runEnd);
    const int cut = int(cutWithin(line, runStart, runEnd));
    const QByteArray text = line + "\nend\n";
    for (const int at : {cut, int(line.size())}) {
        EditControl e;
        load(e, text);
        e.resize(600, 300);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.setSelection(at, at);
        QCoreApplication::processEvents();
        auto *viewport = e.editorWidget()->findChild<QWidget *>(QStringLiteral("qt_scrollarea_viewport"));
        const QPoint point = viewport->mapFrom(
            e.editorWidget(), e.editorWidget()->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
        const int dropped = e.selection(EditControl::CursorSel);
        QMimeData data;
        data.setText(QStringLiteral("<b>new</b>\r\n"));
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &drop);
        QByteArray expected = text;
        expected.insert(dropped, "<b>new</b>\n");
        expectWholeLines(e, expected);
        QCOMPARE(e.selectedText(), QStringLiteral("<b>new</b>\n"));
    }
}

QTEST_MAIN(TestRowKeys)
#include "tst_rowkeys.moc"
