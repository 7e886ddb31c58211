/*
 * Checks that an edit control can hold overlong lines as several Scintilla rows, split by soft
 * breaks, without the splits showing in the text. A soft break is a lone CR in Scintilla's buffer,
 * so the buffer and the text have different offsets and different line counts. The first tests
 * call softBreakPoints() and SoftBreaks directly; the others drive an EditControl through loading,
 * selecting, keys, clipboard and undo. They compare what the control reports with a plain
 * QByteArray or QString given the same edit, and look at Scintilla itself for row counts and
 * lengths. Byte offsets and character positions are both in use, and the sample text holds
 * accented letters so that the two differ.
 */
#include "editor/editcontrol.h"
#include "editor/softbreakplanner.h"
#include "editor/softbreaks.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QtTest>

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data is not
// a test: it fills the table for the slot it is named after, which then runs once for each row.
class TestSoftBreaks : public QObject {
    Q_OBJECT

private slots:
    void planCutsOnlyOverlongLines_data();
    void planCutsOnlyOverlongLines();
    void offsetsFollowChanges();

    void longLineIsHeldInRows_data();
    void longLineIsHeldInRows();
    void rowsAreCutAsTheyWillBeShown();
    void rowsFollowTheWrapWhileThereIsNoHistory();
    void linesAndPositionsAreTheText();
    void exportAndRangesLeaveSoftBreaksOut_data();
    void exportAndRangesLeaveSoftBreaksOut();
    void editsAtARowEnd_data();
    void editsAtARowEnd();
    void wordDeletedAcrossARowEnd_data();
    void wordDeletedAcrossARowEnd();
    void lineBreakBesideASoftBreak_data();
    void lineBreakBesideASoftBreak();
    void undoAndRedoKeepTheText();
    void insertedLongTextIsCutAndUndoneAtOnce();
    void pasteKeyCutsALongLineAndCopyLeavesBreaksOut();
    void ownCarriageReturnsAreKept_data();
    void ownCarriageReturnsAreKept();
    void carriageReturnArrivingLaterIsALineBreak();
};

namespace {

// The cast is unchecked, so the raw Scintilla messages in the tests depend on editorWidget() being
// a QsciScintilla.
QsciScintilla *sciOf(EditControl &e)
{
    return static_cast<QsciScintilla *>(e.editorWidget());
}

// Scintilla ends a line at a lone CR as well as at a line feed, so this counts soft breaks too,
// whereas EditControl::lineCount() counts the lines of the text. The gap between the two is how
// the tests see that a line was cut.
long bufferRows(EditControl &e)
{
    return sciOf(e)->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
}

// SCI_LINELENGTH counts bytes and includes the line end, so a full piece followed by its soft
// break measures one more than the piece. That is why several limits below are written with + 1.
long longestRow(EditControl &e)
{
    long longest = 0;
    for (long row = 0; row < bufferRows(e); ++row)
        longest = std::max(longest, sciOf(e)->SendScintilla(QsciScintillaBase::SCI_LINELENGTH,
                                                            static_cast<unsigned long>(row)));
    return longest;
}

// A minified page: tags and words with accented letters, no line break.
QByteArray minified(qsizetype bytes)
{
    QByteArray text;
    // Whole tags are added until the size is reached, so the result can be somewhat longer than
    // asked: a tag with a one-digit number takes 24 bytes but 23 characters, and minified(50)
    // gives 72 bytes. The running number makes each tag different, so a lost or moved piece shows
    // up in a comparison.
    for (int i = 0; text.size() < bytes; ++i)
        text += "<p class=\"x\">caf\xc3\xa9 " + QByteArray::number(i) + "</p>";
    return text;
}

void press(EditControl &e, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(e.editorWidget(), Qt::Key(key), modifiers);
}

// Puts text into e in chunks pieces, as a file is read.
void loadInPieces(EditControl &e, const QByteArray &text, int chunks)
{
    e.beginText(text.size());
    // The step is rounded up so that the pieces cover the whole text: 18000 bytes in 2 chunks give
    // a step of 9001 and pieces of 9001 and 8999 bytes. It takes no account of characters, so a
    // piece may end inside a multi-byte one. chunks must not be 0.
    const qsizetype step = text.size() / chunks + 1;
    for (qsizetype at = 0; at < text.size(); at += step)
        e.appendText(text.constData() + at, std::min(step, text.size() - at));
    e.endText();
}

// Puts the caret just after the first soft break and gives the break's buffer
// offset; false when the first row does not end in one.
bool caretAfterFirstBreak(EditControl &e, long *crAt)
{
    // text(0) includes the row's line end, and going back to UTF-8 makes the size a count of
    // bytes, as SCI_GOTOPOS needs. No soft break stands before the first one, so *crAt is also its
    // byte offset in the text; for a later break the two would differ. *crAt is left untouched on
    // failure.
    const QByteArray rowOne = sciOf(e)->text(0).toUtf8();
    if (!rowOne.endsWith('\r'))
        return false;
    *crAt = long(rowOne.size()) - 1;
    sciOf(e)->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(*crAt + 1));
    return true;
}

} // namespace

void TestSoftBreaks::planCutsOnlyOverlongLines_data()
{
    QTest::addColumn<QByteArray>("text");
    // runBefore and runAfter are the bytes of the same line that stand outside the text on either
    // side. They count towards its length, though only the text itself can be cut.
    QTest::addColumn<int>("runBefore");
    QTest::addColumn<int>("runAfter");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<int>("piece");

    const QByteArray letters(kLongLineBytes + 1, 'a');
    QTest::newRow("a short line") << QByteArray("<p>short</p>") << 0 << 0 << false << int(kPieceBytes);
    // The limit is inclusive: a line of exactly kLongLineBytes stays whole, and one more byte gets
    // it cut.
    QTest::newRow("exactly the limit")
        << QByteArray(kLongLineBytes, 'a') << 0 << 0 << false << int(kPieceBytes);
    QTest::newRow("one byte over") << letters << 0 << 0 << true << int(kPieceBytes);
    QTest::newRow("tags") << minified(20000) << 0 << 0 << true << int(kPieceBytes);
    // In long runs of multi-byte characters, a cut placed by byte count alone could easily land
    // inside one.
    QTest::newRow("three-byte characters")
        << QByteArray("\xe2\x82\xac").repeated(3000) << 0 << 0 << true << int(kPieceBytes);
    QTest::newRow("four-byte characters")
        << QByteArray("\xf0\x9f\x98\x80").repeated(3000) << 0 << 0 << true << int(kPieceBytes);
    // The 1000 bytes go over the limit only together with the kLongLineBytes already in front of
    // them.
    QTest::newRow("long only with the row around it")
        << QByteArray(1000, 'b') << int(kLongLineBytes) << 0 << true << int(kPieceBytes);
    QTest::newRow("long only with the row after it")
        << QByteArray(1000, 'b') << 0 << int(kLongLineBytes) << true << int(kPieceBytes);
    QTest::newRow("row before is a full piece")
        << QByteArray(200, 'c') << int(kLongLineBytes) << 0 << true << int(kPieceBytes);
    QTest::newRow("the long line among short ones") << QByteArray("<html>\n") + minified(9000) + "\n</html>\n"
                                                    << 0 << 0 << true << int(kPieceBytes);
    QTest::newRow("wrapped pieces") << minified(20000) << 0 << 0 << true << int(kLongLineBytes);
    // The limit is for a line and not for the text: this is 22000 bytes in all, but only 10 in
    // each line.
    QTest::newRow("many short lines")
        << QByteArray("<li>x</li>\n").repeated(2000) << 0 << 0 << false << int(kPieceBytes);
}

void TestSoftBreaks::planCutsOnlyOverlongLines()
{
    QFETCH(QByteArray, text);
    QFETCH(int, runBefore);
    QFETCH(int, runAfter);
    QFETCH(bool, cut);
    QFETCH(int, piece);

    const std::vector<qsizetype> points =
        softBreakPoints(text.constData(), text.size(), runBefore, runAfter, piece);
    QCOMPARE(!points.empty(), cut);
    // rowStart is where the current row begins within the text, and rowBefore the bytes it already
    // had ahead of the text. rowBefore matters only for the first row, so it drops to 0 at the
    // first cut or line feed.
    qsizetype rowStart = 0;
    qsizetype rowBefore = runBefore;
    for (const qsizetype point : points) {
        QVERIFY(point >= rowStart);
        // A break at the very end of the text is refused as well; each one must have a byte of the
        // text after it.
        QVERIFY(point < text.size());
        // Never inside a character, never beside a line break.
        QVERIFY((uchar(text.at(point)) & 0xC0) != 0x80);
        QVERIFY(text.at(point) != '\n');
        // A cut at 0 makes sense only when the row already has bytes before the text; otherwise it
        // would leave an empty row.
        QVERIFY(point > 0 ? text.at(point - 1) != '\n' : runBefore > 0);
        const qsizetype feed = text.lastIndexOf('\n', point - 1);
        // A line feed since the last cut starts a new row by itself. In "<html>\n" followed by the
        // long line, the feed is at 6, so the length is measured from 7.
        if (feed >= rowStart) {
            rowStart = feed + 1;
            rowBefore = 0;
        }
        // Normally a row may reach piece bytes. If the bytes before the text already exceed that,
        // the bound becomes rowBefore, which only a cut at 0 can meet: the row must be closed
        // before anything is added to it.
        QVERIFY2(rowBefore + point - rowStart <= std::max<qsizetype>(piece, rowBefore),
                 qPrintable(QString::number(point)));
        rowStart = point;
        rowBefore = 0;
    }
    if (text.startsWith('<') && cut) {
        // Pieces end after a tag where one is near.
        const qsizetype wellCut = std::count_if(points.begin(), points.end(), [&](qsizetype p) {
            // p - 1 is a valid index here: the samples that start with '<' and are cut have a
            // runBefore of 0, and for those the loop above has already refused a cut at 0.
            return text.at(p - 1) == '>' || text.at(p - 1) == ' ';
        });
        // Nine cuts in ten must be good ones, written without division: of 100 points, at least
        // 90. The rest may fall where no tag end or space was near enough.
        QVERIFY(wellCut * 10 >= qsizetype(points.size()) * 9);
    }
}

void TestSoftBreaks::offsetsFollowChanges()
{
    // Buffer "ab\rcd\ref": soft breaks at 2 and 5, text "abcdef".
    SoftBreaks breaks;
    // The CRs in inserted bytes are recorded as soft breaks at their buffer offsets. A text offset
    // is the buffer offset less the breaks before it: 'c' is at 3 in the buffer with one break
    // ahead of it, so at 2 in the text.
    breaks.inserting(0, "ab\rcd\ref", 8);
    QCOMPARE(breaks.count(), 2);
    QCOMPARE(breaks.toText(3), 2);
    QCOMPARE(breaks.toBuffer(2), 3); // where a soft break stands: just after it
    QCOMPARE(breaks.toBuffer(4), 6);
    QCOMPARE(breaks.toText(breaks.toBuffer(6)), 6);
    QCOMPARE(breaks.strip("ab\rcd\ref", 0, 8), QByteArray("abcdef"));
    // The second argument is where the bytes stand in the buffer. The piece starts at 3, so the
    // break recorded at 5 is its byte 2 and is left out.
    QCOMPARE(breaks.strip("cd\ref", 3, 5), QByteArray("cdef"));

    // Two bytes inserted at 1 move both later breaks by two, from 2 and 5 to 4 and 7.
    breaks.inserting(1, "XY", 2); // "aXYb\rcd\ref"
    QCOMPARE(breaks.at(0), 4);
    QCOMPARE(breaks.at(1), 7);
    // Buffer bytes 3 to 5 are "b\rc". The break at 4 goes with them, and the one at 7 moves back
    // by three to 4.
    breaks.deleting(3, 3); // "aXY" + "d\ref"
    QCOMPARE(breaks.count(), 1);
    QCOMPARE(breaks.at(0), 4);

    // Once disabled, a CR that comes in is an ordinary byte and is not recorded.
    breaks.disable();
    breaks.inserting(0, "\r", 1);
    QVERIFY(breaks.isEmpty());
    QVERIFY(!breaks.madeAny());
}

void TestSoftBreaks::longLineIsHeldInRows_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("chunks");

    QTest::newRow("one line, at once") << minified(50000) << 1;
    QTest::newRow("one line, in pieces") << minified(50000) << 7;
    QTest::newRow("among short lines, in pieces")
        << QByteArray("<html>\n<body>\n") + minified(30000) + "\n</body>\n</html>\n"
        << 5;
    QTest::newRow("grown over the limit across pieces") << QByteArray(9000, 'x') + QByteArray(9000, 'y') << 2;
}

void TestSoftBreaks::longLineIsHeldInRows()
{
    QFETCH(QByteArray, text);
    QFETCH(int, chunks);

    EditControl e;
    loadInPieces(e, text, chunks);

    QCOMPARE(e.text(), text);
    QCOMPARE(e.lineCount(), int(text.count('\n')) + 1);
    // lineCount() has just been matched to the line feeds in the text, so the additional rows can
    // only come from soft breaks.
    QVERIFY(bufferRows(e) > e.lineCount());
    QVERIFY2(longestRow(e) <= kWrappedPieceBytes + kPieceBytes, qPrintable(QString::number(longestRow(e))));
    // Loading must not count as an edit, and that includes the soft breaks put in on the way: no
    // changed flag and nothing to undo.
    QVERIFY(!e.isChanged());
    QVERIFY(!e.undo());
}

// Shown wrapped, a row is cut long, so that the wrap seldom leaves a short
// end of one on a row of its own; without wrap, about a window wide.
void TestSoftBreaks::rowsAreCutAsTheyWillBeShown()
{
    for (const bool wrap : {true, false}) {
        EditControl e;
        // The wrap is set before the text, because it decides how long the pieces are when the
        // text is cut.
        e.setWordWrap(wrap);
        e.setText(minified(50000));
        const long longest = longestRow(e);
        QVERIFY2(wrap ? longest > kLongLineBytes && longest <= kWrappedPieceBytes + 1
                      : longest <= kPieceBytes + 1,
                 qPrintable(QString::number(longest)));
        e.setSelection(10, 10);
        e.insertUtf8(minified(20000));
        // Comparing with the maximum of the two passes exactly when the longest row has not become
        // shorter than it was before the insertion.
        QCOMPARE(longestRow(e), std::max(longest, longestRow(e)));
        // The row the text went into goes on after its last piece.
        QVERIFY(wrap || longestRow(e) <= 2 * kPieceBytes);
    }
}

// Turned on, word wrap would show every short row as a line end in the
// paragraph: the rows are cut anew, long, while no undo history speaks of
// their places; the text, the selection and the changed flag stay.
void TestSoftBreaks::rowsFollowTheWrapWhileThereIsNoHistory()
{
    const QByteArray text = minified(100000);
    EditControl e;
    e.setWordWrap(false);
    e.setText(text);
    QVERIFY(longestRow(e) <= kPieceBytes + 1);
    // The selection lies many rows into the text, so cutting the rows anew changes its buffer
    // offsets. It must be carried over as text positions to read back the same.
    e.setSelection(70000, 70010);
    e.setWordWrap(true);
    QVERIFY2(longestRow(e) > kLongLineBytes, qPrintable(QString::number(longestRow(e))));
    QCOMPARE(e.text(), text);
    QCOMPARE(e.selection(EditControl::AnchorSel), 70000);
    QCOMPARE(e.selection(EditControl::CursorSel), 70010);
    QVERIFY(!e.isChanged());
    QCOMPARE(e.rowProblem(), QString());
    e.setWordWrap(false);
    QVERIFY(longestRow(e) <= kPieceBytes + 1);

    // With something to undo, the rows stay as they are, and the undo still works.
    e.insertUtf8("x");
    const long rows = bufferRows(e);
    e.setWordWrap(true);
    QCOMPARE(bufferRows(e), rows);
    QVERIFY(e.undo());
    QCOMPARE(e.text(), text);
}

void TestSoftBreaks::linesAndPositionsAreTheText()
{
    const QByteArray longLine = minified(20000);
    const QByteArray text = "<h1>caf\xc3\xa9</h1>\n" + longLine + "\nlast \xc3\xa9 line";
    // The expected values come from a QString because EditControl positions count UTF-16 units,
    // not bytes.
    const QString string = QString::fromUtf8(text);
    EditControl e;
    e.setText(text);

    QCOMPARE(e.textLength(), string.size());
    QCOMPARE(e.lineCount(), 3);
    const int second = string.indexOf('\n') + 1;
    const int third = string.lastIndexOf('\n') + 1;
    QCOMPARE(e.charFromLine(0), 0);
    QCOMPARE(e.charFromLine(1), second);
    QCOMPARE(e.charFromLine(2), third);
    // A line number past the last line gives -1, not the end of the text.
    QCOMPARE(e.charFromLine(3), -1);
    QCOMPARE(e.lineLength(1), third - 1 - second);
    QCOMPARE(e.lineLength(2), string.size() - third);
    for (const int position :
         {0, second - 1, second, second + 129, second + 5000, third - 1, third, int(string.size())}) {
        QCOMPARE(e.lineFromChar(position), string.left(position).count('\n'));
        QCOMPARE(e.charPos(e.bytePos(position)), position);
        QCOMPARE(e.bytePos(position), long(string.left(position).toUtf8().size()));
    }

    // A selection set anywhere, across any number of rows, reads back as set.
    e.setSelection(second + 100, third - 50);
    QCOMPARE(e.selection(EditControl::MinSel), second + 100);
    QCOMPARE(e.selection(EditControl::CursorSel), third - 50);
    QCOMPARE(e.selectedText(), string.mid(second + 100, third - 50 - second - 100));
}

void TestSoftBreaks::exportAndRangesLeaveSoftBreaksOut_data()
{
    QTest::addColumn<int>("chunk");
    QTest::newRow("small chunks") << 97;
    QTest::newRow("a row and a bit") << 130;
    QTest::newRow("large chunks") << 65535;
}

void TestSoftBreaks::exportAndRangesLeaveSoftBreaksOut()
{
    QFETCH(int, chunk);
    const QByteArray text = "<html>\n" + minified(12000) + "\n</html>";
    EditControl e;
    e.setText(text);

    QByteArray exported;
    int position = 0;
    while (position < e.textLength()) {
        const QByteArray piece = e.exportText(&position, chunk);
        // exportText() moves position forward itself. An empty piece would mean no progress, so
        // the test stops here instead of looping for ever.
        QVERIFY(!piece.isEmpty());
        exported += piece;
    }
    // Export writes each line feed as CR LF, while text() gives it back as a bare line feed. A
    // soft break that slipped through would appear as an additional CR.
    QCOMPARE(exported, QByteArray(text).replace("\n", "\r\n"));
    QCOMPARE(e.textView(), text);
    const QString string = QString::fromUtf8(text);
    QCOMPARE(QString::fromUtf8(e.textRange(500, 3000)), string.mid(500, 3000));
    // The text has two line feeds, each one byte longer in CR LF form, hence + 2.
    QCOMPARE(e.formatTextLength(0, e.textLength()), text.size() + 2);
}

void TestSoftBreaks::editsAtARowEnd_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("removedFrom"); // relative to the soft break: -1 before it, +1 after it
    QTest::newRow("Backspace after a soft break") << int(Qt::Key_Backspace) << -1;
    QTest::newRow("Delete before a soft break") << int(Qt::Key_Delete) << +1;
}

void TestSoftBreaks::editsAtARowEnd()
{
    QFETCH(int, key);
    QFETCH(int, removedFrom);
    const QByteArray text = minified(20000);
    EditControl e;
    e.setText(text);
    e.show();
    long crAt = 0;
    QVERIFY(caretAfterFirstBreak(e, &crAt));
    const int textAt = int(crAt); // the byte offset in the text where the soft break stands
    // The two sides of the soft break are different places in the buffer but the same place in the
    // text. Delete has to start before the CR and Backspace after it, so that each key meets the
    // break first.
    if (key == Qt::Key_Delete)
        sciOf(e)->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(crAt));
    press(e, key);

    QByteArray expected = text;
    // With the break at text offset 100, Backspace must take byte 99 and Delete byte 100: a real
    // character goes, not just the break. One byte is removed, so this relies on a one-byte
    // character standing there.
    expected.remove(removedFrom < 0 ? textAt - 1 : textAt, 1);
    QCOMPARE(e.text(), expected);

    // Typing where the next row starts goes into the text there.
    QVERIFY(caretAfterFirstBreak(e, &crAt));
    QTest::keyClicks(e.editorWidget(), "Zz");
    const int at = key == Qt::Key_Backspace ? textAt - 1 : textAt;
    expected.insert(at, "Zz");
    QCOMPARE(e.text(), expected);
    QCOMPARE(e.selection(EditControl::CursorSel), QString::fromUtf8(expected.left(at)).size() + 2);
}

void TestSoftBreaks::wordDeletedAcrossARowEnd_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Ctrl+Backspace after a soft break") << int(Qt::Key_Backspace);
    QTest::newRow("Ctrl+Delete before a soft break") << int(Qt::Key_Delete);
}

void TestSoftBreaks::wordDeletedAcrossARowEnd()
{
    QFETCH(int, key);
    const QByteArray text = minified(20000);
    EditControl e;
    e.setText(text);
    e.show();
    long crAt = 0;
    QVERIFY(caretAfterFirstBreak(e, &crAt));
    if (key == Qt::Key_Delete)
        sciOf(e)->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(crAt));
    press(e, key, Qt::ControlModifier);

    // Some characters went, all on the far side of the soft break.
    const QByteArray after = e.text();
    // How much counts as a word is left open. What is checked is that the missing bytes lie
    // directly beside the break, on the side the key works towards, and that nothing else changed.
    const qsizetype gone = text.size() - after.size();
    QVERIFY(gone > 0);
    if (key == Qt::Key_Backspace)
        QCOMPARE(after, text.left(crAt - gone) + text.mid(crAt));
    else
        QCOMPARE(after, text.left(crAt) + text.mid(crAt + gone));
}

void TestSoftBreaks::lineBreakBesideASoftBreak_data()
{
    QTest::addColumn<QString>("action");
    for (const char *action :
         {"Enter after", "Enter before", "inserted after", "Backspace", "Delete", "deleteRange", "cut"})
        QTest::newRow(action) << QString::fromLatin1(action);
}

// A soft break right before a line break would be one line end with it for
// Scintilla: however they would come together, the line numbers stay true.
void TestSoftBreaks::lineBreakBesideASoftBreak()
{
    QFETCH(QString, action);
    EditControl e;
    e.setText(minified(20000));
    e.show();
    long crAt = 0;
    QVERIFY(caretAfterFirstBreak(e, &crAt));
    // crAt is in bytes and the EditControl calls take characters, so the text before the break is
    // converted and measured.
    const int at = QString::fromUtf8(e.text().left(crAt)).size(); // where the soft break stands
    if (action == QLatin1String("Enter after")) {
        press(e, Qt::Key_Return);
    } else if (action == QLatin1String("Enter before")) {
        sciOf(e)->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(crAt));
        press(e, Qt::Key_Return);
    } else if (action == QLatin1String("inserted after")) {
        e.setSelection(at, at);
        e.insertUtf8("\nnew");
    } else {
        // "X\n" just after the soft break, and then X goes.
        e.setSelection(at, at);
        // X keeps the soft break and the line feed apart for now. Each branch below removes X in
        // its own way, which is the moment the two would meet.
        e.insertUtf8("X\n");
        if (action == QLatin1String("Backspace")) {
            e.setSelection(at + 1, at + 1);
            press(e, Qt::Key_Backspace);
        } else if (action == QLatin1String("Delete")) {
            e.setSelection(at, at);
            press(e, Qt::Key_Delete);
        } else if (action == QLatin1String("deleteRange")) {
            e.deleteRange(at, 1);
        } else {
            e.setSelection(at, at + 1);
            e.cut();
        }
    }
    const QString text = e.textString();
    // The sample has no line feed of its own, so the one counted here is the one the action put
    // in.
    QCOMPARE(text.count('\n'), 1);
    QVERIFY(!text.contains('X'));
    QCOMPARE(e.lineCount(), 2);
    QCOMPARE(e.charFromLine(1), text.indexOf('\n') + 1);
    QCOMPARE(e.lineFromChar(e.textLength()), 1);
    QCOMPARE(e.lineLength(0), text.indexOf('\n'));
    // This looks at Scintilla's own buffer, as text() leaves soft breaks out and would not show
    // such a pair.
    QVERIFY(!sciOf(e)->text().contains(QLatin1String("\r\n")));
}

void TestSoftBreaks::undoAndRedoKeepTheText()
{
    const QByteArray text = minified(60000);
    EditControl e;
    e.setText(text);
    const long rows = bufferRows(e);

    // A deletion that takes several soft breaks with it, undone and redone.
    e.deleteRange(100, 40000);
    // deleteRange() counts characters, so the expected text is cut as a QString. Removing 40000
    // bytes would take a shorter stretch.
    const QByteArray expected = QString::fromUtf8(text).remove(100, 40000).toUtf8();
    QCOMPARE(e.text(), expected);
    QVERIFY(bufferRows(e) < rows);
    QVERIFY(e.undo());
    QCOMPARE(e.text(), text);
    // The same row count shows that the undo brought back the soft breaks along with the text.
    QCOMPARE(bufferRows(e), rows);
    // Redo goes straight to Scintilla, so the record of soft breaks has to follow changes in the
    // buffer that no EditControl method started.
    sciOf(e)->redo();
    QCOMPARE(e.text(), expected);
    QCOMPARE(e.lineCount(), 1);
}

void TestSoftBreaks::insertedLongTextIsCutAndUndoneAtOnce()
{
    EditControl e;
    e.setText("<body>\n\n</body>");
    // Position 7 is the empty middle line, just after "<body>\n".
    e.setSelection(7, 7);
    const QByteArray inserted = minified(30000);
    e.insertUtf8(inserted);

    const QByteArray expected = "<body>\n" + inserted + "\n</body>";
    QCOMPARE(e.text(), expected);
    QCOMPARE(e.lineCount(), 3);
    QVERIFY(bufferRows(e) > 3);
    QVERIFY(longestRow(e) <= kWrappedPieceBytes + 1);
    QCOMPARE(e.selection(EditControl::CursorSel), 7 + QString::fromUtf8(inserted).size());

    // Replacing across rows, then one undo for each change.
    e.replaceRange(10, 5000, "<b>x</b>");
    QCOMPARE(e.textString(), QString::fromUtf8(expected).replace(10, 5000, "<b>x</b>"));
    // One undo must take back the removal, the new text and any cutting together, or the
    // comparison would find a state in between.
    QVERIFY(e.undo());
    QCOMPARE(e.text(), expected);
    QVERIFY(e.undo());
    QCOMPARE(e.text(), QByteArray("<body>\n\n</body>"));
    // Exactly three rows means that no soft break was left behind when the long text went.
    QCOMPARE(bufferRows(e), 3);
}

void TestSoftBreaks::pasteKeyCutsALongLineAndCopyLeavesBreaksOut()
{
    const QByteArray line = minified(50000);
    QApplication::clipboard()->setText(QString::fromUtf8(line));
    EditControl e;
    e.setText("<p>\n</p>");
    e.show();
    e.setSelection(3, 3);
    // The paste goes through the key, not through insertUtf8(), so this shows that the widget's
    // own route cuts long lines too.
    press(e, Qt::Key_V, Qt::ControlModifier);

    const QByteArray expected = "<p>" + line + "\n</p>";
    QCOMPARE(e.text(), expected);
    QVERIFY(bufferRows(e) > 3);
    QVERIFY(longestRow(e) <= kWrappedPieceBytes + 1);

    // Copied across many rows: the clipboard gets the text alone.
    e.setSelection(0, 5000);
    e.copy();
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8(expected).left(5000));
    // A single undo removes the whole paste, soft breaks included.
    QVERIFY(e.undo());
    QCOMPARE(e.text(), QByteArray("<p>\n</p>"));
}

void TestSoftBreaks::ownCarriageReturnsAreKept_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("chunks");
    // A lone CR is the text's own: such a text is held as it is.
    QTest::newRow("lone CR first") << "a\rb\n" + minified(10000) << 1;
    // The CR is at byte 10004 and comes in the fourth piece, after three pieces have been taken in
    // without any sign of it. The text must still come back exact.
    QTest::newRow("lone CR after a long line, in pieces") << minified(10000) + "\rend" << 4;
}

void TestSoftBreaks::ownCarriageReturnsAreKept()
{
    QFETCH(QByteArray, text);
    QFETCH(int, chunks);
    EditControl e;
    loadInPieces(e, text, chunks);
    QCOMPARE(e.text(), text);
    QCOMPARE(e.textLength(), QString::fromUtf8(text).size());

    // Nor do later insertions make soft breaks in it.
    e.setSelection(0, 0);
    e.insertUtf8(minified(10000));
    QCOMPARE(e.text(), minified(10000) + text);
}

void TestSoftBreaks::carriageReturnArrivingLaterIsALineBreak()
{
    EditControl e;
    // Here the long line is in place, and cut, before a CR arrives. CRs already stand for soft
    // breaks, so the new one is turned into a line feed, unlike in the test above, where the CR
    // came with the loaded text.
    e.setText(minified(40000));
    e.setSelection(0, 0);
    e.insertUtf8("a\rb");
    QCOMPARE(e.text().left(4), QByteArray("a\nb<"));
    QCOMPARE(e.lineCount(), 2);
}

// QTEST_MAIN supplies the application object that the widgets and the clipboard need. The moc file
// is included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSoftBreaks)
#include "tst_softbreaks.moc"
