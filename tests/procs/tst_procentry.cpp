/*
 * Pins down the 328-byte stored form of a process entry, the reading and writing of its texts, and
 * the line a list shows for it. The setters put a text as UTF-8 into a fixed field and fill the
 * rest with zeros, the getters read it back, and two functions convert between the whole record
 * and its bytes. Field offsets are written here as plain numbers, so a change in layout or padding
 * makes a test fail. Each test builds its own entry.
 */
#include "procs/procentry.h"

#include <QtTest>

class TestProcEntry : public QObject {
    Q_OBJECT

private slots:
    void newEntryIsZeroedWithItsSize();
    void fieldsSitAtTheirOffsets();
    void bytesRoundTripExactly();
    void textsCutAtTheirFieldsWithoutSplittingCharacters_data();
    void textsCutAtTheirFieldsWithoutSplittingCharacters();
    void oldCodePageTextIsRead();
    void textEndsAtTheFieldEndWithoutZero();
    void listLine_data();
    void listLine();
};

void TestProcEntry::newEntryIsZeroedWithItsSize()
{
    const PROCENTRY entry = newProcEntry();
    QByteArray expected(kProcEntrySize, '\0');
    expected[0] = char(0x48); // 328 = 0x0148, little-endian
    expected[1] = char(0x01);
    QCOMPARE(procEntryToBytes(entry), expected);
}

void TestProcEntry::fieldsSitAtTheirOffsets()
{
    PROCENTRY entry = newProcEntry();
    setProcName(entry, QStringLiteral("Tidy"));
    setProcFileName(entry, QStringLiteral("/usr/bin/tidy"));
    setProcParams(entry, QStringLiteral("-m %fn"));
    // A negative value shows sign and byte order at once: -2 is stored as FE FF FF FF, lowest byte
    // first.
    entry.shortcut = -2;
    const QByteArray bytes = procEntryToBytes(entry);
    QCOMPARE(bytes.size(), kProcEntrySize);
    // The offsets follow from the field sizes: 2 + 64 = 66, 66 + 128 = 194, 194 + 128 = 322, and
    // two reserved bytes lead to 324. The explicit length 5 makes the closing zero part of the
    // comparison.
    QCOMPARE(bytes.mid(2, 5), QByteArray("Tidy\0", 5));
    QCOMPARE(bytes.mid(66, 14), QByteArray("/usr/bin/tidy\0", 14));
    QCOMPARE(bytes.mid(194, 7), QByteArray("-m %fn\0", 7));
    QCOMPARE(bytes.mid(322, 2), QByteArray(2, '\0'));
    QCOMPARE(bytes.mid(324, 4), QByteArray("\xFE\xFF\xFF\xFF", 4));
}

void TestProcEntry::bytesRoundTripExactly()
{
    // Every byte different, garbage after the zeros and in the reserved field
    // included: reading and writing keeps them all.
    QByteArray bytes(kProcEntrySize, '\0');
    for (int i = 0; i < kProcEntrySize; ++i)
        bytes[i] = char((i * 7 + 3) & 0xFF);
    const PROCENTRY entry = procEntryFromBytes(bytes.constData());
    QCOMPARE(procEntryToBytes(entry), bytes);
    // Bytes 0 and 1 are 0x03 and 0x0A. Reading keeps such a size as it is and does not replace it
    // with 328.
    QCOMPARE(entry.cb, quint16(0x0A03));
}

void TestProcEntry::textsCutAtTheirFieldsWithoutSplittingCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");

    // The name field has 64 bytes, and the setter keeps the last one for the closing zero.
    const QString ascii63 = QString(63, QLatin1Char('n'));
    QTest::newRow("fits") << QStringLiteral("Tidy") << QStringLiteral("Tidy");
    QTest::newRow("63 characters fill the field") << ascii63 << ascii63;
    QTest::newRow("the 64th is dropped") << ascii63 + QLatin1Char('x') << ascii63;
    // 62 ASCII bytes and a two-byte character do not fit 63 bytes.
    QTest::newRow("a character that does not fit whole is left out")
        << QString(62, QLatin1Char('n')) + QChar(0xE9) << QString(62, QLatin1Char('n'));
    QTest::newRow("beyond ASCII") << QStringLiteral("Zeichensätze") << QStringLiteral("Zeichensätze");
}

void TestProcEntry::textsCutAtTheirFieldsWithoutSplittingCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);

    PROCENTRY entry = newProcEntry();
    // Old content makes leftovers visible: a setter that wrote just the text and one zero would
    // leave x bytes behind it.
    std::memset(entry.name, 'x', sizeof entry.name);
    setProcName(entry, text);
    QCOMPARE(procName(entry), stored);
    // The rest of the field is zero.
    const QByteArray bytes = procEntryToBytes(entry).mid(2, 64);
    QCOMPARE(bytes.mid(stored.toUtf8().size()), QByteArray(64 - stored.toUtf8().size(), '\0'));
}

void TestProcEntry::oldCodePageTextIsRead()
{
    // The literal below is split before its last letter because a hex escape takes in every hex
    // digit that follows, and e is one. The zeroed entry supplies the end of the text.
    PROCENTRY entry = newProcEntry();
    // "Grüße" in code page 850: no valid UTF-8.
    std::memcpy(entry.name,
                "Gr\x81\xE1"
                "e",
                5);
    QCOMPARE(procName(entry), QStringLiteral("Grüße"));
}

void TestProcEntry::textEndsAtTheFieldEndWithoutZero()
{
    PROCENTRY entry = newProcEntry();
    // The setter leaves at least one zero, so a name that fills all 64 bytes has to be written
    // directly.
    std::memset(entry.name, 'a', sizeof entry.name);
    QCOMPARE(procName(entry), QString(64, QLatin1Char('a')));
    QCOMPARE(procFileName(entry), QString());
}

void TestProcEntry::listLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("shortcut");
    QTest::addColumn<QString>("line");

    // The four blanks are as wide as "(3) ", so names line up with and without a shortcut.
    QTest::newRow("no shortcut: four blanks") << "Tidy" << 0 << "    Tidy";
    QTest::newRow("shortcut 3") << "Tidy" << 3 << "(3) Tidy";
    QTest::newRow("shortcut 9") << "Validate" << 9 << "(9) Validate";
    QTest::newRow("empty name") << "" << 0 << "    ";
    // Percent signs in a name must not be taken for placeholders when the line is put together.
    QTest::newRow("a name with a percent sign") << "%2 and %1" << 1 << "(1) %2 and %1";
    QTest::newRow("a shortcut out of range is shown as stored") << "X" << 12 << "(12) X";
}

void TestProcEntry::listLine()
{
    QFETCH(QString, name);
    QFETCH(int, shortcut);
    QFETCH(QString, line);

    PROCENTRY entry = newProcEntry();
    setProcName(entry, name);
    entry.shortcut = shortcut;
    QCOMPARE(procListLine(entry), line);
}

QTEST_APPLESS_MAIN(TestProcEntry)
#include "tst_procentry.moc"
