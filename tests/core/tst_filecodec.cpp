/*
 * Tests decodeFileText and encodeFileText as a pair: the first turns the bytes of a file into
 * UTF-8 text and a FileFormat, the second turns text and format back into bytes. Valid UTF-8 is
 * read as such whatever the page declares; otherwise a declared set is used if all the bytes fit
 * it, and code page 850, called Legacy here, takes the rest. The text holds a bare LF for each
 * line break of the file's own style, and the format remembers that style. Most tests go full
 * circle and expect the very same bytes; others edit the text in between or start from text alone.
 */
#include "core/declaredcharset.h"
#include "core/filecodec.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

// Test data columns are stored by meta type, which these lines declare for the two enums;
// addColumn and QFETCH below use both.
Q_DECLARE_METATYPE(TextEncoding)
Q_DECLARE_METATYPE(LineEnd)

class TestFileCodec : public QObject {
    Q_OBJECT

private slots:
    void roundTripsFixtures_data();
    void roundTripsFixtures();
    void everyCodePage850ByteRoundTrips();
    void readsDeclaredSets_data();
    void readsDeclaredSets();
    void declarationsNotFollowed_data();
    void declarationsNotFollowed();
    void declaredSetWritesReferencesAfterAnEdit_data();
    void declaredSetWritesReferencesAfterAnEdit();
    void noticesMixedLineEnds_data();
    void noticesMixedLineEnds();
    void decodesCodePage850Bytes_data();
    void decodesCodePage850Bytes();
    void encodes_data();
    void encodes();
    void manyReferencesGrowTheOutput();
    void validatesUtf8_data();
    void validatesUtf8();
    void roundTripsLargeRandomFiles_data();
    void roundTripsLargeRandomFiles();

private:
    // Not a slot, so Qt Test does not run it as a test.
    static QByteArray fixture(const QString &name, const char *folder = "codec");
};

QByteArray TestFileCodec::fixture(const QString &name, const char *folder)
{
    QFile file(QStringLiteral(VELLIX_FIXTURES "/") + QLatin1String(folder) + QLatin1Char('/') + name);
    // The program ends here because an empty array would look like the contents of an empty file,
    // which is a fixture of its own.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

void TestFileCodec::roundTripsFixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<LineEnd>("lineEnd");
    QTest::addColumn<QByteArray>("text");

    // The expected text has \n in all rows, also where the file has CR LF; the CR is only
    // remembered in the format.
    QTest::newRow("UTF-8, LF") << "utf8-lf.htm" << TextEncoding::Utf8 << LineEnd::Lf
                               << QByteArray("<P>Grüße aus Köln – 5 €</P>\n<P>日本語 😀</P>\n");
    // The byte order mark is not part of the text. It survives in the encoding value alone, from
    // which encodeFileText writes it again.
    QTest::newRow("UTF-8 with BOM, CR LF") << "utf8-bom-crlf.htm" << TextEncoding::Utf8Bom << LineEnd::CrLf
                                           << QByteArray("<TITLE>Café</TITLE>\n<P>naïve</P>\n");
    // Without any line break the style is LF, here as in the row for the empty file.
    QTest::newRow("BOM alone") << "utf8-bom-only.htm" << TextEncoding::Utf8Bom << LineEnd::Lf << QByteArray();
    QTest::newRow("UTF-8, no final line break") << "utf8-no-final-break.htm" << TextEncoding::Utf8
                                                << LineEnd::Lf << QByteArray("first line\nlast line ü");
    QTest::newRow("CP850 accents and box characters, CR LF")
        << "cp850-crlf.htm" << TextEncoding::Legacy << LineEnd::CrLf
        << QByteArray("<H1>Übersicht</H1>\n<P>Käse für Öl, Straße</P>\n╔══╗\n║ä ║\n╚══╝\n");
    QTest::newRow("CP850, LF, no final line break")
        << "cp850-lf-no-final-break.txt" << TextEncoding::Legacy << LineEnd::Lf
        << QByteArray("façade\nAñejo à la carte ½");
    // The length has to be given, since a QByteArray made from the bare literal would end at the
    // first NUL.
    QTest::newRow("NUL bytes") << "nul-bytes.htm" << TextEncoding::Utf8 << LineEnd::Lf
                               << QByteArray("a\0b\nc\0\0d\n\0", 10);
    QTest::newRow("empty file") << "empty.htm" << TextEncoding::Utf8 << LineEnd::Lf << QByteArray();
    // A CR that no LF follows is an ordinary character: it stays in the text and does not decide
    // the style.
    QTest::newRow("lone CR in an LF file")
        << "lone-cr.htm" << TextEncoding::Utf8 << LineEnd::Lf << QByteArray("one\rtwo\nthree\n");
    // The "\r\n" in this text stands for CR CR LF in the file. Only the CR right before the LF
    // belongs to the break, and writing adds it again, so both come back.
    QTest::newRow("lone CRs in a CR LF file")
        << "lone-cr-crlf.htm" << TextEncoding::Utf8 << LineEnd::CrLf << QByteArray("one\rtwo\nthree\r\n\r");
    // In an LF file the CR of a later CR LF stays in the text. Writing adds no CR in this style,
    // so nothing is doubled.
    QTest::newRow("first break LF decides, later CR LF kept")
        << "lf-then-crlf.htm" << TextEncoding::Utf8 << LineEnd::Lf
        << QByteArray("first\nsecond\r\nthird\r\n");
    // The file ends in E2 82, the first two bytes of a euro sign. One incomplete sequence makes
    // the whole file Legacy, where these bytes are Ô and é.
    QTest::newRow("UTF-8 cut off at the end is CP850")
        << "truncated-utf8.htm" << TextEncoding::Legacy << LineEnd::Lf << QByteArray("<P>cut Ôé");
}

void TestFileCodec::roundTripsFixtures()
{
    QFETCH(QString, file);
    QFETCH(TextEncoding, encoding);
    QFETCH(LineEnd, lineEnd);
    QFETCH(QByteArray, text);

    const QByteArray bytes = fixture(file);
    const DecodedText decoded = decodeFileText(bytes);
    QCOMPARE(decoded.format.encoding, encoding);
    QCOMPARE(decoded.format.lineEnd, lineEnd);
    QCOMPARE(decoded.text, text);
    QVERIFY(QByteArrayView(decoded.text).isValidUtf8());
    // Encoding uses the format found above, not the row's, so this checks that decoding has
    // recorded all that writing needs.
    QCOMPARE(encodeFileText(decoded.text, decoded.format), bytes);
}

void TestFileCodec::noticesMixedLineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("mixed");
    QTest::newRow("LF only") << QByteArray("a\nb\n") << false;
    QTest::newRow("CR LF only") << QByteArray("a\r\nb\r\n") << false;
    // A lone CR is no line break, so there is nothing here that could be mixed.
    QTest::newRow("no line break") << QByteArray("a\rb") << false;
    QTest::newRow("lone CRs in an LF file") << QByteArray("a\rb\nc\r") << false;
    // Writing in CR LF style puts a CR before each LF, so the lone LF after b would come back as
    // CR LF. The flag tells the caller of such a file.
    QTest::newRow("CR LF, then a lone LF") << QByteArray("a\r\nb\nc\r\n") << true;
    QTest::newRow("CR LF, then an empty LF line") << QByteArray("a\r\n\n") << true;
    // This order could be written back unchanged, since the CR stays in the text, but the flag is
    // set all the same.
    QTest::newRow("LF, then CR LF") << QByteArray("a\nb\r\n") << true;
    // Of the three CRs only the last one stands directly before an LF. That single CR LF after an
    // LF is enough to set the flag.
    QTest::newRow("LF, then a lone CR before a CR LF") << QByteArray("a\nb\rc\r\r\n") << true;
    // 0x82 with no lead byte before it is not valid UTF-8, so this row checks the flag for a file
    // read as code page 850.
    QTest::newRow("code page 850, CR LF, then LF") << QByteArray("\x82\r\n\x82\n") << true;
}

void TestFileCodec::noticesMixedLineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, mixed);
    const DecodedText decoded = decodeFileText(bytes);
    QCOMPARE(decoded.mixedLineEnds, mixed);
}

void TestFileCodec::everyCodePage850ByteRoundTrips()
{
    const QByteArray bytes = fixture("cp850-all-bytes.bin");
    // The file is meant to hold each byte value once; the checks on the characters below confirm
    // it.
    QCOMPARE(bytes.size(), 256);
    const DecodedText decoded = decodeFileText(bytes);
    QCOMPARE(decoded.format.encoding, TextEncoding::Legacy);

    const QList<uint> characters = QString::fromUtf8(decoded.text).toUcs4();
    // LF (10) comes before CR (13) in the file, so no CR LF pair is shortened to one character and
    // the count stays 256.
    QCOMPARE(characters.size(), 256);
    for (uint byte = 0; byte < 0x80; ++byte)
        QCOMPARE(characters.at(byte), byte);
    // No two bytes may read as the same character, or one of them could not be written back.
    QCOMPARE(QSet<uint>(characters.begin(), characters.end()).size(), 256);
    QCOMPARE(encodeFileText(decoded.text, decoded.format), bytes);
}

void TestFileCodec::readsDeclaredSets_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<LineEnd>("lineEnd");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("ISO-8859-1, http-equiv")
        << "iso-8859-1.htm" << QByteArray("ISO-8859-1") << LineEnd::CrLf
        << QByteArray("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                      "charset=iso-8859-1\">\n<P>café, Größe, ½ ¿Señor?</P>\n");
    QTest::newRow("windows-1252, meta charset")
        << "windows-1252.htm" << QByteArray("windows-1252") << LineEnd::Lf
        << QByteArray("<meta charset=\"windows-1252\">\n<p>“Quoted” – 5 € … Œuvre</p>\n");
    QTest::newRow("ISO-8859-15, unquoted alias")
        << "iso-8859-15.htm" << QByteArray("ISO-8859-15") << LineEnd::Lf
        << QByteArray("<html><head><meta charset=latin9></head>\n<p>5 € Œuvre Šárka žena</p>\n");
    QTest::newRow("KOI8-R, XML declaration")
        << "koi8-r.htm" << QByteArray("KOI8-R") << LineEnd::CrLf
        << QByteArray("<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\n<p>Привет, мир! Ёлка</p>\n");
    // Several characters here have 0x5C, the backslash, as their second byte, and a real backslash
    // stands at the end. Code that looked at single bytes would mix them up.
    QTest::newRow("Shift_JIS, trail bytes 0x5C, half-width kana")
        << "shift_jis.htm" << QByteArray("Shift_JIS") << LineEnd::CrLf
        << QByteArray("<meta http-equiv='content-type' content='text/html;charset=Shift_JIS'>\n"
                      "<p>日本語の表示ソフト ① ｶﾅ ～ \\</p>\n");
}

void TestFileCodec::readsDeclaredSets()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, name);
    QFETCH(LineEnd, lineEnd);
    QFETCH(QByteArray, text);

    const QByteArray bytes = fixture(file, "charset");
    // A fixture that happened to be valid UTF-8 would be read as UTF-8, and the test would never
    // reach the declared set.
    QVERIFY(!QByteArrayView(bytes).isValidUtf8());
    const DecodedText decoded = decodeFileText(bytes);
    QCOMPARE(decoded.format.encoding, TextEncoding::Declared);
    // QVERIFY leaves the function when it fails, so the next line does not use a null pointer.
    QVERIFY(decoded.format.charset);
    QCOMPARE(decoded.format.charset->name(), name);
    QCOMPARE(decoded.format.lineEnd, lineEnd);
    QCOMPARE(decoded.text, text);
    // The declaration was followed, so there is no set to report as unused.
    QCOMPARE(decoded.unusedCharset, QByteArray());
    QCOMPARE(encodeFileText(decoded.text, decoded.format), bytes);
}

void TestFileCodec::declarationsNotFollowed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QByteArray>("unused");
    QTest::addColumn<QByteArray>("ending"); // of the text read

    // The bytes are valid UTF-8, so the declaration is passed over, and this is the one case with
    // a usable label where nothing is reported as unused.
    QTest::newRow("valid UTF-8 declaring ISO-8859-1")
        << QByteArray("<meta charset=iso-8859-1>café") << TextEncoding::Utf8 << QByteArray()
        << QByteArray("café");
    QTest::newRow("not UTF-8, declaring UTF-8")
        << QByteArray("<meta charset=utf-8>caf\x82") << TextEncoding::Legacy << QByteArray("UTF-8")
        << QByteArray("café");
    QTest::newRow("not UTF-8, declaring UTF-16")
        << QByteArray("<meta charset=utf-16>caf\x82") << TextEncoding::Legacy << QByteArray("UTF-16")
        << QByteArray("café");
    // A label without a known set is reported in upper case, while a known set, as in the next
    // row, is reported under its proper name.
    QTest::newRow("unknown set") << QByteArray("<meta charset=x-no-such-set>caf\x82") << TextEncoding::Legacy
                                 << QByteArray("X-NO-SUCH-SET") << QByteArray("café");
    // 82 20 is no Shift_JIS character. One such pair rejects the set for the whole file, and all
    // bytes are read in code page 850, where 0x82 is é.
    QTest::newRow("bytes not valid in the set")
        << QByteArray("<meta charset=shift_jis>\x82\x20\x82") << TextEncoding::Legacy
        << QByteArray("Shift_JIS") << QByteArray("é é");
    // 0xF6 is ÷ in code page 850 and Ж in KOI8-R, so the ending shows which of the two was used.
    QTest::newRow("declared only in a comment") << QByteArray("<!-- <meta charset=koi8-r> -->\xF6")
                                                << TextEncoding::Legacy << QByteArray() << QByteArray("÷");
    // The 1024 spaces fill all that the search for a declaration looks at, so the file counts as
    // having none.
    QTest::newRow("declared after 1024 bytes") << QByteArray(1024, ' ') + "<meta charset=koi8-r>\xF6"
                                               << TextEncoding::Legacy << QByteArray() << QByteArray("÷");
}

// The file is read as UTF-8 or code page 850 as before, and still written
// back byte for byte; the declaration left aside is named.
void TestFileCodec::declarationsNotFollowed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    QFETCH(QByteArray, unused);
    QFETCH(QByteArray, ending);

    const DecodedText decoded = decodeFileText(bytes);
    QCOMPARE(decoded.format.encoding, encoding);
    QCOMPARE(decoded.format.charset, nullptr);
    QCOMPARE(decoded.unusedCharset, unused);
    QVERIFY2(decoded.text.endsWith(ending), decoded.text.constData());
    QCOMPARE(encodeFileText(decoded.text, decoded.format), bytes);
}

void TestFileCodec::declaredSetWritesReferencesAfterAnEdit_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("closing"); // the tag the characters are typed before
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("ISO-8859-1") << "iso-8859-1.htm" << QByteArray("</P>") << QByteArray("€ Ж")
                                << QByteArray("&#8364; &#1046;");
    QTest::newRow("windows-1252") << "windows-1252.htm" << QByteArray("</p>") << QByteArray("Ж€")
                                  << QByteArray("&#1046;\x80");
    // ISO-8859-15 has the euro sign at 0xA4 but no ½, so the two characters typed side by side
    // take different ways.
    QTest::newRow("ISO-8859-15") << "iso-8859-15.htm" << QByteArray("</p>") << QByteArray("½€")
                                 << QByteArray("&#189;\xA4");
    QTest::newRow("KOI8-R") << "koi8-r.htm" << QByteArray("</p>") << QByteArray("Жé")
                            << QByteArray("\xF6&#233;");
    QTest::newRow("Shift_JIS") << "shift_jis.htm" << QByteArray("</p>") << QByteArray("日ä😀")
                               << QByteArray("\x93\xFA&#228;&#128512;");
}

// Characters typed into a page read in its declared set are written in that
// set, and those it cannot hold as references; the rest stays byte for byte.
void TestFileCodec::declaredSetWritesReferencesAfterAnEdit()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, closing);
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, written);

    QByteArray bytes = fixture(file, "charset");
    const DecodedText decoded = decodeFileText(bytes);
    QCOMPARE(decoded.format.encoding, TextEncoding::Declared);
    QByteArray text = decoded.text;
    // replace acts on every match, in the text and in the bytes alike, so both stay in step. The
    // tag is ASCII and the same in all these sets, and the second byte of a Shift_JIS character is
    // at least 0x40, so it cannot be mistaken for the < (0x3C).
    text.replace(closing, typed + closing);
    bytes.replace(closing, written + closing);
    // The format carries the declared set, so text that was edited is still written in it and not
    // in UTF-8.
    QCOMPARE(encodeFileText(text, decoded.format), bytes);
}

void TestFileCodec::decodesCodePage850Bytes_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("character");

    QTest::newRow("0x84 a umlaut") << 0x84 << QStringLiteral("ä");
    QTest::newRow("0x81 u umlaut") << 0x81 << QStringLiteral("ü");
    QTest::newRow("0x9A U umlaut") << 0x9A << QStringLiteral("Ü");
    QTest::newRow("0xE1 sharp s") << 0xE1 << QStringLiteral("ß");
    QTest::newRow("0x9F florin") << 0x9F << QStringLiteral("\u0192");
    QTest::newRow("0xC9 box corner") << 0xC9 << QStringLiteral("\u2554");
    QTest::newRow("0xDB full block") << 0xDB << QStringLiteral("\u2588");
    QTest::newRow("0xD5 dotless i") << 0xD5 << QStringLiteral("\u0131");
    QTest::newRow("0xF2 double low line") << 0xF2 << QStringLiteral("\u2017");
    QTest::newRow("0xFF no-break space") << 0xFF << QStringLiteral("\u00A0");
}

// Each byte is read as its code page 850 character and written back as the
// same byte, also when the character is typed into the document.
void TestFileCodec::decodesCodePage850Bytes()
{
    QFETCH(int, byte);
    QFETCH(QString, character);

    // A single byte from 0x80 up between two ASCII letters is never valid UTF-8, and no set is
    // declared, so the file must be read as code page 850.
    const QByteArray file = QByteArray("x") + char(byte) + "y";
    const DecodedText decoded = decodeFileText(file);
    QCOMPARE(decoded.format.encoding, TextEncoding::Legacy);
    QCOMPARE(QString::fromUtf8(decoded.text), QStringLiteral("x") + character + QStringLiteral("y"));

    const FileFormat legacy{TextEncoding::Legacy, LineEnd::Lf};
    // The character is encoded alone, without the decoded text, as if it had been typed.
    QCOMPARE(encodeFileText(character.toUtf8(), legacy), QByteArray(1, char(byte)));
}

void TestFileCodec::encodes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<LineEnd>("lineEnd");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("euro sign as a reference")
        << QByteArray("5 € und ä") << TextEncoding::Legacy << LineEnd::Lf << QByteArray("5 &#8364; und \x84");
    // The characters take three, two and four bytes in UTF-8. Each reference has the decimal code
    // point: U+2014 gives 8212 and U+0159 gives 345.
    QTest::newRow("characters of every length outside CP850")
        << QByteArray("—ř😀") << TextEncoding::Legacy << LineEnd::Lf << QByteArray("&#8212;&#345;&#128512;");
    QTest::newRow("reference and CR LF")
        << QByteArray("a€\nb\n") << TextEncoding::Legacy << LineEnd::CrLf << QByteArray("a&#8364;\r\nb\r\n");
    QTest::newRow("UTF-8 keeps the euro sign")
        << QByteArray("5 €") << TextEncoding::Utf8 << LineEnd::Lf << QByteArray("5 €");
    // The expected literal is in two parts because \xBF followed directly by the letter a would be
    // read as one longer hex escape.
    QTest::newRow("BOM and CR LF added") << QByteArray("a\nb") << TextEncoding::Utf8Bom << LineEnd::CrLf
                                         << QByteArray("\xEF\xBB\xBF"
                                                       "a\r\nb");
    // Each LF gets a CR of its own, even if the text already has one in front. The second break
    // therefore becomes CR CR LF, which decoding turns back into the same text.
    QTest::newRow("CR LF document: a typed LF becomes CR LF")
        << QByteArray("a\nb\r\nc") << TextEncoding::Utf8 << LineEnd::CrLf << QByteArray("a\r\nb\r\r\nc");
    // Bytes that are not UTF-8 are taken as CP850 characters.
    QTest::newRow("stray byte written unchanged in CP850")
        << QByteArray("a\x84z\xC0\x80") << TextEncoding::Legacy << LineEnd::Lf
        << QByteArray("a\x84z\xC0\x80");
    // 0x84 alone is not UTF-8. It is taken as the code page 850 character ä and written as the two
    // UTF-8 bytes of that letter, so the output is valid.
    QTest::newRow("stray byte converted in UTF-8")
        << QByteArray("a\x84z") << TextEncoding::Utf8 << LineEnd::Lf << QByteArray("aäz");
    // Both bytes left of the euro sign are converted one by one, E2 to Ô and 82 to é. Neither may
    // be lost just because the text ends there.
    QTest::newRow("cut-off sequence at the end in UTF-8 with BOM")
        << QByteArray("0123456789\xE2\x82") << TextEncoding::Utf8Bom << LineEnd::CrLf
        << QByteArray("\xEF\xBB\xBF"
                      "0123456789Ôé");
    // This is the three-byte form of U+D800, half of a surrogate pair, which UTF-8 does not allow.
    // The bytes are handled singly and come out unchanged.
    QTest::newRow("surrogate bytes in CP850")
        << QByteArray("\xED\xA0\x80") << TextEncoding::Legacy << LineEnd::Lf << QByteArray("\xED\xA0\x80");
}

void TestFileCodec::encodes()
{
    QFETCH(QByteArray, text);
    QFETCH(TextEncoding, encoding);
    QFETCH(LineEnd, lineEnd);
    QFETCH(QByteArray, bytes);

    QCOMPARE(encodeFileText(text, FileFormat{encoding, lineEnd}), bytes);
}

void TestFileCodec::manyReferencesGrowTheOutput()
{
    // Each euro sign grows from 3 bytes to the 7 of "&#8364;", so 30,003 bytes of text become
    // 70,003. Space set aside by the length of the text would not be enough, and the "end" shows
    // that the last bytes arrive too.
    const QByteArray text = QByteArray("€").repeated(10000) + "end";
    const QByteArray bytes = encodeFileText(text, FileFormat{TextEncoding::Legacy, LineEnd::Lf});
    QCOMPARE(bytes, QByteArray("&#8364;").repeated(10000) + "end");
}

void TestFileCodec::validatesUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");

    QTest::newRow("empty") << QByteArray() << true;
    // The length is given so that the NUL and the b after it are part of the data.
    QTest::newRow("ASCII with NUL") << QByteArray("a\0b", 3) << true;
    QTest::newRow("two, three and four bytes") << QByteArray("ä€😀") << true;
    QTest::newRow("highest code point") << QByteArray("\xF4\x8F\xBF\xBF") << true;
    // ED 9F BF is U+D7FF. One step further, at U+D800, the surrogates begin, and the row for ED A0
    // 80 expects a refusal.
    QTest::newRow("last before surrogates") << QByteArray("\xED\x9F\xBF") << true;
    // The first byte of the euro sign is the eighth of the text and the other two follow in the
    // next word, which a check that reads eight bytes at a time has to handle.
    QTest::newRow("sequence across an 8-byte word") << QByteArray("1234567€") << true;
    // C0 AF, like the three- and four-byte forms below, would give the plain slash U+002F. UTF-8
    // allows only the shortest form of a character.
    QTest::newRow("overlong two bytes") << QByteArray("\xC0\xAF") << false;
    QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << false;
    QTest::newRow("overlong four bytes") << QByteArray("\xF0\x80\x80\xAF") << false;
    QTest::newRow("overlong after a long ASCII run") << QByteArray("0123456789abcdef\xC1\xBF") << false;
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
    // F4 90 80 80 would be U+110000, one more than the highest code point, which the valid row F4
    // 8F BF BF holds.
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("F5 lead byte") << QByteArray("\xF5\x80\x80\x80") << false;
    QTest::newRow("lone continuation byte") << QByteArray("a\x80") << false;
    QTest::newRow("missing continuation") << QByteArray("\xC3(") << false;
    // F0 announces four bytes, and only three are there.
    QTest::newRow("truncated at the end") << QByteArray("text \xF0\x9F\x98") << false;
    QTest::newRow("FE and FF") << QByteArray("\xFE\xFF") << false;
}

void TestFileCodec::validatesUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);

    QCOMPARE(QByteArrayView(bytes).isValidUtf8(), valid);
    const DecodedText decoded = decodeFileText(bytes);
    // No row declares a set, so Legacy must be chosen exactly when the bytes are not valid UTF-8.
    // The empty array counts as valid.
    QCOMPARE(decoded.format.encoding == TextEncoding::Legacy, !valid);
    // Bytes that are not valid UTF-8 must survive as well, by way of code page 850.
    QCOMPARE(encodeFileText(decoded.text, decoded.format), bytes);
}

void TestFileCodec::roundTripsLargeRandomFiles_data()
{
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QByteArray>("lineBreak");
    QTest::addColumn<QByteArray>("firstLine"); // declares the set of random bytes

    QTest::newRow("UTF-8, CR LF") << true << QByteArray("\r\n") << QByteArray("first");
    QTest::newRow("UTF-8, LF") << true << QByteArray("\n") << QByteArray("first");
    QTest::newRow("CP850, CR LF") << false << QByteArray("\r\n") << QByteArray("first");
    QTest::newRow("CP850, LF") << false << QByteArray("\n") << QByteArray("first");
    QTest::newRow("windows-1252, CR LF")
        << false << QByteArray("\r\n") << QByteArray("<meta charset=cp1252>");
    QTest::newRow("KOI8-R, LF") << false << QByteArray("\n") << QByteArray("<meta charset=koi8-r>");
}

// The first line break sets the style; after it come lines of random
// characters, lone CRs among them: whatever the bytes, the file comes back
// unchanged.
void TestFileCodec::roundTripsLargeRandomFiles()
{
    QFETCH(bool, utf8);
    QFETCH(QByteArray, lineBreak);
    QFETCH(QByteArray, firstLine);

    // The seed is fixed, so each run builds the same files and a failure can be repeated.
    QRandomGenerator random(utf8 ? 850 : 437);
    QByteArray file = firstLine + lineBreak;
    for (int line = 0; line < 20000; ++line) {
        // The length is from 0 to 79, so empty lines occur too.
        const int length = random.bounded(80);
        for (int i = 0; i < length; ++i) {
            if (utf8) {
                char32_t cp = random.bounded(0x10FFFF);
                // An extra LF would spoil the count of lines below and, in a CR LF file, come back
                // as CR LF. Surrogates have no valid UTF-8 form, which would turn the file into a
                // Legacy one. Both are replaced by a CR, which adds lone CRs to the test, some of
                // them right before a line break.
                if (cp == '\n' || (cp >= 0xD800 && cp < 0xE000))
                    cp = '\r';
                file += QString::fromUcs4(&cp, 1).toUtf8();
            } else {
                const char byte = char(random.bounded(256));
                // Only LF is replaced here; all other byte values are left in, since each of the
                // sets in these rows has a character for every byte.
                file += byte == '\n' ? '\r' : byte;
            }
        }
        file += lineBreak;
    }

    const DecodedText decoded = decodeFileText(file);
    // Random bytes in this number are not valid UTF-8, so without a declaration in the first line
    // code page 850 is what remains.
    const TextEncoding encoding = utf8                            ? TextEncoding::Utf8
                                  : firstLine.startsWith("<meta") ? TextEncoding::Declared
                                                                  : TextEncoding::Legacy;
    QCOMPARE(decoded.format.encoding, encoding);
    QCOMPARE(decoded.format.lineEnd, lineBreak == "\n" ? LineEnd::Lf : LineEnd::CrLf);
    // One break ends the first line and 20000 end the random ones. A CR LF counts once, as its LF.
    QCOMPARE(decoded.text.count('\n'), 20001);
    QVERIFY(QByteArrayView(decoded.text).isValidUtf8());
    QCOMPARE(encodeFileText(decoded.text, decoded.format), file);
}

QTEST_GUILESS_MAIN(TestFileCodec)
#include "tst_filecodec.moc"
