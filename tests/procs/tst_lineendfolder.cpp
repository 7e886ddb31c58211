/*
 * Checks that LineEndFolder turns LF, CR and CR LF into a single LF each, even when the text
 * arrives in pieces. The folder remembers between calls whether the last piece ended in CR, and
 * reset() clears that memory.
 */
#include "procs/lineendfolder.h"

#include <QtTest>

class TestLineEndFolder : public QObject {
    Q_OBJECT

private slots:
    void folds_data();
    void folds();
    void resetForgetsATrailingCr();
};

void TestLineEndFolder::folds_data()
{
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<QByteArray>("folded");

    QTest::newRow("LF stays") << QByteArrayList({"a\nb\n"}) << QByteArray("a\nb\n");
    QTest::newRow("CR LF is one break") << QByteArrayList({"a\r\nb\r\n"}) << QByteArray("a\nb\n");
    QTest::newRow("a lone CR is a break") << QByteArrayList({"a\rb"}) << QByteArray("a\nb");
    // The CR after the first LF is a break of its own and leaves an empty line. The CR after the
    // dashes also counts, because an n follows it.
    QTest::newRow("the separator") << QByteArrayList({"out\n", "\r----------\r", "next\n"})
                                   << QByteArray("out\n\n----------\nnext\n");
    QTest::newRow("CR LF split between pieces") << QByteArrayList({"a\r", "\nb"}) << QByteArray("a\nb");
    // An empty piece must not make the folder forget the CR before it.
    QTest::newRow("CR then an empty piece then LF")
        << QByteArrayList({"a\r", "", "\nb"}) << QByteArray("a\nb");
    QTest::newRow("CR at the end, other text next") << QByteArrayList({"a\r", "b\n"}) << QByteArray("a\nb\n");
    QTest::newRow("CR CR LF: two breaks") << QByteArrayList({"a\r\r\nb"}) << QByteArray("a\n\nb");
    QTest::newRow("LF LF: two breaks") << QByteArrayList({"\n", "\n"}) << QByteArray("\n\n");
    QTest::newRow("LF CR: two breaks") << QByteArrayList({"a\n\rb"}) << QByteArray("a\n\nb");
    QTest::newRow("no line ends") << QByteArrayList({"abc", "def"}) << QByteArray("abcdef");
}

void TestLineEndFolder::folds()
{
    QFETCH(QByteArrayList, pieces);
    QFETCH(QByteArray, folded);

    // One folder serves all pieces of a row, since a new one for each piece would lose the
    // trailing CR.
    LineEndFolder folder;
    QByteArray result;
    for (const QByteArray &piece : pieces)
        result += folder.fold(piece);
    QCOMPARE(result, folded);
}

void TestLineEndFolder::resetForgetsATrailingCr()
{
    LineEndFolder folder;
    // The CR comes out as LF at once and is not held back for the next piece. Without the reset,
    // the LF that follows would be swallowed as its second half.
    QCOMPARE(folder.fold("a\r"), QByteArray("a\n"));
    folder.reset();
    QCOMPARE(folder.fold("\nb"), QByteArray("\nb"));
}

QTEST_APPLESS_MAIN(TestLineEndFolder)
#include "tst_lineendfolder.moc"
