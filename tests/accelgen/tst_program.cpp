// accelgen run as a process: every row writes its KEYS.DEF and
// input into a fresh temporary directory, runs the built binary there and
// compares standard output, standard error, the exit code and the output
// file's bytes exactly.
#include "common/accel.h"
#include "common/accelrecords.h"

#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Runs the built accelgen binary against small hand-written files and against large or random
// ones, and holds its output to exact bytes. Expected text comes from head(), okText() and
// failText(), expected records from rec() and pair(), so a change of wording or layout is made in
// one place. A data function fills a Case for each row, and edgeCases() turns it into files, a run
// and comparisons. The later tests build input too large or too special for a row but go through
// the same runAccelgen(). Tests share no files, since each works in its own temporary directory.
const QString kAccelgen = QStringLiteral(ACCELGEN_BIN);

// The defaults describe a run that never started, so code -1 also stands for a crash. Check
// finished before the code, because a run that timed out has no meaningful exit code.
struct RunResult {
    QByteArray out;
    QByteArray err;
    int code = -1;
    bool finished = false;
};

// Waits up to ten seconds for the start and then timeoutMs for the end; -1 waits without limit.
// When stderrFile is given, standard error goes to that path instead of the pipe, so err stays
// empty and the caller has to read it from there.
RunResult runAccelgen(const QString &dir, const QStringList &args, int timeoutMs = 60000,
                      const QString &stderrFile = QString())
{
    QProcess p;
    p.setWorkingDirectory(dir);
    if (!stderrFile.isEmpty())
        p.setStandardErrorFile(stderrFile);
    p.start(kAccelgen, args);
    RunResult r;
    if (!p.waitForStarted(10000))
        return r;
    r.finished = p.waitForFinished(timeoutMs);
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(data) == data.size();
}

// A file that cannot be opened gives the same empty array as an empty file. Where the difference
// matters, existence has to be tested separately, as edgeCases() does.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One expected record. The three 16-bit fields take six bytes, a size that binaryGarbage() relies
// on too.
QByteArray rec(std::uint16_t fs, std::uint16_t key, std::uint16_t cmd)
{
    const auto r = encodeAccel(ACCEL{fs, key, cmd});
    return QByteArray(reinterpret_cast<const char *>(r.data()), int(r.size()));
}

// The two records a letter key gives, lower case first. Bit 0x20 is the only difference between
// the cases in ASCII: 's' is 0x73 and 'S' is 0x53. Pass ASCII letters only, since '1' (0x31) would
// turn into 0x11 in the second record.
QByteArray pair(std::uint16_t fs, char letter, std::uint16_t cmd)
{
    const char lower = char(letter | 0x20);
    const char upper = char(letter & ~0x20);
    return rec(fs, std::uint8_t(lower), cmd) + rec(fs, std::uint8_t(upper), cmd);
}

// The text printed before any file is opened, which is why even a missing KEYS.DEF is reported
// after it. It is absent only from the usage message.
QByteArray head(const QByteArray &input = "in.txt")
{
    return "ACCELGEN.EXE v1.00\n\nReading:  '" + input + "'\n\n";
}

// The count is of definitions, not records: one dot each, although a letter key writes two
// records. The wording stays plural for 1. Note that the output name comes before the input name
// in the parameters.
QByteArray okText(int count, const QByteArray &output = "out.ini", const QByteArray &input = "in.txt")
{
    return head(input) + QByteArray(count, '.') + "\n\n" + QByteArray::number(count) +
           " hotkey definitions written to '" + output + "'.\n";
}

// dots is the number of definitions completed before the failing one, while line also counts blank
// lines and the pieces of long lines, so the two often differ. The header is fixed to in.txt.
QByteArray failText(const QByteArray &name, int line, int dots)
{
    return head() + QByteArray(dots, '.') + "\n\nCould not find a match for '" + name + "' on line " +
           QByteArray::number(line) + ".\n\n";
}

const QByteArray kUsage = "ACCELGEN.EXE v1.00\n\nUsage:  ACCELGEN <infile> <outfile>\n\n";
const QByteArray kNoKeysDef = "Could not open 'KEYS.DEF' definition file!\n\n";
const QByteArray kNoInput = "Could not open input file for reading!\n\n";
const QByteArray kNoOutput = "Could not open output file for writing!\n\n";
// Starts with two line feeds because it follows the row of dots; the three messages above follow
// the header, which already ends in a blank line.
const QByteArray kWriteFailed = "\n\nCould not write to output file!\n\n";

// The last five entries are there for lookup rules: Dup has two numbers, of which the first
// counts, Zero has a number that reads as no match, and Shadow has 0 first and a usable number
// second.
const QByteArray kKeysDef = "FileSave 103\n"
                            "FileOpen 102\n"
                            "FindNext 303\n"
                            "FileClose 123\n"
                            "LineBreak 524\n"
                            "Dup 11\n"
                            "Dup 22\n"
                            "Zero 0\n"
                            "Shadow 0\n"
                            "Shadow 33\n";

// One row of the table.
struct Case {
    // The defaults describe a successful run with the usual names, so a row sets only what differs
    // from that.
    bool hasKeysDef = true;
    QByteArray keysDef = kKeysDef;
    bool hasInput = true;
    QByteArray input;
    QStringList args{QStringLiteral("in.txt"), QStringLiteral("out.ini")};
    QStringList dirs;         // directories made before the run
    bool hasExisting = false; // out.ini exists before the run
    QByteArray existing;
    QByteArray stdoutText;
    int code = 0;
    bool outputExists = true; // out.ini after the run
    QByteArray output;
};

// Fills up with blanks, which are trimmed from the line and so move its end without changing its
// meaning. The 12 characters of "a",FileSave padded to 299 get 287 blanks. Text that is already
// long enough comes back unchanged.
QByteArray padTo(QByteArray text, int size)
{
    if (text.size() < size)
        text += QByteArray(size - text.size(), ' ');
    return text;
}

} // namespace

// Lets a Case travel through the test data table as a column. It has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Case)

class TstProgram : public QObject {
    Q_OBJECT

private slots:
    void edgeCases_data();
    void edgeCases();
    void bellOnTerminal();
    void millionLineKeysDef();
    void hugeLines();
    void writeFailureMidway();
    void outputSameAsInput_data();
    void outputSameAsInput();
    void binaryGarbage();
};

// Each newRow() stores a copy of c as it is at that moment, and the next row changes only some
// fields of what is left. Moving or inserting a row can therefore alter the ones after it, up to
// the next c = Case{}.
void TstProgram::edgeCases_data()
{
    QTest::addColumn<Case>("c");
    const std::uint16_t CHAR_CTRL = AF_CHAR | AF_CONTROL;
    const std::uint16_t VK_CTRL = AF_VIRTUALKEY | AF_CONTROL;
    Case c;

    // Arguments.
    c = Case{};
    c.args = {};
    c.stdoutText = kUsage;
    c.code = 1;
    c.outputExists = false;
    QTest::newRow("no arguments") << c;
    c.args = {QStringLiteral("in.txt")};
    QTest::newRow("one argument") << c;
    // With both files gone the usage text and code 1 are still expected, so the argument count has
    // to be checked before any file is opened.
    c.hasKeysDef = false;
    c.hasInput = false;
    QTest::newRow("one argument, no files: usage first") << c;

    c = Case{};
    c.input = "\"s\",FileSave,CONTROL\n";
    c.args << QStringLiteral("extra") << QStringLiteral("more");
    c.stdoutText = okText(1);
    c.output = pair(CHAR_CTRL, 's', 103);
    QTest::newRow("further arguments ignored") << c;

    c = Case{};
    // The directory must exist for sub/../out.ini to resolve. The file then lands in the usual
    // place, while the message must still show the path unshortened.
    c.dirs = {QStringLiteral("sub")};
    c.input = "\"s\",FileSave,CONTROL\n";
    c.args = {QStringLiteral("./in.txt"), QStringLiteral("sub/../out.ini")};
    c.stdoutText = okText(1, "sub/../out.ini", "./in.txt");
    c.output = pair(CHAR_CTRL, 's', 103);
    QTest::newRow("file names shown as given") << c;

    // Files that cannot be opened.
    c = Case{};
    c.hasKeysDef = false;
    // Both files are missing but only KEYS.DEF is reported, which fixes the order: definitions are
    // opened before the input.
    c.hasInput = false;
    c.stdoutText = head() + kNoKeysDef;
    c.code = 4;
    c.outputExists = false;
    QTest::newRow("KEYS.DEF and input missing") << c;
    c.hasInput = true;
    c.input = "\"s\",FileSave,CONTROL\n";
    QTest::newRow("KEYS.DEF missing") << c;
    // The old content must survive, so the output may not be opened for writing until KEYS.DEF has
    // been opened.
    c.hasExisting = true;
    c.existing = "old";
    c.outputExists = true;
    c.output = "old";
    QTest::newRow("KEYS.DEF missing leaves the output alone") << c;

    c = Case{};
    c.hasKeysDef = false;
    c.dirs = {QStringLiteral("KEYS.DEF")};
    c.input = "\"s\",FileSave,CONTROL\n";
    c.stdoutText = head() + kNoKeysDef;
    c.code = 4;
    c.outputExists = false;
    QTest::newRow("KEYS.DEF is a directory") << c;

    c = Case{};
    c.hasInput = false;
    c.stdoutText = head() + kNoInput;
    c.code = 2;
    c.outputExists = false;
    QTest::newRow("input missing") << c;
    c.dirs = {QStringLiteral("in.txt")};
    QTest::newRow("input is a directory") << c;
    c.dirs = {};
    // The same rule for the input: it has to be open before the output is truncated.
    c.hasExisting = true;
    c.existing = "old";
    c.outputExists = true;
    c.output = "old";
    QTest::newRow("input missing leaves the output alone") << c;

    c = Case{};
    c.input = "\"s\",FileSave,CONTROL\n";
    c.args = {QStringLiteral("in.txt"), QStringLiteral("nodir/out.ini")};
    c.stdoutText = head() + kNoOutput;
    c.code = 3;
    // This looks at out.ini in the working directory itself, not at the path given as the output.
    c.outputExists = false;
    QTest::newRow("output in a missing directory") << c;
    c.args = {QStringLiteral("in.txt"), QStringLiteral("outdir")};
    c.dirs = {QStringLiteral("outdir")};
    QTest::newRow("output is a directory") << c;
    // An empty string still counts as a second argument, so this is a failed open with code 3 and
    // not the usage text with code 1.
    c.args = {QStringLiteral("in.txt"), QString()};
    c.dirs = {};
    QTest::newRow("output name empty") << c;

    // An output that opens but takes no bytes: no success is claimed.
    c = Case{};
    // This device accepts an open but refuses every write, so the failure can show only once
    // records are sent out.
    c.args = {QStringLiteral("in.txt"), QStringLiteral("/dev/full")};
    c.outputExists = false;
    c.input = "\"s\",FileSave,CONTROL\n";
    c.stdoutText = head() + "." + kWriteFailed;
    c.code = 3;
    QTest::newRow("output device full") << c;
    // A blank line gives no record, so nothing is written that could fail and the run counts as a
    // success.
    c.input = "\n";
    c.stdoutText = okText(0, "/dev/full");
    c.code = 0;
    QTest::newRow("output device full, nothing to write") << c;

    // Whole runs.
    c = Case{};
    c.input = "";
    c.stdoutText = okText(0);
    QTest::newRow("empty input") << c;
    c.input = "\n   \n\t\r\n\n \t ";
    QTest::newRow("blank lines only") << c;

    c = Case{};
    c.input = "\"s\",FileSave,CONTROL\nVK_F3,FindNext,VIRTUALKEY\nVK_F4,FileClose,VIRTUALKEY,CONTROL\n";
    c.stdoutText = okText(3);
    // The letter gives two records and each function key one, hence four records for three dots.
    c.output = pair(CHAR_CTRL, 's', 103) + rec(AF_VIRTUALKEY, VK_F1 + 2, 303) + rec(VK_CTRL, VK_F1 + 3, 123);
    QTest::newRow("three definitions, four records") << c;

    c = Case{};
    c.input = "VK_ENTER,LineBreak,VIRTUALKEY,CONTROL\n";
    c.stdoutText = okText(1);
    c.output = rec(VK_CTRL, VK_ENTER, 524) + rec(VK_CTRL, VK_NEWLINE, 524);
    QTest::newRow("VK_ENTER gives two records, one definition") << c;

    c = Case{};
    c.input =
        "\"s\",FileSave,CONTROL\n\nVK_F3,FindNext,VIRTUALKEY\n\n\"x\",Nothing,ALT\n\"o\",FileOpen,CONTROL\n";
    c.stdoutText = failText("Nothing", 5, 2);
    c.code = 4;
    c.output = pair(CHAR_CTRL, 's', 103) + rec(AF_VIRTUALKEY, VK_F1 + 2, 303);
    QTest::newRow("unknown command on line 5 keeps earlier records") << c;

    c = Case{};
    c.hasExisting = true;
    // Longer than the 12 bytes the run writes, so a file that was overwritten but not truncated
    // would show a tail of Z.
    c.existing = QByteArray(100, 'Z');
    c.input = "\"s\",FileSave,CONTROL\n";
    c.stdoutText = okText(1);
    c.output = pair(CHAR_CTRL, 's', 103);
    QTest::newRow("existing output replaced") << c;
    c.input = "\n";
    c.stdoutText = okText(0);
    c.output = "";
    QTest::newRow("existing output replaced by an empty table") << c;
    // The expected output is still the empty one from the row before: the file is emptied when it
    // is opened, ahead of the first lookup.
    c.input = "\"s\",Nothing\n";
    c.stdoutText = failText("Nothing", 1, 0);
    c.code = 4;
    QTest::newRow("existing output emptied by an error on line 1") << c;

    // Command names.
    c = Case{};
    c.code = 4;
    // The only field is taken as the key, which leaves an empty command name even though the word
    // is a known command.
    c.input = "FileSave\n";
    c.stdoutText = failText("", 1, 0);
    QTest::newRow("line without a comma") << c;
    c.input = "\"a\",\n";
    QTest::newRow("key and comma only") << c;
    c.input = ",,,\n";
    QTest::newRow("commas only") << c;
    c.input = "\"a\", \t ,CONTROL\n";
    QTest::newRow("blank command field") << c;
    c.input = "\"a\",filesave\n";
    c.stdoutText = failText("filesave", 1, 0);
    QTest::newRow("command differs in case") << c;
    c.input = "\"a\",Zero\n";
    c.stdoutText = failText("Zero", 1, 0);
    QTest::newRow("entry with number 0 is no match") << c;
    // The search ends at the first entry of that name. Its number 0 means no match, and the later
    // 33 is not tried.
    c.input = "\"a\",Shadow\n";
    c.stdoutText = failText("Shadow", 1, 0);
    QTest::newRow("first entry with 0 hides a later one") << c;
    // FileSave is a known name, so this also shows that a command is compared whole and not by its
    // beginning.
    c.input = "\"a\",  FileSave2  ,ALT\n";
    c.stdoutText = failText("FileSave2", 1, 0);
    QTest::newRow("name shown trimmed") << c;

    c = Case{};
    c.input = "\"a\",Dup\n";
    c.stdoutText = okText(1);
    c.output = pair(AF_CHAR, 'a', 11);
    QTest::newRow("duplicate names: first entry used") << c;

    c = Case{};
    c.keysDef = "";
    c.input = "\"a\",FileSave\n";
    c.stdoutText = failText("FileSave", 1, 0);
    c.code = 4;
    QTest::newRow("empty KEYS.DEF") << c;
    // Only a blank separates name and number here. With a tab the line is a single word and
    // defines nothing, so the expected failure is the one from the row above.
    c.keysDef = "FileSave\t103\nFileSave\n";
    QTest::newRow("KEYS.DEF lines of one word") << c;
    c.keysDef = "Header line of prose\nFileSave 103\r\n";
    c.stdoutText = okText(1);
    c.code = 0;
    c.output = pair(AF_CHAR, 'a', 103);
    QTest::newRow("KEYS.DEF prose and CR LF") << c;
    // The length is given because the text holds NUL bytes: 6 + 6 + 4 bytes of garbage lines and
    // 12 for the last entry make 28.
    c.keysDef = QByteArray("\0\xFF\x80 \x01\n\xFE\xFE\xFE 9\n\0 \0\nFileSave 103", 28);
    QTest::newRow("KEYS.DEF garbage, no trailing line feed") << c;
    // The first piece takes exactly the 299 letters, so FileSave starts a piece of its own and is
    // read as an ordinary entry.
    c.keysDef = QByteArray(299, 'L') + "FileSave 103\n";
    QTest::newRow("KEYS.DEF long line read in pieces") << c;

    // Key fields and flags.
    c = Case{};
    // Only ASCII letters are doubled into two cases, so this byte gives a single record.
    c.input = "\"\xE9\",FileSave,ALT\n";
    c.stdoutText = okText(1);
    c.output = rec(AF_CHAR | AF_ALT, 0xE9, 103);
    QTest::newRow("accented character: one record") << c;
    // The command field is trimmed but the key field is not: the name with its trailing blank is
    // unknown and gives key 0.
    c.input = "VK_F1 ,FileSave,VIRTUALKEY\n";
    c.output = rec(AF_VIRTUALKEY, 0, 103);
    QTest::newRow("blank before the comma: key 0") << c;
    c.input = "vk_F1,FileSave,VIRTUALKEY\n";
    c.output = rec(AF_VIRTUALKEY, VK_F1, 103);
    QTest::newRow("virtual-key name in any case") << c;
    c.input = "x\"y,FileSave\n";
    c.output = pair(AF_CHAR, 'y', 103);
    QTest::newRow("x\"y gives y") << c;
    c.input = "0,FileSave\n";
    c.output = rec(AF_CHAR, 0, 103);
    QTest::newRow("key 0") << c;
    c.input = "65,FileSave\n";
    c.output = pair(AF_CHAR, 'a', 103);
    QTest::newRow("number 65 is the letter pair") << c;
    // Without a type flag CHAR is added, yet the name is still looked up, so the record carries
    // the virtual key's number as a character.
    c.input = "VK_F3,FileSave,SHIFT\n";
    c.output = rec(AF_CHAR | AF_SHIFT, VK_F1 + 2, 103);
    QTest::newRow("name without VIRTUALKEY is a character") << c;
    // CTRL is not a flag word and is dropped without an error; CONTROL comes from the word before
    // it.
    c.input = "\"a\",FileSave,control,CTRL,Alt, shift \n";
    c.output = pair(AF_CHAR | AF_CONTROL | AF_ALT | AF_SHIFT, 'a', 103);
    QTest::newRow("flag words in any case, unknown ignored") << c;
    c.input = ",,\"a\",,FileSave,,,CONTROL,\n";
    c.output = pair(CHAR_CTRL, 'a', 103);
    QTest::newRow("runs of commas") << c;
    c.input = "44,FileSave,ALT\n";
    c.output = rec(AF_CHAR | AF_ALT, 44, 103);
    QTest::newRow("comma by number") << c;
    c.input = "\"1\",FileSave,SCANCODE,CONTROL\n";
    c.output = rec(AF_SCANCODE | AF_CONTROL, '1', 103);
    QTest::newRow("scan code: no CHAR added") << c;

    // Lines: pieces of 299 characters, counts, line ends, garbage.
    c = Case{};
    c.input = "\"a\",FileSave" + QByteArray(300, ' ') + "\n\"b\",Nope\n";
    c.stdoutText = failText("Nope", 3, 1);
    c.code = 4;
    c.output = pair(AF_CHAR, 'a', 103);
    QTest::newRow("long line read as two lines") << c;
    c.input = padTo("\"a\",FileSave", 299) + "\nx,Nope\n";
    QTest::newRow("299 characters and a line feed count two lines") << c;
    c.input = padTo("\"a\",FileSave", 298) + "\nx,Nope\n";
    c.stdoutText = failText("Nope", 2, 1);
    QTest::newRow("298 characters and a line feed count one line") << c;
    c.input = padTo("\"a\",FileSave", 298) + "\r\nx,Nope\r\n";
    QTest::newRow("298 characters and CR LF count one line") << c;
    c.input = padTo("\"a\",FileSave", 299) + "\r\nx,Nope\r\n";
    c.stdoutText = failText("Nope", 3, 1);
    QTest::newRow("299 characters and CR LF count two lines") << c;
    c.input = padTo("\"a\",FileSave", 299) + "\"b\",FileOpen\n";
    c.stdoutText = okText(2);
    c.code = 0;
    c.output = pair(AF_CHAR, 'a', 103) + pair(AF_CHAR, 'b', 102);
    QTest::newRow("long line split into two definitions") << c;
    // 289 blanks and the ten characters up to "FileSa" fill the 299 of the first piece.
    c.input = QByteArray(289, ' ') + "\"a\",FileSave\n"; // the first piece ends after "FileSa"
    c.stdoutText = failText("FileSa", 1, 0);
    c.code = 4;
    c.output = "";
    QTest::newRow("piece boundary inside the command name") << c;
    c.input = "\"a\",FileSave\n\"b\",FileOpen";
    c.stdoutText = okText(2);
    c.code = 0;
    c.output = pair(AF_CHAR, 'a', 103) + pair(AF_CHAR, 'b', 102);
    QTest::newRow("no trailing line feed") << c;
    c.input = "\"a\",FileSave,CONTROL\r\n\r\nVK_F3,FindNext,VIRTUALKEY\r\n";
    c.output = pair(CHAR_CTRL, 'a', 103) + rec(AF_VIRTUALKEY, VK_F1 + 2, 303);
    QTest::newRow("CR LF line ends") << c;
    c.input = "\t \"a\",FileSave \t\r\n";
    c.stdoutText = okText(1);
    c.output = pair(AF_CHAR, 'a', 103);
    QTest::newRow("line trimmed") << c;
    // The literal is split after \x80 because B, a and d are hex digits and would be read as part
    // of the escape. The length 9 keeps the NUL bytes.
    c.input = QByteArray("\0\xFF,\x80"
                         "Bad\0\n",
                         9);
    c.stdoutText = failText(QByteArray("\x80"
                                       "Bad\0",
                                       5),
                            1, 0);
    c.code = 4;
    c.output = "";
    QTest::newRow("NUL and high bytes in the name shown as they are") << c;
    // NUL is not a blank, so the line is not skipped as empty and fails for want of a command
    // name.
    c.input = QByteArray("\0\n", 2);
    c.stdoutText = failText("", 1, 0);
    QTest::newRow("NUL-only line is a definition") << c;
    c.input = QByteArray("\"\0\",FileSave\n", 13);
    c.stdoutText = okText(1);
    c.code = 0;
    c.output = rec(AF_CHAR, 0, 103);
    QTest::newRow("quoted NUL") << c;
    // High bytes must be widened without a sign: 255 has to stay 255 and not become 65535.
    c.input = "\"\xFF\",FileSave\n\"\x80\",FileOpen,CONTROL\n";
    c.stdoutText = okText(2);
    c.output = rec(AF_CHAR, 255, 103) + rec(CHAR_CTRL, 128, 102);
    QTest::newRow("bytes 128 and 255 quoted") << c;
}

void TstProgram::edgeCases()
{
    QFETCH(Case, c);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString dir = tmp.path();
    for (const QString &d : c.dirs)
        QVERIFY(QDir(dir).mkpath(d));
    if (c.hasKeysDef)
        QVERIFY(writeFile(dir + "/KEYS.DEF", c.keysDef));
    if (c.hasInput)
        QVERIFY(writeFile(dir + "/in.txt", c.input));
    if (c.hasExisting)
        QVERIFY(writeFile(dir + "/out.ini", c.existing));

    const RunResult r = runAccelgen(dir, c.args);
    // Checked first, so that a hang is reported as one and not as a difference in the output.
    QVERIFY(r.finished);
    QCOMPARE(r.out, c.stdoutText);
    QCOMPARE(r.err, QByteArray()); // no bell: standard error is no terminal here
    QCOMPARE(r.code, c.code);
    QCOMPARE(QFileInfo::exists(dir + "/out.ini"), c.outputExists);
    if (c.outputExists)
        QCOMPARE(readFile(dir + "/out.ini"), c.output);
}

// With standard error on a terminal, an unknown command rings the bell there
// (and nothing else is written to it); a good run writes nothing to it.
void TstProgram::bellOnTerminal()
{
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        QSKIP("no pseudo terminal available");
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    const QString slave = QString::fromLocal8Bit(ptsname(master));
    // Without this, the read in drain() would wait forever once the terminal has nothing more to
    // give.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    // Keep the slave open here too, so that the terminal is not hung up when
    // accelgen ends and what it wrote stays readable.
    const int slaveFd = open(ptsname(master), O_RDWR | O_NOCTTY);
    QVERIFY(slaveFd >= 0);
    // Collects what has been written to the terminal. The poll() without descriptors is just a
    // pause of 50 ms before each read, and the comma makes the condition always true, so the loop
    // ends at the first read that brings nothing.
    auto drain = [master]() {
        QByteArray got;
        char buf[64];
        while (poll(nullptr, 0, 50), true) {
            const ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0)
                break;
            got.append(buf, int(n));
        }
        return got;
    };

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(writeFile(tmp.path() + "/KEYS.DEF", kKeysDef));
    QVERIFY(writeFile(tmp.path() + "/in.txt", "\"a\",FileSave\n\"b\",Nope\n"));
    // Standard error is opened by the path of the slave side, so accelgen sees a terminal there.
    RunResult r = runAccelgen(tmp.path(), {"in.txt", "out.ini"}, 60000, slave);
    QVERIFY(r.finished);
    QCOMPARE(r.code, 4);
    QCOMPARE(r.out, failText("Nope", 2, 1));
    QCOMPARE(drain(), QByteArray("\a"));

    QVERIFY(writeFile(tmp.path() + "/in.txt", "\"a\",FileSave\n"));
    r = runAccelgen(tmp.path(), {"in.txt", "out.ini"}, 60000, slave);
    QCOMPARE(r.code, 0);
    QCOMPARE(drain(), QByteArray());
    close(slaveFd);
    close(master);
}

// A KEYS.DEF of a million lines and an input of 200,000 definitions, mostly
// naming entries near the end of the list; its speed is measured by
// bench/bench_accelgen.
void TstProgram::millionLineKeysDef()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const int entries = 1000000;
    QByteArray def;
    def.reserve(entries * 20);
    // The numbers run from 1 to 60000: they fit 16 bits and avoid 0, which would read as no match.
    for (int i = 0; i < entries; ++i)
        def += "Command" + QByteArray::number(i) + ' ' + QByteArray::number(i % 60000 + 1) + '\n';
    def += "Command999999 7\n"; // a later duplicate: the first entry wins
    QVERIFY(writeFile(tmp.path() + "/KEYS.DEF", def));

    const int definitions = 200000;
    QByteArray input;
    input.reserve(definitions * 30);
    QByteArray expected;
    expected.reserve(definitions * 6);
    for (int i = 0; i < definitions; ++i) {
        // Starts at 999999 and goes down by sevens, reaching 0 at i = 142857 and going on from
        // 999993. The very first definition thus names the duplicated entry and must get 999999 %
        // 60000 + 1 = 40000, not 7.
        const int n = entries - 1 - (i * 7) % entries; // mostly near the end of the list
        input += "VK_F5,Command" + QByteArray::number(n) + ",VIRTUALKEY\n";
        expected += rec(AF_VIRTUALKEY, VK_F1 + 4, std::uint16_t(n % 60000 + 1));
    }
    QVERIFY(writeFile(tmp.path() + "/in.txt", input));

    const RunResult r = runAccelgen(tmp.path(), {"in.txt", "out.ini"}, -1);
    QVERIFY(r.finished);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, okText(definitions));
    QCOMPARE(readFile(tmp.path() + "/out.ini"), expected);
}

// Lines of megabytes, with and without a line feed.
void TstProgram::hugeLines()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(writeFile(tmp.path() + "/KEYS.DEF", kKeysDef));

    // 3 MB of blanks, a line feed, one definition, then 3 MB of tabs without a line feed.
    const int size = 3 * 1024 * 1024;
    // The blanks and tabs are read in thousands of pieces, none of which may count as a
    // definition, so a single dot is expected.
    QByteArray input = QByteArray(size, ' ') + "\n\"q\",FileSave\n" + QByteArray(size, '\t');
    QVERIFY(writeFile(tmp.path() + "/in.txt", input));
    RunResult r = runAccelgen(tmp.path(), {"in.txt", "out.ini"});
    QVERIFY(r.finished);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, okText(1));
    QCOMPARE(readFile(tmp.path() + "/out.ini"), pair(AF_CHAR, 'q', 103));

    // 3 MB of blanks and then an unknown command on the same line: the line
    // number counts every piece of 299 characters.
    input = QByteArray(size, ' ') + "x,Unknown\n";
    QVERIFY(writeFile(tmp.path() + "/in.txt", input));
    r = runAccelgen(tmp.path(), {"in.txt", "out.ini"});
    QVERIFY(r.finished);
    QCOMPARE(r.code, 4);
    // The last piece holds the remaining blanks and all of "x,Unknown\n".
    QVERIFY(size % 299 + 10 <= 299);
    QCOMPARE(r.out, failText("Unknown", size / 299 + 1, 0));
    QCOMPARE(readFile(tmp.path() + "/out.ini"), QByteArray());
}

// Records that fail to reach the output while the input is still being read:
// the run stops there with the write failure, short of the last definition.
void TstProgram::writeFailureMidway()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full");
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(writeFile(tmp.path() + "/KEYS.DEF", kKeysDef));
    // Gives 1,200,000 bytes of records, meant to be more than output buffering holds back until
    // the end.
    const int definitions = 100000;
    QByteArray input;
    for (int i = 0; i < definitions; ++i)
        input += "\"s\",FileSave,CONTROL\n";
    QVERIFY(writeFile(tmp.path() + "/in.txt", input));
    const RunResult r = runAccelgen(tmp.path(), {"in.txt", "/dev/full"});
    QVERIFY(r.finished);
    QCOMPARE(r.code, 3);
    QVERIFY(r.out.startsWith(head()));
    QVERIFY(r.out.endsWith(kWriteFailed));
    // How many definitions get through depends on buffering, so the dots are measured from what
    // lies between the header and the message, and only their upper limit is checked.
    const qsizetype dots = r.out.size() - head().size() - kWriteFailed.size();
    QCOMPARE(r.out.mid(head().size(), dots), QByteArray(dots, '.'));
    QVERIFY(dots < definitions);
}

void TstProgram::outputSameAsInput_data()
{
    QTest::addColumn<QString>("output");
    QTest::newRow("same name") << QStringLiteral("in.txt");
    // Names the same file by a different string, so comparing the two arguments as text would not
    // be enough. It needs the directory sub, which the test creates.
    QTest::newRow("same file by another path") << QStringLiteral("./sub/../in.txt");
}

// Writing over the input would wipe the user's definitions before they are read.
void TstProgram::outputSameAsInput()
{
    QFETCH(QString, output);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("sub")));
    QVERIFY(writeFile(tmp.path() + "/KEYS.DEF", kKeysDef));
    const QByteArray input = "\"s\",FileSave,CONTROL\n";
    QVERIFY(writeFile(tmp.path() + "/in.txt", input));
    const RunResult r = runAccelgen(tmp.path(), {"in.txt", output});
    QVERIFY(r.finished);
    QCOMPARE(r.code, 3);
    QCOMPARE(r.out, head() + kNoOutput);
    QCOMPARE(readFile(tmp.path() + "/in.txt"), input);
}

// Random bytes as the definition file and as KEYS.DEF: no crash, a specified
// exit code, whole records only.
void TstProgram::binaryGarbage()
{
    // The fixed seed gives the same bytes on every run, so a failing round can be repeated.
    QRandomGenerator rng(20240601);
    // The comma is listed twice to come up more often and split more lines into fields.
    const char alphabet[] = {',', ',', '"', ' ', '\t', '\r', '\n', '\0', 'a', 'Z', '3', '_', '\x80', '\xFF'};
    // The lowest bit of v chooses between the raw byte in bits 8 to 15 and an entry of the
    // alphabet. For v = 0x202 the bit is clear and v >> 8 is 2, which picks the quote.
    auto garbage = [&rng, &alphabet](int size) {
        QByteArray g(size, '\0');
        for (int i = 0; i < size; ++i) {
            const quint32 v = rng.generate();
            g[i] = (v & 1) ? char(v >> 8) : alphabet[(v >> 8) % sizeof alphabet];
        }
        return g;
    };
    for (int round = 0; round < 20; ++round) {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // Even rounds keep the valid entries in front, so that a command could be found; odd
        // rounds have garbage alone.
        const QByteArray def = round % 2 ? garbage(20000) : kKeysDef + garbage(20000);
        QVERIFY(writeFile(tmp.path() + "/KEYS.DEF", def));
        QVERIFY(writeFile(tmp.path() + "/in.txt", garbage(50000)));
        const RunResult r = runAccelgen(tmp.path(), {"in.txt", "out.ini"});
        QVERIFY(r.finished);
        // Success and an unknown command are the only endings allowed, since all files can be
        // opened; a crash would show as -1.
        QVERIFY2(r.code == 0 || r.code == 4, qPrintable(QString::number(r.code)));
        QVERIFY(r.out.startsWith(head()));
        QVERIFY(r.err.isEmpty());
        // Holds for failed runs as well: an error may cut the list short, but not in the middle of
        // a record.
        QCOMPARE(readFile(tmp.path() + "/out.ini").size() % 6, 0);
    }
}

// Runs without a GUI application object, so the tests need no display.
QTEST_GUILESS_MAIN(TstProgram)
#include "tst_program.moc"
