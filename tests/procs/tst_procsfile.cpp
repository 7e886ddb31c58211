#include "procs/procsfile.h"
#include "support/privileges.h"
#include "support/procentries.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The byte order is fixed and does not follow the machine: 2 becomes 02 00 00 00. The type is
// signed so that negative counts can be written as well.
QByteArray countBytes(qint32 count)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(count, bytes.data());
    return bytes;
}

// A record whose name tells it apart.
QByteArray record(int number)
{
    return procEntryToBytes(
        procEntry(QStringLiteral("P%1").arg(number), QStringLiteral("/bin/p"), QString(), 0));
}

// An unreadable file gives a marker text, so it cannot pass for an empty one in a comparison.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestProcsFile : public QObject {
    Q_OBJECT

private slots:
    void init();

    void roundTripKeepsEveryByte();
    void emptyTableIsFourBytes();
    void writtenLayout();
    void readTakesCapacityFromCount();
    void damagedFiles_data();
    void damagedFiles();
    void notRegularFilesCountAsMissing_data();
    void notRegularFilesCountAsMissing();
    void writeReplacesOnlyRegularFiles_data();
    void writeReplacesOnlyRegularFiles();
    void writeThroughLinkKeepsTheLink();
    void writeIntoMissingDirectoryFails();
    void failedWriteLeavesFileAsItWas();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    [[nodiscard]] QString path(const QString &name) const { return m_dir->filePath(name); }
};

// Qt Test calls this before each test function and before each data row. Assigning the new
// directory destroys the previous object, which removes the old directory with its files.
void TestProcsFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestProcsFile::roundTripKeepsEveryByte()
{
    // Records with garbage behind their texts and in the reserved bytes, as an
    // old editor may have left them: read and written back unchanged.
    QByteArray stored = countBytes(3);
    // The values differ from record to record, AA, AB and AC at byte 40 and 1, 2 and 3 at byte
    // 322, so a byte taken from the wrong record shows as well as a lost one.
    for (int i = 0; i < 3; ++i) {
        QByteArray bytes = record(i);
        bytes[40] = char(0xAA + i);
        bytes[322] = char(i + 1);
        stored += bytes;
    }
    writeBytes(path("PROCS.INI"), stored);
    const ProcessTable table = readProcessTable(path("PROCS.INI"));
    QCOMPARE(table.count(), 3);
    QCOMPARE(table.names(), QStringList({"P0", "P1", "P2"}));
    QVERIFY(writeProcessTable(path("OUT.INI"), table));
    QCOMPARE(fileBytes(path("OUT.INI")), stored);
}

void TestProcsFile::emptyTableIsFourBytes()
{
    QVERIFY(writeProcessTable(path("PROCS.INI"), ProcessTable()));
    QCOMPARE(fileBytes(path("PROCS.INI")), countBytes(0));
    const ProcessTable table = readProcessTable(path("PROCS.INI"));
    QVERIFY(table.isEmpty());
    // An empty file on disk reserves nothing; the ten slots come only with the first add().
    QCOMPARE(table.capacity(), 0);
}

void TestProcsFile::writtenLayout()
{
    ProcessTable table;
    table.add(
        procEntry(QStringLiteral("Tidy"), QStringLiteral("/usr/bin/tidy"), QStringLiteral("-m %fn"), 3));
    table.add(procEntry(QStringLiteral("Check"), QStringLiteral("check.hm"), QString(), 0));
    QVERIFY(writeProcessTable(path("PROCS.INI"), table));
    const QByteArray bytes = fileBytes(path("PROCS.INI"));
    // 660 bytes in all, so there is no padding between the records and nothing behind the last
    // one.
    QCOMPARE(bytes.size(), 4 + 2 * 328);
    QCOMPARE(bytes.left(4), countBytes(2));
    QCOMPARE(bytes.mid(4, 328), procEntryToBytes(table.at(0)));
    QCOMPARE(bytes.mid(4 + 328, 328), procEntryToBytes(table.at(1)));
    QCOMPARE(readProcessTable(path("PROCS.INI")).entries(), table.entries());
}

void TestProcsFile::readTakesCapacityFromCount()
{
    // Records of nothing but zero bytes still count as entries: ten are read, and the eleventh,
    // added below, makes the full table grow to 20.
    writeBytes(path("PROCS.INI"), countBytes(10) + QByteArray(10 * 328, '\0'));
    ProcessTable table = readProcessTable(path("PROCS.INI"));
    QCOMPARE(table.count(), 10);
    QCOMPARE(table.capacity(), 10);
    table.add(newProcEntry());
    QCOMPARE(table.capacity(), 20);
}

void TestProcsFile::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");

    // The rows follow one rule: as many records are read as the count says, but no more than are
    // present whole. A negative count sets no limit, so -1 in front of three records gives three,
    // just as 7 does.
    const QByteArray three = record(0) + record(1) + record(2);
    QTest::newRow("empty file") << QByteArray() << QStringList();
    // One byte short of a count, so nothing is read, although the bytes present would look like a
    // 1.
    QTest::newRow("three bytes") << QByteArray("\x01\x00\x00", 3) << QStringList();
    QTest::newRow("count only") << countBytes(2) << QStringList();
    QTest::newRow("count smaller than the records: the count holds")
        << countBytes(2) + three << QStringList({"P0", "P1"});
    QTest::newRow("count too large: the whole records present")
        << countBytes(7) + three << QStringList({"P0", "P1", "P2"});
    // Behind the count stand 2 * 328 + 100 = 756 bytes, which hold two whole records; the
    // remaining 100 bytes are dropped.
    QTest::newRow("count too large, a record cut off at the end")
        << countBytes(3) + record(0) + record(1) + record(2).left(100) << QStringList({"P0", "P1"});
    QTest::newRow("negative count: the whole records present")
        << countBytes(-1) + three << QStringList({"P0", "P1", "P2"});
    QTest::newRow("most negative count")
        << countBytes(std::numeric_limits<qint32>::min()) + record(0) << QStringList({"P0"});
    // Reserving slots for this count before looking at the file's size would ask for hundreds of
    // gigabytes, and count times 328 does not fit into 32 bits.
    QTest::newRow("largest count, one record")
        << countBytes(std::numeric_limits<qint32>::max()) + record(0) << QStringList({"P0"});
    QTest::newRow("half a record") << countBytes(1) + record(0).left(164) << QStringList();
}

void TestProcsFile::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);

    writeBytes(path("PROCS.INI"), bytes);
    const ProcessTable table = readProcessTable(path("PROCS.INI"));
    QCOMPARE(table.names(), names);
    // The capacity follows the records really read, so a wrong count leaves no surplus slots.
    QCOMPARE(table.capacity(), int(names.size()));
}

void TestProcsFile::notRegularFilesCountAsMissing_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("missing") << "missing";
    QTest::newRow("directory") << "directory";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to a FIFO") << "link to fifo";
    QTest::newRow("link to a device") << "link to device";
    QTest::newRow("dangling link") << "dangling link";
}

void TestProcsFile::notRegularFilesCountAsMissing()
{
    QFETCH(QString, kind);

    const QString name = path("PROCS.INI");
    const QByteArray fifo = QFile::encodeName(path("fifo"));
    if (kind == QLatin1String("directory"))
        QVERIFY(QDir().mkdir(name));
    // Matches both "fifo" and "link to fifo": the pipe is made under its own name first, then
    // either renamed to PROCS.INI or linked from there.
    if (kind.contains(QLatin1String("fifo")))
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    if (kind == QLatin1String("fifo"))
        QVERIFY(QFile::rename(path("fifo"), name));
    if (kind == QLatin1String("link to fifo"))
        QVERIFY(QFile::link(path("fifo"), name));
    // /dev/zero would never end if it were read.
    if (kind == QLatin1String("link to device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), name));
    if (kind == QLatin1String("dangling link"))
        QVERIFY(QFile::link(path("nothing"), name));

    // A FIFO without a writer would block an ordinary open: this returns at once.
    const ProcessTable table = readProcessTable(name);
    QVERIFY(table.isEmpty());
    QCOMPARE(table.capacity(), 0);
}

void TestProcsFile::writeReplacesOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to a device") << "link to device";
    QTest::newRow("directory") << "directory";
}

void TestProcsFile::writeReplacesOnlyRegularFiles()
{
    QFETCH(QString, kind);

    const QString name = path("PROCS.INI");
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    if (kind == QLatin1String("link to device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), name));
    if (kind == QLatin1String("directory"))
        QVERIFY(QDir().mkdir(name));
    const QFileInfo before(name);

    ProcessTable table;
    table.add(newProcEntry());
    QVERIFY(!writeProcessTable(name, table));

    const QFileInfo after(name);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    // isFile() follows links, so this holds for the link to /dev/null as well: no regular file has
    // taken the place of what was there.
    QCOMPARE(after.isFile(), false);
    // QDir::System is needed for the FIFO to be listed at all. The single name also shows that the
    // failed write left no temporary file behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             QStringList({"PROCS.INI"}));
}

void TestProcsFile::writeThroughLinkKeepsTheLink()
{
    writeBytes(path("real.ini"), countBytes(0));
    // A writer that renames a finished file onto the name it was given would replace the link
    // itself. The new bytes have to arrive in real.ini, with the link still pointing there.
    QVERIFY(QFile::link(path("real.ini"), path("PROCS.INI")));
    ProcessTable table;
    table.add(procEntry(QStringLiteral("A"), QStringLiteral("a"), QString(), 1));
    QVERIFY(writeProcessTable(path("PROCS.INI"), table));
    QVERIFY(QFileInfo(path("PROCS.INI")).isSymLink());
    QCOMPARE(fileBytes(path("real.ini")), processTableBytes(table));
}

void TestProcsFile::writeIntoMissingDirectoryFails()
{
    QVERIFY(!writeProcessTable(path("no/such/dir/PROCS.INI"), ProcessTable()));
    // The writer does not create missing directories, not even the first one of the path.
    QVERIFY(!QFileInfo::exists(path("no")));
}

void TestProcsFile::failedWriteLeavesFileAsItWas()
{
    // Permissions do not hold back the super-user, so the write would succeed and the test would
    // prove nothing.
    if (runningAsRoot())
        QSKIP("the super-user writes into a read-only directory");
    const QByteArray old = countBytes(1) + record(5);
    writeBytes(path("PROCS.INI"), old);
    // Without write permission on the directory no file can be created in it or renamed, though
    // PROCS.INI itself could still be overwritten. The write must fail even so, because
    // overwriting in place could leave half a table after an error.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ProcessTable table;
    table.add(newProcEntry());
    table.add(newProcEntry());
    // The result is kept until the permissions are restored. A failing QVERIFY returns at once,
    // and the directory would then stay read-only and could not be cleared away.
    const bool written = writeProcessTable(path("PROCS.INI"), table);
    QFile::setPermissions(m_dir->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!written);
    QCOMPARE(fileBytes(path("PROCS.INI")), old);
}

QTEST_GUILESS_MAIN(TestProcsFile)
#include "tst_procsfile.moc"
