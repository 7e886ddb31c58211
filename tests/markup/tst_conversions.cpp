/*
 * Tests the conversions of backslashes, special characters and tags at two levels. The first tests
 * call convertSlashes() and convertCharsToTags() on byte arrays, which are changed in place and
 * report whether anything changed. The others load text into a window's editor, trigger the
 * commands by number and check text, selection, changed flag, undo and status line together. The
 * character tables are built in memory, so no CHARS.INI is needed; each window test calls
 * prepare() before its command so that what it sees afterwards comes from that command alone.
 */
#include "core/commandids.h"
#include "editor/editcontrol.h"
#include "markup/charstotags.h"
#include "markup/chartables.h"
#include "markup/conversions.h"
#include "support/editorfixture.h"

#include <QtTest>

#include <memory>

class TestConversions : public QObject {
    Q_OBJECT

private slots:
    void convertsSlashes_data();
    void convertsSlashes();
    void convertsCharsToTags_data();
    void convertsCharsToTags();
    void charsToTagsWithoutTables();
    void charsToTagsStopsGrowingExpansions();

    void commandsConvertSelection_data();
    void commandsConvertSelection();
    void nothingToConvertTouchesNothing_data();
    void nothingToConvertTouchesNothing();
    void nothingSelected_data();
    void nothingSelected();
    void charsToTagsCommandWithoutCharsIni();
};

namespace {

// Adds the lines unchecked and in the order given, so malformed and repeated lines reach the
// converter, which has to cope with them.
std::unique_ptr<CHARTABLES> tablesWith(const QStringList &charsToTags)
{
    auto tables = std::make_unique<CHARTABLES>();
    for (const QString &line : charsToTags)
        tables->charsToTags.add(line);
    return tables;
}

// A window whose character tables turn é and ü into their entities.
struct ConversionWindow : EditorFixture {
    ConversionWindow()
    {
        window->specialChars().setTables(
            tablesWith({QStringLiteral("\u00e9 &eacute;"), QStringLiteral("\u00fc &uuml;")}));
    }

    // The text as just loaded, nothing to undo, with the selection given.
    void prepare(const QByteArray &text, int anchor, int cursor)
    {
        edit()->setText(text);
        // Comes after setText() so that loading the text leaves no undo step and no changed flag;
        // the tests read both as signs of what the command did. The selection is set later still,
        // as its offsets belong to the new text.
        edit()->resetUndo();
        edit()->setChanged(false);
        edit()->setSelection(anchor, cursor);
        window->showStatus(QString(), 0);
    }
};

} // namespace

void TestConversions::convertsSlashes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("changed");

    QTest::newRow("path") << QByteArray("..\\img\\logo.gif") << QByteArray("../img/logo.gif") << true;
    QTest::newRow("no backslash") << QByteArray("a/b c") << QByteArray("a/b c") << false;
    QTest::newRow("only backslashes") << QByteArray("\\\\") << QByteArray("//") << true;
    // In UTF-8 the backslash byte never occurs inside a multi-byte character, so the characters on
    // both sides must come through whole.
    QTest::newRow("multi-byte text around")
        << QByteArray("\xc3\xa9\\\xe2\x82\xac") << QByteArray("\xc3\xa9/\xe2\x82\xac") << true;
}

void TestConversions::convertsSlashes()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QFETCH(bool, changed);

    // The text is converted in place, so its content is compared after the call; a false result
    // goes with unchanged text.
    QCOMPARE(convertSlashes(text), changed);
    QCOMPARE(text, expected);
}

void TestConversions::convertsCharsToTags_data()
{
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("changed");

    const QStringList accents = {QStringLiteral("\u00e9 &eacute;"), QStringLiteral("\u00c0 &Agrave;")};
    QTest::newRow("every occurrence, others stay")
        << accents << QStringLiteral("\u00c0 la caf\u00e9 \u00e9t\u00e9")
        << QStringLiteral("&Agrave; la caf&eacute; &eacute;t&eacute;") << true;
    QTest::newRow("nothing to convert")
        << accents << QStringLiteral("plain text") << QStringLiteral("plain text") << false;
    // A table line is a character, one separator and a replacement that must begin with &. Here
    // the third character is "e", so the line converts nothing.
    QTest::newRow("third character not &")
        << QStringList{QStringLiteral("\u00e9 eacute;")} << QStringLiteral("caf\u00e9")
        << QStringLiteral("caf\u00e9") << false;
    QTest::newRow("line of two characters") << QStringList{QStringLiteral("\u00e9 ")}
                                            << QStringLiteral("\u00e9") << QStringLiteral("\u00e9") << false;
    QTest::newRow("separator of any value") << QStringList{QStringLiteral("\u00e9=&eacute;")}
                                            << QStringLiteral("\u00e9") << QStringLiteral("&eacute;") << true;
    // The unusable first line still claims the é, and the good second line is never reached.
    QTest::newRow("the first line of a character decides")
        << QStringList{QStringLiteral("\u00e9 x"), QStringLiteral("\u00e9 &eacute;")}
        << QStringLiteral("\u00e9") << QStringLiteral("\u00e9") << false;
    QTest::newRow("replacement is the rest of the line")
        << QStringList{QStringLiteral("\u00a9 &copy; (c)")} << QStringLiteral("\u00a9!")
        << QStringLiteral("&copy; (c)!") << true;
    // The é becomes "&x;", then the x in it becomes "&#120", which gives "&" + "&#120" + ";".
    QTest::newRow("inserted text is scanned again")
        << QStringList{QStringLiteral("\u00e9 &x;"), QStringLiteral("x &#120")} << QStringLiteral("\u00e9")
        << QStringLiteral("&&#120;") << true;
    // Scanning goes on behind the leading &. If that & were looked up too, it would be replaced by
    // "&amp;" again and again.
    QTest::newRow("leading & of a replacement is not scanned again")
        << QStringList{QStringLiteral("& &amp;")} << QStringLiteral("a&b") << QStringLiteral("a&amp;b")
        << true;
    // A character is left alone inside its own replacement: # gives "&#35;" and the inner # stays.
    QTest::newRow("a replacement holding its own character")
        << QStringList{QStringLiteral("# &#35;")} << QStringLiteral("a#b#") << QStringLiteral("a&#35;b&#35;")
        << true;
    // The same rule holds across lines: a gives "&b", the b in it gives "&a", and that a stays
    // because a is already being replaced. So a ends as "&&a" and b as "&&b".
    QTest::newRow("two characters replacing each other")
        << QStringList{QStringLiteral("a &b"), QStringLiteral("b &a")} << QStringLiteral("ab")
        << QStringLiteral("&&a&&b") << true;
    QTest::newRow("characters beyond the BMP")
        << QStringList{QStringLiteral("\U0001F600 &#128512;")} << QStringLiteral("x\U0001F600y")
        << QStringLiteral("x&#128512;y") << true;
    QTest::newRow("line breaks kept")
        << accents << QStringLiteral("\u00e9\n\u00e9\n") << QStringLiteral("&eacute;\n&eacute;\n") << true;
}

void TestConversions::convertsCharsToTags()
{
    QFETCH(QStringList, table);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(bool, changed);

    const std::unique_ptr<CHARTABLES> tables = tablesWith(table);
    // The converter works on UTF-8, so the row's text is encoded first and the result decoded for
    // the comparison.
    QByteArray utf8 = text.toUtf8();
    QCOMPARE(convertCharsToTags(utf8, tables.get()), changed);
    QCOMPARE(QString::fromUtf8(utf8), expected);
}

void TestConversions::charsToTagsWithoutTables()
{
    QByteArray text("caf\xc3\xa9");
    // Null tables and an empty table both mean that nothing is converted and false is returned.
    QVERIFY(!convertCharsToTags(text, nullptr));
    const std::unique_ptr<CHARTABLES> empty = tablesWith({});
    QVERIFY(!convertCharsToTags(text, empty.get()));
    QCOMPARE(text, QByteArray("caf\xc3\xa9"));

    // A byte that starts no UTF-8 character is kept as it is, and so are its neighbours.
    const std::unique_ptr<CHARTABLES> tables = tablesWith({QStringLiteral("\u00e9 &eacute;")});
    // 0xff can't start a character and the last 0xc3 lacks its second byte, yet the whole é
    // between them is still converted. The result has 1 + 8 + 1 = 10 bytes.
    QByteArray broken("\xff\xc3\xa9\xc3", 4);
    QVERIFY(convertCharsToTags(broken, tables.get()));
    QCOMPARE(broken, QByteArray("\xff&eacute;\xc3", 10));
}

// A table whose replacements double at each step would otherwise make an
// expansion of 2^25 characters from one letter.
void TestConversions::charsToTagsStopsGrowingExpansions()
{
    QStringList table;
    // Makes 25 lines from "a &bb" to "y &zz"; z has no line, so the chain ends there.
    for (char c = 'a'; c < 'z'; ++c)
        table << QStringLiteral("%1 &%2%2").arg(QLatin1Char(c)).arg(QLatin1Char(c + 1));
    const std::unique_ptr<CHARTABLES> tables = tablesWith(table);

    const CharsToTagsTable lookup(&tables->charsToTags);
    // The pointer is read again at the end, after two more lookups, so an expansion has to stay
    // where it is while the lookup table exists.
    const QByteArray *expansion = lookup.expansion(U'a');
    QVERIFY(expansion);
    QVERIFY(expansion->startsWith("&&&"));
    // The size may run a little past kMaxExpansion, by at most 64 bytes.
    QVERIFY(expansion->size() <= CharsToTagsTable::kMaxExpansion + 64);
    QCOMPARE(*lookup.expansion(U'y'), QByteArray("&zz"));
    // Short chains are expanded in full: x gives "&yy", and each y in it gives "&zz".
    QCOMPARE(*lookup.expansion(U'x'), QByteArray("&&zz&zz"));

    QByteArray text("aa");
    QVERIFY(convertCharsToTags(text, tables.get()));
    // The limit applies to each character of the text and not to the text as a whole, so two
    // letters give two complete expansions.
    QCOMPARE(text, *expansion + *expansion);
}

void TestConversions::commandsConvertSelection_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("newCursor");

    // Positions count characters from 0. The path is the 12 characters from 10 to 22, and its
    // length does not change, so the cursor ends at 22.
    QTest::newRow("208 path with backslashes") << 208 << QByteArray("<IMG SRC=\"..\\img\\a.gif\">") << 10
                                               << 22 << QByteArray("<IMG SRC=\"../img/a.gif\">") << 22;
    // Anchor 6 and cursor 2 select "b\c\" backwards, so the backslash at position 1 stays. The
    // cursor ends behind the converted text, not where it was.
    QTest::newRow("208 only inside the selection")
        << 208 << QByteArray("a\\b\\c\\d") << 6 << 2 << QByteArray("a\\b/c/d") << 6;
    // The text is 5 characters but 8 bytes, so the selection 5 to 0 shows that positions are not
    // bytes. The result has 8 + 1 + 8 + 1 + 6 = 24 characters.
    QTest::newRow("209 accented letters, selected backwards")
        << 209 << QByteArray("\xc3\xa9t\xc3\xa9 \xc3\xbc") << 5 << 0 << QByteArray("&eacute;t&eacute; &uuml;")
        << 24;
    QTest::newRow("209 leaves text after the selection")
        << 209 << QByteArray("\xc3\xa9\xc3\xa9") << 0 << 1 << QByteArray("&eacute;\xc3\xa9") << 8;
    QTest::newRow("211 upper case") << 211 << QByteArray("<a href=\"x.htm\">Go</a>") << 0 << 22
                                    << QByteArray("<A HREF=\"x.htm\">Go</A>") << 22;
    QTest::newRow("212 lower case keeps quoted values and text")
        << 212 << QByteArray("<A HREF=\"X.HTM\" TITLE=\"a>B\">Go</A>") << 0 << 34
        << QByteArray("<a href=\"X.HTM\" title=\"a>B\">Go</a>") << 34;
    // Both tags lie in the selection from 2 to 13; the 4 letters left put the cursor at 2 + 4 = 6.
    QTest::newRow("213 bold word") << 213 << QByteArray("A <B>bold</B> word") << 2 << 13
                                   << QByteArray("A bold word") << 6;
    // The line break inside the tag goes with the tag, while the one at the end of the text stays.
    QTest::newRow("213 across lines")
        << 213 << QByteArray("x<A\nHREF=y>z</A>\n") << 0 << 17 << QByteArray("xz\n") << 3;
}

void TestConversions::commandsConvertSelection()
{
    QFETCH(int, command);
    QFETCH(QByteArray, text);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(QByteArray, expected);
    QFETCH(int, newCursor);

    ConversionWindow f;
    f.prepare(text, anchor, cursor);
    QVERIFY(f.trigger(command));
    QCOMPARE(f.edit()->text(), expected);
    // Anchor and cursor are equal: nothing is selected after a conversion, and the cursor stands
    // at its end.
    QCOMPARE(f.edit()->selection(EditControl::AnchorSel), newCursor);
    QCOMPARE(f.edit()->selection(EditControl::CursorSel), newCursor);
    QVERIFY(f.edit()->isChanged());
    QCOMPARE(f.status(), QString());

    QVERIFY(f.edit()->undo());
    QCOMPARE(f.edit()->text(), text);
    // The whole conversion must be a single undo step, so after one undo nothing is left to take
    // back.
    QVERIFY(!f.edit()->undo());
}

void TestConversions::nothingToConvertTouchesNothing_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("208 no backslash") << 208 << QByteArray("../a/b.htm");
    QTest::newRow("209 no table character") << 209 << QByteArray("plain caf\xc3\xa8");
    QTest::newRow("211 no tag") << 211 << QByteArray("no tags here");
    QTest::newRow("212 no tag") << 212 << QByteArray("NO TAGS");
    // A < without its closing > is no tag, so nothing is removed.
    QTest::newRow("213 unclosed tag") << 213 << QByteArray("a <B unclosed");
}

void TestConversions::nothingToConvertTouchesNothing()
{
    QFETCH(int, command);
    QFETCH(QByteArray, text);

    ConversionWindow f;
    // A backwards selection shows that its direction survives as well. Anchor 7 is still valid in
    // the shortest text, "NO TAGS", which has 7 characters.
    f.prepare(text, 7, 1);
    QVERIFY(f.trigger(command));
    QCOMPARE(f.edit()->text(), text);
    QCOMPARE(f.edit()->selection(EditControl::AnchorSel), 7);
    QCOMPARE(f.edit()->selection(EditControl::CursorSel), 1);
    QVERIFY(!f.edit()->isChanged());
    // No undo step may be left behind, not even one that would put back the same text.
    QVERIFY(!f.edit()->undo());
    QCOMPARE(f.status(), QString());
}

void TestConversions::nothingSelected_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("ticks");

    const QString refusal = QStringLiteral(" You must select some text first!");
    QTest::newRow("208") << 208 << refusal << 40;
    QTest::newRow("209 shows nothing") << 209 << QString() << 0;
    QTest::newRow("211") << 211 << refusal << 40;
    QTest::newRow("212") << 212 << refusal << 40;
    QTest::newRow("213") << 213 << refusal << 40;
}

void TestConversions::nothingSelected()
{
    QFETCH(int, command);
    QFETCH(QString, status);
    QFETCH(int, ticks);

    // Holds a tag, an é and a backslash, so 208, 209, 211 and 213 would visibly change it if they
    // took the whole text when nothing is selected.
    const QByteArray text("<b>\xc3\xa9</b> a\\b");
    ConversionWindow f;
    f.prepare(text, 3, 3);
    QVERIFY(f.trigger(command));
    QCOMPARE(f.edit()->text(), text);
    QCOMPARE(f.edit()->selection(EditControl::CursorSel), 3);
    QVERIFY(!f.edit()->isChanged());
    QCOMPARE(f.status(), status);
    QCOMPARE(f.window->app().statusTicks, ticks);

    // The refusal disappears after its 40 ticks.
    for (int i = 0; i < ticks; ++i) {
        QCOMPARE(f.status(), status);
        f.window->tick();
    }
    QCOMPARE(f.status(), QString());
}

void TestConversions::charsToTagsCommandWithoutCharsIni()
{
    ConversionWindow f;
    // Replaces the tables set by the constructor. The command then ends quietly, with no change
    // and no message, although an é is selected.
    f.window->specialChars().setTables(nullptr);
    f.prepare("caf\xc3\xa9", 0, 4);
    QVERIFY(f.trigger(CmdEditCharsToTags));
    QCOMPARE(f.edit()->text(), QByteArray("caf\xc3\xa9"));
    QVERIFY(!f.edit()->isChanged());
    QCOMPARE(f.status(), QString());
}

QTEST_MAIN(TestConversions)
#include "tst_conversions.moc"
