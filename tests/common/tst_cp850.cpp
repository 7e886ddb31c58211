/*
 * Checks the conversion between code page 850 bytes and Unicode in both directions. All 256 bytes
 * are decoded and compared with what iconv gives for them, then encoded again, which must yield
 * the byte they came from. Characters the code page lacks must yield no byte at all. Only the
 * comparison needs iconv's CP850 and is skipped without it, so the other tests still run on such a
 * system.
 */
#include "common/cp850.h"

#include <QtTest>

#include <iconv.h>

// The one code page 850 table, byte by byte against the system's iconv, and
// back again.
class TestCp850 : public QObject {
    Q_OBJECT

private slots:
    void matchesIconv();
    void encodingRoundTrips();
    void charactersOutsideTheCodePage_data();
    void charactersOutsideTheCodePage();
};

namespace {

// The character iconv's CP850 gives the byte; nullopt when it gives none.
std::optional<char32_t> iconvCharacter(iconv_t cd, unsigned char byte)
{
    char in[1] = {char(byte)};
    char32_t out[2] = {};
    char *inPtr = in;
    char *outPtr = reinterpret_cast<char *>(out);
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    // With null buffers iconv only resets the descriptor, so nothing left over from an earlier
    // byte affects this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // One character takes 4 of the 8 bytes in out, so 4 must be left. A byte that gave two
    // characters would leave 0 and count as no match.
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || outLeft != sizeof out - 4)
        return std::nullopt;
    return out[0];
}

} // namespace

void TestCp850::matchesIconv()
{
    // UTF-32 in the machine's byte order, without a byte order mark.
    const char *const utf32 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-32LE" : "UTF-32BE";
    iconv_t cd = iconv_open(utf32, "CP850");
    if (cd == iconv_t(-1))
        QSKIP("this system's iconv has no CP850");
    for (int byte = 0; byte < 256; ++byte) {
        const std::optional<char32_t> expected = iconvCharacter(cd, static_cast<unsigned char>(byte));
        QVERIFY2(expected.has_value(), qPrintable(QString::number(byte)));
        QVERIFY2(cp850ToUnicode(static_cast<std::uint8_t>(byte)) == *expected,
                 qPrintable(
                     QStringLiteral("byte %1: table U+%2, iconv U+%3")
                         .arg(byte)
                         .arg(uint(cp850ToUnicode(static_cast<std::uint8_t>(byte))), 4, 16, QLatin1Char('0'))
                         .arg(uint(*expected), 4, 16, QLatin1Char('0'))));
    }
    iconv_close(cd);
}

void TestCp850::encodingRoundTrips()
{
    for (int byte = 0; byte < 256; ++byte) {
        const auto code = static_cast<std::uint8_t>(byte);
        QCOMPARE(unicodeToCp850(cp850ToUnicode(code)), std::optional<std::uint8_t>(code));
        // Below 128 the key must give the character of its own number, from 128 on the table's.
        QCOMPARE(charKeyToUnicode(code), byte < 128 ? char32_t(byte) : cp850ToUnicode(code));
    }
}

void TestCp850::charactersOutsideTheCodePage_data()
{
    QTest::addColumn<uint>("character");
    QTest::newRow("euro sign") << 0x20ACu;
    QTest::newRow("left double quotation mark") << 0x201Cu;
    QTest::newRow("Greek alpha") << 0x03B1u;
    QTest::newRow("emoji") << 0x1F600u;
}

void TestCp850::charactersOutsideTheCodePage()
{
    QFETCH(uint, character);
    // The expected optional is empty: a substitute such as a question mark would fail.
    QCOMPARE(unicodeToCp850(char32_t(character)), std::optional<std::uint8_t>());
}

QTEST_MAIN(TestCp850)
#include "tst_cp850.moc"
