// The recovery journals of the open documents: the writer they share, where
// they live, whether they are kept when the editor ends, and the one status
// text a failed write gets.
#pragma once

#include "core/processidentity.h"
#include "ring/journalwriter.h"

#include <QObject>

class Ring;
struct RINGFILE;

class Journals : public QObject {
    Q_OBJECT

public:
    explicit Journals(Ring &ring);
    ~Journals() override;

    JournalWriter &writer() { return m_writer; }
    [[nodiscard]] const ProcessIdentity &identity() const { return m_identity; }

    // The editor ends without its documents being closed by the user (a
    // signal, a logout): the journals of unsaved documents stay for the next start.
    void keepOnClose() { m_keep = true; }
    [[nodiscard]] bool keepsOnClose() const { return m_keep; }

    // The journals' folder in the state directory.
    static QString defaultFolder();

    // Said once on the status line, until a write succeeds again.
    void writeFailed(const QString &reason);

private:
    Ring &m_ring;
    JournalWriter m_writer;
    ProcessIdentity m_identity;
    bool m_keep = false;
    bool m_failing = false;
};

// The journals of an editor whose settings allow them (JOURNAL is not 0 in
// VELLIX.INI), or null.
std::unique_ptr<Journals> makeJournals(Ring &ring, bool enabled);

// The document's text is its file now, just loaded or saved.
void documentLoaded(RINGFILE *doc);
void documentSaved(RINGFILE *doc);
// The user let the document's unsaved text go.
void discardJournal(RINGFILE *doc);
// Every document's pending edits written, and on disk before it returns.
void flushJournals(Ring &ring);
