// The bytes of a recovery journal: a mark, then records, each with its length
// and a checksum, so that a journal cut off or damaged is read up to its last
// whole record and no further. Plain data in, plain data out.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

struct JournalRecord {
    enum Type : char {
        Header = 'H',   // bytes: the header's fields (see JournalHeader)
        Snapshot = 'S', // bytes: the whole text, which replaces what came before
        Edit = 'E',     // at, removed, bytes: a change of the text, in text bytes
        Mark = 'M',     // modified, editedMs, textBytes: how the document stood after the edits before it
    };
    Type type = Edit;
    qint64 at = 0;
    qint64 removed = 0;
    QByteArray bytes;
    bool modified = true;
    qint64 editedMs = 0; // the last edit, in milliseconds since the epoch
    qint64 textBytes = 0;
};

// What every journal starts with.
extern const QByteArray kJournalMagic;

void appendJournalRecord(QByteArray &out, const JournalRecord &record);

struct JournalContents {
    std::vector<JournalRecord> records;
    // How many bytes from the start were read as whole records (the magic included).
    qint64 goodBytes = 0;
    // Something after goodBytes is not a whole record: cut off or damaged.
    bool damaged = false;
};
JournalContents readJournal(const QByteArray &bytes);

quint32 journalChecksum(const char *data, qsizetype size, quint32 crc = 0);

// A text that edits are applied to one after the other, with a gap at the
// last place edited, so that a run of edits in one place moves nothing else.
class JournalText {
public:
    explicit JournalText(QByteArray text = QByteArray());
    [[nodiscard]] qint64 size() const { return m_bytes.size() - gap(); }
    // False, with nothing changed, when the edit does not fit the text.
    bool apply(qint64 at, qint64 removed, const QByteArray &inserted);
    QByteArray take();

private:
    [[nodiscard]] qint64 gap() const { return m_gapEnd - m_gapStart; }
    void moveGap(qint64 to);
    void reserveGap(qint64 size);

    QByteArray m_bytes;
    qint64 m_gapStart = 0;
    qint64 m_gapEnd = 0;
};
