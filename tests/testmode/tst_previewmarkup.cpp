// The live preview's copy of a page: start tags marked with their offsets in the text, and
// the element that holds a caret.
#include "testmode/previewmarkup.h"

#include <QtTest>

// Where the caret stands: the "|" in text, which is taken out.
static std::pair<QByteArray, int> withCaret(QByteArray text)
{
    // The caret is looked for in bytes but returned in characters, since element offsets count
    // characters too. Code points are counted, so a character outside the BMP is one, not two. In
    // the last row of elementAtCaret_data the bar is at byte 10 and the caret becomes 6. The text
    // must hold one bar, and a second one would stay in the page.
    const int bytes = int(text.indexOf('|'));
    text.remove(bytes, 1);
    return {text, int(QString::fromUtf8(text.left(bytes)).toUcs4().size())};
}

class TestPreviewMarkup : public QObject {
    Q_OBJECT

private slots:
    void marksStartTags_data();
    void marksStartTags();
    void elementAtCaret_data();
    void elementAtCaret();
    void extentsOfOmittedEndTags();
    void largePageInOnePass();
};

// Each row gives the whole expected output, so a byte lost or moved anywhere in the page fails it,
// not just a wrong mark. The numbers refer to the text before marking: earlier marks do not shift
// later ones.
void TestPreviewMarkup::marksStartTags_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("marked");

    QTest::newRow("plain") << QByteArray("<p>Hi</p>") << QByteArray("<p data-vellix-at=\"0\">Hi</p>");
    // The two characters take 2 and 3 bytes, so a byte offset would be 5 where 2 is wanted.
    QTest::newRow("offsets in characters") << QByteArray("\xc3\xa9\xe2\x82\xac<b>x</b>")
                                           << QByteArray("\xc3\xa9\xe2\x82\xac<b data-vellix-at=\"2\">x</b>");
    // A ">" inside quotes does not end the tag. If it did, the text would go on from there and the
    // tag's real end would be taken for content.
    QTest::newRow("attributes kept after the mark")
        << QByteArray("<A HREF=\"x.htm\" title='a>b'>t</A><i>")
        << QByteArray("<A data-vellix-at=\"0\" HREF=\"x.htm\" title='a>b'>t</A><i data-vellix-at=\"33\">");
    // In an unquoted value "<" is an ordinary character, so "<y" starts no tag and the value runs
    // to ">".
    QTest::newRow("unquoted value") << QByteArray("<a href=x<y>t</a><i>")
                                    << QByteArray(
                                           "<a data-vellix-at=\"0\" href=x<y>t</a><i data-vellix-at=\"17\">");
    // The mark goes right after the tag name, before a slash or line break, so what follows the
    // name stays as written.
    QTest::newRow("self-closing") << QByteArray("<br/><img\nsrc=a>")
                                  << QByteArray(
                                         "<br data-vellix-at=\"0\"/><img data-vellix-at=\"5\"\nsrc=a>");
    // Only a letter after "<" begins a start tag here; a space, a digit or ">" leaves it as text.
    QTest::newRow("no tags") << QByteArray("a < b, <3, <> and </ >") << QByteArray("a < b, <3, <> and </ >");
    // "<!-->" and "<!--->" are complete, empty comments. A scan that waited for a later "-->"
    // would swallow the tags behind them.
    QTest::newRow("comments")
        << QByteArray("<!-- <p> --><!--><i><!---><b>")
        << QByteArray("<!-- <p> --><!--><i data-vellix-at=\"17\"><!---><b data-vellix-at=\"26\">");
    QTest::newRow("doctype and processing instruction")
        << QByteArray("<!DOCTYPE html><?xml x?><p>")
        << QByteArray("<!DOCTYPE html><?xml x?><p data-vellix-at=\"24\">");
    QTest::newRow("script")
        << QByteArray("<script>if (a<b) x='<p>';</script><p>")
        << QByteArray("<script data-vellix-at=\"0\">if (a<b) x='<p>';</script><p data-vellix-at=\"34\">");
    // The end tag's name is matched without regard to case but must be whole: "</scripts>" does
    // not end the script, "</Script >" does.
    QTest::newRow("script end tag in other case")
        << QByteArray("<SCRIPT>a='</scripts>'</Script ><i>")
        << QByteArray("<SCRIPT data-vellix-at=\"0\">a='</scripts>'</Script ><i data-vellix-at=\"32\">");
    QTest::newRow("title and textarea")
        << QByteArray("<title><b></title><textarea><i></textarea>")
        << QByteArray(
               "<title data-vellix-at=\"0\"><b></title><textarea data-vellix-at=\"18\"><i></textarea>");
    QTest::newRow("plaintext") << QByteArray("<plaintext><b>")
                               << QByteArray("<plaintext data-vellix-at=\"0\"><b>");
    // The second body tag creates no element, so it gets no mark, and the offset of the p still
    // counts its 14 characters: 6 + 14 = 20.
    QTest::newRow("second body adds attributes only")
        << QByteArray("<body><body class=x><p>")
        << QByteArray("<body data-vellix-at=\"0\"><body class=x><p data-vellix-at=\"20\">");
    QTest::newRow("end tag with attributes")
        << QByteArray("<p>a</p title=\">\"><i>")
        << QByteArray("<p data-vellix-at=\"0\">a</p title=\">\"><i data-vellix-at=\"18\">");
    // Inside svg a CDATA section is text up to "]]>", so the p in it is not a tag.
    QTest::newRow("cdata in svg")
        << QByteArray("<svg><![CDATA[<p>]]><g/></svg>")
        << QByteArray("<svg data-vellix-at=\"0\"><![CDATA[<p>]]><g data-vellix-at=\"20\"/></svg>");
    // A tag that the text ends in, even within an open quote, is still marked, as happens while
    // someone is typing it.
    QTest::newRow("cut off") << QByteArray("<p>a<b title=\"x")
                             << QByteArray("<p data-vellix-at=\"0\">a<b data-vellix-at=\"4\" title=\"x");
}

void TestPreviewMarkup::marksStartTags()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, marked);
    QCOMPARE(markSourceOffsets(text).text, marked);
}

// The expected start names the element, as no two elements begin at the same offset; -1 means that
// the caret is in none.
void TestPreviewMarkup::elementAtCaret_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("start");

    QTest::newRow("in the text of an element") << QByteArray("<div><p>o|ne</p> two</div>") << 5;
    QTest::newRow("after an element, in its parent") << QByteArray("<div><p>one</p> t|wo</div>") << 0;
    // An element's range includes its start and excludes its end. A caret at 5 is therefore in the
    // p that starts there, while one right after the last end tag is outside.
    QTest::newRow("before a start tag: that element") << QByteArray("<div>|<p>one</p></div>") << 5;
    QTest::newRow("inside a start tag") << QByteArray("<div><p cl|ass=a>one</p></div>") << 5;
    QTest::newRow("inside an end tag") << QByteArray("<div><p>one</|p></div>") << 5;
    QTest::newRow("after the last end tag") << QByteArray("<div>x</div>|") << -1;
    QTest::newRow("before everything") << QByteArray("|  <div>x</div>") << -1;
    QTest::newRow("open to the end") << QByteArray("<div><p>x|") << 5;
    QTest::newRow("p closed by a block") << QByteArray("<p>a<div>|b</div>") << 4;
    // This row shows that the p really ended where the div began: were it still open, the answer
    // would be 6, not the body at 0.
    QTest::newRow("p closed by a block, after it") << QByteArray("<body><p>a<div>b</div>|c") << 0;
    QTest::newRow("list item closed by the next") << QByteArray("<ul><li>a<li>|b</ul>") << 9;
    QTest::newRow("list item closed by the list") << QByteArray("<ul><li>a<li>b</ul>|c") << -1;
    // The inner end tag closes the inner list and its item only; the outer item at 4 stays open.
    QTest::newRow("nested lists") << QByteArray("<ul><li>a<ul><li>b</ul>|c</ul>") << 4;
    QTest::newRow("definitions") << QByteArray("<dl><dt>a<dd>b<dt>|c</dl>") << 14;
    QTest::newRow("void element") << QByteArray("<p>a<br>|b</p>") << 0;
    QTest::newRow("in a void element") << QByteArray("<p>a<img s|rc=x>b</p>") << 4;
    QTest::newRow("table cells") << QByteArray("<table><tr><td>a<td>|b</table>") << 16;
    // The new row closes both the cell and the row before it. The caret is inside the tag itself,
    // which already belongs to the element it starts.
    QTest::newRow("table rows") << QByteArray("<table><tr><td>a<t|r><td>b</table>") << 16;
    QTest::newRow("end of row closes its cell") << QByteArray("<table><tr><td>a</tr>|x<tr></table>") << 0;
    QTest::newRow("heading after heading") << QByteArray("<h1>a<h2>|b") << 5;
    // The end tag of any heading level closes an open heading, so the h1 is over and the caret is
    // back in the div.
    QTest::newRow("heading closed by another level") << QByteArray("<div><h1>a</h2>|b</div>") << 0;
    QTest::newRow("script text") << QByteArray("<script>x<p>|y</script>") << 0;
    QTest::newRow("svg self-closing") << QByteArray("<svg><circle r=\"1\"/>|t</svg>") << 0;
    // The slash belongs to the value "1/", so the circle is not self-closing and holds the text
    // after it. In the quoted row above, the slash does close it.
    QTest::newRow("slash of an unquoted value") << QByteArray("<svg><circle r=1/>|t</svg>") << 5;
    QTest::newRow("html self-closing ignored") << QByteArray("<div/>|t") << 0;
    QTest::newRow("html inside svg leaves it") << QByteArray("<svg><g><p>|x") << 8;
    QTest::newRow("head ends at the body") << QByteArray("<head><title>t</title></head><body>|x") << 29;
    QTest::newRow("head ends at content") << QByteArray("<head><title>t</title><p>x|") << 22;
    QTest::newRow("options") << QByteArray("<select><option>a<option>|b</select>") << 17;
    QTest::newRow("links do not nest") << QByteArray("<a href=1>a<a href=2>|b</a>") << 11;
    // The body's end tag does not end its range: what follows still belongs to the body, unlike
    // text after a closed div.
    QTest::newRow("after the body end tag") << QByteArray("<body><p>a</p></body>|\n") << 0;
    QTest::newRow("stray end tag") << QByteArray("<div>a</span>|b</div>") << 0;
    // The b covers 2 to 10 and the caret is at 6. Counted in bytes the caret would be 10, just
    // past the end, and no element would be found.
    QTest::newRow("characters, not bytes") << QByteArray("\xc3\xa9\xc3\xa9<b>\xe2\x82\xac|</b>") << 2;
}

void TestPreviewMarkup::elementAtCaret()
{
    QFETCH(QByteArray, text);
    QFETCH(int, start);
    const auto [page, caret] = withCaret(text);
    const PreviewMarkup markup = markSourceOffsets(page);
    const int index = elementAt(markup.elements, caret);
    QCOMPARE(index < 0 ? -1 : markup.elements[std::size_t(index)].start, start);
}

// Where an element ends in the text, written or left out, with its parent.
void TestPreviewMarkup::extentsOfOmittedEndTags()
{
    const QByteArray text = "<ul><li>a<li>b</ul><p>c<p>d";
    const PreviewMarkup markup = markSourceOffsets(text);
    struct Extent {
        int start, end, parent;
    };
    // An omitted end tag ends an element where the next tag closes it: the first item at 9, the
    // second at 14, where "</ul>" starts. A written one is included, so the list ends at 19. The
    // last p is open at the end of the text, which is 27 long, and its end is 28, one more, so
    // that a caret at 27 still falls inside it. Parents are indexes into the same list.
    const std::vector<Extent> expected = {{0, 19, -1}, {4, 9, 0}, {9, 14, 0}, {19, 23, -1}, {23, 28, -1}};
    QCOMPARE(markup.elements.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(markup.elements[i].start, expected[i].start);
        QCOMPARE(markup.elements[i].end, expected[i].end);
        QCOMPARE(markup.elements[i].parent, expected[i].parent);
    }
}

// A page of a megabyte: every start tag marked, and the marks where its tags are.
void TestPreviewMarkup::largePageInOnePass()
{
    QByteArray text = "<html><body>\n";
    int rows = 0;
    while (text.size() < 1 << 20) {
        // Each row has two characters of two bytes, so byte and character offsets drift further
        // apart as the page grows.
        text += "<tr><td class=\"c\">\xc3\xa9l\xc3\xa9ment " + QByteArray::number(rows) + "</td></tr>\n";
        ++rows;
    }
    const PreviewMarkup markup = markSourceOffsets(text);
    // Two for html and body, then a tr and a td for each row.
    QCOMPARE(int(markup.elements.size()), 2 + 2 * rows);
    QCOMPARE(markup.text.count("data-vellix-at="), 2 + 2 * rows);
    const QString characters = QString::fromUtf8(text);
    // The step is odd, so the samples alternate between even and odd indexes and take in both tr
    // and td. Indexing the QString by character offset works because no character in this page
    // needs a surrogate pair.
    for (std::size_t i = 0; i < markup.elements.size(); i += 997)
        QCOMPARE(characters.at(markup.elements[i].start), QLatin1Char('<'));
}

QTEST_APPLESS_MAIN(TestPreviewMarkup)
#include "tst_previewmarkup.moc"
