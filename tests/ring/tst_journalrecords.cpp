// The bytes of a recovery journal and the text rebuilt from them: every
// record read back as written, a journal cut off or damaged anywhere read up
// to its last whole record, and the text rebuilt from an empty base, a file
// or a snapshot, or refused when the file changed.
#include "core/declaredcharset.h"
#include "core/filecodec.h"
#include "ring/journalheader.h"
#include "ring/journalrecords.h"
#include "ring/journalrecovery.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// Builds a record that replaces removed bytes at byte offset at with inserted, so a pure insertion
// has removed 0 and a pure deletion has empty bytes. The type is not set here: the tests depend on
// a fresh JournalRecord being an Edit.
JournalRecord edit(qint64 at, qint64 removed, const QByteArray &inserted)
{
    JournalRecord record;
    record.at = at;
    record.removed = removed;
    record.bytes = inserted;
    return record;
}

// Builds a checkpoint: textBytes is the size the text should have once the records before it are
// applied, and a rebuild compares against it. Callers must therefore count bytes, not characters,
// and count them after the preceding edits.
JournalRecord mark(qint64 textBytes, bool modified = true, qint64 editedMs = 1700000000000)
{
    JournalRecord record;
    record.type = JournalRecord::Mark;
    record.modified = modified;
    record.editedMs = editedMs;
    record.textBytes = textBytes;
    return record;
}

// Builds a record that carries the whole text, so a rebuild can start from it without the base.
JournalRecord snapshot(const QByteArray &text)
{
    JournalRecord record;
    record.type = JournalRecord::Snapshot;
    record.bytes = text;
    return record;
}

// Header for a text that starts empty. Tests that start from a file overwrite base, fileName and
// baseHash. The creation time lies before the default time of mark(), so an editedMs that wrongly
// came from the header would show up.
JournalHeader untitledHeader()
{
    JournalHeader header;
    header.writer.pid = 4242;
    header.writer.startTicks = 99;
    header.writer.bootId = "boot";
    header.createdMs = 1600000000000;
    header.untitled = 3;
    header.base = JournalHeader::Base::Empty;
    return header;
}

// Lays out a journal in the order rebuildJournal expects: the magic bytes, one Header record whose
// bytes are the encoded header fields, then the given records in sequence.
QByteArray journalOf(const JournalHeader &header, const std::vector<JournalRecord> &records)
{
    QByteArray bytes = kJournalMagic;
    JournalRecord head;
    head.type = JournalRecord::Header;
    head.bytes = StateRecord::encode(header.toFields());
    appendJournalRecord(bytes, head);
    for (const JournalRecord &record : records)
        appendJournalRecord(bytes, record);
    return bytes;
}

RebuiltJournal rebuild(const QByteArray &journal, const QByteArray &fileBytes = QByteArray(),
                       bool fileThere = false)
{
    return rebuildJournal(journal, [&](const QString &) -> std::optional<QByteArray> {
        if (!fileThere)
            return std::nullopt;
        return fileBytes;
    });
}

} // namespace

class TestJournalRecords : public QObject {
    Q_OBJECT

private slots:
    void recordsReadBackAsWritten();
    void cutOffJournalReadsItsWholeRecords();
    void damagedByteStopsTheReading_data();
    void damagedByteStopsTheReading();
    void gapTextAppliesEditsAsReplaceDoes();
    void headerKeepsTheDocumentsFormat_data();
    void headerKeepsTheDocumentsFormat();
    void textRebuiltFromTheFileItStartedOn();
    void changedFileIsRefusedUnlessASnapshotFollows();
    void markThatDisagreesKeepsOnlyWhatCameBefore();
    void markWithoutAnEditTimeKeepsTheOneBefore();
    void journalWithNothingUnsavedSaysSo();
};

// Round trip through appendJournalRecord and readJournal. No Header record is written, which shows
// that readJournal only splits and checks records and leaves the header to the rebuild.
void TestJournalRecords::recordsReadBackAsWritten()
{
    // The values sit at awkward places: an empty insertion, an offset of 2^40 that does not fit in
    // 32 bits, a payload of 300 bytes that does not fit a one-byte length, and newlines inside
    // payloads, which must not end a record. The mark uses modified = false because true is the
    // helper's default.
    const std::vector<JournalRecord> records = {
        edit(0, 0, "abc"), edit(1, 2, QByteArray()), edit(qint64(1) << 40, 7, QByteArray(300, '\n')),
        mark(123456789, false, 1700000001234), snapshot("whole\ntext")};
    QByteArray bytes = kJournalMagic;
    for (const JournalRecord &record : records)
        appendJournalRecord(bytes, record);
    const JournalContents read = readJournal(bytes);
    QVERIFY(!read.damaged);
    QCOMPARE(read.goodBytes, bytes.size());
    // Must come before the loop: a failed QCOMPARE returns from the test, so read.records[i] below
    // stays within range.
    QCOMPARE(read.records.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const JournalRecord &a = records[i];
        const JournalRecord &b = read.records[i];
        QCOMPARE(b.type, a.type);
        QCOMPARE(b.bytes, a.type == JournalRecord::Mark ? QByteArray() : a.bytes);
        // The numbers are compared only for the type that uses them; at and removed mean nothing
        // for a Mark or Snapshot.
        if (a.type == JournalRecord::Edit) {
            QCOMPARE(b.at, a.at);
            QCOMPARE(b.removed, a.removed);
        }
        if (a.type == JournalRecord::Mark) {
            QCOMPARE(b.modified, a.modified);
            QCOMPARE(b.editedMs, a.editedMs);
            QCOMPARE(b.textBytes, a.textBytes);
        }
    }
}

// A write cut off at any byte leaves every record before it readable, and nothing after.
void TestJournalRecords::cutOffJournalReadsItsWholeRecords()
{
    // ends[i] is the size of the journal right after record i, so it is also the offset where a
    // reader should stop if record i + 1 is incomplete.
    QByteArray bytes = kJournalMagic;
    std::vector<qsizetype> ends;
    for (const JournalRecord &record : {edit(0, 0, "first"), mark(5), edit(5, 0, " second"), mark(12)}) {
        appendJournalRecord(bytes, record);
        ends.push_back(bytes.size());
    }
    // Starts at the bare magic bytes and stops one byte short of the full journal, so at least the
    // last record is always incomplete.
    for (qsizetype cut = kJournalMagic.size(); cut < bytes.size(); ++cut) {
        const JournalContents read = readJournal(bytes.left(cut));
        // Counts the ends that are at or below the cut. If ends began 20, 35, a cut at 34 would
        // give 1 and a cut at 35 would give 2: a record that ends exactly at the cut is whole,
        // which is why this is upper_bound and not lower_bound.
        const auto whole = std::size_t(std::upper_bound(ends.begin(), ends.end(), cut) - ends.begin());
        QCOMPARE(read.records.size(), whole);
        // A cut exactly between records is not damage, since nothing partial follows. The same
        // holds for a journal of only the magic bytes, which needs its own case because ends[whole
        // - 1] does not exist when whole is 0.
        QCOMPARE(read.damaged, whole == 0 ? cut > kJournalMagic.size() : cut != ends[whole - 1]);
        QCOMPARE(read.goodBytes, whole == 0 ? kJournalMagic.size() : ends[whole - 1]);
    }
}

// byteInRecord counts from the start of the record, or from its end when negative, so -1 is the
// record's last byte. The offsets depend on the record layout and must be revised if that layout
// changes.
void TestJournalRecords::damagedByteStopsTheReading_data()
{
    QTest::addColumn<int>("recordIndex");
    QTest::addColumn<int>("byteInRecord");
    QTest::newRow("type of the second record") << 1 << 0;
    QTest::newRow("inserted text of the second record") << 1 << 5;
    QTest::newRow("checksum of the second record") << 1 << -1;
    QTest::newRow("number in the third record") << 2 << 2;
}

void TestJournalRecords::damagedByteStopsTheReading()
{
    QFETCH(int, recordIndex);
    QFETCH(int, byteInRecord);
    QByteArray bytes = kJournalMagic;
    std::vector<qsizetype> starts;
    for (const JournalRecord &record : {edit(0, 0, "one"), edit(3, 0, " two three"), mark(13)}) {
        starts.push_back(bytes.size());
        appendJournalRecord(bytes, record);
    }
    // The end of the last record goes in as one more start, so starts[recordIndex + 1] exists for
    // every record when counting back from its end.
    starts.push_back(bytes.size());
    const qsizetype at = byteInRecord >= 0 ? starts[std::size_t(recordIndex)] + byteInRecord
                                           : starts[std::size_t(recordIndex) + 1] + byteInRecord;
    // XOR with a nonzero value changes the byte whatever it held, so the damage is never a no-op.
    bytes[at] = char(bytes[at] ^ 0x21);
    const JournalContents read = readJournal(bytes);
    QVERIFY(read.damaged);
    // Only the records before the damaged one survive. With recordIndex 1 that is one record,
    // although the third is intact: reading does not resume after damage, because later edits
    // depend on the earlier ones.
    QCOMPARE(read.records.size(), std::size_t(recordIndex));
    QCOMPARE(read.goodBytes, starts[std::size_t(recordIndex)]);
}

// Random edits all over a text, as the gap buffer applies them and as QByteArray does.
void TestJournalRecords::gapTextAppliesEditsAsReplaceDoes()
{
    // The fixed seed makes each run produce the same edits, so a failure can be repeated.
    QRandomGenerator random(7);
    QByteArray expected = "<html>\n<body>\n</body>\n</html>\n";
    JournalText text(expected);
    for (int i = 0; i < 3000; ++i) {
        // bounded() excludes its upper limit, so the + 1 allows an edit at the very end of the
        // text. There the next line computes min(0, 20) + 1 = 1, and removed can only be 0.
        const qint64 at = random.bounded(int(expected.size() + 1));
        const qint64 removed = random.bounded(int(std::min<qint64>(expected.size() - at, 20) + 1));
        // Every fiftieth insertion may be up to 99999 bytes long instead of 11, to force the gap
        // to grow between many small edits.
        const QByteArray inserted(random.bounded(i % 50 == 0 ? 100000 : 12), char('a' + i % 26));
        QVERIFY(text.apply(at, removed, inserted));
        expected.replace(at, removed, inserted);
        QCOMPARE(text.size(), expected.size());
    }
    // Two edits that must be refused: one starts past the end, the other starts at 2 and would
    // remove two bytes more than are left. The comparison with expected afterwards also proves
    // that a refused edit changes nothing.
    QVERIFY(!text.apply(expected.size() + 1, 0, "x"));
    QVERIFY(!text.apply(2, expected.size(), QByteArray()));
    QCOMPARE(text.take(), expected);
}

// An empty charset stands for a format without a declared one; the test turns it into a null
// pointer.
void TestJournalRecords::headerKeepsTheDocumentsFormat_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<bool>("crlf");
    QTest::newRow("UTF-8, LF") << int(TextEncoding::Utf8) << QByteArray() << false;
    QTest::newRow("UTF-8 with BOM, CR LF") << int(TextEncoding::Utf8Bom) << QByteArray() << true;
    QTest::newRow("code page 850") << int(TextEncoding::Legacy) << QByteArray() << true;
    QTest::newRow("windows-1252, CR LF") << int(TextEncoding::Declared) << QByteArray("windows-1252") << true;
    QTest::newRow("Shift_JIS") << int(TextEncoding::Declared) << QByteArray("Shift_JIS") << false;
}

// Sends a header through toFields, encode, decode and fromFields, the full path it takes into a
// journal and back. The non-ASCII letter and the space in the file name have to survive that as
// well.
void TestJournalRecords::headerKeepsTheDocumentsFormat()
{
    QFETCH(int, encoding);
    QFETCH(QByteArray, charset);
    QFETCH(bool, crlf);
    JournalHeader header = untitledHeader();
    header.fileName = QStringLiteral("/site/caf\u00e9 page.htm");
    header.format.encoding = TextEncoding(encoding);
    header.format.lineEnd = crlf ? LineEnd::CrLf : LineEnd::Lf;
    header.format.charset = charset.isEmpty() ? nullptr : DeclaredCharset::find(charset);
    // Stops here if the charset name is unknown to DeclaredCharset::find; otherwise a null charset
    // would be compared with a null charset and the row would pass without testing anything.
    QVERIFY(charset.isEmpty() || header.format.charset);
    header.base = JournalHeader::Base::File;
    header.baseStamp = {true, 10, 20, 30, 40, 50};
    header.baseHash = "abcdef";
    JournalHeader read;
    QVERIFY(JournalHeader::fromFields(StateRecord::decode(StateRecord::encode(header.toFields())), &read));
    QCOMPARE(read.fileName, header.fileName);
    QVERIFY(read.format == header.format);
    QCOMPARE(read.writer.pid, header.writer.pid);
    QCOMPARE(read.writer.startTicks, header.writer.startTicks);
    QCOMPARE(read.writer.bootId, header.writer.bootId);
    QVERIFY(read.baseStamp == header.baseStamp);
    QCOMPARE(read.baseHash, header.baseHash);
}

void TestJournalRecords::textRebuiltFromTheFileItStartedOn()
{
    // A CR LF file in windows-1252: the edits apply to the text as the editor read it.
    const QByteArray file = "<meta charset=\"windows-1252\">\r\n<p>caf\xe9</p>\r\n";
    JournalHeader header = untitledHeader();
    header.fileName = QStringLiteral("/site/page.htm");
    header.base = JournalHeader::Base::File;
    // The hash covers the raw bytes of the file, before decoding and before line ends are
    // converted, and is kept as hex text.
    header.baseHash = QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex();
    const QByteArray text = decodeFileText(file).text;
    const qint64 at = text.indexOf("</p>");
    // Offsets refer to the text as left by the preceding edits. The euro sign takes three bytes in
    // UTF-8, so the first mark says size + 3, and the newline put in front makes it size + 4. In
    // the opposite order the euro sign would have to go in at at + 1.
    const QByteArray journal = journalOf(header, {edit(at, 0, "\xe2\x82\xac"), mark(text.size() + 3),
                                                  edit(0, 0, "\n"), mark(text.size() + 4)});
    const RebuiltJournal rebuilt = rebuild(journal, file, true);
    QVERIFY2(rebuilt.rebuilt, qPrintable(rebuilt.problem));
    QVERIFY(rebuilt.baseFileMatched);
    QVERIFY(!rebuilt.partial);
    QByteArray expected = text;
    expected.insert(at, "\xe2\x82\xac");
    expected.prepend('\n');
    QCOMPARE(rebuilt.text, expected);
    QCOMPARE(rebuilt.editedMs, qint64(1700000000000));
}

void TestJournalRecords::changedFileIsRefusedUnlessASnapshotFollows()
{
    const QByteArray file = "<p>old</p>\n";
    JournalHeader header = untitledHeader();
    header.fileName = QStringLiteral("/site/page.htm");
    header.base = JournalHeader::Base::File;
    header.baseHash = QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex();
    // Replacing three bytes with three keeps the 11 bytes of the file, so the mark agrees and the
    // changed hash is the sole reason for the refusal.
    const QByteArray onFile = journalOf(header, {edit(3, 3, "new"), mark(11)});
    const RebuiltJournal changed = rebuild(onFile, "<p>changed</p>\n", true);
    QVERIFY(!changed.rebuilt);
    QVERIFY(!changed.problem.isEmpty());
    QVERIFY(!rebuild(onFile).rebuilt); // the file is gone
    // Once the change was seen, the whole text went in: the file no longer matters.
    const QByteArray withSnapshot = journalOf(
        header, {edit(3, 3, "new"), mark(11), snapshot("<p>new</p>\n"), edit(10, 0, "x"), mark(12)});
    const RebuiltJournal rebuilt = rebuild(withSnapshot, "<p>changed</p>\n", true);
    QVERIFY(rebuilt.rebuilt);
    QCOMPARE(rebuilt.text, QByteArray("<p>new</p>x\n"));
}

void TestJournalRecords::markThatDisagreesKeepsOnlyWhatCameBefore()
{
    // The first mark agrees with the 4 bytes of "kept". After " lost" the text has 9 bytes but the
    // second mark says 99, so the rebuild falls back to the state at the first mark, including its
    // time of 1 rather than 2.
    const QByteArray journal = journalOf(
        untitledHeader(), {edit(0, 0, "kept"), mark(4, true, 1), edit(4, 0, " lost"), mark(99, true, 2)});
    const RebuiltJournal rebuilt = rebuild(journal);
    QVERIFY(rebuilt.rebuilt);
    QVERIFY(rebuilt.partial);
    QCOMPARE(rebuilt.text, QByteArray("kept"));
    QCOMPARE(rebuilt.editedMs, qint64(1));
    // An edit that does not fit the text is damage too.
    const RebuiltJournal misfit =
        rebuild(journalOf(untitledHeader(), {edit(0, 0, "ab"), mark(2), edit(9, 1, "x")}));
    QVERIFY(misfit.partial);
    QCOMPARE(misfit.text, QByteArray("ab"));
}

// A journal whose run made no edit yet (a recovered text written whole) has
// marks without a time: the last edit is the one told before, or the journal's start.
void TestJournalRecords::markWithoutAnEditTimeKeepsTheOneBefore()
{
    const RebuiltJournal told = rebuild(
        journalOf(untitledHeader(), {edit(0, 0, "ab"), mark(2, true, 1700000000000), mark(2, false, 0)}));
    QVERIFY(told.rebuilt);
    QCOMPARE(told.editedMs, qint64(1700000000000));
    const RebuiltJournal untold = rebuild(journalOf(untitledHeader(), {snapshot("ab"), mark(2, true, 0)}));
    QVERIFY(untold.rebuilt);
    QCOMPARE(untold.editedMs, untitledHeader().createdMs);
}

// The last mark decides whether there is anything unsaved: the insertion is undone and the mark
// says so with modified = false. The rebuild still succeeds, so callers have to look at modified
// as well as rebuilt.
void TestJournalRecords::journalWithNothingUnsavedSaysSo()
{
    const RebuiltJournal undone = rebuild(
        journalOf(untitledHeader(), {edit(0, 0, "x"), mark(1), edit(0, 1, QByteArray()), mark(0, false)}));
    QVERIFY(undone.rebuilt);
    QVERIFY(!undone.modified);
    QVERIFY(!rebuild("not a journal at all").headerRead);
}

// No widgets are used, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestJournalRecords)
#include "tst_journalrecords.moc"
