/*
 * Checks the output window from the bytes handed to appendOutput() to what the text control shows
 * and what text() returns. The two can differ: during a run output is held back and shown in
 * batches, and long lines are broken into rows in the control alone. Beyond a fixed size the
 * oldest bytes are dropped without splitting a character. The helpers build texts of an exact byte
 * size and feed them in pieces of a chosen length, so that pieces end inside lines, line ends and
 * characters.
 */
#include "core/windowpos.h"
#include "editor/softbreakplanner.h"
#include "procs/outputwindow.h"

#include <Qsci/qsciscintilla.h>

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The sizes below are worked out from this constant, so the tests still hit the edge if the limit
// changes.
constexpr qsizetype kKept = OutputLog::kKeptBytes;

// Numbered lines, exactly size bytes (the last one may be cut short).
QByteArray numberedLines(qsizetype size, const QByteArray &lineEnd = "\n")
{
    QByteArray text;
    text.reserve(size + 32);
    for (int i = 1; text.size() < size; ++i)
        text += "line " + QByteArray::number(i) + lineEnd;
    text.truncate(size);
    return text;
}

// A line without a break, exactly size bytes of characters one to four bytes long.
QByteArray longLine(qsizetype size)
{
    // One unit is 14 bytes: three characters of two, three and four bytes among five ASCII ones.
    // For size 30 it is repeated twice and two 'z' fill up the rest, so the text never ends inside
    // a character.
    const QByteArray unit("a\xC3\xA9 \xE2\x82\xAC<b>\xF0\x9F\x98\x80");
    QByteArray text = unit.repeated(size / unit.size());
    text += QByteArray(size - text.size(), 'z');
    return text;
}

// Hands output to the window in pieces, in a run or not, and ends the run.
void feed(OutputWindow &window, const QByteArray &output, qsizetype pieceBytes, bool inRun)
{
    window.setRunActive(inRun);
    for (qsizetype at = 0; at < output.size(); at += pieceBytes)
        window.appendOutput(output.mid(at, pieceBytes));
    // Ending the run shows whatever is still held back, so callers can look at the control right
    // after this. Outside a run it changes nothing.
    window.setRunActive(false);
}

} // namespace

class TestOutputWindow : public QObject {
    Q_OBJECT

private slots:
    void isAHiddenToolWindowOfItsOwner();
    void lineEnds_data();
    void lineEnds();
    void appendsAtTheEndWhateverTheUserDid();
    void clearThenAppend();
    void userCannotType();
    void closeAndEscapeOnlyHide();
    void showingWithoutActivatingLeavesTheFocus();
    void firstSizeIsTheMinimum();
    void swpConversion_data();
    void swpConversion();
    void positionRoundTrip();
    void positionWithoutWidthKeepsThePlace();
    void stopOnlyDuringARun();
    void runShowsOutputInBatches();
    void viewFollowsTheEndOnlyWhenItShowedIt();
    void tenMegabytesInPieces();
    void keepsTheLastBytes_data();
    void keepsTheLastBytes();
    void longLinesShowInRows_data();
    void longLinesShowInRows();
};

void TestOutputWindow::isAHiddenToolWindowOfItsOwner()
{
    QWidget owner;
    OutputWindow window(&owner);
    QVERIFY(window.isWindow());
    QCOMPARE(window.parentWidget(), &owner);
    QVERIFY(window.windowFlags().testFlag(Qt::Tool));
    QCOMPARE(window.windowTitle(), QStringLiteral("Output Window"));
    QVERIFY(!window.isVisible());
    QsciScintilla *text = window.textControl();
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->wrapMode(), QsciScintilla::WrapNone);
    // QFontInfo describes the font really in use, which may differ from the one asked for.
    QVERIFY(QFontInfo(text->font()).fixedPitch());
    QVERIFY(text->SendScintilla(QsciScintillaBase::SCI_GETHSCROLLBAR) != 0);
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

void TestOutputWindow::lineEnds_data()
{
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<QString>("text");

    QTest::newRow("LF") << QByteArrayList({"a\nb\n"}) << "a\nb\n";
    // The CR ends one piece and its LF starts the next. The window has to remember the CR between
    // calls, or the pair would show as two line breaks.
    QTest::newRow("CR LF, also split") << QByteArrayList({"a\r", "\nb\r\n"}) << "a\nb\n";
    // A CR without an LF is a line break of its own. The one before the dashes follows a finished
    // line and so leaves an empty line; the one after them ends the separator.
    QTest::newRow("separator between two runs")
        << QByteArrayList({"first\n", "\r----------\r", "second\n"}) << "first\n\n----------\nsecond\n";
    // The first piece ends after the first byte of the two-byte 'ü'. The last literal is written
    // in two parts because the 'e' is a hexadecimal digit and would otherwise be read as part of
    // the escape before it.
    QTest::newRow("UTF-8 split between pieces") << QByteArrayList({"Gr\xC3", "\xBC\xC3\x9F"
                                                                             "e"})
                                                << "Grüße";
}

void TestOutputWindow::lineEnds()
{
    QFETCH(QByteArrayList, pieces);
    QFETCH(QString, text);

    OutputWindow window(nullptr);
    for (const QByteArray &piece : pieces)
        window.appendOutput(piece);
    QCOMPARE(window.textControl()->text(), text);
}

void TestOutputWindow::appendsAtTheEndWhateverTheUserDid()
{
    OutputWindow window(nullptr);
    window.show();
    QByteArray lines;
    for (int i = 1; i <= 200; ++i)
        lines += "line " + QByteArray::number(i) + '\n';
    window.appendOutput(lines);
    QsciScintilla *text = window.textControl();
    // A selection and a view scrolled to the top stand for a user reading older output. Appending
    // must go to the end of the text, not to the cursor, and leave both as they are.
    text->setSelection(2, 0, 5, 3);
    text->setFirstVisibleLine(0);
    window.appendOutput("after\n");
    QVERIFY(window.text().endsWith(QStringLiteral("line 200\nafter\n")));
    // The six characters are 'after' and its line end. The numbered lines are plain ASCII and
    // arrive without loss.
    QCOMPARE(window.text().size(), QString::fromUtf8(lines).size() + 6);
    int lineFrom, indexFrom, lineTo, indexTo;
    text->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    QCOMPARE(QList<int>({lineFrom, indexFrom, lineTo, indexTo}), QList<int>({2, 0, 5, 3}));
    QCOMPARE(text->firstVisibleLine(), 0);
}

void TestOutputWindow::clearThenAppend()
{
    OutputWindow window(nullptr);
    window.appendOutput("old text\r");
    window.clearOutput();
    QCOMPARE(window.text(), QString());
    // A CR before the clear does not swallow an LF after it.
    window.appendOutput("\nnew\n");
    QCOMPARE(window.text(), QStringLiteral("\nnew\n"));
}

void TestOutputWindow::userCannotType()
{
    OutputWindow window(nullptr);
    window.show();
    window.appendOutput("kept\n");
    window.textControl()->setFocus();
    QTest::keyClicks(window.textControl(), QStringLiteral("typed"));
    QTest::keyClick(window.textControl(), Qt::Key_Backspace);
    QCOMPARE(window.text(), QStringLiteral("kept\n"));
}

void TestOutputWindow::closeAndEscapeOnlyHide()
{
    QWidget owner;
    // Allocated on the heap with an owner, so that a window deleting itself on close would show as
    // a null QPointer instead of being destroyed twice.
    auto *window = new OutputWindow(&owner);
    QPointer<OutputWindow> alive(window);
    window->appendOutput("collected\n");
    window->show();
    QVERIFY(window->isVisible());
    window->close();
    QVERIFY(!window->isVisible());
    QVERIFY(alive);

    // A hidden window goes on collecting, and the text is there when it is shown again.
    window->appendOutput("more\n");
    window->showAndActivate();
    QVERIFY(window->isVisible());
    QCOMPARE(window->text(), QStringLiteral("collected\nmore\n"));
    // The key goes to the text control, which has to let it through to the window for hiding to
    // work.
    QTest::keyClick(window->textControl(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QVERIFY(alive);
    QCOMPARE(window->text(), QStringLiteral("collected\nmore\n"));
}

void TestOutputWindow::showingWithoutActivatingLeavesTheFocus()
{
    QWidget owner;
    auto *field = new QLineEdit(&owner);
    owner.show();
    // Without an active owner there would be no focus to keep, and the checks below would say
    // nothing about showWithoutActivating().
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    field->setFocus();
    OutputWindow window(&owner);
    window.showWithoutActivating();
    QVERIFY(window.isVisible());
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(QApplication::activeWindow(), &owner);
}

void TestOutputWindow::firstSizeIsTheMinimum()
{
    OutputWindow window(nullptr);
    const QSize first = window.size();
    QVERIFY(first.width() > 100 && first.height() > 100);
    QCOMPARE(window.minimumSize(), first);
    window.show();
    // Half the size lies below the minimum, so the window falls back to its first size. The larger
    // size after it is taken as given.
    window.resize(first / 2);
    QCOMPARE(window.size(), first);
    window.resize(first + QSize(50, 40));
    QCOMPARE(window.size(), first + QSize(50, 40));
}

// The y of an SWP counts upwards, from the bottom of the area to the bottom of the window. In the
// last row the area ends at 30 + 570 = 600 and the window at 100 + 200 = 300, which leaves 300.
void TestOutputWindow::swpConversion_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("swpY");

    QTest::newRow("at the bottom of the area") << QRect(0, 0, 800, 600) << QRect(10, 500, 300, 100) << 0;
    QTest::newRow("at the top") << QRect(0, 0, 800, 600) << QRect(10, 0, 300, 100) << 500;
    QTest::newRow("area below a top panel") << QRect(0, 30, 800, 570) << QRect(5, 100, 200, 200) << 300;
}

void TestOutputWindow::swpConversion()
{
    QFETCH(QRect, area);
    QFETCH(QRect, rect);
    QFETCH(int, swpY);

    const SWP swp = rectToSwp(rect, area);
    QCOMPARE(swp.y, swpY);
    QCOMPARE(swp.x, rect.x());
    QCOMPARE(swp.cx, rect.width());
    QCOMPARE(swp.cy, rect.height());
    QCOMPARE(swp.fl, quint32(SWP_SIZE | SWP_MOVE));
    // Converting back with the same area must give the same rectangle, so stored positions do not
    // drift.
    QCOMPARE(swpToRect(swp, area), rect);
}

void TestOutputWindow::positionRoundTrip()
{
    OutputWindow window(nullptr);
    SWP stored{};
    // Both sizes are above the minimum, so the window does not enlarge them and they come back
    // unchanged.
    stored.cx = window.width() + 60;
    stored.cy = window.height() + 20;
    stored.x = 40;
    stored.y = 30;
    window.setPosition(stored);
    const SWP back = window.position();
    QCOMPARE(back.cx, stored.cx);
    QCOMPARE(back.cy, stored.cy);
    QCOMPARE(back.x, stored.x);
    QCOMPARE(back.y, stored.y);
}

void TestOutputWindow::positionWithoutWidthKeepsThePlace()
{
    OutputWindow window(nullptr);
    const QRect before = window.geometry();
    // A width of 0 marks a position that was never stored. The whole of it is ignored, even the
    // height and the x set here.
    SWP none{};
    none.cy = 300;
    none.x = 5;
    window.setPosition(none);
    QCOMPARE(window.geometry(), before);
}

void TestOutputWindow::stopOnlyDuringARun()
{
    OutputWindow window(nullptr);
    window.show();
    QSignalSpy stop(&window, &OutputWindow::stopRequested);
    QVERIFY(!window.stopButton()->isEnabled());
    window.setRunActive(true);
    QVERIFY(window.stopButton()->isEnabled());
    QTest::mouseClick(window.stopButton(), Qt::LeftButton);
    QCOMPARE(stop.count(), 1);
    window.setRunActive(false);
    QVERIFY(!window.stopButton()->isEnabled());
    // A click on the disabled button sends nothing, so the count stays at 1.
    QTest::mouseClick(window.stopButton(), Qt::LeftButton);
    QCOMPARE(stop.count(), 1);
}

void TestOutputWindow::runShowsOutputInBatches()
{
    OutputWindow window(nullptr);
    window.setRunActive(true);
    window.appendOutput("first\n");
    window.appendOutput("second\n");
    // Held back from the control, yet in the window's text...
    QCOMPARE(window.textControl()->text(), QString());
    QCOMPARE(window.text(), QStringLiteral("first\nsecond\n"));
    // ...and shown a moment later while the run goes on.
    QVERIFY(
        QTest::qWaitFor([&] { return window.textControl()->text() == QStringLiteral("first\nsecond\n"); }));
    window.appendOutput("third\n");
    // Ending the run shows the held output at once; the control is compared without waiting for
    // the next batch.
    window.setRunActive(false);
    QCOMPARE(window.textControl()->text(), QStringLiteral("first\nsecond\nthird\n"));
}

void TestOutputWindow::viewFollowsTheEndOnlyWhenItShowedIt()
{
    OutputWindow window(nullptr);
    window.show();
    // The window must really be on screen, since the number of visible lines and so the scroll
    // position depend on its laid-out size.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QsciScintilla *text = window.textControl();
    QByteArray lines;
    for (int i = 1; i <= 500; ++i)
        lines += QByteArray::number(i) + '\n';
    window.appendOutput(lines);
    // The empty window showed its end: the view follows.
    QVERIFY(text->firstVisibleLine() > 400);
    // Scrolled up by the user: the view stays.
    text->setFirstVisibleLine(10);
    window.appendOutput(lines);
    QCOMPARE(text->firstVisibleLine(), 10);
}

void TestOutputWindow::tenMegabytesInPieces()
{
    OutputWindow window(nullptr);
    window.show();
    window.setRunActive(true);
    QByteArray piece;
    // 4096 times 16 bytes make 65,536, and the last byte becomes the line end. Each piece is thus
    // one very long line, and 160 of them make 10,485,760 bytes.
    for (int i = 0; i < 4096; ++i)
        piece += "0123456789abcdef";
    piece.back() = '\n';
    for (int i = 0; i < 160; ++i) {
        window.appendOutput(piece);
        // Lets the window show a batch after every 16 pieces, about a megabyte, as it would in a
        // running editor.
        if (i % 16 == 0)
            QCoreApplication::processEvents();
    }
    window.setRunActive(false);
    QCOMPARE(window.text().size(), 160 * piece.size());
    // 160 line ends make 161 lines, the last one empty. The breaks the control puts into the long
    // lines are not counted.
    QCOMPARE(window.lineCount(), 161);
}

void TestOutputWindow::keepsTheLastBytes_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("kept");
    QTest::addColumn<qsizetype>("pieceBytes");
    QTest::addColumn<bool>("inRun");

    // Longer than the kept size by more than one trim step. The result must be exactly the last
    // kKept bytes all the same, whichever way the pieces arrive.
    const QByteArray lines = numberedLines(kKept + OutputLog::kTrimStep + 100'000);
    QTest::newRow("lines, during a run") << lines << lines.right(kKept) << qsizetype(1'000'003) << true;
    QTest::newRow("lines, no run") << lines << lines.right(kKept) << qsizetype(1 << 20) << false;
    QTest::newRow("lines larger than the window at once")
        << lines << lines.right(kKept) << lines.size() << true;
    const QByteArray lf = numberedLines(kKept + 2'000'000);
    // The limit applies after CR LF has become LF, so the expected text is cut from the LF
    // version. An odd piece length lets pieces end between a CR and its LF.
    QTest::newRow("CR LF line ends") << QByteArray(lf).replace("\n", "\r\n") << lf.right(kKept)
                                     << qsizetype(65'537) << true;

    // The cut falls into a character, at or after its first byte: the
    // character goes whole or stays whole.
    const QByteArray before = numberedLines(2'000'000);
    for (const QByteArray &character :
         {QByteArray("\xC3\xA9"), QByteArray("\xE2\x82\xAC"), QByteArray("\xF0\x9F\x98\x80")}) {
        for (qsizetype into = 0; into < character.size(); ++into) {
            // Places the cut exactly 'into' bytes into the character. For a three-byte one and 1,
            // the text after it is kKept - 2 bytes long, so the last kKept bytes would begin with
            // its second byte. The character is then dropped and slightly less than kKept remains.
            const QByteArray after = numberedLines(kKept - (character.size() - into));
            const QByteArray name = QByteArray::number(character.size()) + "-byte character, cut " +
                                    QByteArray::number(into) + " bytes into it";
            const QByteArray output = before + character + after;
            const QByteArray kept = into == 0 ? character + after : after;
            QTest::newRow(name.constData()) << output << kept << qsizetype(999'999) << true;
            QTest::newRow((name + ", all at once").constData()) << output << kept << output.size() << true;
        }
    }

    // Held with soft breaks, which count for nothing.
    const QByteArray line = longLine(kKept);
    // Without any line end to cut at, the 'y' part must go and the rest of the same line must stay
    // to the byte.
    QTest::newRow("one long line") << QByteArray(5'000'000, 'y') + line << line << qsizetype(1 << 20) << true;
}

void TestOutputWindow::keepsTheLastBytes()
{
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, kept);
    QFETCH(qsizetype, pieceBytes);
    QFETCH(bool, inRun);

    OutputWindow window(nullptr);
    window.show();
    // The output of each row is longer than kKept by itself, so this line has to be gone at the
    // end.
    window.appendOutput("before the run\n");
    feed(window, output, pieceBytes, inRun);
    // A character split at the start would not come back as it was.
    const QByteArray text = window.text().toUtf8();
    QCOMPARE(text.size(), kept.size());
    QVERIFY(text == kept);
    // Lines are counted by their real line ends plus the last one, which may be unfinished; rows
    // made by soft breaks do not add to it.
    QCOMPARE(window.lineCount(), int(kept.count('\n')) + 1);
    // Whatever was dropped, more output still comes in at the end.
    window.appendOutput("more\n");
    QVERIFY(window.text().endsWith(QStringLiteral("more\n")));
}

void TestOutputWindow::longLinesShowInRows_data()
{
    QTest::addColumn<qsizetype>("pieceBytes");

    // Outside a run, each piece is shown as it comes.
    QTest::newRow("at once") << qsizetype(1 << 20);
    // A long line has to be recognised across several calls, since no single piece here reaches
    // the length at which one is broken.
    QTest::newRow("in pieces shorter than a long line") << qsizetype(3000);
    QTest::newRow("in pieces longer than a long line") << qsizetype(5000);
}

void TestOutputWindow::longLinesShowInRows()
{
    QFETCH(qsizetype, pieceBytes);

    OutputWindow window(nullptr);
    window.show();
    // Three line ends give four lines, and the last long one stays open. Both long lines hold
    // multi-byte characters, so a break between rows must not fall inside one.
    const QByteArray output = "short\n" + longLine(1'000'000) + "\nshort\n" + longLine(100'000);
    feed(window, output, pieceBytes, false);
    QVERIFY(window.text().toUtf8() == output);
    QCOMPARE(window.lineCount(), 4);

    // Scintilla lays out a whole row at each paint: none is long.
    QsciScintilla *control = window.textControl();
    // The two long lines hold 1,100,000 bytes together. Divided by the longest row allowed, that
    // is the least number of rows the control must have.
    QVERIFY(control->lines() > 1'100'000 / kLongLineBytes);
    // lineLength() counts a row's line end as well, and the check allows four bytes beyond
    // kLongLineBytes.
    for (int row = 0; row < control->lines(); ++row)
        QVERIFY2(control->lineLength(row) <= kLongLineBytes + 4, qPrintable(QString::number(row)));

    // A copy takes the lines whole.
    control->selectAll();
    control->copy();
    QVERIFY(QApplication::clipboard()->text().toUtf8() == output);
}

QTEST_MAIN(TestOutputWindow)
#include "tst_outputwindow.moc"
