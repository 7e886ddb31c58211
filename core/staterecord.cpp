#include "core/staterecord.h"

#include "core/posixfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int kNameAttempts = 100;
const QString kSuffix = QStringLiteral(".rec");
// A record is a few lines; anything larger is not one.
constexpr qint64 kMaxRecordBytes = 64 * 1024;

} // namespace

StateRecord::StateRecord(StateRecord &&other) noexcept
    : m_fd(other.m_fd), m_path(std::move(other.m_path)), m_fields(std::move(other.m_fields))
{
    // Without this the moved-from object's destructor would close the descriptor and drop the lock
    // now held here.
    other.m_fd = -1;
}

StateRecord &StateRecord::operator=(StateRecord &&other) noexcept
{
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_path = std::move(other.m_path);
        m_fields = std::move(other.m_fields);
        other.m_fd = -1;
    }
    return *this;
}

StateRecord::~StateRecord()
{
    close();
}

bool StateRecord::create(const QString &folder, const Fields &fields)
{
    close();
    if (folder.isEmpty())
        return false;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString path = folder + QLatin1Char('/') + PosixFile::randomName(12, kSuffix);
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return false;
        // Taken before anything is in it: a later run never sees it unlocked while this one lives.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            ::unlink(QFile::encodeName(path).constData());
            return false;
        }
        m_fd = fd;
        m_path = path;
        if (!write(fields)) {
            remove();
            return false;
        }
        PosixFile::syncDirectory(folder);
        return true;
    }
    return false;
}

bool StateRecord::update(const Fields &fields)
{
    return isOpen() && write(fields);
}

bool StateRecord::write(const Fields &fields)
{
    const QByteArray bytes = encode(fields);
    if (::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) != 0 || !PosixFile::writeAll(m_fd, bytes) ||
        ::fdatasync(m_fd) != 0)
        return false;
    m_fields = fields;
    return true;
}

void StateRecord::remove()
{
    // Flushed, so that a power cut soon after cannot bring back a record
    // of what is over: an in-place save's would offer to put old contents
    // back over a save that went well.
    if (!m_path.isEmpty() && ::unlink(QFile::encodeName(m_path).constData()) == 0)
        PosixFile::syncDirectory(QFileInfo(m_path).path());
    close();
    m_path.clear();
    m_fields.clear();
}

void StateRecord::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

std::vector<StateRecord> StateRecord::abandoned(const QString &folder)
{
    std::vector<StateRecord> records;
    if (folder.isEmpty())
        return records;
    const QStringList names =
        QDir(folder).entryList({QLatin1Char('*') + kSuffix}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A held lock means the writer lives. flock belongs to the open file, so records held by
        // this same process are passed over too.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        QByteArray bytes(kMaxRecordBytes, Qt::Uninitialized);
        const ssize_t got = ::pread(fd, bytes.data(), size_t(bytes.size()), 0);
        // A failed read leaves no bytes; the record is still returned, with no fields, and can be
        // removed by the caller.
        bytes.resize(got > 0 ? got : 0);
        StateRecord record;
        record.m_fd = fd;
        record.m_path = path;
        record.m_fields = decode(bytes);
        records.push_back(std::move(record));
    }
    return records;
}

QByteArray StateRecord::encode(const Fields &fields)
{
    // Percent encoding turns a newline in a value into %0A, so each field stays on one line. Keys
    // go out as they are and must hold neither '=' nor a newline.
    QByteArray bytes;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        bytes += it.key() + '=' + it.value().toPercentEncoding() + '\n';
    return bytes;
}

StateRecord::Fields StateRecord::decode(const QByteArray &bytes)
{
    Fields fields;
    for (const QByteArray &line : bytes.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        // Skips lines without a key, among them the empty piece after the last newline. Of a
        // repeated key the last line wins.
        if (equals > 0)
            fields.insert(line.left(equals), QByteArray::fromPercentEncoding(line.mid(equals + 1)));
    }
    return fields;
}
