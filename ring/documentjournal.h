// The recovery journal of one document: every change of its text since it
// was last loaded or saved, kept in memory for a moment and then appended to
// its journal file by the journals' writer, so that the unsaved text can be
// rebuilt exactly after a crash, a kill or a logout.
//
// A journal starts at the first edit: on the document's file as loaded or
// saved (its stamp and the hash of its bytes), on an empty text, or, when
// neither is known to hold, with a snapshot of the whole text. Later edits
// are appended about half a second after typing stops, and never more than
// a second after they were made; a burst of keys is one write.
#pragma once

#include "core/filecodec.h"
#include "ring/filestamp.h"
#include "ring/journalwriter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <vector>

class Journals;
struct RINGFILE;

class DocumentJournal : public QObject {
    Q_OBJECT

public:
    DocumentJournal(Journals &journals, RINGFILE *doc);
    // Kept when the editor ends on a signal or a logout with the document
    // unsaved; otherwise the journal goes.
    ~DocumentJournal() override;

    // What is pending goes to the writer now.
    void flush();
    // The document is its file now: the journal goes, and the next edit
    // starts one on the file. A load keeps the journals retired before it,
    // a save lets them go.
    void loaded();
    void saved();
    // The user let the unsaved text go: this journal goes, and so do those retired.
    void discard();
    // The text is about to be replaced by its file while it has unsaved
    // edits: the journal, the text whole in it, stays on disk until the
    // document is next saved or closed.
    void retire();
    // The document's file is not the one the journal started on any more:
    // the whole text goes into the journal at once.
    void fileChanged();
    // The whole text goes into a journal now.
    void writeWhole();
    // A recovered document's text goes into a journal now, with the time of
    // the last edit its old journal told, until the next edit is made.
    void writeRecovered(qint64 lastEditMs);
    // A journal that holds this text too: it goes once a journal of this
    // document is on disk, or when the text is saved or let go.
    void replaces(JournalWriter::Id id) { m_replaced.push_back(id); }

    // Zero while the document has no journal file.
    [[nodiscard]] JournalWriter::Id id() const { return m_id; }

private:
    enum class NextBase { Empty, File, Unknown };

    void noteEdit(qint64 at, qint64 removed, const QByteArray &inserted);
    void noteReplaced();
    void schedule();
    void start(std::vector<JournalRecord> records, bool snapshot);
    [[nodiscard]] JournalRecord snapshot() const;
    [[nodiscard]] JournalRecord mark(bool modified) const;
    void writeFailed(JournalWriter::Id id);
    void written(JournalWriter::Id id);
    void removeAll(bool keepRetired);

    Journals &m_journals;
    RINGFILE *m_doc;
    JournalWriter::Id m_id = 0;
    std::vector<JournalRecord> m_pending;
    NextBase m_nextBase = NextBase::Empty;
    bool m_needSnapshot = false;
    // The journal open now started on this file, name and format.
    QString m_fileName;
    FileFormat m_format;
    FileStamp m_baseStamp;
    bool m_onFile = false;
    bool m_made = false; // the writer has made the journal open now
    bool m_writtenModified = false;
    // Journals kept on disk for this document, and those to remove once the
    // one open now is on disk.
    std::vector<JournalWriter::Id> m_retired;
    std::vector<JournalWriter::Id> m_replaced;
    QTimer m_timer;
    QElapsedTimer m_pendingSince;
    qint64 m_lastEditMs = 0;
};
