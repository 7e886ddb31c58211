// Patterns as Find, Change All and the search in files match them: plain
// texts and regular expressions over UTF-8, with byte offsets, and the
// replacement of a regular expression with its groups.
#include "markup/replaceall.h"
#include "markup/replacetemplate.h"
#include "markup/textpattern.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// Every match as "start-end" (byte offsets) or "start-end=replacement".
QStringList allMatches(const TextPattern &pattern, const QByteArray &text, qsizetype from, qsizetype to,
                       const QString *replace = nullptr)
{
    // One string for each match, in the order found, so that a whole search can be compared with a
    // QStringList in a single step and a failure shows the first entry that differs.
    QStringList found;
    pattern.forEachMatch(
        text, from, to,
        [&](const TextPattern::Match &match) {
            QString entry = QStringLiteral("%1-%2").arg(match.start).arg(match.end);
            // The replacement is read only when the caller passed a template. Without one, the
            // entry holds the offsets alone.
            if (replace)
                entry += QLatin1Char('=') + QString::fromUtf8(match.replacement);
            found << entry;
            return true;
        },
        replace);
    return found;
}

} // namespace

// Tests three layers in turn: the matches of a TextPattern, the replacement text made for each
// match, and replaceAll, which joins these into one changed span.
class TestTextPattern : public QObject {
    Q_OBJECT

private slots:
    void matches_data();
    void matches();
    void replacements_data();
    void replacements();
    void invalidPatternSaysWhy_data();
    void invalidPatternSaysWhy();
    void emptyMatchAtTheStartIsPassedOver();
    void changeAllWithPattern_data();
    void changeAllWithPattern();
    void literalChangeAllAgreesWithThePatternOne();
};

void TestTextPattern::matches_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("regex");
    // Byte offset where matches may begin. The text before it is not cut away: a lookbehind or a
    // caret still sees it, as two of the rows check.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to"); // -1: the end
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("plain text, any case") << QByteArray("Cat cat CAT") << "cat" << false << false << 0 << -1
                                          << QStringList{"0-3", "4-7", "8-11"};
    QTest::newRow("plain text, exact case")
        << QByteArray("Cat cat CAT") << "cat" << true << false << 0 << -1 << QStringList{"4-7"};
    // As a plain text the dot stands for itself, so "axb" at 4 is no match; the next row has the
    // same text with the dot as an expression and finds both.
    QTest::newRow("regex special characters are plain in a text")
        << QByteArray("a.b axb") << "a.b" << false << false << 0 << -1 << QStringList{"0-3"};
    QTest::newRow("regex dot") << QByteArray("a.b axb") << "a.b" << false << true << 0 << -1
                               << QStringList{"0-3", "4-7"};
    QTest::newRow("regex, any case") << QByteArray("<P><p>") << "<p>" << false << true << 0 << -1
                                     << QStringList{"0-3", "3-6"};
    QTest::newRow("regex, exact case")
        << QByteArray("<P><p>") << "<p>" << true << true << 0 << -1 << QStringList{"3-6"};
    QTest::newRow("caret at every line")
        << QByteArray("ab\nab\nxab") << "^ab" << true << true << 0 << -1 << QStringList{"0-2", "3-5"};
    QTest::newRow("dollar at every line")
        << QByteArray("ab\nab\nabx") << "ab$" << true << true << 0 << -1 << QStringList{"0-2", "3-5"};
    QTest::newRow("dot does not cross a line break")
        << QByteArray("a\nb") << "a.b" << true << true << 0 << -1 << QStringList{};
    QTest::newRow("a line break matched by \\n")
        << QByteArray("a\nb") << "a\\nb" << true << true << 0 << -1 << QStringList{"0-3"};
    // The first letter takes bytes 0 and 1 and the emoji bytes 4 to 7, which puts the two x at 2
    // and 8. Counted in UTF-16 units they would be at 1 and 5.
    QTest::newRow("offsets are bytes of UTF-8") << QByteArray("\xC3\xA4x \xF0\x9F\x98\x80x") << "x" << true
                                                << true << 0 << -1 << QStringList{"2-3", "8-9"};
    QTest::newRow("a letter outside ASCII in any case")
        << QByteArray("\xC3\x84 \xC3\xA4") << "\xC3\xA4" << false << true << 0 << -1
        << QStringList{"0-2", "3-5"};
    QTest::newRow("from skips the matches before it")
        << QByteArray("ab ab ab") << "ab" << true << true << 1 << -1 << QStringList{"3-5", "6-8"};
    // The first match takes "bc " from 1 to 4. The next b, at 5, would need bytes up to 8, past
    // the limit of 6, so it is not reported, not even shortened.
    QTest::newRow("a match cut off by to ends the search")
        << QByteArray("abc abcd") << "b.." << true << true << 0 << 6 << QStringList{"1-4"};
    QTest::newRow("the text before from counts for a lookbehind")
        << QByteArray("xab ab") << "(?<=x)ab" << true << true << 1 << -1 << QStringList{"1-3"};
    QTest::newRow("the caret sees the line break before from")
        << QByteArray("ab\nab") << "^ab" << true << true << 1 << -1 << QStringList{"3-5"};
    // After a match of no length the search has to move on by itself, or it would find the same
    // place for ever. Line starts are at 0, at 3 for the empty line and at 4.
    QTest::newRow("empty matches, each once")
        << QByteArray("ab\n\ncd") << "^" << true << true << 0 << -1 << QStringList{"0-0", "3-3", "4-4"};
    QTest::newRow("an empty match at the end")
        << QByteArray("ab") << "$" << true << true << 0 << -1 << QStringList{"2-2"};
    QTest::newRow("empty plain text matches nothing")
        << QByteArray("abc") << "" << true << false << 0 << -1 << QStringList{};
    // To a regular expression engine an empty pattern matches at every position; here it is taken
    // as nothing to look for, like the empty plain text.
    QTest::newRow("empty expression matches nothing")
        << QByteArray("abc") << "" << true << true << 0 << -1 << QStringList{};
    // FF cannot occur in UTF-8, yet it has to count as one byte when offsets are worked out, so
    // the first x is at 1 and the second, behind a two-byte letter, at 4.
    QTest::newRow("an invalid byte stays one character")
        << QByteArray("\xFFx\xC3\xA4x") << "x" << true << true << 0 << -1 << QStringList{"1-2", "4-5"};
}

void TestTextPattern::matches()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, find);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, regex);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, expected);

    const TextPattern pattern(find, caseSensitive ? LetterCase::Matched : LetterCase::Ignored,
                              regex ? PatternKind::RegularExpression : PatternKind::Plain);
    // Holds for the rows with an empty text to find as well: such a pattern matches nothing but is
    // no error.
    QVERIFY(pattern.isValid());
    QCOMPARE(pattern.isRegularExpression(), regex);
    QCOMPARE(allMatches(pattern, text, from, to < 0 ? text.size() : to), expected);
}

void TestTextPattern::replacements_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");

    const QByteArray page("<a href=\"old.html\">Old</a>");
    // Raw strings, so the backslashes reach the pattern and the template as a user would type
    // them. The match runs from 3 to 18, and \1 holds "old".
    QTest::newRow("backslash groups") << R"(href="(\w+)\.html")"
                                      << R"(href="\1.htm")" << page << QStringList{"3-18=href=\"old.htm\""};
    QTest::newRow("dollar groups") << "(<a) (href)"
                                   << "$2 $1" << page << QStringList{"0-7=href <a"};
    // The braces mark where the group number ends. The match "Ol" at 19 gives its second group,
    // "l", followed by a plain x.
    QTest::newRow("braced group") << "(O)(l)"
                                  << "${2}x" << page << QStringList{"19-21=lx"};
    QTest::newRow("the whole match") << "Old"
                                     << "[$&|$0|\\0]" << page << QStringList{"19-22=[Old|Old|Old]"};
    // The pattern has one group, so $10 is read as group 1 followed by the digit 0, which gives
    // "O0".
    QTest::newRow("two digits name a group only when it exists")
        << "(O)"
        << "$10" << QByteArray("O") << QStringList{"0-1=O0"};
    QTest::newRow("a group that does not exist stays as typed")
        << "(O)"
        << "$2\\2" << QByteArray("O") << QStringList{"0-1=$2\\2"};
    // Undoubled, the template reads a\nb\tc\\d$$e\q. It gives a line break, a tab, one backslash
    // and one dollar sign, while the unknown \q stays as typed.
    QTest::newRow("escapes") << "O"
                             << "a\\nb\\tc\\\\d$$e\\q" << QByteArray("O")
                             << QStringList{"0-1=a\nb\tc\\d$e\\q"};
    // The group exists in the pattern but matched nothing, so it gives an empty text. That differs
    // from a group the pattern does not have, whose reference is kept.
    QTest::newRow("a group that took no part gives nothing")
        << "(x)?O"
        << "[\\1]" << QByteArray("O") << QStringList{"0-1=[]"};
    // The match covers all 11 bytes, five for the first word, one for the space and five for the
    // second. Groups are cut out in whole characters.
    QTest::newRow("groups outside ASCII")
        << "(\\S+) (\\S+)"
        << "$2 $1" << QByteArray("\xC3\xA9t\xC3\xA9 hiver") << QStringList{"0-11=hiver \xC3\xA9t\xC3\xA9"};
}

void TestTextPattern::replacements()
{
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);

    const TextPattern pattern(find, LetterCase::Matched, PatternKind::RegularExpression);
    QVERIFY2(pattern.isValid(), qPrintable(pattern.errorString()));
    QCOMPARE(allMatches(pattern, text, 0, text.size(), &replace), expected);
}

void TestTextPattern::invalidPatternSaysWhy_data()
{
    QTest::addColumn<QString>("find");
    // Where the error is noticed, as an index into the pattern. An unclosed bracket shows only at
    // the end, at 3 or 4, while the star with nothing before it is found at its own place, 3.
    QTest::addColumn<int>("offset");

    QTest::newRow("unclosed group") << "(ab" << 3;
    QTest::newRow("unclosed class") << "a[bc" << 4;
    QTest::newRow("nothing to repeat") << "ab|*" << 3;
}

void TestTextPattern::invalidPatternSaysWhy()
{
    QFETCH(QString, find);
    QFETCH(int, offset);

    const TextPattern pattern(find, LetterCase::Matched, PatternKind::RegularExpression);
    QVERIFY(!pattern.isValid());
    QVERIFY(pattern.matchesNothing());
    QCOMPARE(pattern.errorOffset(), offset);
    // Compared with Qt's own message for the same pattern, so the test does not depend on the
    // wording.
    QCOMPARE(pattern.errorString(), QRegularExpression(find).errorString());
    QVERIFY(!pattern.errorString().isEmpty());
    // The text holds each of the three patterns letter for letter and is 13 bytes long. A broken
    // expression that was searched for as plain text would therefore find something and fail here.
    QCOMPARE(allMatches(pattern, "(ab a[bc ab|*", 0, 13), QStringList());
    // The same text as plain text is no error.
    QVERIFY(TextPattern(find, LetterCase::Matched, PatternKind::Plain).isValid());
}

void TestTextPattern::emptyMatchAtTheStartIsPassedOver()
{
    const TextPattern pattern("^", LetterCase::Matched, PatternKind::RegularExpression);
    const QByteArray text("ab\ncd");
    const auto atStart = pattern.firstMatch(text, 0, text.size());
    QVERIFY(atStart);
    QCOMPARE(atStart->start, 0);
    // With true as the last argument, an empty match exactly at the start is skipped. Without it,
    // searching again from the same place would give 0 again and not get on; with it, the next
    // line start, 3, is found.
    const auto moved = pattern.firstMatch(text, 0, text.size(), true);
    QVERIFY(moved);
    QCOMPARE(moved->start, 3);
    // A match that is not empty is taken where the search starts.
    const auto word = TextPattern("ab", LetterCase::Matched, PatternKind::RegularExpression)
                          .firstMatch(text, 0, text.size(), true);
    QVERIFY(word);
    QCOMPARE(word->start, 0);
}

void TestTextPattern::changeAllWithPattern_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<int>("count");
    // Counts characters from the beginning of the range, not of the text. spanLength runs from
    // there to the end of the last match, and replaced holds the new text for this span only, with
    // the unchanged parts between the matches.
    QTest::addColumn<int>("spanStart");
    QTest::addColumn<int>("spanLength");
    QTest::addColumn<QByteArray>("replaced");

    QTest::newRow("groups") << QByteArray("x <b>a</b> <b>c</b>") << 0 << 20 << "<b>(.)</b>"
                            << "<strong>$1</strong>" << 2 << 2 << 17
                            << QByteArray("<strong>a</strong> <strong>c</strong>");
    // As in Perl, no line starts after a line break that ends the text.
    QTest::newRow("indent every line") << QByteArray("a\nb\n") << 0 << 4 << "^"
                                       << "  " << 2 << 0 << 2 << QByteArray("  a\n  ");
    // The matches are at 2 and 4, so the span is "a a". It starts at 0 because the range itself
    // starts at 2.
    QTest::newRow("only inside the range") << QByteArray("a a a a") << 2 << 5 << "a"
                                           << "b" << 2 << 0 << 3 << QByteArray("b b");
    // The x is byte 5 but character 3, after two letters of two bytes each and a space; the span
    // is one character long.
    QTest::newRow("counted in characters") << QByteArray("\xC3\xA4\xC3\xA4 x") << 0 << 6 << "x"
                                           << "\xC3\xBC" << 1 << 3 << 1 << QByteArray("\xC3\xBC");
    QTest::newRow("no match") << QByteArray("abc") << 0 << 3 << "z+"
                              << "y" << 0 << 0 << 0 << QByteArray();
}

void TestTextPattern::changeAllWithPattern()
{
    QFETCH(QByteArray, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(int, count);
    QFETCH(int, spanStart);
    QFETCH(int, spanLength);
    QFETCH(QByteArray, replaced);

    const ReplaceAllResult result = replaceAll(
        text, from, to, TextPattern(find, LetterCase::Matched, PatternKind::RegularExpression), replace);
    QCOMPARE(result.count, count);
    QCOMPARE(result.spanStart, spanStart);
    QCOMPARE(result.spanLength, spanLength);
    QCOMPARE(result.replaced, replaced);
    // The length is in code points, hence the detour over UCS-4: the two-byte letter of the row
    // above counts once, where the size of the byte array would say two.
    QCOMPARE(result.replacedLength, QString::fromUtf8(replaced).toUcs4().size());
}

// A plain text through the pattern path gives what the one-pass Change All gives.
void TestTextPattern::literalChangeAllAgreesWithThePatternOne()
{
    // The letters outside ASCII make byte and character counts differ before and after the last
    // match, so a path that mixes up the two gives another span.
    const QByteArray text("one ONE \xC3\x96ne one\xC3\xB6");
    for (const bool caseSensitive : {true, false}) {
        const ReplaceAllResult plain = replaceAll(text, "one", "two", caseSensitive);
        const ReplaceAllResult viaPattern = replaceAll(
            text, 0, text.size(),
            TextPattern("one", caseSensitive ? LetterCase::Matched : LetterCase::Ignored, PatternKind::Plain),
            "two");
        // The two results are compared field by field with each other, not with fixed numbers. The
        // rows of the tests above give the fixed values for the pattern path.
        QCOMPARE(viaPattern.count, plain.count);
        QCOMPARE(viaPattern.spanStart, plain.spanStart);
        QCOMPARE(viaPattern.spanLength, plain.spanLength);
        QCOMPARE(viaPattern.replaced, plain.replaced);
        QCOMPARE(viaPattern.replacedLength, plain.replacedLength);
    }
}

// Starts a QCoreApplication only, which is enough as no widget is made; the test needs no display.
QTEST_GUILESS_MAIN(TestTextPattern)
#include "tst_textpattern.moc"
