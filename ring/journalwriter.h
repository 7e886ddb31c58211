// Writes the recovery journals on a thread of their own, so that no write and
// no flush to disk ever holds up a key. Each journal is a file in the state
// directory's recovery folder, mode 0600, locked while this run has it open;
// each write goes to disk (fdatasync) before the next is started. Jobs run in
// the order they are given.
#pragma once

#include "ring/journalheader.h"
#include "ring/journalrecords.h"

#include <QObject>
#include <QString>

#include <functional>
#include <sys/types.h>
#include <vector>

class QThread;
class JournalWorker;

class JournalWriter : public QObject {
    Q_OBJECT

public:
    using Id = quint64;
    // The calls through which the journals reach the disk; a test puts a
    // failing one in place and restores realSystemCalls().
    struct SystemCalls {
        ssize_t (*write)(int fd, const void *data, size_t size);
        int (*sync)(int fd);
    };
    static SystemCalls &systemCalls();
    static const SystemCalls &realSystemCalls();

    // folder: makes the folder the journals go in, when missing, and gives
    // its path; empty when it cannot be made. Asked at each new journal, on
    // the writer's thread, so that a folder that could not be made at first
    // is made once it can be.
    explicit JournalWriter(std::function<QString()> folder, QObject *parent = nullptr);
    // Finishes the jobs given; the journals still open stay on disk.
    ~JournalWriter() override;

    // A new journal with the header and the records after it. A header whose
    // base is the file gets the SHA-256 of the file's bytes, read now, while
    // the file still has the base's stamp; when it no longer has it, the base
    // becomes unknown, baseLost is told and edits are refused until a snapshot.
    Id create(const JournalHeader &header, const std::vector<JournalRecord> &records);
    void append(Id id, const std::vector<JournalRecord> &records);
    // A journal of an earlier run, open at fd and locked there, taken over:
    // it is never written, and goes or stays as a journal of this run does.
    Id adopt(const QString &path, int fd);
    // The file goes.
    void remove(Id id);
    // The file stays, for a later run; its lock is let go.
    void close(Id id);
    // Returns once every job given so far is done.
    void waitForWrites();
    // Where the journal is on disk, once it is made; for tests and the recovery.
    QString pathOf(Id id);

signals:
    // A job could not be done. After a failed write the journal refuses edits
    // until a snapshot comes, so that no edit is ever applied out of its place.
    void failed(JournalWriter::Id id, const QString &reason);
    void succeeded(JournalWriter::Id id);
    void baseLost(JournalWriter::Id id);

private:
    QThread *m_thread = nullptr;
    JournalWorker *m_worker = nullptr;
    Id m_nextId = 1;
};
