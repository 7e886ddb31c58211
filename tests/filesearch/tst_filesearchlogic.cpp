// The parts of Find and Replace in Files that need no window: which files a
// folder gives, how one file is read and its matches described, how a
// file's bytes are replaced keeping all the rest, and the summary texts.
#include "filesearch/filematches.h"
#include "filesearch/filenamefilter.h"
#include "filesearch/rawreplace.h"
#include "filesearch/resultsmodel.h"
#include "filesearch/searchsummary.h"
#include "filesearch/sitefile.h"
#include "filesearch/sitewalker.h"
#include "markup/textpattern.h"
#include "support/filefixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <unistd.h>

namespace {

// Every file the walk gives, relative to root, and its problems.
QStringList walk(const QString &root, const QString &patterns, bool subfolders,
                 QStringList *problems = nullptr)
{
    const FileNameFilter filter(patterns);
    SiteWalker walker(root, filter, subfolders);
    // Never set here, so each walk runs to its end.
    std::atomic<bool> cancel{false};
    QStringList files;
    // The callbacks write to local variables by reference, so the files are complete when walk()
    // returns, in the order the walker reported them. The tests compare that order too.
    SiteWalker::Visitor visitor;
    visitor.file = [&](const QString &path) { files << QDir(root).relativeFilePath(path); };
    visitor.problem = [&](const QString &path, const QString &reason) {
        // Without a list from the caller, problems are dropped.
        if (problems)
            *problems << path + QStringLiteral(": ") + reason;
    };
    walker.walk(cancel, visitor);
    return files;
}

// One match as "line:column:length preview [markStart,markLength]", for instance "2:9:3 foo bar
// foo [8,3]". Line and column count from 1, the mark from 0 within the preview.
QString describe(const MatchLine &m)
{
    return QStringLiteral("%1:%2:%3 %4 [%5,%6]")
        .arg(m.line)
        .arg(m.column)
        .arg(m.length)
        .arg(m.preview)
        .arg(m.markStart)
        .arg(m.markLength);
}

// Stands in for the system's read call and fails as that does: -1 with the reason in errno.
ssize_t failingRead(int, void *, size_t)
{
    errno = EIO;
    return -1;
}

} // namespace

// Qt Test runs each slot once for every row of the slot with the same name and _data at its end,
// so the two names must change together.
class TestFileSearchLogic : public QObject {
    Q_OBJECT

private slots:
    void fileNames_data();
    void fileNames();
    void walkTakesTheFilesOfTheFolder_data();
    void walkTakesTheFilesOfTheFolder();
    void walkOfAMissingFolderSaysWhy();
    void matchLines_data();
    void matchLines();
    void listLimitKeepsCounting();
    void readsFilesAsTheEditorDoes_data();
    void readsFilesAsTheEditorDoes();
    void readFailureIsReported();
    void fileWithoutAPlainTextIsLeftUndecoded_data();
    void fileWithoutAPlainTextIsLeftUndecoded();
    void replacementKeepsEveryOtherByte_data();
    void replacementKeepsEveryOtherByte();
    void bytesThatDoNotFollowTheTextAreRefused();
    void summaries_data();
    void summaries();
    void listKeepsTheWalkOrder_data();
    void listKeepsTheWalkOrder();
};

void TestFileSearchLogic::fileNames_data()
{
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");

    QTest::newRow("html in any case") << "*.HTM?"
                                      << "a.html" << true;
    // The question mark stands for one character or none at the end of the name: "*.HTM?" takes
    // a.html and a.HTM but not a.htmlx.
    QTest::newRow("htm without the last letter") << "*.HTM?"
                                                 << "a.HTM" << true;
    QTest::newRow("one letter more is no match") << "*.HTM?"
                                                 << "a.htmlx" << false;
    QTest::newRow("another extension") << "*.HTM?"
                                       << "a.txt" << false;
    // Patterns are separated by semicolons. The blank after one does not count, nor does the case
    // of the letters.
    QTest::newRow("second of two patterns") << "*.css; *.JS"
                                            << "app.js" << true;
    QTest::newRow("no pattern takes all") << ""
                                          << "README" << true;
    QTest::newRow("name and any extension") << "index.*"
                                            << "Index.shtml" << true;
}

void TestFileSearchLogic::fileNames()
{
    QFETCH(QString, patterns);
    QFETCH(QString, name);
    QFETCH(bool, taken);
    // The filter takes the name as the bytes the file system has, so the text is encoded first.
    QCOMPARE(FileNameFilter(patterns).matches(QFile::encodeName(name).constData()), taken);
}

void TestFileSearchLogic::walkTakesTheFilesOfTheFolder_data()
{
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<bool>("subfolders");
    QTest::addColumn<QStringList>("expected");

    // link-hidden.html is listed because its target lies in .git, which the walk skips.
    // link-in.html is not, since its target sub/d.htm is already found by itself.
    QTest::newRow("html files, subfolders")
        << "*.HTM?" << true << QStringList{"a.html", "link-hidden.html", "sub/d.htm", "sub/deep/e.HTML"};
    // Without subfolders the walk does not meet sub/d.htm: the link to it is a file of this folder.
    QTest::newRow("html files, this folder only")
        << "*.HTM?" << false << QStringList{"a.html", "link-hidden.html", "link-in.html"};
    QTest::newRow("every file") << "" << true
                                << QStringList{"a.html", "b.txt", "link-hidden.html", "sub/d.htm",
                                               "sub/deep/e.HTML"};
}

// Hidden entries are left out; a link is followed only inside the folder and
// only to what the walk would not meet by itself; a link back up makes no loop.
void TestFileSearchLogic::walkTakesTheFilesOfTheFolder()
{
    QFETCH(QString, patterns);
    QFETCH(bool, subfolders);
    QFETCH(QStringList, expected);

    QTemporaryDir site;
    QTemporaryDir outside;
    QVERIFY(site.isValid() && outside.isValid());
    const QDir root(site.path());
    QVERIFY(root.mkpath("sub/deep") && root.mkpath(".git"));
    for (const char *name :
         {"a.html", "b.txt", ".hidden.html", ".git/c.html", "sub/d.htm", "sub/deep/e.HTML"}) {
        // Opening for writing is enough to create an empty file; the walk test needs only names.
        QFile file(root.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QFile away(QDir(outside.path()).filePath("outside.html"));
    QVERIFY(away.open(QIODevice::WriteOnly));
    // One link for each case: to a file the walk meets, to a file in a hidden folder, to a file
    // outside, to the root itself and to a folder outside. Followed without care, sub/up would
    // list a.html again as sub/up/a.html, and so on without end.
    QVERIFY(QFile::link(root.filePath("sub/d.htm"), root.filePath("link-in.html")));
    QVERIFY(QFile::link(root.filePath(".git/c.html"), root.filePath("link-hidden.html")));
    QVERIFY(QFile::link(away.fileName(), root.filePath("outside.html")));
    QVERIFY(QFile::link(root.path(), root.filePath("sub/up")));
    QVERIFY(QFile::link(outside.path(), root.filePath("outdir")));

    QStringList problems;
    QCOMPARE(walk(site.path(), patterns, subfolders, &problems), expected);
    // A link that is not followed is no problem to report.
    QCOMPARE(problems, QStringList());
}

// A root that cannot be opened gives no files and exactly one problem, with the folder's path and
// the system's own text for the error.
void TestFileSearchLogic::walkOfAMissingFolderSaysWhy()
{
    QTemporaryDir site;
    QStringList problems;
    const QString missing = site.path() + QStringLiteral("/missing");
    QCOMPARE(walk(missing, QString(), true, &problems), QStringList());
    QCOMPARE(problems,
             QStringList{missing + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(ENOENT))});
}

void TestFileSearchLogic::matchLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("two on one line") << QByteArray("a\nfoo bar foo\n") << "foo" << false
                                     << QStringList{"2:1:3 foo bar foo [0,3]", "2:9:3 foo bar foo [8,3]"};
    // Three blanks are cut from the front. The match is the 6th character of the line, so the
    // column stays 6, while the mark starts at 2 in the shortened preview.
    QTest::newRow("leading blanks left out")
        << QByteArray("x\n  \tx foo") << "foo" << false << QStringList{"2:6:3 x foo [2,3]"};
    // The match starts 6 bytes into the line but only 4 characters, hence column 5 and mark 4.
    QTest::newRow("columns count characters") << QByteArray("\xC3\xA9t\xC3\xA9 foo") << "FOO" << false
                                              << QStringList{"1:5:3 \u00E9t\u00E9 foo [4,3]"};
    // Up to 60 characters are kept before the match and 160 after it. The leading ellipsis takes
    // one place itself, so the mark starts at 61, while the column is still that of the whole
    // line.
    QTest::newRow("a long line is cut around the match")
        << QByteArray(100, 'x') + "foo" + QByteArray(300, 'y') << "foo" << false
        << QStringList{"1:101:3 \u2026" + QString(60, 'x') + "foo" + QString(160, 'y') + "\u2026 [61,3]"};
    // The length 3 counts the line break and the letter after it, but the mark has length 1, since
    // the preview ends with the first line.
    QTest::newRow("a match over lines marks its first line")
        << QByteArray("xa\nby") << "a\\nb" << true << QStringList{"1:2:3 xa [1,1]"};
    // The anchors hold at every line of the text, not just at its two ends.
    QTest::newRow("third line of three")
        << QByteArray("one\ntwo\nthree") << "^t\\w+e$" << true << QStringList{"3:1:5 three [0,5]"};
}

void TestFileSearchLogic::matchLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, find);
    QFETCH(bool, regex);
    QFETCH(QStringList, expected);

    // The limit of 100 is above the matches of any row, so here the list is complete and its size
    // must equal the count.
    const FileMatches found = findMatches(
        text,
        TextPattern(find, LetterCase::Ignored, regex ? PatternKind::RegularExpression : PatternKind::Plain),
        100);
    QStringList described;
    for (const MatchLine &line : found.lines)
        described << describe(line);
    QCOMPARE(described, expected);
    QCOMPARE(found.count, expected.size());
}

void TestFileSearchLogic::listLimitKeepsCounting()
{
    const FileMatches found =
        findMatches("a a\na a a", TextPattern("a", LetterCase::Matched, PatternKind::Plain), 3);
    QCOMPARE(found.count, 5);
    QCOMPARE(int(found.lines.size()), 3);
    QCOMPARE(describe(found.lines.back()), QStringLiteral("2:1:1 a a a [0,1]"));
}

void TestFileSearchLogic::readsFilesAsTheEditorDoes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("text");

    // Line breaks become a single LF in the decoded text.
    QTest::newRow("UTF-8, CR LF") << QByteArray("caf\xC3\xA9\r\nx") << qint64(100) << int(SiteFile::Text)
                                  << QByteArray("caf\xC3\xA9\nx");
    // A lone 0x82 is not valid UTF-8, so the file is read as code page 850, where it is an e with
    // acute accent.
    QTest::newRow("code page 850") << QByteArray("caf\x82") << qint64(100) << int(SiteFile::Text)
                                   << QByteArray("caf\xC3\xA9");
    QTest::newRow("declared set") << QByteArray("<meta charset=\"koi8-r\">\xC4\xC1") << qint64(100)
                                  << int(SiteFile::Text)
                                  << QByteArray("<meta charset=\"koi8-r\">\xD0\xB4\xD0\xB0");
    // The length is given because the constructor would otherwise stop at the first NUL: 6 + 2 + 1
    // bytes.
    QTest::newRow("a NUL makes it binary")
        << QByteArray("GIF89a\0\0x", 9) << qint64(100) << int(SiteFile::Binary) << QByteArray();
    // The limit is inclusive: 20 bytes are too many for 19 but are read with 20.
    QTest::newRow("over the limit") << QByteArray(20, 'x') << qint64(19) << int(SiteFile::TooLarge)
                                    << QByteArray();
    QTest::newRow("at the limit") << QByteArray(20, 'x') << qint64(20) << int(SiteFile::Text)
                                  << QByteArray(20, 'x');
}

void TestFileSearchLogic::readsFilesAsTheEditorDoes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, limit);
    QFETCH(int, kind);
    QFETCH(QByteArray, text);

    FileFixture files;
    const QString path = files.writeFile("page.html", bytes);
    const SiteFile file = readSiteFile(path, limit, true);
    QCOMPARE(int(file.kind), kind);
    QCOMPARE(file.decoded.text, text);
    // The stamp is filled for binary and too large files as well. Its size is that of the bytes on
    // disk: 8 in the first row, although the decoded text has 7.
    QVERIFY(file.stamp.valid);
    QCOMPARE(file.stamp.size, bytes.size());
    // The file's own bytes are handed back only for a text.
    QCOMPARE(file.raw, kind == SiteFile::Text ? bytes : QByteArray());
}

void TestFileSearchLogic::readFailureIsReported()
{
    FileFixture files;
    const QString path = files.writeFile("page.html", "text");
    setSiteFileReadCall(failingRead);
    const SiteFile file = readSiteFile(path, 100);
    // Put back before the first check: a failed QCOMPARE leaves the function at once, and the
    // failing call would stay in place for the tests that follow.
    setSiteFileReadCall(nullptr);
    QCOMPARE(int(file.kind), int(SiteFile::Unreadable));
    QCOMPARE(file.error, QString::fromLocal8Bit(std::strerror(EIO)));

    // Here the file cannot even be opened. The kind is the same as for a failed read, only the
    // reason differs.
    const SiteFile missing = readSiteFile(files.filePath("missing.html"), 100);
    QCOMPARE(int(missing.kind), int(SiteFile::Unreadable));
    QCOMPARE(missing.error, QString::fromLocal8Bit(std::strerror(ENOENT)));
}

void TestFileSearchLogic::fileWithoutAPlainTextIsLeftUndecoded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<int>("kind");

    const QByteArray page("\xEF\xBB\xBF<p>caf\xC3\xA9</p>\r\n<P>Caf\xC3\xA9</P>\r\n");
    QTest::newRow("absent") << page << "pain" << false << int(SiteFile::NoMatch);
    QTest::newRow("present in another case") << page << "<p>CAF" << false << int(SiteFile::Text);
    QTest::newRow("at the end of a line") << page << "</P>" << false << int(SiteFile::Text);
    // ASCII letters have the same bytes in code page 850 and UTF-8, so the search in the bytes
    // works before the set is known.
    QTest::newRow("in code page 850")
        << QByteArray("caf\x82 au lait") << "AU LAIT" << false << int(SiteFile::Text);
    // The bytes of an accented letter depend on the file's set, so such a text cannot be ruled out
    // beforehand. The file is decoded although it has no match; the same goes for an expression.
    QTest::newRow("not ASCII: decoded") << page << "pain\u00E9" << false << int(SiteFile::Text);
    QTest::newRow("an expression: decoded") << page << "pain" << true << int(SiteFile::Text);
}

// A plain ASCII text is looked for in the bytes first; only a file that
// holds it is decoded, and then it is found there as well.
void TestFileSearchLogic::fileWithoutAPlainTextIsLeftUndecoded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, find);
    QFETCH(bool, regex);
    QFETCH(int, kind);

    FileFixture files;
    const QString path = files.writeFile("page.html", bytes);
    const TextPattern pattern(find, LetterCase::Ignored,
                              regex ? PatternKind::RegularExpression : PatternKind::Plain);
    const SiteFile file = readSiteFile(path, 1000, false, &pattern);
    QCOMPARE(int(file.kind), kind);
    // The yardstick: the same bytes decoded in full and searched without the shortcut.
    const FileMatches decodedMatches = findMatches(decodeFileText(bytes).text, pattern, 10);
    QCOMPARE(file.decoded.text.isEmpty(), kind == SiteFile::NoMatch);
    // A file may be passed over only if its decoded text has no match either; otherwise the
    // shortcut would lose results.
    if (kind == SiteFile::NoMatch)
        QCOMPARE(decodedMatches.count, 0);
    else
        QCOMPARE(findMatches(file.decoded.text, pattern, 10).count, decodedMatches.count);
}

void TestFileSearchLogic::replacementKeepsEveryOtherByte_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("UTF-8, LF") << QByteArray("<p>old</p>\nold\n") << "old" << false << "new"
                               << QByteArray("<p>new</p>\nnew\n");
    QTest::newRow("UTF-8 with BOM, CR LF") << QByteArray("\xEF\xBB\xBFold\r\nx old\r\n") << "old" << false
                                           << "new" << QByteArray("\xEF\xBB\xBFnew\r\nx new\r\n");
    // The decoded text has only LF, so which break stood where must come from the raw bytes.
    // Rewriting the whole text with one kind of break would change the lone LF.
    QTest::newRow("mixed, CR LF first: a lone LF stays")
        << QByteArray("old\r\nold\nold\r\n") << "old" << false << "new" << QByteArray("new\r\nnew\nnew\r\n");
    QTest::newRow("mixed, LF first: a CR LF stays")
        << QByteArray("old\nold\r\nold") << "old" << false << "new" << QByteArray("new\nnew\r\nnew");
    // New text is written in the file's own set: each accented letter becomes the single byte
    // 0x82.
    QTest::newRow("code page 850") << QByteArray("caf\x82 old\r\n") << "old" << false << "\u00E9t\u00E9"
                                   << QByteArray("caf\x82 \x82t\x82\r\n");
    // In the text the match has three characters, in the file four bytes: 0x82, CR, LF and y. All
    // four must go, leaving "x!" and the last CR LF.
    QTest::newRow("a match over a CR LF in code page 850")
        << QByteArray("x\x82\r\ny\r\n") << "\u00E9\\ny" << true << "!" << QByteArray("x!\r\n");
    // U+0101 is not in ISO 8859-2, so it is written as a numeric character reference; hexadecimal
    // 101 is 257.
    QTest::newRow("declared set, a character it lacks")
        << QByteArray("<meta charset=\"iso-8859-2\">\ncaf\xE9 old\n") << "old" << false << "\u0101"
        << QByteArray("<meta charset=\"iso-8859-2\">\ncaf\xE9 &#257;\n");
    // The LF in the replacement is turned into CR LF, as the file has it.
    QTest::newRow("line breaks written as the file's")
        << QByteArray("a\r\nb\r\n") << "(a)\\n(b)" << true << "$2\\n$1" << QByteArray("b\r\na\r\n");
    QTest::newRow("nothing to replace")
        << QByteArray("a\r\nb\n") << "z" << false << "y" << QByteArray("a\r\nb\n");
}

void TestFileSearchLogic::replacementKeepsEveryOtherByte()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, find);
    QFETCH(bool, regex);
    QFETCH(QString, replace);
    QFETCH(QByteArray, expected);

    const DecodedText decoded = decodeFileText(raw);
    std::vector<TextPattern::Match> edits;
    // Passing the replacement makes each match carry its new text, with $1 and $2 filled in. The
    // offsets are those of the decoded text, not of the raw bytes; returning true asks for the
    // next match.
    TextPattern(find, LetterCase::Matched, regex ? PatternKind::RegularExpression : PatternKind::Plain)
        .forEachMatch(
            decoded.text, 0, decoded.text.size(),
            [&edits](const TextPattern::Match &match) {
                edits.push_back(match);
                return true;
            },
            &replace);
    // The decoded text must come from these same bytes, since the two are followed side by side to
    // find where each edit falls.
    const std::optional<QByteArray> replaced = replaceInFileBytes(raw, decoded, edits);
    QVERIFY(replaced);
    QCOMPARE(*replaced, expected);
}

// Text and bytes that do not belong together (as with a set that shifts
// state between pieces) give nothing rather than wrong bytes.
void TestFileSearchLogic::bytesThatDoNotFollowTheTextAreRefused()
{
    DecodedText decoded = decodeFileText("abc\nold\n");
    decoded.text = "abcd\nold\n";
    // Start, end and new text; the end is exclusive. "old" stands at 5 to 8 in both altered texts,
    // so the edit itself is in range and the refusal is due to the text not fitting the bytes.
    const std::vector<TextPattern::Match> edits{{5, 8, "new"}};
    QVERIFY(!replaceInFileBytes("abc\nold\n", decoded, edits));
    decoded.text = "abc\r\nold\n";
    // The second mismatch, a CR the bytes do not have, is tried with the file taken as Legacy
    // instead of UTF-8.
    decoded.format.encoding = TextEncoding::Legacy;
    QVERIFY(!replaceInFileBytes("abc\nold\n", decoded, edits));
}

void TestFileSearchLogic::summaries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Counts left at their defaults add nothing to the sentence: there is no word of binary, large
    // or unreadable files here.
    SearchCounts running;
    running.running = true;
    running.matches = 1;
    running.files = 1;
    running.searched = 3;
    QTest::newRow("running") << searchSummary(running) << "Searching... 1 match in 1 file; 3 files searched";

    // The numbers are chosen for the wording, not to agree with each other: 4 files with matches
    // but 1 searched shows both plural and singular.
    SearchCounts skipped;
    skipped.matches = 12;
    skipped.files = 4;
    skipped.searched = 1;
    skipped.binary = 2;
    skipped.large = 1;
    skipped.sizeLimitMb = 50;
    skipped.unreadable = 3;
    skipped.stopped = true;
    QTest::newRow("skipped and stopped") << searchSummary(skipped)
                                         << "12 matches in 4 files; 1 file searched; 2 binary files skipped; "
                                            "1 file over 50 MB skipped; 3 could not be read. Stopped.";

    SearchCounts preview;
    preview.replacing = true;
    preview.matches = 2;
    preview.files = 2;
    preview.searched = 2;
    QTest::newRow("replace preview")
        << searchSummary(preview)
        << "2 matches in 2 files; 2 files searched. Nothing is written until you press Replace.";

    ReplaceCounts replaced;
    replaced.matches = 5;
    replaced.files = 2;
    replaced.documents = 1;
    replaced.changed = 1;
    QTest::newRow("replaced") << replaceSummary(replaced)
                              << "5 matches replaced in 2 files; 1 open document changed, not saved; "
                                 "1 file changed since the search, skipped.";
}

void TestFileSearchLogic::summaries()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestFileSearchLogic::listKeepsTheWalkOrder_data()
{
    QTest::addColumn<QList<QList<int>>>("batches"); // walk sequences of the files in each batch
    QTest::addColumn<QStringList>("expected");

    // Each file takes two rows, a heading with its count and one indented match. Row 3 is
    // therefore the match of f1.
    const QStringList inOrder{"f0 (1)",     "    1:1: x", "f1 (1)",     "    1:1: x",      "f2 (1)",
                              "    1:1: x", "f3 (1)",     "    1:1: x", "note: unreadable"};
    QTest::newRow("in order") << QList<QList<int>>{{0, 1}, {2, 3}} << inOrder;
    QTest::newRow("a later batch first") << QList<QList<int>>{{2, 3}, {0, 1}} << inOrder;
    QTest::newRow("one batch, mixed") << QList<QList<int>>{{3, 0, 2, 1}} << inOrder;
    // File 2 has to go between 0 and 3, which are listed already, and then 1 between 0 and 2.
    QTest::newRow("between others") << QList<QList<int>>{{0, 3}, {2}, {1}} << inOrder;
}

// Whatever order the threads finish the files in, they are listed in the
// order of the walk, the notes after them.
void TestFileSearchLogic::listKeepsTheWalkOrder()
{
    QFETCH(QList<QList<int>>, batches);
    QFETCH(QStringList, expected);

    ResultsModel model;
    // The paths are shown relative to this folder: /site/f0 becomes f0.
    model.setFolder("/site");
    bool noted = false;
    for (const QList<int> &batch : batches) {
        std::vector<FileResult> results;
        for (int sequence : batch) {
            FileResult result;
            result.sequence = sequence;
            result.path = QStringLiteral("/site/f%1").arg(sequence);
            result.matches = findMatches("x", TextPattern("x", LetterCase::Matched, PatternKind::Plain), 10);
            results.push_back(std::move(result));
        }
        model.addResults(std::move(results));
        // The note is added after the first batch, while files are still to come in most rows, and
        // has to stay below those too.
        if (!noted) {
            model.addNote("/site/note", "unreadable");
            noted = true;
        }
    }
    QStringList lines;
    for (int row = 0; row < model.rowCount(); ++row)
        lines << model.index(row).data().toString();
    QCOMPARE(lines, expected);
    // A row must lead to its own file even when files were inserted above it later.
    QCOMPARE(model.location(3).path, QStringLiteral("/site/f1"));
    QCOMPARE(model.location(3).line, 1);
    QCOMPARE(model.matchCount(), 4);
}

// No window is needed, so the test runs without a display.
QTEST_GUILESS_MAIN(TestFileSearchLogic)
#include "tst_filesearchlogic.moc"
