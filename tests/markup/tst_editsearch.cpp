// Searching the edit control's text: case, range and characters beyond ASCII.
#include "editor/editcontrol.h"
#include "markup/editsearch.h"

#include <QtTest>

class TestEditSearch : public QObject {
    Q_OBJECT

private slots:
    void search_data();
    void search();
    void searchFindsAcrossEveryPlaceOfALongLine();
    void searchGoesThroughTheWholeText_data();
    void searchGoesThroughTheWholeText();
};

namespace {

// A minified page: tags and words with accented letters, no line break.
QByteArray minified(qsizetype bytes)
{
    QByteArray text;
    for (int i = 0; text.size() < bytes; ++i)
        text += "<p class=\"x\">caf\xc3\xa9 " + QByteArray::number(i) + "</p>";
    return text;
}

} // namespace

void TestEditSearch::search_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("stop");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("foundAt"); // -1: not found
    const int select = SelectMatch;
    QTest::newRow("from the cursor") << "cat" << -1 << -1 << select << 12;
    QTest::newRow("from a start") << "cat" << 0 << -1 << select << 0;
    QTest::newRow("case-insensitive") << "CAT" << 1 << -1 << select << 12;
    QTest::newRow("case-sensitive misses") << "CAT" << 0 << -1 << (select | MatchCase) << -1;
    QTest::newRow("stop before the match") << "cat" << 4 << 13 << select << -1;
    QTest::newRow("empty text finds nothing") << "" << 0 << -1 << select << -1;
    QTest::newRow("accented letters in any case") << QString::fromUtf8("DÖG") << 0 << -1 << select << 16;
}

void TestEditSearch::search()
{
    QFETCH(QString, find);
    QFETCH(int, start);
    QFETCH(int, stop);
    QFETCH(int, flags);
    QFETCH(int, foundAt);
    EditControl e;
    e.setText("cat and dog cat d\xC3\xB6g");
    e.setSelection(5, 5);
    MLE_SEARCHDATA data;
    data.find = find;
    data.start = start;
    data.stop = stop;
    const bool found = searchEdit(&e, data, flags);
    QCOMPARE(found, foundAt >= 0);
    if (found) {
        QCOMPARE(data.start, foundAt);
        QCOMPARE(data.foundLength, 3);
        QCOMPARE(e.selection(EditControl::AnchorSel), foundAt);
        QCOMPARE(e.selection(EditControl::CursorSel), foundAt + 3);
    } else {
        QCOMPARE(e.selection(EditControl::CursorSel), 5);
    }
}

// A long line is held in rows inside the control: a phrase is found wherever it stands, also
// where a row of the control ends inside it.
void TestEditSearch::searchFindsAcrossEveryPlaceOfALongLine()
{
    // Words that are all different, so that the one found is the one meant.
    QByteArray words;
    for (int i = 0; words.size() < 20000; ++i)
        words += "w" + QByteArray::number(i) + ' ';
    EditControl e;
    e.setText(words);
    for (int at = 0; at + 12 < 6000; at += 7) {
        MLE_SEARCHDATA data;
        data.find = QString::fromLatin1(words.mid(at, 12));
        data.start = 0;
        QVERIFY2(searchEdit(&e, data, MatchCase | SelectMatch), qPrintable(data.find));
        QCOMPARE(data.start, at);
        QCOMPARE(e.selectedText(), QString::fromLatin1(words.mid(at, 12)));
    }
}

void TestEditSearch::searchGoesThroughTheWholeText_data()
{
    QTest::addColumn<int>("at");    // where the word goes, in bytes
    QTest::addColumn<int>("reach"); // bytes of the word the search may see, -1 all
    QTest::addColumn<bool>("found");
    const int mb = 1 << 20;
    QTest::newRow("at the start") << 0 << -1 << true;
    QTest::newRow("across a megabyte") << mb - 3 << -1 << true;
    QTest::newRow("just past a megabyte") << mb + 1 << -1 << true;
    QTest::newRow("at the end") << 2 * mb + 100 << -1 << true;
    QTest::newRow("ending past the stop") << mb - 3 << 7 << false;
    QTest::newRow("ending at the stop") << mb - 3 << 8 << true;
}

// A text held with soft breaks is searched a piece at a time.
void TestEditSearch::searchGoesThroughTheWholeText()
{
    QFETCH(int, at);
    QFETCH(int, reach);
    QFETCH(bool, found);
    QByteArray text = minified(2 * (1 << 20) + 100).left(2 * (1 << 20) + 100);
    while (at < text.size() && (uchar(text.at(at)) & 0xC0) == 0x80)
        ++at;
    text.insert(at, "UNIQUEWD");
    // Positions count characters: the accented letters before the word.
    const int position = QString::fromUtf8(text.left(at)).size();
    EditControl e;
    e.setText(text);

    MLE_SEARCHDATA data;
    data.find = QStringLiteral("uniquewd");
    data.start = 0;
    data.stop = reach < 0 ? -1 : position + reach;
    QCOMPARE(searchEdit(&e, data, 0), found);
    if (found) {
        QCOMPARE(data.start, position);
        QCOMPARE(data.foundLength, 8);
    }
}

QTEST_MAIN(TestEditSearch)
#include "tst_editsearch.moc"
