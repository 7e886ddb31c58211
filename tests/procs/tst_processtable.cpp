#include "procs/processtable.h"

#include <QtTest>

namespace {

PROCENTRY entryNamed(const QString &name, int shortcut = 0)
{
    PROCENTRY entry = newProcEntry();
    setProcName(entry, name);
    setProcFileName(entry, name.toLower());
    entry.shortcut = shortcut;
    return entry;
}

ProcessTable loadedTable(int count)
{
    std::vector<PROCENTRY> entries;
    entries.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        entries.push_back(entryNamed(QStringLiteral("P%1").arg(i)));
    return ProcessTable(std::move(entries));
}

} // namespace

class TestProcessTable : public QObject {
    Q_OBJECT

private slots:
    void growsByTen_data();
    void growsByTen();
    void removeMovesLaterEntriesUpAndKeepsCapacity();
    void replaceKeepsThePlace();
    void indexesOutOfRangeChangeNothing();
    void shortcutsInTableOrder();
    void namesCompareWithoutCase_data();
    void namesCompareWithoutCase();
    void namesAndLinesInOrder();
};

void TestProcessTable::growsByTen_data()
{
    QTest::addColumn<int>("loaded");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("capacity");

    QTest::newRow("empty table, nothing added") << 0 << 0 << 0;
    QTest::newRow("first entry: ten slots") << 0 << 1 << 10;
    QTest::newRow("ten entries: still ten") << 0 << 10 << 10;
    QTest::newRow("eleventh entry: twenty") << 0 << 11 << 20;
    QTest::newRow("loaded with three: as many slots") << 3 << 0 << 3;
    // A full table grows by ten from its present capacity and is not rounded to a multiple of ten:
    // 3 slots become 13, not 20.
    QTest::newRow("loaded with three, one added: thirteen") << 3 << 1 << 13;
    QTest::newRow("loaded with ten, eleventh added: twenty") << 10 << 1 << 20;
}

void TestProcessTable::growsByTen()
{
    QFETCH(int, loaded);
    QFETCH(int, added);
    QFETCH(int, capacity);

    ProcessTable table = loadedTable(loaded);
    // add() returns the index of the new entry, so a table loaded with three answers 3 first.
    for (int i = 0; i < added; ++i)
        QCOMPARE(table.add(entryNamed(QStringLiteral("new%1").arg(i))), loaded + i);
    QCOMPARE(table.count(), loaded + added);
    QCOMPARE(table.capacity(), capacity);
}

void TestProcessTable::removeMovesLaterEntriesUpAndKeepsCapacity()
{
    ProcessTable table = loadedTable(0);
    for (const char *name : {"A", "B", "C"})
        table.add(entryNamed(QLatin1String(name)));
    table.remove(1);
    QCOMPARE(table.names(), QStringList({"A", "C"}));
    QCOMPARE(table.capacity(), 10);
    // Index 0 twice, because C moves from 1 to 0 once A is gone.
    table.remove(0);
    table.remove(0);
    QVERIFY(table.isEmpty());
    QCOMPARE(table.capacity(), 10);
}

void TestProcessTable::replaceKeepsThePlace()
{
    ProcessTable table = loadedTable(3);
    table.replace(1, entryNamed(QStringLiteral("Middle"), 4));
    QCOMPARE(table.names(), QStringList({"P0", "Middle", "P2"}));
    QCOMPARE(table.at(1).shortcut, 4);
}

void TestProcessTable::indexesOutOfRangeChangeNothing()
{
    ProcessTable table = loadedTable(2);
    // Two entries have the indexes 0 and 1, so 2 is the first one past the end.
    table.remove(2);
    table.remove(-1);
    table.replace(2, entryNamed(QStringLiteral("X")));
    table.replace(-1, entryNamed(QStringLiteral("X")));
    QCOMPARE(table.names(), QStringList({"P0", "P1"}));
}

void TestProcessTable::shortcutsInTableOrder()
{
    ProcessTable table;
    table.add(entryNamed(QStringLiteral("A"), 3));
    table.add(entryNamed(QStringLiteral("B"), 0));
    table.add(entryNamed(QStringLiteral("C"), 3));
    table.add(entryNamed(QStringLiteral("D"), 1));
    QCOMPARE(table.withShortcut(3), QList<int>({0, 2}));
    QCOMPARE(table.withShortcut(1), QList<int>({3}));
    QCOMPARE(table.withShortcut(5), QList<int>());
}

void TestProcessTable::namesCompareWithoutCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("index");

    QTest::newRow("exact") << "Tidy" << 0;
    QTest::newRow("other case") << "tIDY" << 0;
    QTest::newRow("first of two equal names") << "twice" << 1;
    // The stored name is "Ärger", so folding only the letters A to Z would miss it.
    QTest::newRow("beyond ASCII in other case") << "ÄRGER" << 3;
    QTest::newRow("a part is no match") << "Tid" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestProcessTable::namesCompareWithoutCase()
{
    QFETCH(QString, typed);
    QFETCH(int, index);

    ProcessTable table;
    table.add(entryNamed(QStringLiteral("Tidy")));
    table.add(entryNamed(QStringLiteral("Twice")));
    table.add(entryNamed(QStringLiteral("TWICE")));
    table.add(entryNamed(QStringLiteral("Ärger")));
    QCOMPARE(table.indexOfName(typed), index);
}

void TestProcessTable::namesAndLinesInOrder()
{
    ProcessTable table;
    table.add(entryNamed(QStringLiteral("Tidy"), 2));
    table.add(entryNamed(QStringLiteral("Upload")));
    QCOMPARE(table.names(), QStringList({"Tidy", "Upload"}));
    // An entry with shortcut 0 gets four blanks, as wide as "(2) ", which keeps the names in one
    // column.
    QCOMPARE(table.listLines(), QStringList({"(2) Tidy", "    Upload"}));
}

QTEST_APPLESS_MAIN(TestProcessTable)
#include "tst_processtable.moc"
