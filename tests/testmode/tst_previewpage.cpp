// What the live preview serves for a document: the saved bytes with their start tags marked,
// and the character set a browser would read the saved file in.
#include "core/declaredcharset.h"
#include "core/filecodec.h"
#include "testmode/previewpage.h"

#include <QtTest>

class TestPreviewPage : public QObject {
    Q_OBJECT

private slots:
    void bytesAsSaved_data();
    void bytesAsSaved();
    void contentType_data();
    void contentType();
    void declarationPushedBackByMarks();
};

void TestPreviewPage::bytesAsSaved_data()
{
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("UTF-8, LF") << QByteArray("<p>caf\xc3\xa9</p>\n<b>\xe2\x82\xac</b>\n");
    QTest::newRow("UTF-8 with BOM, CR LF") << QByteArray("\xef\xbb\xbf<p>caf\xc3\xa9</p>\r\n<b>x</b>\r\n");
    QTest::newRow("code page 850") << QByteArray("<p>caf\x82</p>\r\n<b>cr\x88me</b>\r\n");
    QTest::newRow("declared windows-1252")
        << QByteArray("<meta charset=\"windows-1252\">\n<p>caf\xe9 \x80</p>\n");
}

// The page is the file a save would write, with nothing but the marks added: its own encoding,
// its own line ends.
void TestPreviewPage::bytesAsSaved()
{
    QFETCH(QByteArray, file);
    const DecodedText decoded = decodeFileText(file);
    const PreviewPage page = buildPreviewPage(decoded.text, decoded.format, QStringLiteral("/site/a.htm"));
    QCOMPARE(page.path, QStringLiteral("/site/a.htm"));
    static const QRegularExpression mark(QStringLiteral(" data-vellix-at=\"\\d+\""));
    QCOMPARE(QString::fromLatin1(page.bytes).remove(mark).toLatin1(), file);
    QVERIFY(!page.elements.empty());
    QCOMPARE(int(page.bytes.count("data-vellix-at=")), int(page.elements.size()));
}

void TestPreviewPage::contentType_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QByteArray>("type");

    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf<meta charset=latin1><p>")
                                     << QByteArray("text/html;charset=utf-8");
    QTest::newRow("meta charset") << QByteArray("<meta charset=\"Shift_JIS\"><p>")
                                  << QByteArray("text/html;charset=shift_jis");
    QTest::newRow("http-equiv")
        << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-2\">")
        << QByteArray("text/html;charset=iso-8859-2");
    QTest::newRow("none: the browser guesses, as for the file")
        << QByteArray("<p>caf\x82") << QByteArray("text/html");
    QTest::newRow("declared too late")
        << QByteArray(1100, ' ') + "<meta charset=utf-8>" << QByteArray("text/html");
    QTest::newRow("a label that is no name")
        << QByteArray("<meta charset=\"a;b\r\nX: y\">") << QByteArray("text/html");
}

void TestPreviewPage::contentType()
{
    QFETCH(QByteArray, saved);
    QFETCH(QByteArray, type);
    QCOMPARE(previewContentType(saved), type);
}

// The marks before a declaration may push it past the first 1024 bytes of the page: the
// character set is still the one the saved file declares.
void TestPreviewPage::declarationPushedBackByMarks()
{
    QByteArray text;
    for (int i = 0; i < 60; ++i)
        text += "<i>x</i>";
    text += "<meta charset=\"windows-1252\"><p>caf\xc3\xa9</p>";
    const FileFormat format{TextEncoding::Declared, LineEnd::Lf, DeclaredCharset::find("windows-1252")};
    QVERIFY(format.charset);
    const PreviewPage page = buildPreviewPage(text, format, QStringLiteral("/site/a.htm"));
    QVERIFY(page.bytes.indexOf("<meta") > 1024);
    QCOMPARE(page.contentType, QByteArray("text/html;charset=windows-1252"));
    QVERIFY(page.bytes.contains("caf\xe9"));
}

QTEST_APPLESS_MAIN(TestPreviewPage)
#include "tst_previewpage.moc"
