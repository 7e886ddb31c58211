/*
 * Checks that gifSize reads width and height from a GIF named by a path or with a file: prefix,
 * and gives an empty optional for what it refuses. Both the extension and the content count: a GIF
 * called .txt and a JPEG called .gif are turned down alike. Relative names depend on the process's
 * current directory, so init moves into the fixtures and cleanup moves back. The last test
 * compares the results with those of file(1) on pictures found on the system.
 */
#include "dialogs/gifsize.h"
#include "support/privileges.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

class TestGifSize : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsFixtures_data();
    void readsFixtures();
    void missingFileGivesNoSize();
    void agreesWithFileOnShippedGifs();

private:
    QString m_savedDir;
};

// VELLIX_FIXTURES must be a string literal with an absolute path: init changes the current
// directory, and the file: rows are built on the path's leading slash.
static const QString kFixtures = QStringLiteral(VELLIX_FIXTURES "/gif");

// Relative names count from the current directory: the fixtures' own.
void TestGifSize::init()
{
    m_savedDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(kFixtures));
}

// Runs after a failed check too, which matters for missingFileGivesNoSize, as that test moves into
// a temporary directory of its own.
void TestGifSize::cleanup()
{
    QDir::setCurrent(m_savedDir);
}

void TestGifSize::readsFixtures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QSize>("size");

    const QString abs = kFixtures + QLatin1Char('/');
    QTest::newRow("GIF87a") << "screen87a.gif" << true << QSize(320, 200);
    // 300 does not fit in one byte, so a reader that took the low byte alone would report 44.
    QTest::newRow("GIF89a, width above 255") << "wide89a.gif" << true << QSize(300, 2);
    QTest::newRow("upper-case extension") << "UPPER.GIF" << true << QSize(16, 32);
    QTest::newRow("absolute path") << abs + "screen87a.gif" << true << QSize(320, 200);
    QTest::newRow("file:/// and an absolute path")
        << "file://" + abs + "screen87a.gif" << true << QSize(320, 200);
    QTest::newRow("file: and a relative name") << "file:wide89a.gif" << true << QSize(300, 2);
    QTest::newRow("relative name with ..") << "../gif/UPPER.GIF" << true << QSize(16, 32);
    // A GIF has six bytes of signature, then two each for width and height, low byte first: 01 02
    // gives 0x0201, which is 513, and 03 04 gives 0x0403, which is 1027.
    QTest::newRow("exactly the ten bytes the size needs") << "ten.gif" << true << QSize(0x0201, 0x0403);
    QTest::newRow("FILE: is not the prefix") << "FILE:///" + abs.mid(1) + "screen87a.gif" << false << QSize();
    QTest::newRow("wrong signature") << "wrongsig.gif" << false << QSize();
    QTest::newRow("shorter than ten bytes") << "short.gif" << false << QSize();
    QTest::newRow("JPEG") << "photo.jpg" << false << QSize();
    QTest::newRow("JPEG named .gif") << "jpeg-named.gif" << false << QSize();
    QTest::newRow("GIF content, other extension") << "screen87a.txt" << false << QSize();
    QTest::newRow("name still being typed") << "screen87a.gi" << false << QSize();
    QTest::newRow("empty name") << "" << false << QSize();
    QTest::newRow("bare file:") << "file:" << false << QSize();
}

void TestGifSize::readsFixtures()
{
    QFETCH(QString, name);
    QFETCH(bool, found);
    QFETCH(QSize, size);

    const std::optional<QSize> result = gifSize(name);
    QCOMPARE(result.has_value(), found);
    if (found)
        QCOMPARE(*result, size);
}

void TestGifSize::missingFileGivesNoSize()
{
    QVERIFY(!gifSize(QStringLiteral("no such picture.gif")));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QFile::copy(kFixtures + QStringLiteral("/screen87a.gif"), dir.filePath(QStringLiteral("x.gif"))));
    QVERIFY(QDir::setCurrent(dir.path()));
    // Reading the copy successfully first shows that the failure at the end comes from the
    // permissions taken away, not from the file.
    QCOMPARE(gifSize(QStringLiteral("x.gif")), std::optional<QSize>(QSize(320, 200)));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.gif")));
    QVERIFY(!gifSize(QStringLiteral("folder.gif")));
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("x.gif")), QFileDevice::Permissions()));
    // Permissions do not keep root from reading, so the last check would fail for it; the checks
    // above have run by now.
    if (runningAsRoot())
        QSKIP("root reads any file");
    QVERIFY(!gifSize(QStringLiteral("x.gif")));
}

// GIF files that Debian packages ship, against the sizes file(1) reports.
void TestGifSize::agreesWithFileOnShippedGifs()
{
    const QString fileProgram = QStandardPaths::findExecutable(QStringLiteral("file"));
    if (fileProgram.isEmpty())
        QSKIP("file(1) is not installed");
    QStringList gifs;
    QDirIterator it(QStringLiteral("/usr/share"), {QStringLiteral("*.gif"), QStringLiteral("*.GIF")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext() && gifs.size() < 12)
        gifs << it.next();
    if (gifs.isEmpty())
        QSKIP("no GIF files under /usr/share");

    static const QRegularExpression sizeText(
        QStringLiteral("GIF image data, version 8[79]a, (\\d+) x (\\d+)"));
    int compared = 0;
    for (const QString &gif : std::as_const(gifs)) {
        QProcess file;
        file.start(fileProgram, {QStringLiteral("-b"), gif});
        QVERIFY(file.waitForFinished());
        const QRegularExpressionMatch m = sizeText.match(QString::fromUtf8(file.readAllStandardOutput()));
        const std::optional<QSize> size = gifSize(gif);
        // Where file(1) sees no GIF, gifSize must find none either. Such files do not count
        // towards compared, and a run with nothing compared is reported as skipped, not passed.
        if (!m.hasMatch()) {
            QVERIFY2(!size, qPrintable(gif));
            continue;
        }
        QVERIFY2(size, qPrintable(gif));
        QCOMPARE(*size, QSize(m.captured(1).toInt(), m.captured(2).toInt()));
        ++compared;
    }
    if (compared == 0)
        QSKIP("none of the GIF files found is one file(1) reads as a GIF");
}

QTEST_GUILESS_MAIN(TestGifSize)
#include "tst_gifsize.moc"
