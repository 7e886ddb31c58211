/*
 * Checks how a path is split into directory, name, extension and directory levels, and how an
 * absolute target becomes a link relative to a base file. The two table-driven tests compare one
 * row at a time: the data slot fills named columns and the test slot fetches them by those names.
 * The link function rewrites its target argument in place, so the tests pass a variable and
 * compare that same variable afterwards. The last test builds its paths from kLinkLimit instead of
 * a table, because its cases sit right at the limit.
 */
#include "dialogs/pathparts.h"
#include "dialogs/relativelink.h"

#include <QtTest>

class TestRelativeLink : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its table by name: splitsPath_data() feeds splitsPath(). Rename
    // both together, or the QFETCH lines find no data.
    void splitsPath_data();
    void splitsPath();
    void makesRelativeLinks_data();
    void makesRelativeLinks();
    void cutsOverlongLinks();
};

void TestRelativeLink::splitsPath_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QStringList>("levels");

    QTest::newRow("file two levels down") << "/WWW/SUB/PAGE.HTM"
                                          << "/WWW/SUB/"
                                          << "PAGE"
                                          << ".HTM" << QStringList{"WWW", "SUB"};
    QTest::newRow("file in the root") << "/PAGE.HTM"
                                      << "/"
                                      << "PAGE"
                                      << ".HTM" << QStringList{};
    // With nothing after the last slash the whole string is the directory, so name and extension
    // are empty and WORK still counts as a level.
    QTest::newRow("directory with a trailing slash") << "/WORK/"
                                                     << "/WORK/"
                                                     << ""
                                                     << "" << QStringList{"WORK"};
    // The dot is looked for after the last slash only; otherwise "a.b" would yield the extension
    // ".b/c/README".
    QTest::newRow("dot in a directory, none in the name") << "/a.b/c/README"
                                                          << "/a.b/c/"
                                                          << "README"
                                                          << "" << QStringList{"a.b", "c"};
    QTest::newRow("extension from the last dot") << "/w/pic.old.gif"
                                                 << "/w/"
                                                 << "pic.old"
                                                 << ".gif" << QStringList{"w"};
    // dir keeps the path exactly as written, doubled slashes included, while levels drops the
    // empty pieces between them.
    QTest::newRow("doubled slashes give no empty level") << "//x//y/z.htm"
                                                         << "//x//y/"
                                                         << "z"
                                                         << ".htm" << QStringList{"x", "y"};
}

void TestRelativeLink::splitsPath()
{
    QFETCH(QString, fileName);
    QFETCH(QString, dir);
    QFETCH(QString, name);
    QFETCH(QString, ext);
    QFETCH(QStringList, levels);

    // In the rows above, dir, name and ext joined together give back fileName unchanged.
    const PathParts p(fileName);
    QCOMPARE(p.dir, dir);
    QCOMPARE(p.name, name);
    QCOMPARE(p.ext, ext);
    QCOMPARE(p.levels, levels);
}

void TestRelativeLink::makesRelativeLinks_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("link");

    QTest::newRow("same directory") << "/WWW/INDEX.HTM"
                                    << "/WWW/PIC.GIF"
                                    << "PIC.GIF";
    QTest::newRow("one level deeper, target keeps its case") << "/WWW/INDEX.HTM"
                                                             << "/WWW/img/Pic.gif"
                                                             << "img/Pic.gif";
    QTest::newRow("one level up") << "/WWW/SUB/PAGE.HTM"
                                  << "/WWW/A.GIF"
                                  << "../A.GIF";
    // Only A is shared. The base has B and D below it, which makes two "../", and then the rest of
    // the target, X/Y.GIF, follows.
    QTest::newRow("two up, two down") << "/A/B/D/P.HTM"
                                      << "/A/X/Y.GIF"
                                      << "../../X/Y.GIF";
    // Without a shared first directory the target stays absolute instead of climbing to the root
    // with "../".
    QTest::newRow("no common directory") << "/WWW/PAGE.HTM"
                                         << "/OTHER/B.HTM"
                                         << "/OTHER/B.HTM";
    QTest::newRow("base in the root") << "/PAGE.HTM"
                                      << "/WWW/A.GIF"
                                      << "/WWW/A.GIF";
    // The base may be a bare directory. Its trailing slash makes WORK a level of the base and not
    // a file name, so the target counts as being in the same directory.
    QTest::newRow("untitled document: start directory") << "/WORK/"
                                                        << "/WORK/X.HTM"
                                                        << "X.HTM";
    QTest::newRow("start directory, target deeper") << "/WORK/"
                                                    << "/WORK/pics/X.GIF"
                                                    << "pics/X.GIF";
    QTest::newRow("target in the root") << "/WWW/PAGE.HTM"
                                        << "/A.GIF"
                                        << "/A.GIF";
    // Both directories are "/" and therefore equal, so the bare name is enough, unlike the two
    // rows where just one side is in the root.
    QTest::newRow("both in the root") << "/PAGE.HTM"
                                      << "/A.GIF"
                                      << "A.GIF";
    // The file system tells www from WWW: these are different directories.
    QTest::newRow("directories differing in case only") << "/WWW/INDEX.HTM"
                                                        << "/www/img/Pic.gif"
                                                        << "/www/img/Pic.gif";
    QTest::newRow("common start, differing in case below") << "/home/u/Site/index.html"
                                                           << "/home/u/site/a.png"
                                                           << "../site/a.png";
    // Levels are compared whole: "web" is a prefix of "website" but a different directory, so the
    // link goes up one step first.
    QTest::newRow("a name that only begins like the base's level") << "/home/u/web/index.html"
                                                                   << "/home/u/website/a.html"
                                                                   << "../website/a.html";
    // The link is plain text at this point: the blank is not turned into %20 and the ß is not
    // escaped.
    QTest::newRow("blanks and non-ASCII names kept") << "/home/u/Mes pages/index.html"
                                                     << "/home/u/Mes pages/Bilder/Straße 1.gif"
                                                     << "Bilder/Straße 1.gif";
    QTest::newRow("empty base leaves the target alone") << ""
                                                        << "/WWW/A.GIF"
                                                        << "/WWW/A.GIF";
}

void TestRelativeLink::makesRelativeLinks()
{
    QFETCH(QString, base);
    QFETCH(QString, target);
    QFETCH(QString, link);

    makeRelativeLink(base, target);
    QCOMPARE(target, link);
}

// A base many levels below the common directory needs more "../" than the
// target has characters: the link is cut at the limit, never longer.
void TestRelativeLink::cutsOverlongLinks()
{
    // The base lies 600 levels below /x, so the full link would take 600 * 3 + 7 = 1807
    // characters. The test needs kLinkLimit to be no higher than that.
    const QString deep =
        QStringLiteral("/x") + QStringLiteral("/d").repeated(600) + QStringLiteral("/page.html");
    QString target = QStringLiteral("/x/pic.gif");
    makeRelativeLink(deep, target);
    QCOMPARE(target.size(), kLinkLimit);
    QVERIFY(target.startsWith(QStringLiteral("../../")));

    // Just under the limit nothing is cut.
    const int ups = (kLinkLimit - 7) / 3;
    // "pic.gif" takes 7 characters and each "../" takes 3, so ups is the largest number of steps
    // that still fits. The division rounds down, which leaves the link at most 2 characters short
    // of the limit.
    const QString base =
        QStringLiteral("/x") + QStringLiteral("/d").repeated(ups) + QStringLiteral("/p.html");
    QString fits = QStringLiteral("/x/pic.gif");
    makeRelativeLink(base, fits);
    QCOMPARE(fits, QStringLiteral("../").repeated(ups) + QStringLiteral("pic.gif"));

    // A cut never splits a character outside the Basic Multilingual Plane.
    const QString wide = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    // Relative to /x/ the link starts with kLinkLimit - 1 letters, so the first half of the
    // surrogate pair falls on the last allowed position and the second half just beyond it.
    const QString below = QStringLiteral("/x/") + QStringLiteral("y").repeated(kLinkLimit - 1) + wide +
                          QStringLiteral("z/a.gif");
    QString cut = below;
    makeRelativeLink(QStringLiteral("/x/p.html"), cut);
    // The half pair is dropped as well, which makes this link one unit shorter than the limit.
    QCOMPARE(cut.size(), kLinkLimit - 1);
    QVERIFY(!cut.back().isHighSurrogate());
}

// No widgets are used, so the test runs without a GUI application object. The .moc include below
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestRelativeLink)
#include "tst_relativelink.moc"
