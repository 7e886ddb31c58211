#include "ring/journalwriter.h"

#include "core/posixfile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kNameAttempts = 100;
constexpr qint64 kHashChunk = 1 << 20;

ssize_t realWrite(int fd, const void *data, size_t size)
{
    return ::write(fd, data, size);
}

int realSync(int fd)
{
    return ::fdatasync(fd);
}

// Kept apart from g_calls and constant, so that there is always an intact set to restore after a
// test has replaced the other.
const JournalWriter::SystemCalls kRealCalls = {realWrite, realSync};
JournalWriter::SystemCalls g_calls = kRealCalls;

// Reads errno, so it has to be called before another system call can overwrite the reason.
QString lastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The SHA-256 of the file at path, in hex, read while it keeps the stamp
// expected; empty when it does not, or cannot be read. Whatever took the
// name meanwhile is not even opened: a FIFO would hold the writer in its
// open for good, and some devices act when opened.
QByteArray hashIfUnchanged(const QString &path, const FileStamp &expected)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0 || FileStamp::fromStatus(status) != expected)
        return QByteArray();
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    QByteArray hex;
    if (::fstat(fd, &status) == 0 && FileStamp::fromStatus(status) == expected) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QByteArray chunk(kHashChunk, Qt::Uninitialized);
        ssize_t got = 0;
        while ((got = ::read(fd, chunk.data(), size_t(chunk.size()))) > 0 || (got < 0 && errno == EINTR)) {
            if (got > 0)
                hash.addData(QByteArrayView(chunk.constData(), got));
        }
        if (got == 0 && ::fstat(fd, &status) == 0 && FileStamp::fromStatus(status) == expected)
            hex = hash.result().toHex();
    }
    ::close(fd);
    return hex;
}

} // namespace

// Lives on the writer's thread; everything it holds is touched there only.
class JournalWorker : public QObject {
    Q_OBJECT

public:
    explicit JournalWorker(std::function<QString()> folder) : m_folder(std::move(folder)) {}
    // Closes without unlinking, so the journals still open stay on disk for a later run.
    ~JournalWorker() override
    {
        for (auto &entry : m_open)
            ::close(entry.second.fd);
    }

    void create(JournalWriter::Id id, JournalHeader header, const std::vector<JournalRecord> &records);
    void append(JournalWriter::Id id, const std::vector<JournalRecord> &records);
    void adopt(JournalWriter::Id id, const QString &path, int fd);
    void remove(JournalWriter::Id id);
    void close(JournalWriter::Id id);
    [[nodiscard]] QString pathOf(JournalWriter::Id id) const
    {
        const auto it = m_open.find(id);
        return it == m_open.end() ? QString() : it->second.path;
    }

signals:
    void failed(JournalWriter::Id id, const QString &reason);
    void succeeded(JournalWriter::Id id);
    void baseLost(JournalWriter::Id id);

private:
    struct Open {
        int fd = -1;
        QString path;
        // Bytes written and synced so far; also the offset at which the next write starts.
        qint64 size = 0;
        // Edits wait for a snapshot: one before them was lost, or their base is unknown.
        bool refusesEdits = false;
    };
    bool writeRecords(Open &open, const std::vector<JournalRecord> &records, QByteArray bytes);

    std::function<QString()> m_folder;
    std::map<JournalWriter::Id, Open> m_open;
};

void JournalWorker::create(JournalWriter::Id id, JournalHeader header,
                           const std::vector<JournalRecord> &records)
{
    const QString folder = m_folder();
    if (folder.isEmpty()) {
        emit failed(id, QObject::tr("its folder cannot be made"));
        return;
    }
    Open open;
    for (int attempt = 0; attempt < kNameAttempts && open.fd < 0; ++attempt) {
        open.path = folder + QLatin1Char('/') + PosixFile::randomName(16, QStringLiteral(".journal"));
        open.fd = ::open(QFile::encodeName(open.path).constData(),
                         O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (open.fd < 0 && errno != EEXIST)
            break;
    }
    if (open.fd < 0) {
        emit failed(id, lastError());
        return;
    }
    // Locked before anything is in it: another run never takes it while this one lives.
    ::flock(open.fd, LOCK_EX | LOCK_NB);
    if (header.base == JournalHeader::Base::File) {
        header.baseHash = hashIfUnchanged(header.fileName, header.baseStamp);
        if (header.baseHash.isEmpty()) {
            header.base = JournalHeader::Base::None;
            open.refusesEdits = true;
            emit baseLost(id);
        }
    }
    QByteArray bytes = kJournalMagic;
    JournalRecord head;
    head.type = JournalRecord::Header;
    head.bytes = StateRecord::encode(header.toFields());
    appendJournalRecord(bytes, head);
    if (!writeRecords(open, records, std::move(bytes))) {
        emit failed(id, lastError());
        ::unlink(QFile::encodeName(open.path).constData());
        ::close(open.fd);
        return;
    }
    PosixFile::syncDirectory(folder);
    m_open.emplace(id, open);
    emit succeeded(id);
}

void JournalWorker::append(JournalWriter::Id id, const std::vector<JournalRecord> &records)
{
    const auto it = m_open.find(id);
    // A journal that could not be made: the document knows, and starts another.
    if (it == m_open.end())
        return;
    if (!writeRecords(it->second, records, QByteArray())) {
        // Taken before ftruncate, which may set errno itself.
        const QString reason = lastError();
        // Back to its last whole record, so that what follows can still be read after it.
        [[maybe_unused]] const int cut = ::ftruncate(it->second.fd, it->second.size);
        it->second.refusesEdits = true;
        emit failed(id, reason);
        return;
    }
    emit succeeded(id);
}

bool JournalWorker::writeRecords(Open &open, const std::vector<JournalRecord> &records, QByteArray bytes)
{
    for (const JournalRecord &record : records) {
        if (record.type == JournalRecord::Snapshot)
            open.refusesEdits = false;
        if (open.refusesEdits && record.type == JournalRecord::Edit)
            continue;
        appendJournalRecord(bytes, record);
    }
    if (bytes.isEmpty())
        return true;
    if (::lseek(open.fd, open.size, SEEK_SET) != open.size ||
        !PosixFile::writeAll(open.fd, bytes, g_calls.write) || g_calls.sync(open.fd) != 0) {
        // A snapshot that did not get whole does not count.
        open.refusesEdits = true;
        return false;
    }
    open.size += bytes.size();
    return true;
}

void JournalWorker::adopt(JournalWriter::Id id, const QString &path, int fd)
{
    Open open;
    open.fd = fd;
    open.path = path;
    struct stat status {};
    open.size = ::fstat(fd, &status) == 0 ? status.st_size : 0;
    open.refusesEdits = true;
    m_open.emplace(id, open);
}

void JournalWorker::remove(JournalWriter::Id id)
{
    const auto it = m_open.find(id);
    if (it == m_open.end())
        return;
    // Flushed, so that a power cut soon after a save cannot offer its work again.
    if (::unlink(QFile::encodeName(it->second.path).constData()) == 0)
        PosixFile::syncDirectory(QFileInfo(it->second.path).path());
    ::close(it->second.fd);
    m_open.erase(it);
}

void JournalWorker::close(JournalWriter::Id id)
{
    const auto it = m_open.find(id);
    if (it == m_open.end())
        return;
    ::close(it->second.fd);
    m_open.erase(it);
}

// The table is shared by all writers and read on their threads without a lock, so it is to be
// changed only while no job is running.
JournalWriter::SystemCalls &JournalWriter::systemCalls()
{
    return g_calls;
}

const JournalWriter::SystemCalls &JournalWriter::realSystemCalls()
{
    return kRealCalls;
}

// The worker gets no parent, because Qt does not move an object with a parent to another thread;
// the destructor deletes it instead. As it lives on the other thread, its signals are queued to
// this one.
JournalWriter::JournalWriter(std::function<QString()> folder, QObject *parent)
    : QObject(parent), m_thread(new QThread(this)), m_worker(new JournalWorker(std::move(folder)))
{
    m_thread->setObjectName(QStringLiteral("journal writer"));
    m_worker->moveToThread(m_thread);
    connect(m_worker, &JournalWorker::failed, this, &JournalWriter::failed);
    connect(m_worker, &JournalWorker::succeeded, this, &JournalWriter::succeeded);
    connect(m_worker, &JournalWorker::baseLost, this, &JournalWriter::baseLost);
    m_thread->start();
}

JournalWriter::~JournalWriter()
{
    // The wait comes before quit(), which could otherwise end the event loop with posted jobs
    // still in it.
    waitForWrites();
    m_thread->quit();
    m_thread->wait();
    // Its thread is over: nothing else touches it now.
    delete m_worker;
}

// Returns before the file exists; whether it could be made is told by a signal. The job captures
// copies, so the caller may change or drop its header and records at once. Ids start at 1, so 0 is
// never given out.
JournalWriter::Id JournalWriter::create(const JournalHeader &header,
                                        const std::vector<JournalRecord> &records)
{
    const Id id = m_nextId++;
    JournalWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker, id, header, records] { worker->create(id, header, records); },
        Qt::QueuedConnection);
    return id;
}

void JournalWriter::append(Id id, const std::vector<JournalRecord> &records)
{
    JournalWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker, id, records] { worker->append(id, records); }, Qt::QueuedConnection);
}

JournalWriter::Id JournalWriter::adopt(const QString &path, int fd)
{
    const Id id = m_nextId++;
    JournalWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker, id, path, fd] { worker->adopt(id, path, fd); }, Qt::QueuedConnection);
    return id;
}

void JournalWriter::remove(Id id)
{
    JournalWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker, id] { worker->remove(id); }, Qt::QueuedConnection);
}

void JournalWriter::close(Id id)
{
    JournalWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker, id] { worker->close(id); }, Qt::QueuedConnection);
}

// Posts an empty job and blocks until it has run, by which time the jobs posted earlier have run
// too. Called on the writer's own thread it would wait for itself forever.
void JournalWriter::waitForWrites()
{
    QMetaObject::invokeMethod(
        m_worker, [] {}, Qt::BlockingQueuedConnection);
}

QString JournalWriter::pathOf(Id id)
{
    QString path;
    JournalWorker *worker = m_worker;
    // Capturing path by reference works only because this call blocks until the job is done. Jobs
    // given earlier run first, so a journal just created already has its path, and an empty one
    // means it is not open.
    QMetaObject::invokeMethod(
        m_worker, [worker, id, &path] { path = worker->pathOf(id); }, Qt::BlockingQueuedConnection);
    return path;
}

#include "journalwriter.moc"
