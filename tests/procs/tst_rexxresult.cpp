#include "procs/rexxresult.h"

#include <QtTest>

// The interpreter lends a buffer of 256 bytes for a result; a longer result
// (with its terminating zero) needs one of the interpreter's own.
class TestRexxResult : public QObject {
    Q_OBJECT

private slots:
    void resultBuffer_data();
    void resultBuffer();
};

void TestRexxResult::resultBuffer_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("lent");
    QTest::newRow("empty") << 0 << true;
    QTest::newRow("255 characters") << 255 << true;
    QTest::newRow("256 characters") << 256 << false;
    QTest::newRow("100000 characters") << 100000 << false;
}

void TestRexxResult::resultBuffer()
{
    QFETCH(int, length);
    QFETCH(bool, lent);
    char buffer[RXAUTOBUFLEN];
    RXSTRING result;
    MAKERXSTRING(result, buffer, sizeof buffer);
    const QByteArray text(length, 'x');
    setRexxResult(result, text);
    QCOMPARE(result.strptr == buffer, lent);
    QCOMPARE(QByteArray(result.strptr, qsizetype(result.strlength)), text);
    QCOMPARE(result.strptr[length], '\0');
    if (!lent)
        RexxFreeMemory(result.strptr);
}

QTEST_MAIN(TestRexxResult)
#include "tst_rexxresult.moc"
