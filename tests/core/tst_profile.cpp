/*
 * Checks the INI-backed Profile and the binary records kept in it, the options block and the
 * window position. The Profile tests write through one object, sync, and read through a new one,
 * or start from a file written by hand. The record tests work on bytes alone and compare them with
 * images built here, so the stored layout is pinned independently of the conversion code.
 * Throughout, missing or unusable input must lead to defaults, zeros or an empty optional.
 */
#include "core/optionsblock.h"
#include "core/profile.h"
#include "core/windowpos.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cstring>

namespace {

const QString kApp = QStringLiteral("VELLIX");
// Keys whose values are binary. FONTSTRING is left out because it holds text and is read with
// queryString.
const QStringList kDataKeys = {"FONT", "WORDWRAP", "GRAPHICS", "OTHER", "POS", "FLPOS"};

QByteArray littleEndian(qint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The stored image of the options defaults, written out field by field.
QByteArray defaultsImage()
{
    // The block is 352 bytes: 16 integers in bytes 0 to 63, then two texts of 16 bytes and four of
    // 64. Starting from zeros supplies the padding behind each text.
    QByteArray image(kOptionsSize, '\0');
    const qint32 integers[] = {352, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 0, 1, 2, 3};
    for (int i = 0; i < 16; ++i)
        image.replace(4 * i, 4, littleEndian(integers[i]));
    const struct {
        int offset;
        const char *text;
    } texts[] = {{64, "HTM"},         {80, "TXT"}, {96, "*.HTM?"}, {160, "*.TXT"}, {224, "*.EXE;*.CMD;*.HM"},
                 {288, "*.GIF;*.JPG"}};
    // As many bytes are replaced as are put in, so the image keeps its size and the later offsets
    // stay right.
    for (const auto &text : texts)
        image.replace(text.offset, int(std::strlen(text.text)), text.text);
    return image;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check marks the test as failed but by default returns only from this helper, so the
// calling test carries on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestProfile : public QObject {
    Q_OBJECT

private slots:
    void roundTripsStrings_data();
    void roundTripsStrings();
    void roundTripsData_data();
    void roundTripsData();
    void readsHandWrittenFile();
    void missingFileReadsAsMissingKeys();
    void damagedFileReadsAsMissingKeys_data();
    void damagedFileReadsAsMissingKeys();
    void reportsUnwritableFile();

    void optionsDefaultsImage();
    void optionsFromStoredBlock_data();
    void optionsFromStoredBlock();
    void optionsIntegersAreLittleEndian();
    void optionTextWithoutTerminatingZero();
    void setOptionTextTruncatesAndZeroFills_data();
    void setOptionTextTruncatesAndZeroFills();

    void windowPositionLayout();
    void shortWindowPositionReadsZero_data();
    void shortWindowPositionReadsZero();

private:
    QTemporaryDir m_dir;
    int m_fileCount = 0;
    // Each call names a new subdirectory that doesn't exist yet, so tests can't see each other's
    // files and a first save has to create the directory. Tests that write the file by hand must
    // call mkpath first.
    QString freshPath() { return m_dir.filePath(QStringLiteral("p%1/VELLIX.INI").arg(++m_fileCount)); }
};

void TestProfile::roundTripsStrings_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("font") << QStringLiteral("10.Helv");
    QTest::newRow("empty") << QString();
    QTest::newRow("comma") << QStringLiteral("12.Times New Roman, Bold");
    // This text looks like the marker for binary data. It has to come back as text, and queryData
    // must still find no data under the key.
    QTest::newRow("leading @") << QStringLiteral("@ByteArray(x)");
    QTest::newRow("INI specials and non-ASCII") << QStringLiteral("Ärger; a=\"b\" \\ [VELLIX] €");
    QTest::newRow("line break") << QStringLiteral("one\ntwo");
}

void TestProfile::roundTripsStrings()
{
    QFETCH(QString, text);
    const QString path = freshPath();
    {
        Profile profile(path);
        profile.writeString(kApp, "FONTSTRING", text);
        // sync() is called while the object is alive so that its result can be checked; the block
        // then ends the object before the file is examined and read afresh.
        QVERIFY(profile.sync());
    }
    QVERIFY(readFile(path).contains("[VELLIX]"));
    QVERIFY(readFile(path).contains("FONTSTRING="));
    Profile profile(path);
    QCOMPARE(profile.queryString(kApp, "FONTSTRING", "default"), text);
    QCOMPARE(profile.queryData(kApp, "FONTSTRING"), std::nullopt);
}

void TestProfile::roundTripsData_data()
{
    QTest::addColumn<QByteArray>("data");

    // All 256 values include NUL, line breaks, quotes and backslashes, which would damage an INI
    // line if they were not escaped.
    QByteArray everyByte(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        everyByte[i] = char(i);
    QTest::newRow("font index") << littleEndian(2);
    QTest::newRow("every byte value") << everyByte;
    QTest::newRow("options block") << defaultsImage();
}

void TestProfile::roundTripsData()
{
    QFETCH(QByteArray, data);
    const QString path = freshPath();
    {
        Profile profile(path);
        profile.writeData(kApp, "OTHER", data);
        QVERIFY(profile.sync());
    }
    QVERIFY(readFile(path).contains("OTHER="));
    QVERIFY(readFile(path).contains("@ByteArray("));
    Profile profile(path);
    QCOMPARE(profile.queryData(kApp, "OTHER"), std::optional<QByteArray>(data));
    // The two kinds of value don't mix: asking for text under a key that holds data gives the
    // caller's default.
    QCOMPARE(profile.queryString(kApp, "OTHER", "default"), QStringLiteral("default"));
}

void TestProfile::readsHandWrittenFile()
{
    const QString path = freshPath();
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    // The doubled backslashes put the escapes \x2\0\0\0 into the file, which stand for the four
    // bytes of a little-endian 2. The second section uses the same key with 7, to show that
    // sections are kept apart.
    writeFile(path, "[VELLIX]\nFONT=@ByteArray(\\x2\\0\\0\\0)\nFONTSTRING=8.Courier\n"
                    "[OTHERAPP]\nFONT=@ByteArray(\\x7\\0\\0\\0)\n");
    const Profile profile(path);
    QCOMPARE(profile.queryData(kApp, "FONT"), std::optional<QByteArray>(littleEndian(2)));
    QCOMPARE(profile.queryData("OTHERAPP", "FONT"), std::optional<QByteArray>(littleEndian(7)));
    QCOMPARE(profile.queryString(kApp, "FONTSTRING", ""), QStringLiteral("8.Courier"));
    // Key names are case-sensitive: FONT is present, font is not.
    QCOMPARE(profile.queryData(kApp, "font"), std::nullopt);
}

void TestProfile::missingFileReadsAsMissingKeys()
{
    const QString path = freshPath();
    Profile profile(path);
    for (const QString &key : kDataKeys)
        QCOMPARE(profile.queryData(kApp, key), std::nullopt);
    QCOMPARE(profile.queryString(kApp, "FONTSTRING", ""), QString());
    QCOMPARE(profile.queryString(kApp, "FONTSTRING", "10.Helv"), QStringLiteral("10.Helv"));
    // With nothing written, sync() must succeed even though neither the file nor its directory
    // exists.
    QVERIFY(profile.sync());

    profile.writeData(kApp, "POS", QByteArray(""));
    QCOMPARE(profile.queryData(kApp, "POS"), std::nullopt);
}

void TestProfile::damagedFileReadsAsMissingKeys_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("fontString");

    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    QRandomGenerator random(352);
    QByteArray noise(4096, Qt::Uninitialized);
    for (char &byte : noise)
        byte = char(random.bounded(256));

    QTest::newRow("random bytes") << noise << "default";
    QTest::newRow("random bytes under the header") << "[VELLIX]\n" + noise << "default";
    // Damage to one value must not cost the others: OTHER lacks its closing bracket and counts as
    // missing, while FONTSTRING on the line before is still read.
    QTest::newRow("half-written data value")
        << QByteArray("[VELLIX]\nFONTSTRING=10.Helv\nOTHER=@ByteArray(\\0\\0\\0") << "10.Helv";
    QTest::newRow("half-written header") << QByteArray("[VELL") << "default";
    QTest::newRow("header without bracket") << QByteArray("[VELLIX\nFONTSTRING=x\nOTHER=abc\n") << "x";
    // Plain text, numbers and lists are valid INI values but not byte arrays, so queryData must
    // treat them as missing and not convert them.
    QTest::newRow("text where data is expected")
        << QByteArray("[VELLIX]\nOTHER=hello\nFONT=2\nPOS=@String(abc)\nFLPOS=\"quoted\"\n") << "default";
    QTest::newRow("list where data is expected")
        << QByteArray("[VELLIX]\nOTHER=a, b\nPOS=1,2\n") << "default";
    QTest::newRow("broken variant")
        << QByteArray(
               "[VELLIX]\nOTHER=@Variant(\\0\\0\\0\\x7f\\xff\\xff\\xff)\nPOS=@Variant(\\0\\0\\0\\xc)\n")
        << "default";
    // The explicit length keeps the embedded NULs, at the first of which the literal would
    // otherwise end. 30 bytes reach just past the x.
    QTest::newRow("NUL bytes") << QByteArray("[VELLIX]\n\0\0OTHER\0=@ByteArray(x\0", 30) << "default";
}

// A damaged file gives the defaults, and saving still works and replaces it.
void TestProfile::damagedFileReadsAsMissingKeys()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, fontString);
    const QString path = freshPath();
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    writeFile(path, content);
    {
        Profile profile(path);
        for (const QString &key : kDataKeys)
            QCOMPARE(profile.queryData(kApp, key), std::nullopt);
        QCOMPARE(profile.queryString(kApp, "FONTSTRING", "default"), fontString);

        profile.writeData(kApp, "OTHER", defaultsImage());
        profile.writeString(kApp, "FONTSTRING", "10.Helv");
        QVERIFY(profile.sync());
    }
    QVERIFY(readFile(path).contains("[VELLIX]"));
    const Profile profile(path);
    QCOMPARE(profile.queryData(kApp, "OTHER"), std::optional<QByteArray>(defaultsImage()));
    QCOMPARE(profile.queryString(kApp, "FONTSTRING", ""), QStringLiteral("10.Helv"));
}

void TestProfile::reportsUnwritableFile()
{
    // A regular file where the directory should be: not even root can write.
    const QString blocker = m_dir.filePath("blocker");
    writeFile(blocker, "not a directory");
    Profile profile(blocker + "/VELLIX.INI");
    profile.writeData(kApp, "FONT", littleEndian(2));
    // writeData gives the test nothing to check, so the failure has to show in the result of
    // sync().
    QVERIFY(!profile.sync());
}

void TestProfile::optionsDefaultsImage()
{
    QCOMPARE(optionsToBytes(defaultOptions()), defaultsImage());
    const OPTIONS &options = defaultOptions();
    QCOMPARE(optionText(options.procFilespec, sizeof options.procFilespec),
             QStringLiteral("*.EXE;*.CMD;*.HM"));
}

void TestProfile::optionsFromStoredBlock_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("image");

    QByteArray integers;
    for (int i = 0; i < 16; ++i)
        integers += littleEndian(100 + i);
    // 64 bytes of integers and 288 of text make a full block. The offsets below are the last byte
    // of each text field, for example 64 + 16 - 1 = 79, so that every text is terminated.
    QByteArray custom = integers + QByteArray(288, 'x');
    for (int offset : {79, 95, 159, 223, 287, 351})
        custom[offset] = '\0';

    // Stored bytes win as far as they reach and the defaults fill the rest. The cut may fall
    // inside a field: with 69 bytes the first text keeps its AB and the defaults take over from
    // offset 69.
    QTest::newRow("64 bytes of an older layout") << integers << integers + defaultsImage().mid(64);
    QTest::newRow("cut inside the first text")
        << integers + QByteArray("AB\0\0\0", 5)
        << integers + QByteArray("AB\0\0\0", 5) + defaultsImage().mid(69);
    QTest::newRow("full block") << custom << custom;
    // Bytes past the 352 of the block are ignored.
    QTest::newRow("longer block") << custom + QByteArray(48, '\x7f') << custom;
    QTest::newRow("empty value") << QByteArray() << defaultsImage();
}

void TestProfile::optionsFromStoredBlock()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, image);

    const OPTIONS options = optionsFromStored(stored);
    QCOMPARE(optionsToBytes(options), image);
    // The size field is taken as stored and not reset to the real size: it is 100 for the rows
    // built on integers and 352 when the defaults supply it.
    QCOMPARE(options.cbOptions, qFromLittleEndian<qint32>(image.constData()));
}

void TestProfile::optionsIntegersAreLittleEndian()
{
    OPTIONS options = defaultOptions();
    options.followLinks = 0x01020304;
    options.dropShadow = -2;
    const QByteArray bytes = optionsToBytes(options);
    // followLinks is the fourth integer, at offset 12, and dropShadow the sixteenth, at offset 60.
    // The bytes are spelled out so that the test holds on a machine of either byte order; -2 also
    // covers the sign.
    QCOMPARE(bytes.mid(12, 4), QByteArray("\x04\x03\x02\x01"));
    QCOMPARE(bytes.mid(60, 4), QByteArray("\xFE\xFF\xFF\xFF"));
    const OPTIONS back = optionsFromStored(bytes);
    QCOMPARE(back.followLinks, 0x01020304);
    QCOMPARE(back.dropShadow, -2);
}

void TestProfile::optionTextWithoutTerminatingZero()
{
    QByteArray stored = defaultsImage();
    stored.replace(64, 16, QByteArray(16, 'X'));
    const OPTIONS options = optionsFromStored(stored);
    // All 16 bytes of the field are used, so nothing marks the end of the text. The size argument
    // must stop the reading there, or it would run on into the TXT of the next field.
    QCOMPARE(optionText(options.htmlExt, sizeof options.htmlExt), QString(16, 'X'));
    QCOMPARE(optionText(options.asciiExt, sizeof options.asciiExt), QStringLiteral("TXT"));
    QCOMPARE(optionsToBytes(options), stored);
}

void TestProfile::setOptionTextTruncatesAndZeroFills_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("field");

    QTest::newRow("short") << QStringLiteral("HTML") << QByteArray("HTML") + QByteArray(12, '\0');
    QTest::newRow("empty") << QString() << QByteArray(16, '\0');
    // Of the 19 letters 15 fit, since the last byte is reserved for the terminating zero. The
    // literal's own zero is the sixteenth byte here.
    QTest::newRow("too long") << QStringLiteral("ABCDEFGHIJKLMNOPQRS") << QByteArray("ABCDEFGHIJKLMNO", 16);
    // Each Ä takes two bytes in UTF-8. Fifteen usable bytes would split the eighth, so only seven
    // are kept, and the 14 bytes are followed by two zeros.
    QTest::newRow("cut at a character boundary")
        << QStringLiteral("ÄÄÄÄÄÄÄÄ") << QByteArray("ÄÄÄÄÄÄÄ") + QByteArray(2, '\0');
}

void TestProfile::setOptionTextTruncatesAndZeroFills()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, field);

    char buffer[17];
    // The Z filling shows whether the unused part of the field is really zeroed, and the extra
    // seventeenth byte reveals a write past the given size.
    std::memset(buffer, 'Z', sizeof buffer);
    setOptionText(buffer, 16, text);
    QCOMPARE(QByteArray(buffer, 16), field);
    QCOMPARE(buffer[16], 'Z');
    QCOMPARE(optionText(buffer, 16), QString::fromUtf8(field.constData()));
}

void TestProfile::windowPositionLayout()
{
    SWP swp;
    swp.fl = SWP_SIZE | SWP_MOVE | SWP_MAXIMIZE;
    swp.cy = 480;
    swp.cx = 640;
    swp.y = -4;
    swp.x = 0x01020304;
    swp.hwndInsertBehind = 3;
    swp.hwnd = 0xDEADBEEF;
    const QByteArray bytes = swpToBytes(swp);
    // The record has 36 bytes: flags, then cy before cx and y before x, the two window handles,
    // and 8 zero bytes at the end. The three flags together make 0x0803.
    QCOMPARE(bytes, littleEndian(0x0803) + littleEndian(480) + littleEndian(640) + littleEndian(-4) +
                        littleEndian(0x01020304) + littleEndian(3) + QByteArray("\xEF\xBE\xAD\xDE") +
                        QByteArray(8, '\0'));
    QCOMPARE(swpToBytes(swpFromBytes(bytes)), bytes);
}

void TestProfile::shortWindowPositionReadsZero_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("image");

    const QByteArray head = littleEndian(SWP_SHOW) + littleEndian(300) + littleEndian(400);
    QTest::newRow("empty") << QByteArray() << QByteArray(36, '\0');
    QTest::newRow("flags and size only") << head << head + QByteArray(24, '\0');
    // One byte of the fourth field is present. As the lowest byte comes first, y reads as 7 with
    // the missing three bytes taken as zero.
    QTest::newRow("cut inside a field") << head + "\x07" << head + "\x07" + QByteArray(23, '\0');
    // 12 + 60 bytes make two records of 36. Only the first is read, so 24 of the 60 filler bytes
    // remain in the image.
    QTest::newRow("second half of FLPOS ignored")
        << head + QByteArray(60, '\x01') << head + QByteArray(24, '\x01');
}

void TestProfile::shortWindowPositionReadsZero()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, image);

    const SWP swp = swpFromBytes(stored);
    QCOMPARE(swpToBytes(swp), image);
    // Single fields are checked as well, because a conversion that misplaced them the same way in
    // both directions would still reproduce the image.
    QCOMPARE(swp.fl, qFromLittleEndian<quint32>(image.constData()));
    QCOMPARE(swp.cx, qFromLittleEndian<qint32>(image.constData() + 8));
    QCOMPARE(swp.hwnd, qFromLittleEndian<quint32>(image.constData() + 24));
}

QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
