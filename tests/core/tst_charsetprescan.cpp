/*
 * Feeds prescanCharset small pages built in memory and compares the label it returns, where an
 * empty array means that no declaration was found. One table goes through the ways a page can
 * declare its set and the places where such text does not count; the other moves one declaration
 * across the 1024-byte limit. The label comes back as the page wrote it, trimmed and in lower
 * case, and not as the proper name of a set: latin9 stays latin9.
 */
#include "core/charsetprescan.h"

#include <QtTest>

class TestCharsetPrescan : public QObject {
    Q_OBJECT

private slots:
    void findsTheDeclaration_data();
    void findsTheDeclaration();
    void looksOnlyAtTheFirst1024Bytes_data();
    void looksOnlyAtTheFirst1024Bytes();
};

void TestCharsetPrescan::findsTheDeclaration_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("label");

    QTest::newRow("charset, double quotes")
        << QByteArray("<meta charset=\"iso-8859-1\">") << QByteArray("iso-8859-1");
    QTest::newRow("charset, single quotes") << QByteArray("<meta charset='koi8-r'>") << QByteArray("koi8-r");
    QTest::newRow("charset, unquoted") << QByteArray("<meta charset=latin9>") << QByteArray("latin9");
    QTest::newRow("unquoted before the next attribute")
        << QByteArray("<meta charset=big5 name=x>") << QByteArray("big5");
    QTest::newRow("upper case, white space around the value")
        << QByteArray("<HTML><HEAD><META CHARSET = \" Windows-1252 \"></HEAD>") << QByteArray("windows-1252");
    // A slash separates the tag name from the attribute just as a space does, so this is a meta
    // tag with a charset attribute.
    QTest::newRow("slash after meta, before the end")
        << QByteArray("<meta/charset=gbk />") << QByteArray("gbk");
    QTest::newRow("http-equiv and content")
        << QByteArray("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">")
        << QByteArray("iso-8859-1");
    QTest::newRow("content before http-equiv")
        << QByteArray("<meta content='text/html;charset=Shift_JIS' http-equiv='content-type'>")
        << QByteArray("shift_jis");
    // The outer quotes are single, so the double ones belong to the value. The label ends at the
    // inner closing quote and leaves out the x=y after it.
    QTest::newRow("content: quoted charset and spaces around =")
        << QByteArray("<meta http-equiv=content-type content='text/html; charset = \"euc-jp\"; x=y'>")
        << QByteArray("euc-jp");
    // The first "charset" is followed by x instead of =, so the search goes on behind it and finds
    // koi8-u.
    QTest::newRow("content: charset without = is passed over")
        << QByteArray("<meta http-equiv=content-type content=\"charsetx; charset=koi8-u\">")
        << QByteArray("koi8-u");
    // A content attribute counts only together with an http-equiv of content-type; this row lacks
    // http-equiv, and the next has refresh.
    QTest::newRow("content without http-equiv")
        << QByteArray("<meta content=\"text/html; charset=big5\">") << QByteArray();
    QTest::newRow("content with another http-equiv")
        << QByteArray("<meta http-equiv=\"refresh\" content=\"5; charset=big5\">") << QByteArray();
    QTest::newRow("content without charset=")
        << QByteArray("<meta http-equiv=content-type content=text/html>") << QByteArray();
    // The inner quote is opened and never closed, which gives no label at all rather than big5.
    QTest::newRow("content: unmatched quote")
        << QByteArray("<meta http-equiv=content-type content='charset=\"big5'>") << QByteArray();
    QTest::newRow("the first of two charset attributes")
        << QByteArray("<meta charset=koi8-r charset=big5>") << QByteArray("koi8-r");
    QTest::newRow("charset wins over a later content")
        << QByteArray("<meta charset=koi8-r http-equiv=content-type content='charset=big5'>")
        << QByteArray("koi8-r");
    // An empty value does not end the search, whereas a first meta with a usable value does, as
    // the next row shows.
    QTest::newRow("an empty charset: the next meta counts")
        << QByteArray("<meta charset=\"\"><meta charset=\"big5\">") << QByteArray("big5");
    QTest::newRow("the first of two metas")
        << QByteArray("<meta charset=koi8-r><meta charset=big5>") << QByteArray("koi8-r");
    QTest::newRow("in a comment") << QByteArray("<!-- <meta charset=koi8-r> -->") << QByteArray();
    QTest::newRow("after a comment") << QByteArray("<!-- <meta charset=koi8-r> --><meta charset=big5>")
                                     << QByteArray("big5");
    // The two dashes of the opening also serve as those of the closing, so the meta stands outside
    // the comment. Were the scan to look for a further -->, it would find none and miss big5.
    QTest::newRow("<!--> is a whole comment") << QByteArray("<!--><meta charset=big5>") << QByteArray("big5");
    QTest::newRow("comment never closed") << QByteArray("<!-- <meta charset=big5>") << QByteArray();
    // The quoted value has to be skipped as a whole; a plain search for "<meta" would report
    // koi8-r here.
    QTest::newRow("in another tag's attribute value")
        << QByteArray("<a title=\"<meta charset=koi8-r>\">x</a>") << QByteArray();
    QTest::newRow("in a doctype") << QByteArray("<!DOCTYPE x \"<meta charset=koi8-r\">") << QByteArray();
    QTest::newRow("not a meta tag") << QByteArray("<metadata charset=big5>") << QByteArray();
    QTest::newRow("no declaration") << QByteArray("<p>caf\xE9</p>") << QByteArray();
    QTest::newRow("XML declaration") << QByteArray("<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\n<p/>")
                                     << QByteArray("koi8-r");
    QTest::newRow("XML declaration, single quotes")
        << QByteArray("<?xml version='1.0' encoding = 'ISO-8859-15' ?>") << QByteArray("iso-8859-15");
    QTest::newRow("XML declaration without encoding, then a meta")
        << QByteArray("<?xml version=\"1.0\"?><meta charset=big5>") << QByteArray("big5");
    // One space in front is enough: the XML declaration counts only as the very first bytes of the
    // page.
    QTest::newRow("XML declaration not at the start")
        << QByteArray(" <?xml version=\"1.0\" encoding=\"big5\"?>") << QByteArray();
}

void TestCharsetPrescan::findsTheDeclaration()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, label);
    QCOMPARE(prescanCharset(page), label);
}

void TestCharsetPrescan::looksOnlyAtTheFirst1024Bytes_data()
{
    QTest::addColumn<int>("before"); // bytes of text before the declaration
    QTest::addColumn<QByteArray>("declaration");
    QTest::addColumn<QByteArray>("label");

    const QByteArray meta = "<meta charset=\"koi8-r\">";
    // The tag is 23 bytes long, so 1001 bytes of text put its closing > at offset 1023, the last
    // one looked at. In the next row 1002 bytes push the > to offset 1024, and the unfinished tag
    // gives nothing.
    QTest::newRow("ends at byte 1024") << int(1024 - meta.size()) << meta << QByteArray("koi8-r");
    QTest::newRow("cut by the limit") << int(1025 - meta.size()) << meta << QByteArray();
    QTest::newRow("after 1024 bytes") << 1024 << meta << QByteArray();
    // The first 18 bytes of this tag are "<meta charset=koi8", so the limit falls inside the
    // label. The shortened "koi8" must not be returned as if it were the whole value.
    QTest::newRow("unquoted, cut by the limit")
        << 1024 - 18 << QByteArray("<meta charset=koi8-r >") << QByteArray();
}

void TestCharsetPrescan::looksOnlyAtTheFirst1024Bytes()
{
    QFETCH(int, before);
    QFETCH(QByteArray, declaration);
    QFETCH(QByteArray, label);
    // The filler holds no markup, so the declaration is the first thing that the scan can find.
    const QByteArray page = QByteArray(before, 'x') + declaration + "<p>\xE9</p>";
    QCOMPARE(prescanCharset(page), label);
}

QTEST_GUILESS_MAIN(TestCharsetPrescan)
#include "tst_charsetprescan.moc"
