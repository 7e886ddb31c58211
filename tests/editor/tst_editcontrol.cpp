/*
 * Drives an EditControl through its own calls and through Qt events sent to its inner editor
 * widget or viewport, then compares text, positions and signals with the expected ones. Positions
 * in the checks count characters, a line break being one, while most byte arrays passed in and out
 * hold UTF-8, so many texts mix one-, two- and three-byte characters. The limits in
 * LargeDocumentPolicy are shared by the whole process: tests that lower them save the old ones
 * first and put them back. Signals are connected or spied on only after the starting text is set,
 * or the spies are cleared, so that later counts belong to the step under test.
 */
#include "editor/editcontrol.h"
#include "editor/largedocumentpolicy.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Qt Test runs the private slots in order of declaration and calls a slot ending in _data first,
// to get the rows for the test of the same name. Since Q_OBJECT stands in a source file, the moc
// output has to be included at the end of it.
class TestEditControl : public QObject {
    Q_OBJECT

private slots:
    void everyChangeIsTold_data();
    void everyChangeIsTold();
    void positionsCountCharactersNotBytes();
    void selectionParts_data();
    void selectionParts();
    void lines();
    void exportInChunks_data();
    void exportInChunks();
    void importAtPosition();
    void insertReplacesSelection();
    void changedFlagAndUndo();
    void wordWrap();
    void nulBytesSurvive();
    void positionsStayRightWhenTextGoesBeyondAscii_data();
    void positionsStayRightWhenTextGoesBeyondAscii();
    void chordOfBothButtons_data();
    void chordOfBothButtons();
    void chordEndsASelectionInProgress();
    void fileDropsSignalled_data();
    void fileDropsSignalled();
    void changesToldAsPainted_data();
    void changesToldAsPainted();
};

namespace {

// Mouse and drag events of a scroll area arrive at its viewport, so tests sending them aim here,
// while key events go to editorWidget() itself. The cast is unchecked: editorWidget() must really
// be a QAbstractScrollArea.
QWidget *viewportOf(const EditControl &e)
{
    return static_cast<QAbstractScrollArea *>(e.editorWidget())->viewport();
}

// Packs the paths as file URLs, the form in which a desktop hands over dragged files. The caller
// owns the result.
QMimeData *filesMime(const QStringList &paths)
{
    auto *mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    mime->setUrls(urls);
    return mime;
}

// Drags paths over the text and drops them there.
void dragAndDrop(EditControl &e, const QStringList &paths, Qt::KeyboardModifiers keys)
{
    // The drag events hold only a pointer to the mime data, so it must outlive all three of them.
    // No QDrag is there to own it, hence the unique_ptr.
    std::unique_ptr<QMimeData> mime(filesMime(paths));
    // All three actions are offered, so the source rules out none of copy, move and link, and the
    // keys can decide.
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(QPoint(5, 5), actions, mime.get(), Qt::LeftButton, keys);
    QCoreApplication::sendEvent(viewportOf(e), &enter);
    QDragMoveEvent move(QPoint(5, 5), actions, mime.get(), Qt::LeftButton, keys);
    QCoreApplication::sendEvent(viewportOf(e), &move);
    QDropEvent drop(QPointF(5, 5), actions, mime.get(), Qt::LeftButton, keys);
    QCoreApplication::sendEvent(viewportOf(e), &drop);
}

} // namespace

void TestEditControl::everyChangeIsTold_data()
{
    // The é takes two bytes, so in the page byte offsets run ahead of character positions by one
    // more with each line. The 300 lines come to 6490 bytes.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("large");
    QByteArray lines;
    for (int i = 0; i < 300; ++i)
        lines += "<p>caf\xC3\xA9 line " + QByteArray::number(i) + "</p>\n";
    // More than 40000 bytes without a single line break.
    QByteArray longLine;
    for (int i = 0; longLine.size() < 40000; ++i)
        longLine += "<b>w" + QByteArray::number(i) + "</b> ";
    QTest::newRow("a page") << lines << false;
    QTest::newRow("a large page") << lines << true;
    QTest::newRow("a long line in rows") << longLine << false;
    QTest::newRow("a long line in rows, large") << longLine << true;
}

// What the control tells of its changes, applied to a copy of the text, makes
// the text again: typing, deleting, pasting, undo and redo, large changes, in
// a document told of every change and in a large one told of little.
void TestEditControl::everyChangeIsTold()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, large);
    // The lowered limits hold only while the control is built, filled and shown; the edits below
    // run with the saved ones back in place.
    const LargeDocumentPolicy::Limits saved = LargeDocumentPolicy::limits();
    if (large)
        LargeDocumentPolicy::setLimits({4096, 100});
    EditControl e;
    e.setText(text);
    e.show();
    LargeDocumentPolicy::setLimits(saved);
    // The copy starts from the text as the control holds it, and the signals are connected after
    // that, so the first setText() is not counted.
    QByteArray told = e.text();
    int replaced = 0;
    // Here at and removed are byte offsets into the UTF-8 text, unlike the character positions
    // that setSelection() takes.
    connect(&e, &EditControl::textEdited, &e, [&told](qint64 at, qint64 removed, const QByteArray &inserted) {
        told.replace(at, removed, inserted);
    });
    // A replacement of the whole text carries no difference to apply, so the copy is fetched anew.
    connect(&e, &EditControl::textReplaced, &e, [&] {
        ++replaced;
        told = e.text();
    });
    QWidget *keys = e.editorWidget();
    // flushEdits() comes first so that changes not yet told reach the copy before it is compared.
    // QVERIFY2 returns from the lambda only: a failed check is recorded and the steps after it
    // still run.
    const auto check = [&](const char *after) {
        e.flushEdits();
        QVERIFY2(told == e.text(), after);
    };
    e.setSelection(500, 500);
    QTest::keyClicks(keys, QStringLiteral("typed "));
    // Characters beyond ASCII are sent as presses that carry just their text: é is two bytes, €
    // three.
    for (const char *letter : {"\xC3\xA9", "\xE2\x82\xAC"}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(letter));
        QCoreApplication::sendEvent(keys, &press);
    }
    check("typing");
    // Backspace meets the € typed last, so one character gone must be told as three bytes removed.
    QTest::keyClick(keys, Qt::Key_Backspace);
    QTest::keyClick(keys, Qt::Key_Delete);
    QTest::keyClick(keys, Qt::Key_Backspace, Qt::ControlModifier);
    check("deleting");
    // The clipboard holds CR LF. What is told must be the bytes that ended up in the document,
    // whatever became of the line break on the way in.
    QApplication::clipboard()->setText(QStringLiteral("pasted\r\nline"));
    e.setSelection(100, 140);
    QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
    check("pasting over a selection");
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    check("undo");
    QTest::keyClick(keys, Qt::Key_Y, Qt::ControlModifier);
    check("redo");
    e.setSelection(20, 20);
    // One call puts in 100000 bytes at position 20. The next replaces 30000 characters from
    // position 10, which covers 10 characters of the old text and 29990 of the new.
    e.insertUtf8(QByteArray("<big>").repeated(20000));
    e.replaceRange(10, 30000, "small");
    e.deleteRange(0, 3);
    check("large changes");
    e.setSelection(0, 0);
    e.undo();
    check("a large change undone");
    // Even the large changes must have come as edits. Only setText() counts as a replacement, and
    // its handler has reloaded the copy.
    QCOMPARE(replaced, 0);
    e.setText("new");
    QCOMPARE(replaced, 1);
    QCOMPARE(told, QByteArray("new"));
}

// The text has 1 + 2 + 3 + 1 + 1 = 8 bytes but 5 positions. Selecting 2 to 4 takes the € and the
// line break, which starts at byte 3.
void TestEditControl::positionsCountCharactersNotBytes()
{
    EditControl e;
    e.setText(QByteArray("a\xC3\xA4\xE2\x82\xAC\nb")); // a ä € LF b
    QCOMPARE(e.textLength(), 5);
    e.setSelection(2, 4);
    QCOMPARE(e.selectedText(), QString::fromUtf8("\xE2\x82\xAC\n"));
    QCOMPARE(e.formatTextLength(2, 2), 5); // € is 3 bytes, the line break 2 in export form
}

void TestEditControl::selectionParts_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::newRow("forward") << 2 << 7;
    QTest::newRow("backward") << 7 << 2;
    QTest::newRow("bare cursor") << 4 << 4;
}

// Anchor and cursor keep the direction of the selection, minimum and maximum drop it: from 7 to 2
// they give 7, 2, 2 and 7. With a bare cursor all four are the same.
void TestEditControl::selectionParts()
{
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    EditControl e;
    e.setText("0123456789\nabc");
    e.setSelection(anchor, cursor);
    QCOMPARE(e.selection(EditControl::AnchorSel), anchor);
    QCOMPARE(e.selection(EditControl::CursorSel), cursor);
    QCOMPARE(e.selection(EditControl::MinSel), qMin(anchor, cursor));
    QCOMPARE(e.selection(EditControl::MaxSel), qMax(anchor, cursor));
}

void TestEditControl::lines()
{
    EditControl e;
    e.setText("first\nsecond line\n\nlast");
    QCOMPARE(e.lineCount(), 4);
    QCOMPARE(e.lineFromChar(6), 1);
    QCOMPARE(e.charFromLine(1), 6);
    QCOMPARE(e.lineLength(1), 11);
    QCOMPARE(e.charFromLine(3), 19);
    QCOMPARE(e.lineFromChar(e.textLength()), 3);
}

void TestEditControl::exportInChunks_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("chunk");
    QTest::newRow("empty") << QByteArray() << 65535;
    QTest::newRow("short") << QByteArray("ab\ncd") << 65535;
    // "abc" leaves one byte of the four, while the line break needs two as CR LF.
    QTest::newRow("line break at the chunk edge") << QByteArray("abc\nd") << 4;
    // "ab" leaves two bytes, while the € needs three. The literal is split because "\xAC" followed
    // directly by "c" would be read as one longer hex escape.
    QTest::newRow("multi-byte character at the edge") << QByteArray("ab\xE2\x82\xAC"
                                                                    "cd")
                                                      << 4;
    // 268890 bytes, or 288890 once the line breaks are exported as CR LF, so at least five chunks
    // of 65535 are needed.
    QByteArray big;
    for (int i = 0; i < 20000; ++i)
        big += "line \xC3\xA4 " + QByteArray::number(i) + '\n';
    QTest::newRow("several full chunks") << big << 65535;
}

void TestEditControl::exportInChunks()
{
    QFETCH(QByteArray, text);
    QFETCH(int, chunk);
    EditControl e;
    e.setText(text);
    QByteArray exported;
    int position = 0;
    // Each call returns the next piece and moves position on by the characters it covers; an empty
    // piece means the end. Empty text ends the loop at once with position still 0.
    for (QByteArray piece = e.exportText(&position, chunk); !piece.isEmpty();
         piece = e.exportText(&position, chunk)) {
        QVERIFY(piece.size() <= chunk);
        exported += piece;
    }
    QByteArray expected = text;
    expected.replace("\n", "\r\n");
    QCOMPARE(exported, expected);
    QCOMPARE(position, e.textLength());
}

// Each import moves position past what it put in, so calls can follow one another: 5 + 8
// characters is 13, and "ä " adds two more for 15, though it has three bytes.
void TestEditControl::importAtPosition()
{
    EditControl e;
    e.setText("head tail");
    int position = 5;
    e.importText(&position, "one\ntwo ");
    e.importText(&position, "\xC3\xA4 ");
    QCOMPARE(e.text(), QByteArray("head one\ntwo \xC3\xA4 tail"));
    QCOMPARE(position, 15);
}

void TestEditControl::insertReplacesSelection()
{
    EditControl e;
    e.setText("Hello world");
    // Selected backwards, so the insertion must start at the minimum, 6, and not at the anchor.
    // The CR LF is stored as one LF: 5 + 1 + 6 characters take the bare cursor to 18.
    e.setSelection(11, 6);
    e.insert(QStringLiteral("there\r\nfriend"));
    QCOMPARE(e.text(), QByteArray("Hello there\nfriend"));
    QCOMPARE(e.selection(EditControl::CursorSel), 18);
    QCOMPARE(e.selection(EditControl::AnchorSel), 18);
}

void TestEditControl::changedFlagAndUndo()
{
    EditControl e;
    e.setText("abc");
    // Empties the history so that setText() cannot be undone; the second undo() below relies on
    // this to return false.
    e.resetUndo();
    e.setChanged(false);
    QVERIFY(!e.isChanged());
    e.setSelection(3, 3);
    // The group makes both insertions one step, so a single undo() removes "de" and arrives at the
    // state marked unchanged, which also clears the flag.
    e.beginUndoGroup();
    e.insert(QStringLiteral("d"));
    e.insert(QStringLiteral("e"));
    e.endUndoGroup();
    QVERIFY(e.isChanged());
    QVERIFY(e.undo());
    QCOMPARE(e.text(), QByteArray("abc"));
    QVERIFY(!e.isChanged());
    QVERIFY(!e.undo());
    e.setChanged(true);
    QVERIFY(e.isChanged());
}

void TestEditControl::wordWrap()
{
    EditControl e;
    e.setWordWrap(false);
    QVERIFY(!e.wordWrap());
    e.setWordWrap(true);
    QVERIFY(e.wordWrap());
}

void TestEditControl::nulBytesSurvive()
{
    EditControl e;
    // The length is given because the constructor would otherwise stop at the first NUL.
    const QByteArray text("a\0b\nc\0", 6);
    e.setText(text);
    QCOMPARE(e.text(), text);
    QCOMPARE(e.textLength(), 6);
}

// ASCII text needs no character index; the first character beyond ASCII,
// however it comes in, must bring positions back to counting characters.
void TestEditControl::positionsStayRightWhenTextGoesBeyondAscii_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("typed") << "typed";
    QTest::newRow("pasted") << "pasted";
    QTest::newRow("inserted") << "inserted";
    QTest::newRow("imported, large") << "imported";
    QTest::newRow("range replaced") << "replaced";
    QTest::newRow("undo brings it back") << "undo";
    QTest::newRow("new text, then ASCII again") << "reset";
}

void TestEditControl::positionsStayRightWhenTextGoesBeyondAscii()
{
    QFETCH(QString, way);
    EditControl e;
    e.show();
    e.setText("abc");
    e.setSelection(1, 1);
    const QString euro = QString::fromUtf8("\xE2\x82\xAC");
    QString expected = QStringLiteral("a") + euro + QStringLiteral("bc");
    if (way == "typed") {
        e.editorWidget()->setFocus();
        QTest::sendKeyEvent(QTest::Click, e.editorWidget(), Qt::Key_unknown, euro, Qt::NoModifier);
    } else if (way == "pasted") {
        QApplication::clipboard()->setText(euro);
        e.paste();
    } else if (way == "inserted") {
        e.insert(euro);
    } else if (way == "imported") {
        // 70000 characters of two bytes each, put in at position 1, so position has to end at
        // 70001 and not at 140001.
        const QString block = QString(70000, QChar(0xE9));
        int position = 1;
        e.importText(&position, block.toUtf8());
        expected = QStringLiteral("a") + block + QStringLiteral("bc");
        QCOMPARE(position, 70001);
    } else if (way == "replaced") {
        e.replaceRange(1, 0, euro.toUtf8());
    } else if (way == "undo") {
        // The text is ASCII again by the time the history is emptied. Inserting the € and clearing
        // it leaves "abc", so undo() alone brings the character back, with no insertion call to
        // notice it.
        e.setText(expected.toUtf8());
        e.setText("abc"); // back to ASCII only
        e.setSelection(1, 1);
        e.resetUndo();
        e.insert(euro);
        e.setSelection(1, 2);
        e.clear();
        QCOMPARE(e.textLength(), 3);
        QVERIFY(e.undo());
    } else {
        e.setText(expected.toUtf8());
        e.setText("abcd");
        expected = QStringLiteral("abcd");
    }
    QCOMPARE(e.textString(), expected);
    // toUcs4() counts whole code points, the unit of the control's positions, where QString's size
    // counts UTF-16 units.
    QCOMPARE(e.textLength(), int(expected.toUcs4().size()));
    // The last character lies behind the wide ones, so bytes taken for characters would show here:
    // in "a€bc" position 3 is "c", but byte 3 is still part of the €.
    const int last = e.textLength();
    e.setSelection(last - 1, last);
    QCOMPARE(e.selectedText(), expected.right(1));
    QCOMPARE(e.lineLength(0), last);
}

void TestEditControl::chordOfBothButtons_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("chords");
    QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << 1;
    QTest::newRow("left alone") << int(Qt::LeftButton) << 0;
    QTest::newRow("right alone") << int(Qt::RightButton) << 0;
}

void TestEditControl::chordOfBothButtons()
{
    QFETCH(int, buttons);
    QFETCH(int, chords);
    EditControl e;
    e.setText("text");
    QSignalSpy chord(&e, &EditControl::chord);
    const auto pressed = Qt::MouseButtons(buttons);
    // An event names the button that went down and, apart from it, all those held. With both held
    // the right one is the latest, and this single press has to be enough for the chord.
    const Qt::MouseButton button = pressed & Qt::RightButton ? Qt::RightButton : Qt::LeftButton;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), button, pressed,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(viewportOf(e), &press);
    QCOMPARE(chord.count(), chords);
}

// The chord ends a selection being dragged out, as releasing the left button
// would: moving the mouse afterwards selects nothing more.
void TestEditControl::chordEndsASelectionInProgress()
{
    EditControl e;
    e.resize(400, 200);
    e.show();
    // The mouse positions below refer to text on screen, so the window has to be laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    e.setText("some words on one line of text");
    QWidget *viewport = viewportOf(e);
    const QPointF start(4, 5);
    QMouseEvent press(QEvent::MouseButtonPress, start, viewport->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &press);
    QMouseEvent chord(QEvent::MouseButtonPress, start, viewport->mapToGlobal(start), Qt::RightButton,
                      Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &chord);
    const QPointF later(150, 5);
    // The move reports no button held, so if it still stretched the selection to x = 150, that
    // would come from a drag the control had not ended.
    QMouseEvent move(QEvent::MouseMove, later, viewport->mapToGlobal(later), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QCOMPARE(e.selectedText(), QString());
}

void TestEditControl::fileDropsSignalled_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("keys");
    QTest::addColumn<bool>("signalled");
    QTest::addColumn<int>("kind");
    const QStringList one{QStringLiteral("/w/page.htm")};
    QTest::newRow("plain") << one << int(Qt::NoModifier) << true << int(EditControl::PlainDrop);
    QTest::newRow("Shift alone is plain")
        << one << int(Qt::ShiftModifier) << true << int(EditControl::PlainDrop);
    QTest::newRow("Ctrl: copy") << one << int(Qt::ControlModifier) << true << int(EditControl::CopyDrop);
    QTest::newRow("Ctrl+Shift: link")
        << one << int(Qt::ControlModifier | Qt::ShiftModifier) << true << int(EditControl::LinkDrop);
    // The kind is a filler here: it is compared only when a signal is expected.
    QTest::newRow("two files are not signalled")
        << QStringList{QStringLiteral("/w/a.htm"), QStringLiteral("/w/b.htm")} << int(Qt::NoModifier) << false
        << 0;
}

void TestEditControl::fileDropsSignalled()
{
    QFETCH(QStringList, paths);
    QFETCH(int, keys);
    QFETCH(bool, signalled);
    QFETCH(int, kind);
    EditControl e;
    e.setText("text");
    QSignalSpy dropped(&e, &EditControl::fileDropped);
    dragAndDrop(e, paths, Qt::KeyboardModifiers(keys));
    QCOMPARE(dropped.count(), signalled ? 1 : 0);
    if (signalled) {
        QCOMPARE(dropped.at(0).at(0).toString(), paths.first());
        QCOMPARE(dropped.at(0).at(1).value<EditControl::DropKind>(), EditControl::DropKind(kind));
    }
    // In no case may the drop put paths or URLs into the text, with two files either.
    QCOMPARE(e.text(), QByteArray("text"));
}

void TestEditControl::changesToldAsPainted_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("large");
    QTest::addColumn<bool>("textChanged");

    // addRow() formats its name like printf, so each way gives two rows, such as "typed" and
    // "typed, large".
    for (const bool large : {false, true}) {
        const char *size = large ? ", large" : "";
        QTest::addRow("typed%s", size) << "typed" << large << true;
        QTest::addRow("undone%s", size) << "undone" << large << true;
        QTest::addRow("new text%s", size) << "new text" << large << true;
        QTest::addRow("range replaced%s", size) << "replaced" << large << true;
        QTest::addRow("caret moved to lines not yet coloured%s", size) << "moved" << large << false;
    }
}

// Once the change is painted, and only a change of the text: colouring is none.
void TestEditControl::changesToldAsPainted()
{
    QFETCH(QString, way);
    QFETCH(bool, large);
    QFETCH(bool, textChanged);
    // Here the lowered limits stay in force through the whole test, the edits included.
    const LargeDocumentPolicy::Limits saved = LargeDocumentPolicy::limits();
    if (large)
        LargeDocumentPolicy::setLimits({4096, 100});
    EditControl e;
    e.resize(400, 200);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    QByteArray text;
    for (int i = 0; i < 3000; ++i)
        text += "<p class=\"c\">Line <b>" + QByteArray::number(i) + "</b></p>\n";
    e.setText(text);
    e.resetUndo();
    QSignalSpy changed(&e, &EditControl::textChanged);
    QSignalSpy moved(&e, &EditControl::caretMoved);
    // The setText() above is itself told once painted. Waiting for that and clearing both spies
    // keeps it out of the counts below.
    QTRY_VERIFY(changed.count() > 0);
    changed.clear();
    moved.clear();

    if (way == "typed") {
        e.editorWidget()->setFocus();
        QTest::keyClicks(e.editorWidget(), QStringLiteral("ab"));
    } else if (way == "undone") {
        e.insert(QStringLiteral("ab"));
        // The insertion must be told and cleared before the undo, or its signal would pass for the
        // undo's.
        QTRY_VERIFY(changed.count() > 0);
        changed.clear();
        QVERIFY(e.undo());
    } else if (way == "new text") {
        e.setText("<p>other</p>");
    } else if (way == "replaced") {
        e.replaceRange(3, 1, "x");
    } else {
        e.setSelection(e.textLength(), e.textLength());
    }
    // Either signal shows that the control has responded. A caret move may come alone, so the wait
    // after it gives a textChanged time to arrive, or to prove absent in the "moved" rows.
    QTRY_VERIFY(moved.count() > 0 || changed.count() > 0);
    // Whatever painting follows.
    QTest::qWait(100);
    QCOMPARE(changed.count() > 0, textChanged);
    LargeDocumentPolicy::setLimits(saved);
}

// Makes a main() with a QApplication, which the widgets and the clipboard need.
QTEST_MAIN(TestEditControl)
#include "tst_editcontrol.moc"
