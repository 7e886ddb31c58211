/*
 * Styles the same text twice and compares the results byte by byte: QsciLexerHTML working in a
 * real Scintilla document gives the expected styles, HtmlStyler the actual ones. Both are turned
 * into readable strings first, so a failure shows characters next to their style numbers. A second
 * test checks the offset from which styling can resume when it is to start in the middle of a
 * text. A new piece of markup is covered by adding a row, as the lexer supplies the expectation.
 */
#include "editor/htmlstyler.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QtTest>

// The colours of a large document's screen come from HtmlStyler; they must be
// the HTML lexer's colours for the same text.
class TestHtmlStyler : public QObject {
    Q_OBJECT

private slots:
    void stylesAsTheLexer_data();
    void stylesAsTheLexer();
    void resyncPoint_data();
    void resyncPoint();
};

namespace {

// The style of each byte as the HTML lexer gives it.
QByteArray lexerStyles(const QByteArray &text)
{
    QsciScintilla sci;
    QsciLexerHTML lexer;
    sci.setUtf8(true);
    // setLexer() takes no ownership, so the lexer can live on the stack beside the widget.
    sci.setLexer(&lexer);
    // The text goes in as raw bytes with its length, so Scintilla's positions are the indexes of
    // text.
    sci.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(text.size()),
                      text.constData());
    // The widget is never shown, and styling is otherwise done as text is needed for display, so
    // it is forced here; -1 stands for the end of the document.
    sci.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    QByteArray styles(text.size(), '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        styles[i] = char(sci.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(i)));
    return styles;
}

// The keywords come from the lexer itself, so both sides know the same names. The styler writes
// one style per byte into a buffer that must already have the text's size.
QByteArray stylerStyles(const QByteArray &text)
{
    QsciLexerHTML lexer;
    const HtmlStyler styler(lexer.keywords(1));
    QByteArray styles(text.size(), '\0');
    styler.style(text.constData(), text.size(), styles.data());
    return styles;
}

// A byte "a" of style 0 becomes "a:0".
QString describe(const QByteArray &text, const QByteArray &styles)
{
    QStringList parts;
    for (qsizetype i = 0; i < text.size(); ++i)
        parts << QStringLiteral("%1:%2").arg(QChar(text[i])).arg(int(styles[i]));
    return parts.join(QLatin1Char(' '));
}

} // namespace

void TestHtmlStyler::stylesAsTheLexer_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("plain text") << QByteArray("just words here\nand a line");
    QTest::newRow("known tag") << QByteArray("<p>text</p>");
    QTest::newRow("unknown tag") << QByteArray("<blorp>text</blorp>");
    QTest::newRow("attributes") << QByteArray("<a href=\"x.html\" title='t' width=10 class=big>x</a>");
    QTest::newRow("unknown attribute") << QByteArray("<p frobnicate=\"1\">x</p>");
    QTest::newRow("self-closed") << QByteArray("<br/>x<img src=\"a.gif\" />");
    QTest::newRow("comment") << QByteArray("a<!-- note <b> -->b");
    QTest::newRow("doctype") << QByteArray("<!DOCTYPE html PUBLIC \"-//W3C//DTD\">\n<html>");
    QTest::newRow("doctype, single quotes") << QByteArray("<!DOCTYPE html SYSTEM 'about:legacy'>x");
    QTest::newRow("entities") << QByteArray("a &amp; b &#169; c");
    QTest::newRow("stray ampersand") << QByteArray("a & b &c d");
    QTest::newRow("stray ampersand before a tag") << QByteArray("a &c<b>x</b>");
    QTest::newRow("entity cut off by the end") << QByteArray("a &c");
    QTest::newRow("less-than in text") << QByteArray("1 < 2;<b>x</b> a <\nb");
    QTest::newRow("less-than at the end") << QByteArray("a <");
    QTest::newRow("closing without a name") << QByteArray("a </ b> c");
    QTest::newRow("less-than and equals") << QByteArray("a <= b > c");
    // A second construct opens while the first tag is still open; "word" after the inner > shows
    // which state follows it.
    QTest::newRow("declaration inside a nameless tag") << QByteArray("<<!DOCTYPE html>word> x");
    QTest::newRow("comment inside a nameless tag") << QByteArray("< <!-- c -->word> x");
    QTest::newRow("declaration inside an unknown tag") << QByteArray("<blorp <!x y>word> x");
    QTest::newRow("unknown declaration") << QByteArray("a <!x y> b <!ELEMENT p - O> c");
    QTest::newRow("declarations in any case")
        << QByteArray("<!doctype html>\n<!Entity x 'y'>\n<!ATTLIST a>\n<!NOTATION n>");
    QTest::newRow("numbers with units") << QByteArray("<td width=90% height=10px class=a%b title=x/>x</td>");
    QTest::newRow("unknown tag with attributes") << QByteArray("<blorp a=\"1\" b='2'>x</blorp>");
    QTest::newRow("script body") << QByteArray("<script>var a = 1;</script><p>x</p>");
    QTest::newRow("tag over lines") << QByteArray(
        "<table\n  border=1\n  width=\"90%\">\n<tr><td>x</td></tr>");
}

void TestHtmlStyler::stylesAsTheLexer()
{
    QFETCH(QByteArray, text);
    QByteArray expected = lexerStyles(text);
    // Script bodies stay plain: JavaScript's styles all become its default.
    for (char &style : expected)
        if (style >= HtmlStyler::ScriptDefault - 1 && style <= HtmlStyler::ScriptDefault + 11)
            style = HtmlStyler::ScriptDefault;
    const QByteArray actual = stylerStyles(text);
    QCOMPARE(describe(text, actual), describe(text, expected));
}

void TestHtmlStyler::resyncPoint_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("expected");
    QTest::newRow("outside any tag") << QByteArray("<p>text</p> more") << 13 << 13;
    QTest::newRow("inside a tag") << QByteArray("x <a href=\"y\"> z") << 8 << 2;
    // The > at 9 lies inside the comment and does not end it, so the point is the comment's start
    // at 2.
    QTest::newRow("inside a comment") << QByteArray("x <!-- a > b --> z") << 12 << 2;
    QTest::newRow("after a closed comment") << QByteArray("x <!-- a --> z") << 13 << 13;
    // Offset 15 follows a > in the script's code, which must not pass for the end of a tag;
    // styling has to go back to the <script> at 0.
    QTest::newRow("inside a script") << QByteArray("<script>if (a > b) x;</script>") << 15 << 0;
    // With 8 bytes to look back from 18 the search reaches 10, short of the < at 0, so the offset
    // itself is returned.
    QTest::newRow("beyond the look back") << QByteArray("<a href=\"0123456789\">") << 18 << 18;
}

void TestHtmlStyler::resyncPoint()
{
    QFETCH(QByteArray, text);
    QFETCH(int, at);
    QFETCH(int, expected);
    // The row's name picks the short distance; 4096 reaches the start of the text in all other
    // rows.
    const qsizetype lookBack = QByteArray(QTest::currentDataTag()) == "beyond the look back" ? 8 : 4096;
    QCOMPARE(int(HtmlStyler::resyncPoint(text.constData(), at, lookBack)), expected);
}

// A QApplication is needed here too, as lexerStyles() creates a widget.
QTEST_MAIN(TestHtmlStyler)
#include "tst_htmlstyler.moc"
