#include "ring/journalrecovery.h"

#include "ring/journalrecords.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

// A journal still empty may be one being made this moment by another run.
constexpr qint64 kEmptyJournalAgeMs = 60 * 1000;

// Reads from where the descriptor stands to the end of the file. An empty file gives an empty
// array; only a failed read gives nullopt.
std::optional<QByteArray> readWhole(int fd)
{
    QByteArray bytes;
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(chunk, got);
    }
}

std::optional<QByteArray> readFileBytes(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // readAll hands back what it got even when reading broke off, so the error is asked for
    // afterwards, lest part of a file pass for the whole.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// The text the first edit applied to; problem says why there is none.
std::optional<QByteArray> baseText(const JournalHeader &header, const FileBytesReader &readFile,
                                   RebuiltJournal &out)
{
    switch (header.base) {
    case JournalHeader::Base::Empty:
        return QByteArray();
    case JournalHeader::Base::None:
        out.problem = QObject::tr("The journal holds no text to start from.");
        return std::nullopt;
    case JournalHeader::Base::File:
        break;
    }
    std::optional<QByteArray> bytes = readFile(header.fileName);
    if (!bytes) {
        out.problem = QObject::tr("The file the edits were made to is gone.");
        return std::nullopt;
    }
    // The hash covers the file's raw bytes, so it is compared before decoding, while the edits
    // count positions in the decoded text.
    if (QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256).toHex() != header.baseHash) {
        out.problem =
            QObject::tr("The file was changed after the edits were made; they cannot be applied to it.");
        return std::nullopt;
    }
    out.baseFileMatched = true;
    return decodeFileText(std::move(*bytes)).text;
}

} // namespace

RebuiltJournal rebuildJournal(const QByteArray &journalBytes, const FileBytesReader &readFile)
{
    RebuiltJournal out;
    const JournalContents contents = readJournal(journalBytes);
    const std::vector<JournalRecord> &records = contents.records;
    if (records.empty() || records.front().type != JournalRecord::Header ||
        !JournalHeader::fromFields(StateRecord::decode(records.front().bytes), &out.header)) {
        out.problem = QObject::tr("The journal cannot be read.");
        return out;
    }
    out.headerRead = true;
    out.editedMs = out.header.createdMs;
    out.partial = contents.damaged;
    // The last snapshot holds everything before it.
    std::size_t first = 1;
    std::optional<QByteArray> start;
    for (std::size_t i = records.size(); i-- > 1;) {
        if (records[i].type == JournalRecord::Snapshot) {
            first = i + 1;
            start = records[i].bytes;
            break;
        }
    }
    if (!start)
        start = baseText(out.header, readFile, out);
    if (!start)
        return out;
    // Each mark says how long the text was then: a text that disagrees went
    // wrong before it, and only what came before the last mark that agreed stands.
    std::size_t end = records.size();
    for (;;) {
        JournalText text(*start);
        std::size_t lastGood = first;
        out.modified = true;
        out.editedMs = out.header.createdMs;
        bool wrong = false;
        for (std::size_t i = first; i < end && !wrong; ++i) {
            const JournalRecord &record = records[i];
            if (record.type == JournalRecord::Edit)
                wrong = !text.apply(record.at, record.removed, record.bytes);
            else if (record.type == JournalRecord::Mark && record.textBytes != text.size())
                wrong = true;
            else if (record.type == JournalRecord::Mark)
                lastGood = i + 1;
            if (!wrong && record.type == JournalRecord::Mark) {
                out.modified = record.modified;
                // A mark written before any edit of its run says 0: the time before it stands.
                if (record.editedMs > 0)
                    out.editedMs = record.editedMs;
            }
        }
        if (!wrong) {
            out.text = text.take();
            break;
        }
        out.partial = true;
        end = lastGood;
    }
    out.rebuilt = true;
    return out;
}

// The source is left with -1, so its destructor does not close the descriptor, and drop the lock,
// that now belongs here.
RecoverableJournal::RecoverableJournal(RecoverableJournal &&other) noexcept
    : path(std::move(other.path)), contents(std::move(other.contents)), m_fd(std::exchange(other.m_fd, -1))
{
}

RecoverableJournal &RecoverableJournal::operator=(RecoverableJournal &&other) noexcept
{
    // Moving an object onto itself must not reach close(), which would let its lock go.
    if (this != &other) {
        close();
        path = std::move(other.path);
        contents = std::move(other.contents);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

RecoverableJournal::~RecoverableJournal()
{
    close();
}

void RecoverableJournal::close()
{
    // Closing the descriptor is what releases the lock. The -1 makes a second call do nothing, as
    // when the destructor follows remove().
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

QString RecoverableJournal::displayName() const
{
    const JournalHeader &header = contents.header;
    if (!header.fileName.isEmpty())
        return header.fileName;
    return QStringLiteral("Untitled #%1").arg(header.untitled);
}

void RecoverableJournal::remove()
{
    // The name goes while the lock is still held, so no other run can claim the journal under it
    // in between.
    if (!path.isEmpty())
        ::unlink(QFile::encodeName(path).constData());
    close();
}

std::vector<RecoverableJournal> findAbandonedJournals(const QString &folder,
                                                      const FileBytesReader &earlierContents)
{
    std::vector<RecoverableJournal> journals;
    if (folder.isEmpty())
        return journals;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.journal")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        RecoverableJournal journal;
        journal.path = folder + QLatin1Char('/') + name;
        journal.m_fd = ::open(QFile::encodeName(journal.path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (journal.m_fd < 0 || ::flock(journal.m_fd, LOCK_EX | LOCK_NB) != 0)
            continue;
        struct stat status {};
        if (::fstat(journal.m_fd, &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        if (status.st_size == 0) {
            const qint64 ageMs = QDateTime::currentMSecsSinceEpoch() - qint64(status.st_mtim.tv_sec) * 1000;
            if (ageMs > kEmptyJournalAgeMs)
                journal.remove();
            continue;
        }
        const std::optional<QByteArray> bytes = readWhole(journal.m_fd);
        if (!bytes)
            continue;
        journal.contents = rebuildJournal(*bytes, readFileBytes);
        // A save cut short tore the file the edits were made to; its old contents are kept.
        if (!journal.contents.rebuilt && earlierContents) {
            RebuiltJournal onEarlier = rebuildJournal(*bytes, earlierContents);
            if (onEarlier.rebuilt) {
                onEarlier.baseFileMatched = false;
                onEarlier.baseFromEarlier = true;
                journal.contents = std::move(onEarlier);
            }
        }
        // Its writer runs still, where locks are not kept (a network file system).
        // This process's own, unlocked, are of a window that is gone.
        const ProcessIdentity &writer = journal.contents.header.writer;
        if (journal.contents.headerRead && writer.pid != ProcessIdentity::current().pid && writer.isRunning())
            continue;
        if (journal.contents.rebuilt && !journal.contents.modified && !journal.contents.partial) {
            journal.remove();
            continue;
        }
        journals.push_back(std::move(journal));
    }
    // A run's documents in the order they were made, the runs in the order they started.
    std::sort(journals.begin(), journals.end(), [](const RecoverableJournal &a, const RecoverableJournal &b) {
        const JournalHeader &x = a.contents.header;
        const JournalHeader &y = b.contents.header;
        return std::tie(x.writer.startTicks, x.writer.pid, x.serial) <
               std::tie(y.writer.startTicks, y.writer.pid, y.serial);
    });
    return journals;
}
