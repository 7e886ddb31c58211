/*
 * Checks how file name patterns become globs that match in either case. One test compares the
 * exact text from caseInsensitiveGlob, the other runs the globs from dialogGlobs against file
 * names, so it fixes what matches and not how the globs are spelled. Qt Test calls a _data slot
 * first, then the slot of the same name once per row.
 */
#include "core/filepatterns.h"

#include <QRegularExpression>
#include <QtTest>

class TestFilePatterns : public QObject {
    Q_OBJECT

private slots:
    void glob_data();
    void glob();
    void matchesEitherCase_data();
    void matchesEitherCase();
};

void TestFilePatterns::glob_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("glob");
    QTest::newRow("extension") << "*.HTM?"
                               << "*.[hH][tT][mM]?";
    QTest::newRow("digits stay") << "*.MP3"
                                 << "*.[mM][pP]3";
    // Letters already in a class gain their other case inside the same brackets, so [AB] becomes
    // [aAbB] and not a nested class.
    QTest::newRow("existing class") << "*.[AB]X"
                                    << "*.[aAbB][xX]";
    QTest::newRow("no letters") << "*"
                                << "*";
}

void TestFilePatterns::glob()
{
    QFETCH(QString, pattern);
    QFETCH(QString, glob);
    QCOMPARE(caseInsensitiveGlob(pattern), glob);
}

void TestFilePatterns::matchesEitherCase_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    QTest::newRow("lower") << "*.HTM?"
                           << "index.html" << true;
    QTest::newRow("mixed") << "*.HTM?"
                           << "Index.Html" << true;
    QTest::newRow("upper") << "*.GIF"
                           << "LOGO.GIF" << true;
    QTest::newRow("other extension") << "*.GIF"
                                     << "logo.png" << false;
    QTest::newRow("trailing question mark may match nothing") << "*.HTM?"
                                                              << "index.htm" << true;
    QTest::newRow("but not two characters") << "*.HTM?"
                                            << "index.htmlx" << false;
    QTest::newRow("inner question mark needs one") << "A?.TXT"
                                                   << "a.txt" << false;
}

void TestFilePatterns::matchesEitherCase()
{
    QFETCH(QString, pattern);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    bool matched = false;
    // One pattern may give several globs, and one hit is enough. A glob's ? needs exactly one
    // character, so *.HTM? takes more than a single glob to accept index.htm too. The converted
    // expression is anchored, which keeps index.htmlx out.
    for (const QString &glob : dialogGlobs(pattern))
        matched |=
            QRegularExpression(QRegularExpression::wildcardToRegularExpression(glob)).match(name).hasMatch();
    QCOMPARE(matched, matches);
}

QTEST_MAIN(TestFilePatterns)
#include "tst_filepatterns.moc"
