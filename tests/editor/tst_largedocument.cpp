#include "editor/editcontrol.h"
#include "editor/htmlstyler.h"
#include "editor/largedocumentpolicy.h"
#include "editor/viewportcolourer.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QtTest>

// Small limits stand in for megabytes: a document of more than 4 KB or 100
// lines is large here.
class TestLargeDocument : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void madeLarge_data();
    void madeLarge();
    void smallStaysWrapped();
    void wrapTurnedOnIsDoneInTheBackground();
    void longWrapIsToldUntilItIsDone();
    void newLargeTextIsUnwrappedAgain();
    void shrinkingBringsTheWrapAskedFor_data();
    void shrinkingBringsTheWrapAskedFor();
    void onlyTheScreenIsColoured();
    void longLineColouredWhereShown();
    void styleBytesOnlyForATextLoadedSmall_data();
    void styleBytesOnlyForATextLoadedSmall();
    void indicatorsTakeTheLexersColours();
    void editingWithoutStyleBytesKeepsTheColouring();
    void typingAtTheEndKeepsEveryByte();
    void accessibleTextOnlyForAssistiveTechnology();
    void typingBeyondAsciiKeepsPositions_data();
    void typingBeyondAsciiKeepsPositions();
    void deletedByKeyBelowTheLimit();
    void strayMarkupTypedIsColoured_data();
    void strayMarkupTypedIsColoured();

private:
    LargeDocumentPolicy::Limits m_saved;
};

namespace {

const QString kLarge = QStringLiteral(" Large file: word wrap and colouring limited.");

// n lines of markup, each 9 bytes with its line feed.
QByteArray lines(int n)
{
    return QByteArrayLiteral("<p>abc</p>\n").repeated(n);
}

QsciScintilla *sciOf(EditControl &e)
{
    return static_cast<QsciScintilla *>(e.editorWidget());
}

int styleAt(EditControl &e, long position)
{
    return int(
        sciOf(e)->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
}

// The style whose colour a position shows: its style byte, or in a buffer
// without style bytes, the style of the colour indicator on it.
int shownStyle(EditControl &e, long position)
{
    if (e.hasStyleBytes())
        return styleAt(e, position);
    const long on = sciOf(e)->SendScintilla(QsciScintillaBase::SCI_INDICATORALLONFOR,
                                            static_cast<unsigned long>(position));
    int shown = HtmlStyler::Default;
    for (int style = 0; style < 64; ++style) {
        const int indicator = ViewportColourer::indicatorFor(style);
        if (indicator >= 0 && (on & (1L << indicator))) {
            if (shown != HtmlStyler::Default)
                return -1; // two colours at once
            shown = style;
        }
    }
    return shown;
}

} // namespace

void TestLargeDocument::initTestCase()
{
    m_saved = LargeDocumentPolicy::limits();
    LargeDocumentPolicy::setLimits({4096, 100});
}

void TestLargeDocument::cleanupTestCase()
{
    LargeDocumentPolicy::setLimits(m_saved);
}

void TestLargeDocument::madeLarge_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("text");
    const QByteArray manyLines = QByteArrayLiteral("x\n").repeated(150); // 300 bytes, 151 lines
    const QByteArray longText = QByteArray(6000, 'y');                   // one line
    for (const char *how :
         {"loaded", "inserted", "imported", "replaced", "pasted", "pasted into a new document"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, many lines").arg(how))) << QString(how) << manyLines;
        QTest::newRow(qPrintable(QStringLiteral("%1, many bytes").arg(how))) << QString(how) << longText;
    }
}

// However a document grows past the limit, it loses its wrap, keeps its text
// and says why; the wrap asked for is remembered.
void TestLargeDocument::madeLarge()
{
    QFETCH(QString, how);
    QFETCH(QByteArray, text);
    EditControl e;
    QSignalSpy notices(&e, &EditControl::notice);
    QByteArray expected = "a" + text + "b";
    if (how != "pasted into a new document")
        e.setText("ab");
    QVERIFY(e.wordWrap());
    QVERIFY(!e.isLarge());
    if (how == "pasted into a new document") {
        QApplication::clipboard()->setText(QString::fromUtf8(text));
        e.paste();
        expected = text;
    } else if (how == "loaded") {
        e.setText(text);
        expected = text;
    } else if (how == "inserted") {
        e.setSelection(1, 1);
        e.insertUtf8(text);
    } else if (how == "imported") {
        int position = 1;
        e.importText(&position, text);
        QCOMPARE(position, 1 + int(text.size()));
    } else if (how == "replaced") {
        e.setText("aXb");
        e.replaceRange(1, 1, text);
    } else {
        QApplication::clipboard()->setText(QString::fromUtf8(text));
        e.setSelection(1, 1);
        e.paste();
    }
    QVERIFY(e.isLarge());
    QVERIFY(!e.wordWrap());
    QVERIFY(e.wordWrapWanted());
    QCOMPARE(e.text(), expected);
    // Only a text put in whole comes without style bytes: a change keeps them,
    // and with them its undo.
    QCOMPARE(e.hasStyleBytes(), how != "loaded");
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().first().toString(), kLarge);
}

void TestLargeDocument::smallStaysWrapped()
{
    EditControl e;
    QSignalSpy notices(&e, &EditControl::notice);
    e.setText(lines(99));
    e.insertUtf8(QByteArray(4096 - 99 * 11, 'z'));
    QVERIFY(!e.isLarge());
    QVERIFY(e.wordWrap());
    QVERIFY(notices.isEmpty());
}

void TestLargeDocument::wrapTurnedOnIsDoneInTheBackground()
{
    EditControl e;
    e.resize(300, 200);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    e.setText(lines(2000));
    QSignalSpy notices(&e, &EditControl::notice);
    e.setWordWrap(true);
    QVERIFY(e.wordWrap());
    QVERIFY(e.isLarge());
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().first().toString(),
             QStringLiteral(" Large file: wrapping in the background..."));
    QTRY_COMPARE_WITH_TIMEOUT(notices.last().first().toString(),
                              QStringLiteral(" Large file: word wrap done."), 10000);
    QVERIFY(e.wordWrap());
}

// A wrap that outlasts the status line's countdown is told again while it
// runs, so that the status line says so until it is done.
void TestLargeDocument::longWrapIsToldUntilItIsDone()
{
    EditControl e;
    e.resize(300, 200);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    e.setText(lines(30000));
    // Scintilla's idle work (the wrap) runs from timers of its core object:
    // one more there is a wrap that takes as long as the test wants.
    auto *core =
        reinterpret_cast<QObject *>(sciOf(e)->SendScintilla(QsciScintillaBase::SCI_GETDIRECTPOINTER));
    auto *longWrap = new QTimer(core);
    longWrap->start(3600 * 1000);
    QSignalSpy notices(&e, &EditControl::notice);
    e.setWordWrap(true);
    QCOMPARE(notices.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 3, 5 * LargeDocumentPolicy::kWrapNoticeMs);
    for (const QList<QVariant> &notice : notices)
        QCOMPARE(notice.first().toString(), QStringLiteral(" Large file: wrapping in the background..."));

    delete longWrap;
    QTRY_COMPARE_WITH_TIMEOUT(notices.last().first().toString(),
                              QStringLiteral(" Large file: word wrap done."), 10000);
}

// A user's wrap holds for the text it was asked for; a new large text comes unwrapped.
void TestLargeDocument::newLargeTextIsUnwrappedAgain()
{
    EditControl e;
    e.setText(lines(200));
    e.setWordWrap(true);
    e.insertUtf8(lines(200));
    QVERIFY(e.wordWrap());
    QSignalSpy notices(&e, &EditControl::notice);
    e.setText(lines(300));
    QVERIFY(!e.wordWrap());
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().first().toString(), kLarge);
}

void TestLargeDocument::shrinkingBringsTheWrapAskedFor_data()
{
    QTest::addColumn<bool>("wanted");
    QTest::addColumn<bool>("byLoad");
    QTest::newRow("wrap wanted, text deleted") << true << false;
    QTest::newRow("wrap not wanted, text deleted") << false << false;
    QTest::newRow("wrap wanted, small text loaded") << true << true;
}

void TestLargeDocument::shrinkingBringsTheWrapAskedFor()
{
    QFETCH(bool, wanted);
    QFETCH(bool, byLoad);
    EditControl e;
    e.setWordWrap(wanted);
    e.setText(lines(500));
    QVERIFY(!e.wordWrap());
    if (byLoad)
        e.setText(lines(3));
    else
        e.deleteRange(0, e.textLength() - 22);
    QVERIFY(!e.isLarge());
    QCOMPARE(e.wordWrap(), wanted);
    QCOMPARE(e.text(), lines(2 + (byLoad ? 1 : 0)));
    const long end = long(e.text().size()) - 2;
    if (byLoad) {
        // A small text loaded has style bytes, and the lexer colours it whole.
        QVERIFY(e.hasStyleBytes());
        sciOf(e)->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        QCOMPARE(styleAt(e, end), int(HtmlStyler::Tag));
    } else {
        // A buffer without style bytes stays so, coloured on the screen.
        QVERIFY(!e.hasStyleBytes());
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QTRY_COMPARE(shownStyle(e, end), int(HtmlStyler::Tag));
        QCOMPARE(shownStyle(e, end - 5), int(HtmlStyler::Default)); // the b of abc
    }
}

void TestLargeDocument::onlyTheScreenIsColoured()
{
    EditControl e;
    e.resize(300, 200);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    e.setText(lines(3000));
    QVERIFY(e.isLarge());
    QVERIFY(!e.hasStyleBytes());
    const long farLine = 2500 * 11;
    QTRY_COMPARE(shownStyle(e, 0), int(HtmlStyler::Tag));
    QCOMPARE(shownStyle(e, 3), int(HtmlStyler::Default));
    QCOMPARE(shownStyle(e, farLine), int(HtmlStyler::Default));
    // The cursor taken there brings the line into view, coloured.
    e.setSelection(2500 * 11, 2500 * 11);
    QTRY_COMPARE(shownStyle(e, farLine), int(HtmlStyler::Tag));
    QCOMPARE(shownStyle(e, farLine + 3), int(HtmlStyler::Default));
    QCOMPARE(shownStyle(e, farLine + 6), int(HtmlStyler::Tag));
    // Lines between were never on the screen and stay uncoloured, and the
    // colour of the lines that left it is gone with them.
    QCOMPARE(shownStyle(e, 1500 * 11), int(HtmlStyler::Default));
    QCOMPARE(shownStyle(e, 0), int(HtmlStyler::Default));
}

// A long line is held in rows, and a row is coloured as any line once it is
// on the screen: the end of the line as well as its start.
void TestLargeDocument::longLineColouredWhereShown()
{
    EditControl e;
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    const QByteArray line = QByteArrayLiteral("<p>abc</p>").repeated(50000); // 500 KB
    e.setText(line);
    QVERIFY(e.isLarge());
    QTRY_COMPARE(shownStyle(e, 0), int(HtmlStyler::Tag));
    const long end = sciOf(e)->length();
    QCOMPARE(shownStyle(e, end - 1), int(HtmlStyler::Default)); // not shown yet
    e.setSelection(e.textLength(), e.textLength());
    QTRY_COMPARE(shownStyle(e, end - 1), int(HtmlStyler::Tag));
    QCOMPARE(shownStyle(e, end - 6), int(HtmlStyler::Default)); // the b of abc
    QCOMPARE(e.text(), line);
}

void TestLargeDocument::styleBytesOnlyForATextLoadedSmall_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("styleBytes");
    QTest::newRow("small") << lines(99) << true;
    QTest::newRow("many lines") << lines(101) << false;
    QTest::newRow("many bytes") << QByteArray(4097, 'x') << false;
    QTest::newRow("empty") << QByteArray() << true;
}

// Whatever the buffer held before, a new text gets style bytes by its own size.
void TestLargeDocument::styleBytesOnlyForATextLoadedSmall()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, styleBytes);
    for (const QByteArray &before : {QByteArray("<p>"), lines(200)}) {
        EditControl e;
        e.setText(before);
        e.setText(text);
        QCOMPARE(e.hasStyleBytes(), styleBytes);
        QCOMPARE(e.text(), text);
        // The buffer is a UTF-8 one with LF line ends like any other.
        e.setSelection(0, 0);
        e.insertUtf8("\xC3\xA9\r\n");
        QCOMPARE(e.text(), "\xC3\xA9\n" + text);
        QCOMPARE(e.textLength(), 2 + int(text.size()));
        QVERIFY(e.undo());
        QCOMPARE(e.text(), text);
        QVERIFY(!e.undo()); // the load itself is no edit
    }
}

void TestLargeDocument::indicatorsTakeTheLexersColours()
{
    EditControl e;
    e.setText(lines(200));
    QVERIFY(!e.hasStyleBytes());
    const QsciLexerHTML lexer;
    for (const int style : {HtmlStyler::Tag, HtmlStyler::Attribute, HtmlStyler::DoubleString,
                            HtmlStyler::Comment, HtmlStyler::Entity}) {
        const int indicator = ViewportColourer::indicatorFor(style);
        QVERIFY(indicator >= QsciScintillaBase::INDIC_CONTAINER);
        QCOMPARE(sciOf(e)->SendScintilla(QsciScintillaBase::SCI_INDICGETSTYLE,
                                         static_cast<unsigned long>(indicator)),
                 long(QsciScintillaBase::INDIC_TEXTFORE));
        const QColor colour = lexer.color(style);
        const long bgr = colour.red() | (colour.green() << 8) | (colour.blue() << 16);
        QCOMPARE(sciOf(e)->SendScintilla(QsciScintillaBase::SCI_INDICGETFORE,
                                         static_cast<unsigned long>(indicator)),
                 bgr);
    }
    QCOMPARE(ViewportColourer::indicatorFor(HtmlStyler::Default), -1);
}

// Typed text in a buffer without style bytes is coloured as it comes.
void TestLargeDocument::editingWithoutStyleBytesKeepsTheColouring()
{
    EditControl e;
    e.resize(300, 200);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    e.setText(lines(300));
    QTRY_COMPARE(shownStyle(e, 0), int(HtmlStyler::Tag));
    e.setSelection(0, 0);
    QTest::keyClicks(e.editorWidget(), "xy<!-- z -->");
    QCOMPARE(e.text(), "xy<!-- z -->" + lines(300));
    QTRY_COMPARE(shownStyle(e, 2), int(HtmlStyler::Comment));
    QCOMPARE(shownStyle(e, 0), int(HtmlStyler::Default));
    QCOMPARE(shownStyle(e, 12), int(HtmlStyler::Tag));
}

void TestLargeDocument::typingAtTheEndKeepsEveryByte()
{
    EditControl e;
    e.resize(300, 200);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    const QByteArray text = lines(3000);
    e.setText(text);
    e.setSelection(e.textLength(), e.textLength());
    QTest::keyClicks(e.editorWidget(), QStringLiteral("<b>"));
    QCOMPARE(e.text(), text + "<b>");
    QVERIFY(e.undo());
    QCOMPARE(e.text(), text);
}

// A large document hears of typed text before it goes in, and still counts
// characters beyond ASCII as one position each.
void TestLargeDocument::typingBeyondAsciiKeepsPositions_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::newRow("typed") << false;
    QTest::newRow("pasted with Ctrl+V") << true;
}

void TestLargeDocument::typingBeyondAsciiKeepsPositions()
{
    QFETCH(bool, pasted);
    EditControl e;
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    const QByteArray text = lines(3000);
    e.setText(text);
    QVERIFY(e.isLarge());
    e.setSelection(e.textLength(), e.textLength());
    const QString typed = QString::fromUtf8("\xC3\xA9\xE2\x82\xAC!");
    if (pasted) {
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(e.editorWidget(), Qt::Key_V, Qt::ControlModifier);
    } else {
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, e.editorWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QCOMPARE(e.text(), text + "\xC3\xA9\xE2\x82\xAC!");
    QCOMPARE(e.textLength(), int(text.size()) + 3);
    QCOMPARE(e.lineLength(e.lineCount() - 1), 3);
    QCOMPARE(e.textRange(int(text.size()) + 1, 2), QByteArray("\xE2\x82\xAC!"));
    QVERIFY(e.undo());
    QCOMPARE(e.text(), text);
}

// Changes made by keys reach a large document unannounced: it still notices
// when it is small again, and wraps as asked.
void TestLargeDocument::deletedByKeyBelowTheLimit()
{
    EditControl e;
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    e.setText(lines(150));
    QVERIFY(!e.wordWrap());
    e.setSelection(11, e.textLength());
    QTest::keyClick(e.editorWidget(), Qt::Key_Delete);
    QCOMPARE(e.text(), lines(1));
    QTRY_VERIFY(!e.isLarge());
    QVERIFY(e.wordWrap());
    QVERIFY(e.undo());
    QCOMPARE(e.text(), lines(150));
    QTRY_VERIFY(e.isLarge());
    QVERIFY(!e.wordWrap());
}

// QScintilla's accessible text counts characters from the start of the text
// at every key; without assistive technology running the widget has none.
void TestLargeDocument::accessibleTextOnlyForAssistiveTechnology()
{
    QVERIFY(!QAccessible::isActive());
    EditControl e;
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(e.editorWidget());
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(!accessible->textInterface());
}

QTEST_MAIN(TestLargeDocument)
#include "tst_largedocument.moc"

void TestLargeDocument::strayMarkupTypedIsColoured_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("tagAt");
    // Text that stops Scintilla's own HTML lexer.
    QTest::newRow("entity then declaration") << QStringLiteral("x &c<!x") << 4;
    QTest::newRow("entity then comment") << QStringLiteral("&<!-- x -->") << 1;
    QTest::newRow("ampersand before a tag") << QStringLiteral("a & <b>b</b>") << 4;
}

// Whatever a user types into a small document is coloured on the screen, and
// typing it never ends the program.
void TestLargeDocument::strayMarkupTypedIsColoured()
{
    QFETCH(QString, typed);
    QFETCH(int, tagAt);
    EditControl e;
    e.resize(400, 200);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    e.setText("<p>\n");
    e.setSelection(4, 4);
    e.setFocus();
    QTest::keyClicks(QApplication::focusWidget(), typed);
    e.grab(); // painted, so styled
    QVERIFY(!e.isLarge());
    QVERIFY(e.hasStyleBytes());
    QCOMPARE(e.text(), "<p>\n" + typed.toUtf8());
    QTRY_COMPARE(shownStyle(e, 0), int(HtmlStyler::Tag));
    QVERIFY(shownStyle(e, 4 + tagAt) != int(HtmlStyler::Default));
}
