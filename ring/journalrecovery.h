// Journals left by runs that are gone, and the unsaved texts rebuilt from
// them. A journal in use by an editor that still runs (its lock is held, or
// its writer's process is alive) is never touched.
#pragma once

#include "ring/journalheader.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct RebuiltJournal {
    bool headerRead = false;
    JournalHeader header;
    // The unsaved text, in the editor's form (UTF-8, LF), when it could be rebuilt.
    bool rebuilt = false;
    QByteArray text;
    // Cut off or damaged: the text holds what could be checked, no more.
    bool partial = false;
    // Why nothing could be rebuilt; empty when it could.
    QString problem;
    qint64 editedMs = 0;
    bool modified = true;
    // The edits started on the file as it is now (its stamp may be the document's).
    bool baseFileMatched = false;
    // They started on the file's contents from before a save of it that was
    // cut short (see interruptedsaves.h), not on the file as it is now.
    bool baseFromEarlier = false;
};

// readFile: a file's bytes as they are now; nullopt when it cannot be read.
using FileBytesReader = std::function<std::optional<QByteArray>(const QString &path)>;
RebuiltJournal rebuildJournal(const QByteArray &journalBytes, const FileBytesReader &readFile);

class RecoverableJournal {
public:
    RecoverableJournal() = default;
    RecoverableJournal(RecoverableJournal &&other) noexcept;
    RecoverableJournal &operator=(RecoverableJournal &&other) noexcept;
    // Lets the lock go; the file stays, for a later start.
    ~RecoverableJournal();

    QString path;
    RebuiltJournal contents;

    // The name it is shown by: its path, or "Untitled #n".
    [[nodiscard]] QString displayName() const;
    // The journal file and its lock go.
    void remove();
    // The open journal, locked, for another owner; -1 when none.
    [[nodiscard]] int release() { return std::exchange(m_fd, -1); }

    RecoverableJournal(const RecoverableJournal &) = delete;
    RecoverableJournal &operator=(const RecoverableJournal &) = delete;

private:
    friend std::vector<RecoverableJournal> findAbandonedJournals(const QString &folder,
                                                                 const FileBytesReader &earlierContents);
    void close();

    int m_fd = -1;
};

// The journals in folder whose writers are gone, each locked by this run now
// and rebuilt, in the order their documents were made. Journals with nothing unsaved in them are
// removed on the way. earlierContents: a file's contents from before a save
// of it that was cut short, for edits that no longer apply to the file itself.
std::vector<RecoverableJournal> findAbandonedJournals(const QString &folder,
                                                      const FileBytesReader &earlierContents = {});
