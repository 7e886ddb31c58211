/*
 * Tests DeclaredCharset, which finds a character set by its label and converts whole texts between
 * that set and UTF-8. find gives null for a label that cannot be used, toUtf8 gives nullopt for
 * bytes that would not be written back the same, and appendFromUtf8 never refuses: it writes what
 * the set lacks as numeric references. The tests therefore run mostly in circles, from bytes to
 * text and back, with known characters in between to show that the right table was used.
 */
#include "core/bytewriter.h"
#include "core/declaredcharset.h"

#include <QSet>
#include <QtTest>

class TestDeclaredCharset : public QObject {
    Q_OBJECT

private slots:
    void namesTheSet_data();
    void namesTheSet();
    void singleByteSetsRoundTripEveryByte_data();
    void singleByteSetsRoundTripEveryByte();
    void windows1252UndefinedBytesRoundTrip();
    void refusesWhatWouldNotRoundTrip_data();
    void refusesWhatWouldNotRoundTrip();
    void writesReferencesForCharactersOutsideTheSet_data();
    void writesReferencesForCharactersOutsideTheSet();
    void referencesLeaveTheShiftState();
    void largeTextConvertsInChunks();

private:
    // For labels that must exist: an unknown one ends the whole program through qFatal, so callers
    // use the pointer unchecked.
    static const DeclaredCharset *set(const char *label);
    static QByteArray encode(const DeclaredCharset *charset, const QByteArray &utf8);
};

const DeclaredCharset *TestDeclaredCharset::set(const char *label)
{
    const DeclaredCharset *charset = DeclaredCharset::find(label);
    if (!charset)
        qFatal("no set for %s", label);
    return charset;
}

QByteArray TestDeclaredCharset::encode(const DeclaredCharset *charset, const QByteArray &utf8)
{
    ByteWriter out(16);
    charset->appendFromUtf8(utf8.constData(), utf8.size(), out);
    return out.take();
}

void TestDeclaredCharset::namesTheSet_data()
{
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<QByteArray>("name"); // empty: not a set a file is read in

    QTest::newRow("iso-8859-1") << QByteArray("iso-8859-1") << QByteArray("ISO-8859-1");
    // latin1 keeps a set of its own here, although browsers read that label as windows-1252.
    // us-ascii below does follow the browsers.
    QTest::newRow("latin1") << QByteArray("latin1") << QByteArray("ISO-8859-1");
    QTest::newRow("iso8859-1") << QByteArray("iso8859-1") << QByteArray("ISO-8859-1");
    QTest::newRow("iso_8859-1") << QByteArray("ISO_8859-1") << QByteArray("ISO-8859-1");
    QTest::newRow("l1 with spaces") << QByteArray(" L1 ") << QByteArray("ISO-8859-1");
    QTest::newRow("cp1252") << QByteArray("cp1252") << QByteArray("windows-1252");
    QTest::newRow("windows-1252") << QByteArray("Windows-1252") << QByteArray("windows-1252");
    QTest::newRow("us-ascii, as browsers read it") << QByteArray("us-ascii") << QByteArray("windows-1252");
    QTest::newRow("latin9") << QByteArray("latin9") << QByteArray("ISO-8859-15");
    QTest::newRow("iso-8859-15") << QByteArray("iso-8859-15") << QByteArray("ISO-8859-15");
    QTest::newRow("koi8-r") << QByteArray("koi8-r") << QByteArray("KOI8-R");
    QTest::newRow("shift_jis") << QByteArray("shift_jis") << QByteArray("Shift_JIS");
    QTest::newRow("sjis") << QByteArray("sjis") << QByteArray("Shift_JIS");
    QTest::newRow("x-sjis") << QByteArray("x-sjis") << QByteArray("Shift_JIS");
    QTest::newRow("ms_kanji") << QByteArray("ms_kanji") << QByteArray("Shift_JIS");
    QTest::newRow("euc-jp") << QByteArray("euc-jp") << QByteArray("EUC-JP");
    // GBK contains the characters of GB2312 at the same bytes, so the wider set can stand in for
    // the narrower one.
    QTest::newRow("gb2312") << QByteArray("gb2312") << QByteArray("GBK");
    QTest::newRow("big5") << QByteArray("big5") << QByteArray("Big5");
    QTest::newRow("euc-kr") << QByteArray("euc-kr") << QByteArray("EUC-KR");
    QTest::newRow("a set only iconv knows") << QByteArray("iso-8859-4") << QByteArray("ISO-8859-4");
    // The Unicode encodings are known names, yet find gives null for them just as for an unknown
    // label.
    QTest::newRow("utf-8") << QByteArray("utf-8") << QByteArray();
    QTest::newRow("utf-16le") << QByteArray("utf-16le") << QByteArray();
    QTest::newRow("utf-7") << QByteArray("utf-7") << QByteArray();
    QTest::newRow("unknown") << QByteArray("x-no-such-set") << QByteArray();
    // iconv takes such a suffix as an option to drop what it cannot convert. A label carrying one
    // has to be refused, or a page could ask for a lossy conversion.
    QTest::newRow("iconv suffix") << QByteArray("latin2//ignore") << QByteArray();
    // In EBCDIC the letters and brackets of the markup have other byte values than in ASCII.
    QTest::newRow("EBCDIC: not ASCII") << QByteArray("ibm037") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestDeclaredCharset::namesTheSet()
{
    QFETCH(QByteArray, label);
    QFETCH(QByteArray, name);
    const DeclaredCharset *charset = DeclaredCharset::find(label);
    // A null pointer is turned into an empty name, so rows that expect no set use the same
    // comparison.
    QCOMPARE(charset ? charset->name() : QByteArray(), name);
    // This compares addresses, not names: the set's own name must lead to the very object that the
    // label gave.
    if (charset)
        QCOMPARE(DeclaredCharset::find(charset->name()), charset); // opened once
}

void TestDeclaredCharset::singleByteSetsRoundTripEveryByte_data()
{
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("character"); // what that byte reads as

    QTest::newRow("ISO-8859-1") << QByteArray("iso-8859-1") << 0xE9 << QStringLiteral("é");
    QTest::newRow("windows-1252") << QByteArray("windows-1252") << 0x80 << QStringLiteral("€");
    QTest::newRow("ISO-8859-15") << QByteArray("iso-8859-15") << 0xA4 << QStringLiteral("€");
    QTest::newRow("KOI8-R") << QByteArray("koi8-r") << 0xF6 << QStringLiteral("Ж");
    QTest::newRow("windows-1251") << QByteArray("windows-1251") << 0xC6 << QStringLiteral("Ж");
    QTest::newRow("IBM866") << QByteArray("cp866") << 0x86 << QStringLiteral("Ж");
}

// Every byte reads as a character of its own and is written back as itself.
void TestDeclaredCharset::singleByteSetsRoundTripEveryByte()
{
    QFETCH(QByteArray, label);
    QFETCH(int, byte);
    QFETCH(QString, character);
    const DeclaredCharset *charset = set(label);
    // The bytes stand in ascending order, so the index of a character in the list below is the
    // number of its byte.
    QByteArray bytes(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        bytes[b] = char(b);
    const std::optional<QByteArray> text = charset->toUtf8(bytes);
    QVERIFY(text);
    // toUcs4 gives one entry per character, so the size can be compared with the number of bytes.
    const QList<uint> characters = QString::fromUtf8(*text).toUcs4();
    QCOMPARE(characters.size(), 256);
    // The QSet drops duplicates. Two bytes that read as the same character would make it smaller
    // than 256, and one of them could not be written back.
    QCOMPARE(QSet<uint>(characters.begin(), characters.end()).size(), 256);
    // A wrong table could also be one to one; the known character, such as Ж for 0xF6 in KOI8-R,
    // tells the sets apart.
    QCOMPARE(QString::fromUcs4(reinterpret_cast<const char32_t *>(&characters.at(byte)), 1), character);
    QCOMPARE(encode(charset, *text), bytes);
}

// glibc's CP1252 leaves five bytes undefined; they read as the control
// characters of the same number, as in browsers, and are written back.
void TestDeclaredCharset::windows1252UndefinedBytesRoundTrip()
{
    const DeclaredCharset *charset = set("windows-1252");
    const QByteArray bytes("\x81\x8D\x8F\x90\x9D\x80");
    const std::optional<QByteArray> text = charset->toUtf8(bytes);
    QVERIFY(text);
    QCOMPARE(QString::fromUtf8(*text), QStringLiteral("\u0081\u008D\u008F\u0090\u009D€"));
    QCOMPARE(encode(charset, *text), bytes);
    // The control characters the set does define elsewhere are references.
    QCOMPARE(encode(charset, QString(QChar(0x80)).toUtf8()), QByteArray("&#128;"));
}

void TestDeclaredCharset::refusesWhatWouldNotRoundTrip_data()
{
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<QByteArray>("bytes");

    // 0x82 starts a two-byte character, and the text ends before its second byte.
    QTest::newRow("Shift_JIS: lead byte at the end") << QByteArray("shift_jis") << QByteArray("ok \x82");
    // 0x20 is below 0x40, where the second bytes of Shift_JIS start.
    QTest::newRow("Shift_JIS: bad trail byte") << QByteArray("shift_jis") << QByteArray("\x82\x20");
    QTest::newRow("Shift_JIS: undefined byte") << QByteArray("shift_jis") << QByteArray("\xA0");
    // These two bytes do form a character, but the set has it at two places and writes the other
    // one. Accepting them would change a file that is saved without an edit.
    QTest::newRow("Shift_JIS: a second form of a character")
        << QByteArray("shift_jis") << QByteArray("\xED\x40"); // written back as FA 5C
    QTest::newRow("EUC-JP: lone byte") << QByteArray("euc-jp") << QByteArray("\xA4 x");
    QTest::newRow("windows-1253: undefined byte") << QByteArray("windows-1253") << QByteArray("\xAA");
}

void TestDeclaredCharset::refusesWhatWouldNotRoundTrip()
{
    QFETCH(QByteArray, label);
    QFETCH(QByteArray, bytes);
    QVERIFY(!set(label)->toUtf8(bytes));
}

void TestDeclaredCharset::writesReferencesForCharactersOutsideTheSet_data()
{
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("windows-1252") << QByteArray("windows-1252") << QByteArray("Ж€é")
                                  << QByteArray("&#1046;\x80\xE9");
    QTest::newRow("ISO-8859-1: euro sign")
        << QByteArray("iso-8859-1") << QByteArray("5 €") << QByteArray("5 &#8364;");
    QTest::newRow("KOI8-R") << QByteArray("koi8-r") << QByteArray("é Ж") << QByteArray("&#233; \xF6");
    // The characters take two, three, three and four bytes in UTF-8. Only 日 is in the set and
    // becomes 93 FA; the others become references with the decimal code point, such as 228 for ä
    // (U+00E4).
    QTest::newRow("Shift_JIS: every length")
        << QByteArray("shift_jis") << QByteArray("ä日€😀") << QByteArray("&#228;\x93\xFA&#8364;&#128512;");
    QTest::newRow("stray byte, single-byte set")
        << QByteArray("windows-1252") << QByteArray("a\xC0z") << QByteArray("a\xC0z");
    // FF never occurs in UTF-8, and E6 97 is the start of 日 without its last byte. None of them is
    // a character that could be referred to by number, so the bytes go out as they are.
    QTest::newRow("stray bytes, Shift_JIS")
        << QByteArray("shift_jis") << QByteArray("a\xFF\xE6\x97") << QByteArray("a\xFF\xE6\x97");
}

void TestDeclaredCharset::writesReferencesForCharactersOutsideTheSet()
{
    QFETCH(QByteArray, label);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encode(set(label), text), bytes);
}

// A reference written between characters of a stateful set stands in ASCII,
// not inside the kanji shift.
void TestDeclaredCharset::referencesLeaveTheShiftState()
{
    const DeclaredCharset *charset = set("iso-2022-jp");
    const QByteArray bytes = encode(charset, "日€本");
    // ESC ( B switches to ASCII and ESC $ B back to kanji. Without the first switch the bytes of
    // "&#8364;" would be read in pairs as kanji.
    QVERIFY(bytes.contains("\x1B(B&#8364;\x1B$B"));
    // Reading does not resolve references: the euro sign comes back as the seven characters
    // "&#8364;".
    QCOMPARE(charset->toUtf8(bytes), std::optional<QByteArray>("日&#8364;本"));
}

// Far more than one chunk of output each way, with characters of two and
// three UTF-8 bytes across every chunk boundary.
void TestDeclaredCharset::largeTextConvertsInChunks()
{
    const DeclaredCharset *charset = set("shift_jis");
    // A line takes 49 bytes in UTF-8 and 35 in Shift_JIS, where the half-width kana have one byte
    // and the kanji two. 40000 lines thus make 1,400,000 bytes of output.
    const QByteArray text = QByteArray("<p>日本語の表示ソフト ① ｶﾅ \\</p>\r\n").repeated(40000);
    const QByteArray bytes = encode(charset, text);
    QVERIFY(bytes.size() > 1'000'000);
    // The set holds each of these characters, so a reference here would mean that one was cut
    // apart between two chunks.
    QVERIFY(!bytes.contains("&#"));
    QCOMPARE(charset->toUtf8(bytes), std::optional<QByteArray>(text));
}

QTEST_GUILESS_MAIN(TestDeclaredCharset)
#include "tst_declaredcharset.moc"
