// The shipped hotkey files: resources/KEYS.DEF names every command id of the
// editor, and accelgen turns resources/KEYS.TXT into a KEYS.INI that holds
// the editor's built-in hotkey table (keys/builtinaccels.cpp).
//
// What cannot be reproduced, and why (the record rules):
//  - accelgen writes every CHAR letter pair lower case first. The built-in
//    table has 14 pairs upper case first (O/o 102, S/s 103, X/x 124, G/g 304,
//    B/b 601, I/i 602, U/u 603, E/e 604, P/p 522, P/p 523, C/c 521, M/m 528,
//    R/r 525, I/i 526). No definition can change that: any record with an
//    upper-case CHAR letter is written right after its lower-case twin (a
//    numeric key such as 79 is the same letter; a definition per case writes
//    both records each time). These pairs are compared with their two
//    records in accelgen's order.
//  - A VIRTUALKEY definition of key 30 (VK_ENTER) always adds the VK_NEWLINE
//    (8) twin; the built-in table has the VK_ENTER record of 524 alone. The
//    KEYS.INI holds that one extra record right after it.
// Everything else is compared entry for entry, in order.
#include "common/accel.h"
#include "common/accelrecords.h"
#include "keys/builtinaccels.h"

#include <QtTest>

#include <set>

namespace {

const QString kAccelgen = QStringLiteral(ACCELGEN_BIN);
const QString kResources = QStringLiteral(VELLIX_SOURCE_DIR "/resources");

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString text(const ACCEL &a)
{
    return QStringLiteral("(fs 0x%1, key %2, cmd %3)")
        .arg(a.fs, 4, 16, QLatin1Char('0'))
        .arg(a.key)
        .arg(a.cmd);
}

bool isUpper(std::uint16_t k)
{
    return k >= 'A' && k <= 'Z';
}
bool isLower(std::uint16_t k)
{
    return k >= 'a' && k <= 'z';
}

// Entries i and i+1 of a table form a letter pair: same flags with CHAR,
// same command, the same letter in both cases.
bool isLetterPair(const std::vector<ACCEL> &t, std::size_t i)
{
    if (i + 1 >= t.size())
        return false;
    const ACCEL &a = t[i];
    const ACCEL &b = t[i + 1];
    if (a.fs != b.fs || a.cmd != b.cmd || !(a.fs & AF_CHAR))
        return false;
    return (isUpper(a.key) && b.key == a.key + 32) || (isLower(a.key) && b.key == a.key - 32);
}

// The built-in table as accelgen can write it: letter pairs lower case first,
// a VK_NEWLINE record behind each VIRTUALKEY VK_ENTER record. Notes every
// place that differs from the built-in table.
std::vector<ACCEL> asAccelgenWritesIt(const std::vector<ACCEL> &builtin, QStringList &differences)
{
    std::vector<ACCEL> out;
    for (std::size_t i = 0; i < builtin.size(); ++i) {
        const ACCEL &a = builtin[i];
        if (isLetterPair(builtin, i)) {
            const ACCEL &b = builtin[i + 1];
            if (isUpper(a.key)) {
                differences << QStringLiteral("pair swapped: cmd %1 '%2','%3'")
                                   .arg(a.cmd)
                                   .arg(QChar(a.key))
                                   .arg(QChar(b.key));
                out.push_back(b);
                out.push_back(a);
            } else {
                out.push_back(a);
                out.push_back(b);
            }
            ++i;
            continue;
        }
        out.push_back(a);
        if ((a.fs & AF_VIRTUALKEY) && a.key == VK_ENTER) {
            differences << QStringLiteral("extra VK_NEWLINE record: cmd %1").arg(a.cmd);
            out.push_back(ACCEL{a.fs, VK_NEWLINE, a.cmd});
        }
    }
    return out;
}

} // namespace

class TstKeysTxt : public QObject {
    Q_OBJECT

private slots:
    void keysDefNamesEveryCommand();
    void keysTxtGivesTheBuiltinTable();
};

void TstKeysTxt::keysDefNamesEveryCommand()
{
    std::set<int> wanted = {5, 6};
    auto range = [&wanted](int first, int last) {
        for (int id = first; id <= last; ++id)
            wanted.insert(id);
    };
    range(101, 110);
    range(112, 124);
    range(201, 213);
    wanted.erase(210);
    range(301, 305);
    range(401, 410);
    wanted.insert(411);
    range(501, 504);
    range(506, 512);
    range(514, 528);
    range(530, 541);
    range(601, 616);
    wanted.insert(700);
    range(801, 805);

    const QByteArray def = readFile(kResources + "/KEYS.DEF");
    QVERIFY(!def.isEmpty());
    QVERIFY(def.endsWith('\n'));
    const QRegularExpression lineForm(QStringLiteral("^([A-Z][A-Za-z0-9]*) ([1-9][0-9]*)$"));
    std::set<int> ids;
    std::set<QString> names;
    const QList<QByteArray> lines = def.chopped(1).split('\n');
    for (const QByteArray &line : lines) {
        const auto m = lineForm.match(QString::fromLatin1(line));
        QVERIFY2(m.hasMatch(), line.constData());
        QVERIFY2(names.insert(m.captured(1)).second, line.constData());
        QVERIFY2(ids.insert(m.captured(2).toInt()).second, line.constData());
    }
    QCOMPARE(ids, wanted);
    QCOMPARE(int(lines.size()), int(wanted.size()));
    // A few names the brief asks for.
    for (const char *line : {"FileNew 101", "FileOpen 102", "StyleBold 601", "HeadingOne 506", "ExtProc1 112",
                             "TestMode 700", "FindInFiles 305", "LivePreview 409"})
        QVERIFY2(lines.contains(QByteArray(line)), line);
}

void TstKeysTxt::keysTxtGivesTheBuiltinTable()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    for (const char *name : {"KEYS.DEF", "KEYS.TXT"})
        QVERIFY(QFile::copy(kResources + '/' + name, tmp.path() + '/' + name));

    QProcess p;
    p.setWorkingDirectory(tmp.path());
    p.start(kAccelgen, {QStringLiteral("KEYS.TXT"), QStringLiteral("KEYS.INI")});
    QVERIFY(p.waitForFinished(60000));
    const QByteArray out = p.readAllStandardOutput();
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);

    // One definition per non-blank line of KEYS.TXT.
    int definitions = 0;
    for (const QByteArray &line : readFile(kResources + "/KEYS.TXT").split('\n'))
        definitions += line.trimmed().isEmpty() ? 0 : 1;
    QCOMPARE(out, "ACCELGEN.EXE v1.00\n\nReading:  'KEYS.TXT'\n\n" + QByteArray(definitions, '.') + "\n\n" +
                      QByteArray::number(definitions) + " hotkey definitions written to 'KEYS.INI'.\n");

    const QByteArray ini = readFile(tmp.path() + "/KEYS.INI");
    QCOMPARE(ini.size() % kAccelRecordSize, 0);
    const std::vector<ACCEL> written = decodeAccelRecords(ini.constData(), std::size_t(ini.size()));

    const std::vector<ACCEL> &builtin = builtinAccelTable();
    // The 82 entries of the original table, Find in Files and Live Preview (letter pairs each).
    QCOMPARE(builtin.size(), std::size_t(86));
    QStringList differences;
    const std::vector<ACCEL> expected = asAccelgenWritesIt(builtin, differences);

    // The places where exact order is impossible, exactly these.
    const QStringList known = {
        "pair swapped: cmd 102 'O','o'", "pair swapped: cmd 103 'S','s'", "pair swapped: cmd 124 'X','x'",
        "pair swapped: cmd 304 'G','g'", "pair swapped: cmd 601 'B','b'", "pair swapped: cmd 602 'I','i'",
        "pair swapped: cmd 603 'U','u'", "pair swapped: cmd 604 'E','e'", "extra VK_NEWLINE record: cmd 524",
        "pair swapped: cmd 522 'P','p'", "pair swapped: cmd 523 'P','p'", "pair swapped: cmd 521 'C','c'",
        "pair swapped: cmd 528 'M','m'", "pair swapped: cmd 525 'R','r'", "pair swapped: cmd 526 'I','i'",
    };
    QCOMPARE(differences, known);

    // Entry for entry, in order.
    QCOMPARE(written.size(), expected.size());
    QCOMPARE(written.size(), builtin.size() + 1);
    for (std::size_t i = 0; i < written.size(); ++i)
        QVERIFY2(written[i] == expected[i], qPrintable(QStringLiteral("record %1: %2, expected %3")
                                                           .arg(i)
                                                           .arg(text(written[i]), text(expected[i]))));

    // And as a whole: the built-in records and the one VK_NEWLINE twin, nothing else.
    std::multiset<std::tuple<int, int, int>> a;
    std::multiset<std::tuple<int, int, int>> b;
    for (const ACCEL &r : written)
        a.insert({r.fs, r.key, r.cmd});
    for (const ACCEL &r : builtin)
        b.insert({r.fs, r.key, r.cmd});
    b.insert({AF_VIRTUALKEY | AF_CONTROL, VK_NEWLINE, 524});
    QVERIFY(a == b);
}

QTEST_GUILESS_MAIN(TstKeysTxt)
#include "tst_keystxt.moc"
