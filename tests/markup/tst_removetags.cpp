/*
 * Checks removeTags(), which cuts everything from a "<" to the next ">" out of a byte array in
 * place and tells whether it removed anything. A table fixes the edge cases, such as unclosed
 * tags, stray brackets and NUL bytes. Random texts are then run through both removeTags() and a
 * simple model, removeTagByTag(), and the two must agree on the text and on the return value.
 */
#include "markup/removetags.h"

#include <QRandomGenerator>
#include <QtTest>

class TestRemoveTags : public QObject {
    Q_OBJECT

private slots:
    void removesTags_data();
    void removesTags();
    void matchesTagByTagRemoval();
    void leavesSharedCopiesAlone();
};

void TestRemoveTags::removesTags_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("removed");

    QTest::newRow("bold word") << QByteArray("<B>Hi</B>") << QByteArray("Hi") << true;
    QTest::newRow("bold word in a sentence")
        << QByteArray("a <B>bold</B> word\n") << QByteArray("a bold word\n") << true;
    // A "<" without a ">" after it is no tag: the rest of the text stays and nothing counts as
    // removed.
    QTest::newRow("unclosed tag") << QByteArray("text <B unclosed") << QByteArray("text <B unclosed")
                                  << false;
    QTest::newRow("unclosed tag after a removed one")
        << QByteArray("<I>x</I> and <B rest") << QByteArray("x and <B rest") << true;
    // A "<" inside an open tag is ignored, so the cut runs from the first one: "<b<c>" goes as a
    // whole.
    QTest::newRow("nested openings") << QByteArray("a<b<c>d") << QByteArray("ad") << true;
    QTest::newRow("stray >") << QByteArray("a > b") << QByteArray("a > b") << false;
    QTest::newRow("stray > before a tag") << QByteArray("x>y<B>z") << QByteArray("x>yz") << true;
    QTest::newRow("stray > after a tag") << QByteArray("<B>x</B> > y") << QByteArray("x > y") << true;
    QTest::newRow("empty text") << QByteArray() << QByteArray() << false;
    QTest::newRow("no <") << QByteArray("plain text") << QByteArray("plain text") << false;
    QTest::newRow("line breaks inside a tag")
        << QByteArray("a<A\nHREF=\"x.htm\"\n>b</A>\n") << QByteArray("ab\n") << true;
    // Quotes have no meaning here. The tag ends at the ">" inside the attribute, and the rest of
    // the attribute stays as text.
    QTest::newRow("quoted > ends the tag")
        << QByteArray("<A TITLE=\"a>b\">link</A>") << QByteArray("b\">link") << true;
    QTest::newRow("adjacent tags") << QByteArray("<P><B>x</B></P>") << QByteArray("x") << true;
    QTest::newRow("nothing but tags") << QByteArray("<HTML><BODY>") << QByteArray() << true;
    QTest::newRow("empty tag") << QByteArray("a<>b") << QByteArray("ab") << true;
    // The sizes are given because a QByteArray built from a plain literal would end at the first
    // NUL.
    QTest::newRow("NUL bytes do not end the text")
        << QByteArray("a\0<B>b\0", 7) << QByteArray("a\0b\0", 4) << true;
}

void TestRemoveTags::removesTags()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QFETCH(bool, removed);

    QCOMPARE(removeTags(text), removed);
    QCOMPARE(text, expected);
}

// The rule as written: scan with an in-tag flag and cut each span out as its
// ">" is found, then go on at the start of the cut.
static bool removeTagByTag(std::string &text)
{
    bool inTag = false;
    bool removed = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<' && !inTag) {
            inTag = true;
            start = i;
        } else if (text[i] == '>' && inTag) {
            text.erase(start, i - start + 1);
            inTag = false;
            removed = true;
            // Goes on at the start of the cut after the loop's ++i. For a tag at 0 this wraps to
            // the largest size_t and the increment brings it back to 0.
            i = start - 1;
        }
    }
    return removed;
}

void TestRemoveTags::matchesTagByTagRemoval()
{
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    QRandomGenerator random(1654);
    // Brackets are four of the nine characters, so tags, nested openings and stray ends come up
    // often. The array's closing NUL is left out of the draw by the - 1 below.
    const char alphabet[] = "<<>>ab \n\"";
    for (int round = 0; round < 2000; ++round) {
        std::string model;
        // From 0 to 59 characters, so the empty text is among the cases.
        const int length = random.bounded(60);
        for (int i = 0; i < length; ++i)
            model += alphabet[random.bounded(int(sizeof alphabet) - 1)];
        QByteArray text = QByteArray::fromStdString(model);
        // removeTags() changes its argument, and the failure message needs the input as it was.
        const QByteArray original = text;

        const bool expected = removeTagByTag(model);
        QCOMPARE(removeTags(text), expected);
        if (text.toStdString() != model)
            QFAIL(qPrintable(QStringLiteral("input \"%1\"").arg(QString::fromLatin1(original))));
    }
}

void TestRemoveTags::leavesSharedCopiesAlone()
{
    const QByteArray original("keep <B>this</B>");
    // Both arrays share one buffer at this point. Removing tags in place has to detach first, or
    // the original would change as well.
    QByteArray text = original;
    QVERIFY(removeTags(text));
    QCOMPARE(text, QByteArray("keep this"));
    QCOMPARE(original, QByteArray("keep <B>this</B>"));
}

QTEST_GUILESS_MAIN(TestRemoveTags)
#include "tst_removetags.moc"
