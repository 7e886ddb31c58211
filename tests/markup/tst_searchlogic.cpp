/*
 * Checks the search side of the editor with Qt Test: the recent-search list, replacing all
 * matches, counting UTF-8 characters, turning a line number into an index, and finding text in an
 * edit control. Most tests are table driven, with a slot ending in _data filling rows that the
 * slot of the same name fetches and compares. Two others draw text from a seeded generator and
 * compare the tested function with a slower, simpler way to the same answer. Positions and lengths
 * are counted in characters, not bytes, so many inputs hold letters that take several bytes in
 * UTF-8.
 */
#include "common/utf8.h"
#include "editor/editcontrol.h"
#include "markup/editsearch.h"
#include "markup/findservice.h"
#include "markup/gotoline.h"
#include "markup/replaceall.h"
#include "markup/searchhistory.h"

#include <QRandomGenerator>
#include <QtTest>

// Qt Test runs the private slots as tests and pairs a slot with its _data slot by name, so both
// must be renamed together. Several slots share their name with the free function they test.
// Inside the class the member hides that function, which is why the calls are written with a
// leading ::.
class TestSearchLogic : public QObject {
    Q_OBJECT

private slots:
    void history_data();
    void history();
    void replaceAll_data();
    void replaceAll();
    void replaceAllMatchesStepwiseSearch();
    void utf8LengthCountsCharacters();
    void goToLineIndex_data();
    void goToLineIndex();
    void findService_data();
    void findService();
    void findServiceFindsNextOnRepeat();
};

void TestSearchLogic::history_data()
{
    QTest::addColumn<QStringList>("entered");
    QTest::addColumn<QStringList>("expected");

    // Eleven distinct entries are one more than the list keeps, so "1" must fall out. The second
    // input enters 1 to 10 and then "5" again, which fills the list exactly before repeating an
    // entry.
    QStringList eleven;
    for (int i = 1; i <= 11; ++i)
        eleven << QString::number(i);
    QStringList tenThenFifth = eleven.mid(0, 10);
    tenThenFifth << "5";

    QTest::newRow("most recent first") << QStringList{"a", "b", "c"} << QStringList{"c", "b", "a"};
    QTest::newRow("third entry moves to the top")
        << QStringList{"a", "b", "c", "d", "b"} << QStringList{"b", "d", "c", "a"};
    QTest::newRow("first entry again changes nothing") << QStringList{"a", "b", "b"} << QStringList{"b", "a"};
    // Empty text is neither stored nor allowed to disturb the order, whether it comes between
    // entries or last.
    QTest::newRow("empty text changes nothing") << QStringList{"a", "", "b", ""} << QStringList{"b", "a"};
    QTest::newRow("case counts") << QStringList{"abc", "ABC"} << QStringList{"ABC", "abc"};
    QTest::newRow("eleventh pushes the oldest out")
        << eleven << QStringList{"11", "10", "9", "8", "7", "6", "5", "4", "3", "2"};
    // The old "5" has to be taken out before the limit of ten is applied. Trimming first would
    // lose "1" although the list still holds only ten different entries.
    QTest::newRow("moving up in a full list drops nothing")
        << tenThenFifth << QStringList{"5", "10", "9", "8", "7", "6", "4", "3", "2", "1"};
}

void TestSearchLogic::history()
{
    QFETCH(QStringList, entered);
    QFETCH(QStringList, expected);

    SearchHistory history;
    for (const QString &text : entered)
        history.enter(text);
    QCOMPARE(history.entries(), expected);
}

void TestSearchLogic::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");

    QTest::newRow("three matches") << "cat, cat and cat"
                                   << "cat"
                                   << "dog" << true << "dog, dog and dog" << 3;
    QTest::newRow("no match") << "cat"
                              << "dog"
                              << "x" << true << "cat" << 0;
    QTest::newRow("empty find text") << "cat"
                                     << ""
                                     << "x" << false << "cat" << 0;
    // Matches are taken from left to right and the search goes on behind each one: "aa" matches at
    // 0 and 2, and the fifth "a" is left over.
    QTest::newRow("matches do not overlap") << "aaaaa"
                                            << "aa"
                                            << "X" << true << "XXa" << 2;
    // Inserted text must not be searched again, or the "a" inside "aa" would match without end.
    QTest::newRow("replacement holding the search text") << "a-a"
                                                         << "a"
                                                         << "aa" << true << "aa-aa" << 2;
    QTest::newRow("deleting") << "<B>x<B>"
                              << "<B>"
                              << "" << true << "x" << 2;
    QTest::newRow("ASCII letters in any case") << "Cat cAT CAT"
                                               << "cat"
                                               << "dog" << false << "dog dog dog" << 3;
    QTest::newRow("case-sensitive takes the exact case") << "Cat cAT cat"
                                                         << "cat"
                                                         << "dog" << true << "Cat cAT dog" << 1;
    QTest::newRow("whole text is one match") << "abc"
                                             << "ABC"
                                             << "z" << false << "z" << 1;
    QTest::newRow("match at the very end") << "xxab"
                                           << "ab"
                                           << "!" << true << "xx!" << 1;
    QTest::newRow("multi-byte characters") << "äöü ä"
                                           << "ä"
                                           << "ae" << true << "aeöü ae" << 2;
    QTest::newRow("line breaks") << "a\nb\na\n"
                                 << "a\n"
                                 << "-" << true << "-b\n-" << 2;
    // The fifth match is the "aB" inside "xaB", so a match may start in the middle of a word. "Ax"
    // shares only the first letter and stays.
    QTest::newRow("first letter in both cases") << "Ab ab AB aB xaB Ax"
                                                << "ab"
                                                << "-" << false << "- - - - x- Ax" << 5;
    // The search text fails on its third letter at 0 and at 3 before it matches at 6, so a failed
    // attempt must not skip a later start.
    QTest::newRow("partial matches before a match") << "abcabcabd"
                                                    << "abd"
                                                    << "X" << true << "abcabcX" << 1;
    // Ignoring case covers letters outside ASCII, but accents still count: "fur" is not a match
    // for "für".
    QTest::newRow("accented letters in any case")
        << QString::fromUtf8("für FÜR Für fur") << QString::fromUtf8("für") << "x" << false << "x x x fur"
        << 3;
    QTest::newRow("accented first letter")
        << QString::fromUtf8("Äpfel äpfel") << QString::fromUtf8("äpfel") << "A" << false << "A A" << 2;
    QTest::newRow("Cyrillic") << QString::fromUtf8("Дом дом") << QString::fromUtf8("ДОМ") << "h" << false
                              << "h h" << 2;
    QTest::newRow("accented case counts when asked")
        << QString::fromUtf8("für FÜR") << QString::fromUtf8("für") << "x" << true
        << QString::fromUtf8("x FÜR") << 1;
}

void TestSearchLogic::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, expected);
    QFETCH(int, count);

    // The result does not hold the whole new text, only a span of the old one and what takes its
    // place. With a count of 0 the span must still rebuild the text unchanged.
    const ReplaceAllResult result =
        ::replaceAll(text.toUtf8(), find.toUtf8(), replace.toUtf8(), caseSensitive);
    QCOMPARE(result.count, count);
    QCOMPARE(result.replacedLength, int(QString::fromUtf8(result.replaced).toUcs4().size()));
    // The span counts whole characters, so the text is split into UCS-4 units first. Indexing the
    // QString would count a character outside the 16-bit range twice.
    const QList<uint> chars = text.toUcs4();
    QVERIFY(result.spanStart + result.spanLength <= chars.size());
    QString rebuilt =
        QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData()), result.spanStart);
    rebuilt += QString::fromUtf8(result.replaced);
    // First character behind the replaced span; the rest of the old text is appended from here.
    const qsizetype tail = result.spanStart + result.spanLength;
    rebuilt +=
        QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData()) + tail, chars.size() - tail);
    QCOMPARE(rebuilt, expected);
}

// Change All in one pass must replace exactly what searching and replacing
// match by match in the edit control does, with any mix of case and
// characters outside ASCII.
void TestSearchLogic::replaceAllMatchesStepwiseSearch()
{
    const QStringList alphabet = {"a", "A", "b", "B", "ä", "Ä", "ß", "\n", " ", "€"};
    // The fixed seed gives the same texts in each run, so a failing round can be repeated. Adding
    // or reordering calls to the generator changes all later rounds.
    QRandomGenerator random(3531);
    auto randomText = [&](int maxLength) {
        QString text;
        // bounded() leaves out its upper limit, so the + 1 makes maxLength itself possible. Length
        // 0 is possible too.
        const int length = random.bounded(maxLength + 1);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(int(alphabet.size())));
        return text;
    };

    EditControl edit;
    for (int round = 0; round < 400; ++round) {
        const QString text = randomText(40);
        QString find = randomText(3);
        // An empty search text has its own row in replaceAll_data and is kept out of this
        // comparison.
        if (find.isEmpty())
            find = "a";
        const QString replace = randomText(3);
        const bool caseSensitive = random.bounded(2) == 1;

        edit.setText(text.toUtf8());
        MLE_SEARCHDATA record;
        record.find = find;
        record.start = 0;
        int count = 0;
        // Each hit is selected so that insert() replaces it.
        while (searchEdit(&edit, record, SelectMatch | (caseSensitive ? MatchCase : 0))) {
            edit.insert(replace);
            // The next search starts behind the inserted text. With find "a" and replace "aa",
            // starting at the old position would find the new "a" again and the loop would not
            // end.
            record.start = edit.selection(EditControl::CursorSel);
            ++count;
        }
        const QString stepwise = edit.textString();

        const ReplaceAllResult result =
            ::replaceAll(text.toUtf8(), find.toUtf8(), replace.toUtf8(), caseSensitive);
        // The stepwise run has changed the control, so the original text is put back before the
        // one-pass result is applied to it.
        edit.setText(text.toUtf8());
        if (result.count > 0)
            edit.replaceRange(result.spanStart, result.spanLength, result.replaced);
        const QString context = QStringLiteral("text '%1' find '%2' replace '%3' case %4")
                                    .arg(text, find, replace)
                                    .arg(caseSensitive);
        QVERIFY2(edit.textString() == stepwise, qPrintable(context));
        QVERIFY2(result.count == count, qPrintable(context));
    }
}

// Long texts cross every block boundary of the counting loop.
void TestSearchLogic::utf8LengthCountsCharacters()
{
    // These characters take 1, 2, 3, 4 and 1 bytes in UTF-8. The four-byte one also takes two
    // QString units, so the expected count comes from toUcs4() and not from the string's size.
    const QStringList alphabet = {"a", "ä", "€", QString::fromUcs4(U"\U0001F600", 1), "\n"};
    QRandomGenerator random(1531);
    for (int round = 0; round < 60; ++round) {
        QString text;
        // The first 30 rounds stay below 20 characters, including empty text; the others reach up
        // to 4999.
        const int length = random.bounded(round < 30 ? 20 : 5000);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(int(alphabet.size())));
        const QByteArray utf8 = text.toUtf8();
        // Prefixes of 0, 1 and 3 bytes shift the same text, so its multi-byte characters fall at
        // different offsets from the start of the data.
        for (const QByteArray &prefix : {QByteArray(), QByteArray("x"), QByteArray("xyz")}) {
            const QByteArray part = prefix + utf8;
            const int expected = int(QString::fromUtf8(part).toUcs4().size());
            QCOMPARE(int(Utf8::characterCount(part.constData(), part.size())), expected);
        }
    }
}

void TestSearchLogic::goToLineIndex_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("expected");

    QTest::newRow("first line") << 1 << 5 << 0;
    QTest::newRow("middle line") << 3 << 5 << 2;
    QTest::newRow("last line") << 5 << 5 << 4;
    QTest::newRow("0 goes to the first line") << 0 << 5 << 0;
    QTest::newRow("negative goes to the first line") << -7 << 5 << 0;
    QTest::newRow("beyond the last line goes to the last") << 99 << 5 << 4;
    QTest::newRow("one-line text") << 2 << 1 << 0;
}

void TestSearchLogic::goToLineIndex()
{
    QFETCH(int, requested);
    QFETCH(int, lineCount);
    QFETCH(int, expected);
    QCOMPARE(::goToLineIndex(requested, lineCount), expected);
}

void TestSearchLogic::findService_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("find");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("stop");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("selectionStart");

    // A start of -1 means the cursor and a stop of -1 means no limit. From cursor 1 the "one" at 0
    // is passed over, and the match from 8 to 11 returns its end, 11.
    QTest::newRow("from the cursor") << "one two one" << 1 << "one" << -1 << -1 << false << 11 << 8;
    QTest::newRow("from a given start") << "one two one" << 9 << "one" << 0 << -1 << false << 3 << 0;
    // The match covers 8 to 11 and must end at or before stop, so 10 rules it out and 11 in the
    // next row lets it through.
    QTest::newRow("stop cuts the match off") << "one two one" << 0 << "one" << 4 << 10 << false << -1 << -1;
    QTest::newRow("stop just after the match") << "one two one" << 0 << "one" << 4 << 11 << false << 11 << 8;
    QTest::newRow("not found") << "one two" << 0 << "three" << -1 << -1 << false << -1 << -1;
    QTest::newRow("any case") << "ONE" << 0 << "one" << -1 << -1 << false << 3 << 0;
    QTest::newRow("case flag") << "ONE one" << 0 << "one" << -1 << -1 << true << 7 << 4;
    QTest::newRow("empty text finds nothing") << "one" << 0 << "" << -1 << -1 << false << -1 << -1;
    // The "x" is character 4 but byte 7 in UTF-8, so a byte position would show up here.
    QTest::newRow("positions count characters") << "äöü x" << 0 << "x" << -1 << -1 << false << 5 << 4;
}

void TestSearchLogic::findService()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, find);
    QFETCH(int, start);
    QFETCH(int, stop);
    QFETCH(bool, caseSensitive);
    QFETCH(int, expected);
    QFETCH(int, selectionStart);

    EditControl edit;
    edit.setText(text.toUtf8());
    edit.setSelection(cursor, cursor);
    QCOMPARE(::findService(&edit, find, start, stop, caseSensitive), expected);
    // A failed search returns -1 and must leave the cursor where it was. After a hit the anchor is
    // at the start of the match and the cursor at its end, which is also the returned value.
    if (expected < 0) {
        QCOMPARE(edit.selection(EditControl::AnchorSel), cursor);
        QCOMPARE(edit.selection(EditControl::CursorSel), cursor);
    } else {
        QCOMPARE(edit.selection(EditControl::AnchorSel), selectionStart);
        QCOMPARE(edit.selection(EditControl::CursorSel), expected);
    }
}

void TestSearchLogic::findServiceFindsNextOnRepeat()
{
    EditControl edit;
    edit.setText("a x a x a");
    edit.setSelection(0, 0);
    QList<int> found;
    // Nothing moves the cursor between calls. Each hit leaves it at the end of the match, and the
    // next call with start -1 goes on from there: ends 1, 5 and 9, then -1, since the search does
    // not wrap to the top.
    for (int i = 0; i < 4; ++i)
        found << ::findService(&edit, "a", -1, -1, false);
    QCOMPARE(found, (QList<int>{1, 5, 9, -1}));
}

// Supplies main(). The .moc file has to be included below because the class with Q_OBJECT is
// declared in a .cpp file and not in a header.
QTEST_MAIN(TestSearchLogic)
#include "tst_searchlogic.moc"
