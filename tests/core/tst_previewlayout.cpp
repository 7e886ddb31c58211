// The live preview's split as VELLIX.INI keeps it (PREVIEWSPLIT).
#include "core/previewlayout.h"

#include <QtTest>

class TestPreviewLayout : public QObject {
    Q_OBJECT

private slots:
    void fromBytes_data();
    void fromBytes();
    void roundTrip();
};

// Builds the expected 8 bytes without the code under test: the stacked flag in bytes 0 to 3 and
// the text's share in bytes 4 to 7, both little-endian.
static QByteArray record(qint32 stacked, qint32 share)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian<qint32>(stacked, bytes.data());
    qToLittleEndian<qint32>(share, bytes.data() + 4);
    return bytes;
}

void TestPreviewLayout::fromBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("stacked");
    QTest::addColumn<int>("share");

    QTest::newRow("beside, a third") << record(0, 3333) << true << false << 3333;
    QTest::newRow("below, most") << record(1, 9000) << true << true << 9000;
    // Any flag other than zero means stacked, so 7 reads like 1.
    QTest::newRow("any other flag is below") << record(7, 5000) << true << true << 5000;
    // The share counts in ten-thousandths, 3333 being a third. Values outside 0 to 10000 are
    // clamped and the record stays valid: 12000 gives 10000 and -5 gives 0.
    QTest::newRow("share beyond the area") << record(0, 12000) << true << false << 10000;
    QTest::newRow("share below nothing") << record(0, -5) << true << false << 0;
    // Only a record of exactly 8 bytes is accepted. For the 4-byte and 9-byte rows the last two
    // columns are mere fillers, as the test returns before it compares them.
    QTest::newRow("short") << QByteArray(4, '\0') << false << false << 0;
    QTest::newRow("long") << record(0, 5000) + "x" << false << false << 0;
}

void TestPreviewLayout::fromBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QFETCH(bool, stacked);
    QFETCH(int, share);
    const auto layout = previewLayoutFromBytes(bytes);
    QCOMPARE(layout.has_value(), valid);
    if (!layout)
        return;
    QCOMPARE(layout->stacked, stacked);
    QCOMPARE(layout->textShare, share);
}

void TestPreviewLayout::roundTrip()
{
    PreviewLayout layout;
    layout.stacked = true;
    layout.textShare = 6180;
    const QByteArray bytes = previewLayoutToBytes(layout);
    // Comparing with record() fixes the stored layout itself; a round trip alone would also pass
    // if both directions swapped the fields.
    QCOMPARE(bytes, record(1, 6180));
    const auto back = previewLayoutFromBytes(bytes);
    QVERIFY(back);
    QCOMPARE(back->stacked, true);
    QCOMPARE(back->textShare, 6180);
}

QTEST_APPLESS_MAIN(TestPreviewLayout)
#include "tst_previewlayout.moc"
