// Unit tests of accelgen's parts: numbers, key fields, KEYS.DEF
// lines, flag words, definition lines, record rules, line pieces and the
// KEYS.INI record coder. Tables of cases, one row each.
#include "accelgen/commandlist.h"
#include "accelgen/decimal.h"
#include "accelgen/definition.h"
#include "accelgen/keyfield.h"
#include "accelgen/linereader.h"
#include "accelgen/messages.h"
#include "accelgen/records.h"
#include "common/accel.h"
#include "common/accelrecords.h"

#include <QtTest>

#include <sstream>

namespace {

// The result borrows the array's memory, so the array must outlive it; the callers pass locals
// that live to the end of the test. The length is passed along, so a row with a NUL byte reaches
// the parser whole.
std::string_view view(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The inverse of view(): copies the characters by pointer and length, so an embedded NUL survives
// and a failed comparison can print the bytes. An empty view compares equal to QByteArray() and to
// QByteArray("") alike.
QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// "fs,key,cmd;fs,key,cmd" for readable comparisons of record lists.
template <typename Records> QString recordText(const Records &records)
{
    // Works for DefinitionRecords as well as std::vector<ACCEL>, because it needs nothing but
    // iteration. An empty list gives "", which is what the rows with no records expect.
    QStringList parts;
    // Flags are padded to four lower-case hex digits, key and command stay decimal: fs 0x11, key
    // 115, cmd 103 reads "0x0011,115,103". The expected strings in the tables must keep exactly
    // this form.
    for (const ACCEL &a : records)
        parts << QStringLiteral("0x%1,%2,%3").arg(a.fs, 4, 16, QLatin1Char('0')).arg(a.key).arg(a.cmd);
    return parts.join(QLatin1Char(';'));
}

// Entries go in one by one and in the given order, duplicates included. The order matters, since
// lookup() answers from the first entry of a name.
CommandList makeCommands(std::initializer_list<CommandEntry> entries)
{
    CommandList list;
    for (const CommandEntry &e : entries)
        list.add(e);
    return list;
}

} // namespace

// Qt Test finds the private slots through the meta-object. A slot called x_data fills the table
// for slot x, which then runs once per row; a slot without such a partner runs once. QFETCH looks
// a column up by the variable's name and type, so the two must agree with addColumn, and each row
// must supply its values in column order.
class TstParsers : public QObject {
    Q_OBJECT

private slots:
    void decimal_data();
    void decimal();
    void keyField_data();
    void keyField();
    void commandLine_data();
    void commandLine();
    void commandLookup_data();
    void commandLookup();
    void commandListCopyKeepsIndex();
    void readCommandListPieces();
    void flagWord_data();
    void flagWord();
    void combineFlags_data();
    void combineFlags();
    void trim_data();
    void trim();
    void split_data();
    void split();
    void records_data();
    void records();
    void lowerCaseAlwaysFirst();
    void translate_data();
    void translate();
    void linePieces_data();
    void linePieces();
    void messages_data();
    void messages();
    void encode();
    void decode_data();
    void decode();
    void decodeCapsAt65535();
};

// The rows pin down the scan: skip leading white space, take at most one sign, read digits up to
// the first other character. Without any digit the result is 0, so 0 can't be told apart from a
// failure. Values outside the int range stick at its nearest end.
void TstParsers::decimal_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("empty") << QByteArray("") << 0;
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("plain") << QByteArray("42") << 42;
    QTest::newRow("leading blanks") << QByteArray("   42") << 42;
    QTest::newRow("leading white space of every kind") << QByteArray("\t\n\v\f\r 9") << 9;
    QTest::newRow("plus sign") << QByteArray("+7") << 7;
    QTest::newRow("minus sign") << QByteArray("-7") << -7;
    // The first minus is taken as the sign; the second is no digit, so the scan ends with nothing
    // read and the result is 0.
    QTest::newRow("two signs") << QByteArray("--5") << 0;
    QTest::newRow("sign then blank") << QByteArray("- 5") << 0;
    QTest::newRow("stops at a non-digit") << QByteArray("12abc") << 12;
    QTest::newRow("stops at a blank") << QByteArray("12 34") << 12;
    QTest::newRow("word without digits") << QByteArray("abc") << 0;
    QTest::newRow("leading zeros") << QByteArray("000101") << 101;
    QTest::newRow("int max") << QByteArray("2147483647") << 2147483647;
    // Written as a subtraction because 2147483648 doesn't fit an int, so -2147483648 would be the
    // negation of a wider constant.
    QTest::newRow("int min") << QByteArray("-2147483648") << int(-2147483647 - 1);
    QTest::newRow("overflow saturates high") << QByteArray("2147483648") << 2147483647;
    QTest::newRow("huge saturates high") << QByteArray("99999999999999999999999") << 2147483647;
    QTest::newRow("huge saturates low") << QByteArray("-99999999999999999999999") << int(-2147483647 - 1);
    // The literal is split because "\03" would be read as a single octal escape. The explicit
    // length 4 is needed as well, since the constructor would otherwise stop at the NUL and the
    // row would test nothing but "12".
    QTest::newRow("NUL ends the digits") << QByteArray("12\0"
                                                       "3",
                                                       4)
                                         << 12;
}

void TstParsers::decimal()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QCOMPARE(readDecimal(view(text)), value);
    // The 16-bit reader must return the low half of the saturated int, not saturate at 65535 by
    // itself. So -7 gives 65529, 2147483648 first becomes 2147483647 and then gives 65535, and int
    // min gives 0.
    QCOMPARE(int(readDecimal16(view(text))), int(static_cast<std::uint32_t>(value) & 0xFFFF));
}

// The rules are tried in the order of the groups below and the first that applies decides. 0
// serves both as a real result, as for a quoted NUL, and as the answer when nothing applies, so a
// caller can't tell the two apart.
void TstParsers::keyField_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("key");
    // Rule 1: a double quote.
    QTest::newRow("quoted letter") << QByteArray("\"a\"") << 97;
    QTest::newRow("quoted blank") << QByteArray("\" \"") << 32;
    // The character right behind the first quote counts, even if it is itself a quote, and no
    // closing quote is needed. Hence two quotes also give 34, while a single quote with nothing
    // behind it gives 0.
    QTest::newRow("quoted quote") << QByteArray("\"\"\"") << 34;
    QTest::newRow("two quotes") << QByteArray("\"\"") << 34;
    QTest::newRow("quote as last character") << QByteArray("\"") << 0;
    QTest::newRow("quote inside the field") << QByteArray("x\"y") << int('y');
    QTest::newRow("only the first quote counts") << QByteArray("1\"2\"3") << int('2');
    QTest::newRow("quoted digit is a character") << QByteArray("\"0\"") << 48;
    QTest::newRow("quoted name is a character") << QByteArray("\"VK_F1\"") << int('V');
    // A lone byte 0xE9 followed by a quote is no valid UTF-8 sequence, so the byte is taken as it
    // is. The UTF-8 row below has the two bytes C3 A9 for the same letter and is converted
    // instead.
    QTest::newRow("quoted accented character") << QByteArray("\"\xE9\"") << 0xE9;
    QTest::newRow("quoted byte 255") << QByteArray("\"\xFF") << 255;
    QTest::newRow("UTF-8 e acute: its code page 850 code") << QByteArray("\"\xC3\xA9\"") << 0x82;
    // The euro sign has no place in code page 850, so the conversion gives way to the plain byte
    // rule and the first of its three bytes, 0xE2, becomes the key.
    QTest::newRow("UTF-8 character outside the code page: first byte")
        << QByteArray("\"\xE2\x82\xAC\"") << 0xE2;
    QTest::newRow("code page 850 bytes stay") << QByteArray("\"\x82\"") << 0x82;
    QTest::newRow("quoted NUL") << QByteArray("\"\0\"", 3) << 0;
    // Shows the precedence: the field starts with a usable number, 65, yet the quote further on
    // wins and the key is 98.
    QTest::newRow("number beside a quote") << QByteArray("65\"b") << int('b');
    // Rule 2: a decimal number whose value modulo 65536 is not 0.
    QTest::newRow("number") << QByteArray("65") << 65;
    QTest::newRow("number 8") << QByteArray("8") << 8;
    QTest::newRow("number with trailing text") << QByteArray("34abc") << 34;
    QTest::newRow("number with blanks before") << QByteArray("  34") << 34;
    QTest::newRow("zero") << QByteArray("0") << 0;
    // The low 16 bits are 0, so the number rule doesn't apply and the field goes on to the name
    // rule, which finds nothing either. "65537" leaves 1 and is accepted.
    QTest::newRow("65536 is 0 modulo 65536") << QByteArray("65536") << 0;
    QTest::newRow("65537 wraps") << QByteArray("65537") << 1;
    QTest::newRow("65535") << QByteArray("65535") << 65535;
    QTest::newRow("minus one") << QByteArray("-1") << 65535;
    QTest::newRow("minus 65536") << QByteArray("-65536") << 0;
    // Two steps meet here: the number saturates at 2147483647, and its low 16 bits are 65535.
    QTest::newRow("huge") << QByteArray("99999999999") << 65535;
    // Rule 3: a virtual-key name.
    QTest::newRow("VK_F1") << QByteArray("VK_F1") << 32;
    QTest::newRow("vk_f1") << QByteArray("vk_f1") << 32;
    QTest::newRow("VK_f1") << QByteArray("VK_f1") << 32;
    QTest::newRow("VK_ENTER") << QByteArray("VK_ENTER") << 30;
    QTest::newRow("VK_F12") << QByteArray("VK_F12") << 43;
    QTest::newRow("VK_BREAK") << QByteArray("VK_BREAK") << 4;
    QTest::newRow("VK_SYSRQ") << QByteArray("vk_SysRq") << 31;
    // Names match in either case but must fill the whole field, because readKeyField() does not
    // trim. A definition line with a blank before its first comma therefore ends up with key 0,
    // which translate_data() shows again for whole lines.
    QTest::newRow("blank behind the name") << QByteArray("VK_F1 ") << 0;
    QTest::newRow("blank before the name") << QByteArray(" VK_F1") << 0;
    QTest::newRow("tab behind the name") << QByteArray("VK_F1\t") << 0;
    QTest::newRow("no such name VK_F13") << QByteArray("VK_F13") << 0;
    QTest::newRow("VK_NEWLINE has no name") << QByteArray("VK_NEWLINE") << 0;
    QTest::newRow("VK_BACKTAB has no name") << QByteArray("VK_BACKTAB") << 0;
    QTest::newRow("name prefix") << QByteArray("VK_F") << 0;
    // Rule 4: nothing applies.
    QTest::newRow("word") << QByteArray("Enter") << 0;
    QTest::newRow("empty") << QByteArray("") << 0;
    QTest::newRow("garbage bytes") << QByteArray("\x80\x81\xFE") << 0;
    QTest::newRow("NUL bytes") << QByteArray("\0\0", 2) << 0;
}

void TstParsers::keyField()
{
    QFETCH(QByteArray, field);
    QFETCH(int, key);
    QCOMPARE(int(readKeyField(view(field))), key);
}

// The first blank ends the name, and what follows is read as a decimal number cut to 16 bits. A
// line defines a command if there is something besides white space behind that blank, whether or
// not it is a number; that is why prose yields an entry with number 0.
void TstParsers::commandLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("defines");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("number");
    QTest::newRow("plain") << QByteArray("FileNew 101\n") << true << QByteArray("FileNew") << 101;
    QTest::newRow("no line feed") << QByteArray("FileNew 101") << true << QByteArray("FileNew") << 101;
    QTest::newRow("CR LF") << QByteArray("FileNew 101\r\n") << true << QByteArray("FileNew") << 101;
    QTest::newRow("several blanks") << QByteArray("FileNew     101\n") << true << QByteArray("FileNew")
                                    << 101;
    QTest::newRow("text behind the number")
        << QByteArray("FileNew 101 the new file\n") << true << QByteArray("FileNew") << 101;
    QTest::newRow("digits then letters") << QByteArray("A 12x\n") << true << QByteArray("A") << 12;
    QTest::newRow("tab and number after the blank") << QByteArray("A \t7\n") << true << QByteArray("A") << 7;
    QTest::newRow("sign") << QByteArray("A +7\n") << true << QByteArray("A") << 7;
    QTest::newRow("negative kept as 16 bits") << QByteArray("A -1\n") << true << QByteArray("A") << 65535;
    // 65637 - 65536 = 101: the number wraps and doesn't saturate at 65535.
    QTest::newRow("large kept as 16 bits") << QByteArray("A 65637\n") << true << QByteArray("A") << 101;
    QTest::newRow("word as number") << QByteArray("A abc\n") << true << QByteArray("A") << 0;
    QTest::newRow("prose") << QByteArray("This file names the commands.\n") << true << QByteArray("This")
                           << 0;
    QTest::newRow("name with punctuation") << QByteArray("#Open 102\n") << true << QByteArray("#Open") << 102;
    // The first blank stands at position 0, so the name is empty and "FileNew 101" is read as the
    // number, which gives 0.
    QTest::newRow("leading blank: empty name") << QByteArray(" FileNew 101\n") << true << QByteArray("") << 0;
    QTest::newRow("tab is no separator") << QByteArray("FileNew\t101\n") << false << QByteArray() << 0;
    QTest::newRow("one word") << QByteArray("FileNew\n") << false << QByteArray() << 0;
    QTest::newRow("one word and blanks") << QByteArray("FileNew   \n") << false << QByteArray() << 0;
    // Behind the blank there is just CR LF, which counts as nothing. Compare the row with a tab
    // and a 7, where a digit follows the white space and the line does define a command.
    QTest::newRow("one word, blank, CR LF") << QByteArray("FileNew \r\n") << false << QByteArray() << 0;
    QTest::newRow("empty line") << QByteArray("\n") << false << QByteArray() << 0;
    QTest::newRow("nothing") << QByteArray("") << false << QByteArray() << 0;
    QTest::newRow("blanks only") << QByteArray("   \n") << false << QByteArray() << 0;
    QTest::newRow("case kept") << QByteArray("fileNEW 5\n") << true << QByteArray("fileNEW") << 5;
    QTest::newRow("high bytes in the name")
        << QByteArray("\xC4nderung 77\n") << true << QByteArray("\xC4nderung") << 77;
    QTest::newRow("NUL in the name") << QByteArray("A\0B 9\n", 6) << true << QByteArray("A\0B", 3) << 9;
}

void TstParsers::commandLine()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, defines);
    QFETCH(QByteArray, name);
    QFETCH(int, number);
    const auto entry = parseCommandLine(view(line));
    QCOMPARE(entry.has_value(), defines);
    // For lines that define nothing, the name and number columns are fillers and are not compared.
    if (entry) {
        QCOMPARE(bytes(entry->name), name);
        QCOMPARE(int(entry->number), number);
    }
}

void TstParsers::commandLookup_data()
{
    QTest::addColumn<QByteArray>("keysDef");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("number");
    // One shared text with the awkward cases in it: a name given twice with different numbers, a
    // name whose first number is 0, an empty line and a one-word line. Reordering its lines
    // changes the expected results.
    const QByteArray def = "FileNew 101\nFileOpen 102\nFileNew 999\nZero 0\nZero 5\nTwice 0\n\nOnlyOne\n";
    QTest::newRow("found") << def << QByteArray("FileOpen") << 102;
    QTest::newRow("first entry wins") << def << QByteArray("FileNew") << 101;
    QTest::newRow("case-sensitive") << def << QByteArray("filenew") << 0;
    QTest::newRow("upper case") << def << QByteArray("FILENEW") << 0;
    QTest::newRow("entry with 0 is no match") << def << QByteArray("Twice") << 0;
    // The search stops at the first "Zero" and returns its 0, although a later line says 5. Since
    // 0 also means "not found", such a name can't be used in a definition line.
    QTest::newRow("first entry 0 hides a later one") << def << QByteArray("Zero") << 0;
    QTest::newRow("one-word line defines nothing") << def << QByteArray("OnlyOne") << 0;
    QTest::newRow("unknown") << def << QByteArray("Nothing") << 0;
    QTest::newRow("empty name unknown") << def << QByteArray("") << 0;
    QTest::newRow("prefix is no match") << def << QByteArray("File") << 0;
    QTest::newRow("blank behind is no match") << def << QByteArray("FileOpen ") << 0;
    // The leading blank makes the name empty, and "5 6" is read as 5. So the empty name can be
    // found if such a line exists, whereas in the shared text above it is unknown.
    QTest::newRow("empty name from a leading blank") << QByteArray(" 5 6\n") << QByteArray("") << 5;
    QTest::newRow("empty name with a number") << QByteArray("  12\n") << QByteArray("") << 12;
}

void TstParsers::commandLookup()
{
    QFETCH(QByteArray, keysDef);
    QFETCH(QByteArray, name);
    QFETCH(int, number);
    std::istringstream in(keysDef.toStdString());
    // The text goes through the real reader instead of makeCommands(), so these rows cover
    // splitting into lines, parsing and lookup together.
    const CommandList list = readCommandList(in);
    QCOMPARE(int(list.lookup(view(name))), number);
}

void TstParsers::commandListCopyKeepsIndex()
{
    // Declared outside the inner block so that it outlives the list it was copied from. A lookup
    // index that still referred to the original's entries would dangle by the time the copy is
    // asked.
    CommandList copy;
    {
        CommandList original = makeCommands({{"Alpha", 1}, {"Beta", 2}, {"Alpha", 3}});
        copy = original;
        // The move comes after the copy and original isn't touched again, so this checks that the
        // index travels with a move too.
        CommandList moved(std::move(original));
        QCOMPARE(int(moved.lookup("Beta")), 2);
    }
    QCOMPARE(int(copy.lookup("Alpha")), 1);
    QCOMPARE(int(copy.lookup("Beta")), 2);
    // The second "Alpha" stays in entries() although lookup() never gets to it: the index skips
    // duplicates, the list keeps them.
    QCOMPARE(copy.entries().size(), std::size_t(3));
    // The extra parentheses are needed: braces don't shield a comma from the preprocessor, which
    // would otherwise see three macro arguments.
    QCOMPARE(copy.entries()[2], (CommandEntry{"Alpha", 3}));
}

void TstParsers::readCommandListPieces()
{
    // A line longer than 299 characters is read as two lines: the first piece
    // is one word (no blank) and defines nothing, the second defines "Tail".
    std::string text(299, 'x');
    // The first physical line has 306 characters, so the cut falls right before "Tail". The last
    // line checks that the end of the input closes a line just as a line feed does.
    text += "Tail 42\nLast 7"; // no trailing line feed
    std::istringstream in(text);
    const CommandList list = readCommandList(in);
    QCOMPARE(list.entries().size(), std::size_t(2));
    QCOMPARE(bytes(list.entries()[0].name), QByteArray("Tail"));
    QCOMPARE(int(list.lookup("Tail")), 42);
    QCOMPARE(int(list.lookup("Last")), 7);
}

// A word is trimmed and then compared as a whole, in any mix of case; prefixes and longer words
// don't match. A NUL is not white space, so "ALT" with a NUL behind it remains a four-character
// word and fails.
void TstParsers::flagWord_data()
{
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<int>("bit"); // -1: no keyword
    QTest::newRow("CHAR") << QByteArray("CHAR") << int(AF_CHAR);
    QTest::newRow("CONTROL") << QByteArray("CONTROL") << int(AF_CONTROL);
    QTest::newRow("HELP") << QByteArray("HELP") << int(AF_HELP);
    QTest::newRow("LONEKEY") << QByteArray("LONEKEY") << int(AF_LONEKEY);
    QTest::newRow("ALT") << QByteArray("ALT") << int(AF_ALT);
    QTest::newRow("SCANCODE") << QByteArray("SCANCODE") << int(AF_SCANCODE);
    QTest::newRow("SHIFT") << QByteArray("SHIFT") << int(AF_SHIFT);
    QTest::newRow("SYSCOMMAND") << QByteArray("SYSCOMMAND") << int(AF_SYSCOMMAND);
    QTest::newRow("VIRTUALKEY") << QByteArray("VIRTUALKEY") << int(AF_VIRTUALKEY);
    QTest::newRow("lower case") << QByteArray("control") << int(AF_CONTROL);
    QTest::newRow("mixed case") << QByteArray("VirtualKey") << int(AF_VIRTUALKEY);
    QTest::newRow("trimmed") << QByteArray(" \tShift\r\n ") << int(AF_SHIFT);
    QTest::newRow("CTRL is no keyword") << QByteArray("CTRL") << -1;
    QTest::newRow("blank inside") << QByteArray("VIRTUAL KEY") << -1;
    QTest::newRow("prefix") << QByteArray("CONT") << -1;
    QTest::newRow("longer") << QByteArray("CONTROLS") << -1;
    QTest::newRow("empty") << QByteArray("") << -1;
    QTest::newRow("blanks") << QByteArray("   ") << -1;
    QTest::newRow("high bytes") << QByteArray("\xC3\x84LT") << -1;
    QTest::newRow("NUL behind") << QByteArray("ALT\0", 4) << -1;
}

void TstParsers::flagWord()
{
    QFETCH(QByteArray, word);
    QFETCH(int, bit);
    const auto result = flagKeywordBit(view(word));
    // A missing result becomes -1 so that one int column can hold both outcomes; no flag bit has
    // that value.
    QCOMPARE(result ? int(*result) : -1, bit);
}

void TstParsers::combineFlags_data()
{
    QTest::addColumn<QByteArrayList>("words");
    QTest::addColumn<int>("fs");
    QTest::newRow("none") << QByteArrayList() << 0;
    QTest::newRow("one") << QByteArrayList{"CONTROL"} << int(AF_CONTROL);
    QTest::newRow("several") << QByteArrayList{"SHIFT", "alt", " control "}
                             << int(AF_SHIFT | AF_ALT | AF_CONTROL);
    // Bits are joined with OR, so a repeated word changes nothing; adding them up would turn two
    // ALTs into another flag.
    QTest::newRow("repeated") << QByteArrayList{"ALT", "ALT"} << int(AF_ALT);
    QTest::newRow("unknown ignored") << QByteArrayList{"CTRL", "ALT", "bogus"} << int(AF_ALT);
    // The nine keywords set nine different bits: 0x007F for the low seven plus 0x0100 and 0x0200.
    // Bit 0x0080 belongs to no keyword.
    QTest::newRow("all") << QByteArrayList{"CHAR",     "CONTROL", "HELP",       "LONEKEY",   "ALT",
                                           "SCANCODE", "SHIFT",   "SYSCOMMAND", "VIRTUALKEY"}
                         << 0x037F;
}

void TstParsers::combineFlags()
{
    QFETCH(QByteArrayList, words);
    QFETCH(int, fs);
    std::vector<std::string_view> fields;
    for (const QByteArray &w : words)
        fields.push_back(view(w));
    // The leading colons are needed because the test slot of the same name hides the free
    // function. The views in fields point into words, which therefore has to stay unchanged until
    // the call is done.
    QCOMPARE(int(::combineFlags(fields)), fs);
}

// Just blank, tab, CR and LF are stripped. This set is narrower than the white space that
// readDecimal() skips, which includes vertical tab and form feed, so the two must not be swapped
// for each other.
void TstParsers::trim_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("trimmed");
    QTest::newRow("nothing to trim") << QByteArray("a,b") << QByteArray("a,b");
    QTest::newRow("both ends") << QByteArray(" \t\r\na,b \t\r\n") << QByteArray("a,b");
    QTest::newRow("inside kept") << QByteArray("  a , b  ") << QByteArray("a , b");
    QTest::newRow("only white") << QByteArray(" \t\r\n") << QByteArray("");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
    QTest::newRow("vertical tab stays") << QByteArray("\va\v") << QByteArray("\va\v");
    QTest::newRow("form feed stays") << QByteArray("\f") << QByteArray("\f");
    QTest::newRow("NUL stays") << QByteArray(" \0 ", 3) << QByteArray("\0", 1);
    // Byte 0xA0 is a no-break space in Latin-1 and must stay nevertheless. A locale-dependent
    // white space test could strip it.
    QTest::newRow("high bytes stay") << QByteArray("\xA0x\xFF") << QByteArray("\xA0x\xFF");
}

void TstParsers::trim()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, trimmed);
    QCOMPARE(bytes(trimLine(view(text))), trimmed);
}

// A run of commas counts as one separator and commas at either end add no field. Of the remaining
// fields the first is the key, the second the command and the rest are flags, so ",,a,,b,,,c,d,"
// gives a, b and the flags c and d. Nothing is trimmed at this stage.
void TstParsers::split_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("hasCommand");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArrayList>("flags");
    QTest::newRow("three fields") << QByteArray("a,b,c") << QByteArray("a") << true << QByteArray("b")
                                  << QByteArrayList{"c"};
    QTest::newRow("runs of commas") << QByteArray(",,a,,b,,,c,d,") << QByteArray("a") << true
                                    << QByteArray("b") << QByteArrayList{"c", "d"};
    QTest::newRow("fields untrimmed") << QByteArray("a , b ,\tc ") << QByteArray("a ") << true
                                      << QByteArray(" b ") << QByteArrayList{"\tc "};
    QTest::newRow("no comma") << QByteArray("VK_F1") << QByteArray("VK_F1") << false << QByteArray()
                              << QByteArrayList();
    QTest::newRow("trailing comma only")
        << QByteArray("VK_F1,") << QByteArray("VK_F1") << false << QByteArray() << QByteArrayList();
    QTest::newRow("commas only") << QByteArray(",,,") << QByteArray() << false << QByteArray()
                                 << QByteArrayList();
    QTest::newRow("two fields") << QByteArray("\"a\",Cmd") << QByteArray("\"a\"") << true << QByteArray("Cmd")
                                << QByteArrayList();
    // A blank between two commas is a field of its own, so the command is present and holds " ".
    // With "VK_F1," there is no second field and the command is absent.
    QTest::newRow("blank command field")
        << QByteArray("a, ,X") << QByteArray("a") << true << QByteArray(" ") << QByteArrayList{"X"};
    QTest::newRow("leading blank kept after comma")
        << QByteArray(", VK_F1,Cmd") << QByteArray(" VK_F1") << true << QByteArray("Cmd") << QByteArrayList();
    QTest::newRow("NUL is a character")
        << QByteArray("\0,\0", 3) << QByteArray("\0", 1) << true << QByteArray("\0", 1) << QByteArrayList();
}

void TstParsers::split()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, key);
    QFETCH(bool, hasCommand);
    QFETCH(QByteArray, command);
    QFETCH(QByteArrayList, flags);
    const DefinitionFields fields = splitDefinition(view(line));
    QCOMPARE(bytes(fields.key), key);
    QCOMPARE(fields.command.has_value(), hasCommand);
    if (fields.command)
        QCOMPARE(bytes(*fields.command), command);
    // Collected into a list of the expected type, so one comparison covers number, order and
    // content of the flags.
    QByteArrayList gotFlags;
    for (std::string_view f : fields.flags)
        gotFlags << bytes(f);
    QCOMPARE(gotFlags, flags);
}

// Two rules show in the rows. CHAR is added when none of CHAR, VIRTUALKEY and SCANCODE is given.
// Then a CHAR letter yields its lower-case and upper-case records, and a VIRTUALKEY with key 30
// yields keys 30 and 8; other keys yield one record.
void TstParsers::records_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<int>("fs");
    QTest::addColumn<QString>("records");
    QTest::newRow("letter with CONTROL")
        << int('s') << 103 << int(AF_CONTROL) << "0x0011,115,103;0x0011,83,103";
    QTest::newRow("upper-case letter: lower first")
        << int('S') << 103 << int(AF_CONTROL) << "0x0011,115,103;0x0011,83,103";
    QTest::newRow("letter with explicit CHAR") << int('A') << 1 << int(AF_CHAR) << "0x0001,97,1;0x0001,65,1";
    QTest::newRow("no flags: CHAR added") << 65 << 7 << 0 << "0x0001,97,7;0x0001,65,7";
    QTest::newRow("z and Z") << int('z') << 7 << 0 << "0x0001,122,7;0x0001,90,7";
    QTest::newRow("digit") << int('1') << 506 << int(AF_CONTROL) << "0x0011,49,506";
    // This row and the next three take the codes just outside the two letter ranges, 91, 64, 96
    // and 123, where an off-by-one in the range test would produce a false pair.
    QTest::newRow("bracket next to letters") << int('[') << 7 << 0 << "0x0001,91,7";
    QTest::newRow("at sign next to letters") << int('@') << 7 << 0 << "0x0001,64,7";
    QTest::newRow("backquote next to letters") << int('`') << 7 << 0 << "0x0001,96,7";
    QTest::newRow("brace next to letters") << int('{') << 7 << 0 << "0x0001,123,7";
    QTest::newRow("accented is no letter") << 0xE9 << 7 << 0 << "0x0001,233,7";
    // 0x0141 has the low byte of 'A'. It stays a single record, so the letter test must look at
    // the full 16-bit key and not at a char.
    QTest::newRow("letter plus 256 is no letter") << 0x0141 << 7 << 0 << "0x0001,321,7";
    QTest::newRow("VK_ENTER pair") << 30 << 524 << int(AF_VIRTUALKEY | AF_CONTROL)
                                   << "0x0012,30,524;0x0012,8,524";
    QTest::newRow("VK_F3 virtual") << 34 << 303 << int(AF_VIRTUALKEY) << "0x0002,34,303";
    // SHIFT names no key type, so CHAR joins it: 0x0008 | 0x0001 = 0x0009. Key 34 is then an
    // ordinary character code, no longer the function key.
    QTest::newRow("VK_F3 with SHIFT only is a character") << 34 << 103 << int(AF_SHIFT) << "0x0009,34,103";
    QTest::newRow("key 30 as character: no pair") << 30 << 5 << 0 << "0x0001,30,5";
    QTest::newRow("key 30 as scan code: no pair") << 30 << 5 << int(AF_SCANCODE) << "0x0004,30,5";
    QTest::newRow("key 30 with CHAR and VIRTUALKEY")
        << 30 << 5 << int(AF_CHAR | AF_VIRTUALKEY) << "0x0003,30,5;0x0003,8,5";
    QTest::newRow("letter as virtual key: no pair") << int('a') << 5 << int(AF_VIRTUALKEY) << "0x0002,97,5";
    QTest::newRow("letter as scan code: no pair") << int('a') << 5 << int(AF_SCANCODE) << "0x0004,97,5";
    QTest::newRow("letter with CHAR and VIRTUALKEY pairs")
        << int('a') << 5 << int(AF_CHAR | AF_VIRTUALKEY) << "0x0003,97,5;0x0003,65,5";
    QTest::newRow("key 0") << 0 << 5 << 0 << "0x0001,0,5";
    // Bits without a keyword pass through unchanged, and the key is neither a letter nor 30, so no
    // second record appears although CHAR and VIRTUALKEY are both set.
    QTest::newRow("flags never checked") << 0xFFFF << 65535 << 0xFFFF << "0xffff,65535,65535";
}

void TstParsers::records()
{
    QFETCH(int, key);
    QFETCH(int, cmd);
    QFETCH(int, fs);
    QFETCH(QString, records);
    const DefinitionRecords out = recordsFor(std::uint16_t(key), std::uint16_t(cmd), std::uint16_t(fs));
    QCOMPARE(recordText(out), records);
}

// Why KEYS.TXT cannot reproduce an upper-case-first letter pair of the built-in
// table: over every key and flag set, a record with an upper-case CHAR letter
// is always written right after its lower-case twin.
void TstParsers::lowerCaseAlwaysFirst()
{
    const std::uint16_t flagSets[] = {0,
                                      AF_CHAR,
                                      AF_CONTROL,
                                      AF_ALT,
                                      AF_SHIFT | AF_CONTROL,
                                      AF_CHAR | AF_VIRTUALKEY,
                                      AF_VIRTUALKEY,
                                      AF_SCANCODE};
    for (std::uint16_t fs : flagSets) {
        // The counter is 32 bits wide on purpose: a 16-bit one would wrap from 65535 to 0 and the
        // loop would never end.
        for (std::uint32_t key = 0; key <= 0xFFFF; ++key) {
            const DefinitionRecords out = recordsFor(std::uint16_t(key), 1, fs);
            for (std::size_t i = 0; i < out.count; ++i) {
                const ACCEL &r = out.records[i];
                // The flags tested are those of the written record, not the ones passed in, so the
                // sets without a key type count too once CHAR has been added. Records from plain
                // VIRTUALKEY or SCANCODE carry no CHAR and are passed over.
                if ((r.fs & AF_CHAR) && r.key >= 'A' && r.key <= 'Z') {
                    QVERIFY(i == 1);
                    // Lower-case ASCII letters lie 32 above their capitals: for 'A', 65, the
                    // record before it must have key 97.
                    QCOMPARE(int(out.records[0].key), r.key + 32);
                }
            }
        }
    }
}

// Whole lines, from splitting to records. A line fails when the command field is absent or its
// trimmed name looks up to 0; a bad key or an unknown flag word does not fail it. On failure there
// are no records, and name holds the text that had no match, or is empty if there was none.
void TstParsers::translate_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("records");
    QTest::newRow("letter") << QByteArray("\"s\",Save,CONTROL") << true << QByteArray("Save")
                            << "0x0011,115,103;0x0011,83,103";
    QTest::newRow("enter") << QByteArray("VK_ENTER,Break,VIRTUALKEY,CONTROL") << true << QByteArray("Break")
                           << "0x0012,30,524;0x0012,8,524";
    QTest::newRow("name does not imply VIRTUALKEY")
        << QByteArray("VK_F3,Save,SHIFT") << true << QByteArray("Save") << "0x0009,34,103";
    QTest::newRow("number 65") << QByteArray("65,Save") << true << QByteArray("Save")
                               << "0x0001,97,103;0x0001,65,103";
    QTest::newRow("key 0") << QByteArray("0,Save") << true << QByteArray("Save") << "0x0001,0,103";
    // The key field keeps its trailing blank, so the name isn't recognised and the key is 0, yet
    // the line is accepted and a record is written. The command field, by contrast, is trimmed
    // before the lookup.
    QTest::newRow("blank before comma: key 0")
        << QByteArray("VK_F1 ,Save,VIRTUALKEY") << true << QByteArray("Save") << "0x0002,0,103";
    QTest::newRow("x\"y") << QByteArray("x\"y,Save") << true << QByteArray("Save")
                          << "0x0001,121,103;0x0001,89,103";
    QTest::newRow("comma as number") << QByteArray("44,Save,ALT") << true << QByteArray("Save")
                                     << "0x0021,44,103";
    QTest::newRow("command field trimmed")
        << QByteArray("\"a\", \tSave\t ,alt") << true << QByteArray("Save") << "0x0021,97,103;0x0021,65,103";
    QTest::newRow("leading and trailing commas") << QByteArray(",,\"a\",,Save,,,CONTROL,") << true
                                                 << QByteArray("Save") << "0x0011,97,103;0x0011,65,103";
    QTest::newRow("CTRL ignored") << QByteArray("\"a\",Save,CTRL") << true << QByteArray("Save")
                                  << "0x0001,97,103;0x0001,65,103";
    QTest::newRow("accented") << QByteArray("\"\xE9\",Save") << true << QByteArray("Save")
                              << "0x0001,233,103";
    // With a single field the text is the key, even if it spells a known command, so the reported
    // name is empty.
    QTest::newRow("no comma") << QByteArray("Save") << false << QByteArray("") << "";
    QTest::newRow("commas only") << QByteArray(",,,") << false << QByteArray("") << "";
    QTest::newRow("key only") << QByteArray("\"a\",") << false << QByteArray("") << "";
    QTest::newRow("unknown") << QByteArray("\"a\",Open,CONTROL") << false << QByteArray("Open") << "";
    QTest::newRow("case differs") << QByteArray("\"a\",save,CONTROL") << false << QByteArray("save") << "";
    QTest::newRow("entry with 0") << QByteArray("\"a\",Zero") << false << QByteArray("Zero") << "";
    QTest::newRow("blank command field") << QByteArray("\"a\", ,ALT") << false << QByteArray("") << "";
    QTest::newRow("garbage name") << QByteArray("\x01,\x80\xFF\0z", 6) << false
                                  << QByteArray("\x80\xFF\0z", 4) << "";
}

void TstParsers::translate()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, ok);
    QFETCH(QByteArray, name);
    QFETCH(QString, records);
    // "Zero" is in the list with number 0 to show that such an entry fails just like an unknown
    // name.
    const CommandList commands = makeCommands({{"Save", 103}, {"Break", 524}, {"Zero", 0}});
    const Translation t = translateDefinition(view(line), commands);
    QCOMPARE(t.ok, ok);
    QCOMPARE(bytes(t.commandName), name);
    QCOMPARE(recordText(t.records), records);
}

// A piece holds up to 299 characters, its line feed included, and CR LF shrinks to one line feed
// before the count. An empty file gives no piece at all, not an empty one.
void TstParsers::linePieces_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<int>>("lengths");
    QTest::newRow("empty file") << QByteArray() << QList<int>{};
    QTest::newRow("one line") << QByteArray("abc\n") << QList<int>{4};
    QTest::newRow("no trailing line feed") << QByteArray("abc\ndef") << QList<int>{4, 3};
    QTest::newRow("empty lines count") << QByteArray("\n\n\n") << QList<int>{1, 1, 1};
    QTest::newRow("CR LF reads as a line feed") << QByteArray("a\r\nb\r\n") << QList<int>{2, 2};
    QTest::newRow("CR alone ends nothing") << QByteArray("a\rb\n") << QList<int>{4};
    QTest::newRow("CR at the end of the file stays") << QByteArray("a\r") << QList<int>{2};
    QTest::newRow("CR CR LF keeps the first CR") << QByteArray("a\r\r\n") << QList<int>{3};
    QTest::newRow("298 characters and line feed") << QByteArray(298, 'x') + '\n' << QList<int>{299};
    // The 299 characters fill a piece, so the line feed is left over as a piece of length 1.
    // Anything that counts pieces as lines sees two here.
    QTest::newRow("299 characters and line feed") << QByteArray(299, 'x') + '\n' << QList<int>{299, 1};
    QTest::newRow("298 characters and CR LF") << QByteArray(298, 'x') + "\r\n" << QList<int>{299};
    QTest::newRow("299 characters and CR LF") << QByteArray(299, 'x') + "\r\n" << QList<int>{299, 1};
    // 597 characters and one line feed make 598, exactly two full pieces; counting the CR as well
    // would leave a third.
    QTest::newRow("597 characters and CR LF") << QByteArray(597, 'x') + "\r\n" << QList<int>{299, 299};
    QTest::newRow("300 characters") << QByteArray(300, 'x') << QList<int>{299, 1};
    QTest::newRow("700 characters and line feed") << QByteArray(700, 'x') + '\n' << QList<int>{299, 299, 103};
    QTest::newRow("NUL bytes are characters") << QByteArray("a\0b\n\0\n", 6) << QList<int>{4, 2};
    // Byte 0xFF equals the end-of-file value once it is squeezed into a signed char, so a reader
    // that compares too early would stop at the first character.
    QTest::newRow("high bytes") << QByteArray("\xFF\xFE\n\x80") << QList<int>{3, 1};
}

void TstParsers::linePieces()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<int>, lengths);
    std::istringstream in(text.toStdString());
    LineReader reader(in);
    std::string piece;
    QList<int> got;
    QByteArray joined;
    while (reader.next(piece)) {
        got << int(piece.size());
        joined += bytes(piece);
    }
    QCOMPARE(got, lengths);
    // Lengths alone would miss lost or altered characters, so the joined pieces are compared with
    // the input as well, with CR LF replaced. The replacement works on a copy because replace()
    // changes the array in place.
    QCOMPARE(joined, QByteArray(text).replace("\r\n", "\n"));
    // Asking again after the end must fail again and leave the string empty, so no text of the
    // last piece lingers in it.
    QVERIFY(!reader.next(piece));
    QVERIFY(piece.empty());
}

// The texts are built while the table is filled, and the slot itself just compares them byte for
// byte, line feeds included. A change of wording or spacing has to be made here too.
void TstParsers::messages_data()
{
    namespace m = accelgen_messages;
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("banner") << bytes(m::banner()) << QByteArray("ACCELGEN.EXE v1.00\n\n");
    QTest::newRow("usage") << bytes(m::usage()) << QByteArray("Usage:  ACCELGEN <infile> <outfile>\n\n");
    QTest::newRow("KEYS.DEF") << bytes(m::noKeysDef())
                              << QByteArray("Could not open 'KEYS.DEF' definition file!\n\n");
    QTest::newRow("input") << bytes(m::inputNotReadable())
                           << QByteArray("Could not open input file for reading!\n\n");
    QTest::newRow("output") << bytes(m::outputNotWritable())
                            << QByteArray("Could not open output file for writing!\n\n");
    QTest::newRow("reading") << bytes(m::reading("in.txt")) << QByteArray("Reading:  'in.txt'\n\n");
    // The dot carries no line feed, so several in a row stay on one line. The no-match and the
    // written text both start with two line feeds, which sets them apart from dots printed before
    // them.
    QTest::newRow("dot") << bytes(m::definitionDone()) << QByteArray(".");
    QTest::newRow("no match") << bytes(m::noMatch("Foo", 5))
                              << QByteArray("\n\nCould not find a match for 'Foo' on line 5.\n\n");
    // An empty name is what translateDefinition() reports for a line without a command; the
    // message still prints the pair of quotes.
    QTest::newRow("no match, empty name")
        << bytes(m::noMatch("", 12)) << QByteArray("\n\nCould not find a match for '' on line 12.\n\n");
    QTest::newRow("written") << bytes(m::written(3, "KEYS.INI"))
                             << QByteArray("\n\n3 hotkey definitions written to 'KEYS.INI'.\n");
}

void TstParsers::messages()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(text, expected);
}

void TstParsers::encode()
{
    // Each value has two different bytes, so swapped bytes or swapped fields would show. The
    // layout is flags, key, command, each with the low byte first: 0x0211 becomes 11 02.
    const auto r = encodeAccel(ACCEL{0x0211, 0xABCD, 0x1234});
    const QByteArray got(reinterpret_cast<const char *>(r.data()), int(r.size()));
    QCOMPARE(got, QByteArray("\x11\x02\xCD\xAB\x34\x12", 6));
    std::string all;
    appendAccelRecord(all, ACCEL{1, 2, 3});
    // The second call must add to the string and not overwrite it, which gives 12 bytes in the
    // end. 0x8000 checks that the top bit survives as 00 80.
    appendAccelRecord(all, ACCEL{0xFFFF, 0, 0x8000});
    QCOMPARE(bytes(all), QByteArray("\x01\x00\x02\x00\x03\x00\xFF\xFF\x00\x00\x00\x80", 12));
}

void TstParsers::decode_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("records");
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("too short") << QByteArray("\x01\x02\x03\x04\x05", 5) << "";
    QTest::newRow("one record") << QByteArray("\x11\x00\x73\x00\x67\x00", 6) << "0x0011,115,103";
    // 13 / 6 = 2 with one byte over, and that byte is ignored. In the second record 0C 02 is
    // 0x020C, the command 524.
    QTest::newRow("13 bytes: two records")
        << QByteArray("\x11\x00\x73\x00\x67\x00\x12\x00\x1E\x00\x0C\x02\xEE", 13)
        << "0x0011,115,103;0x0012,30,524";
    QTest::newRow("high bytes") << QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF", 6) << "0xffff,65535,65535";
}

void TstParsers::decode()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, records);
    QCOMPARE(recordText(decodeAccelRecords(view(data))), records);
    // The count is the size divided by 6, rounded down, as long as it stays below the cap that the
    // next test reaches.
    QCOMPARE(int(accelRecordCount(std::size_t(data.size()))), int(data.size() / 6));
}

void TstParsers::decodeCapsAt65535()
{
    std::string data;
    // Writes one record more than the cap, with the index as key. The last index, 65535, still
    // fits 16 bits, so each key is distinct and shows which records were kept.
    for (int i = 0; i < 65536; ++i)
        appendAccelRecord(data, ACCEL{1, std::uint16_t(i), 7});
    // Three bytes are no full record. The size is now 393219, which would make 65536 records
    // without the cap.
    data += "xyz";
    const std::vector<ACCEL> records = decodeAccelRecords(data);
    QCOMPARE(records.size(), std::size_t(65535));
    // The cap drops records from the end: the last one kept has key 65534.
    QCOMPARE(records.back(), (ACCEL{1, 65534, 7}));
    QCOMPARE(accelRecordCount(data.size()), std::size_t(65535));
    // A null pointer gives an empty list even when the length claims two records.
    QVERIFY(decodeAccelRecords(nullptr, 12).empty());
}

// Supplies a main() without an application object, which is enough because no test needs an event
// loop. The .moc file has to be included after the class, since a class with Q_OBJECT in a source
// file gets its meta-object code that way.
QTEST_APPLESS_MAIN(TstParsers)
#include "tst_parsers.moc"
