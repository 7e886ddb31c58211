#include "ring/safefilewriter.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kMaxLinkDepth = 40;
constexpr int kNameAttempts = 100;
constexpr std::size_t kTemporaryLetters = 6;

std::string directoryOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A fresh name beside target, as "index.html.Xq3v9a". A file name already as
// long as names may be is cut short to leave room for the letters.
std::string temporaryName(const std::string &target)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const auto slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t nameRoom = NAME_MAX - kTemporaryLetters - 1;
    std::string name = target.substr(0, nameStart + std::min(target.size() - nameStart, nameRoom)) + '.';
    for (std::size_t i = 0; i < kTemporaryLetters; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name;
}

// Follows a chain of symbolic links to the name the data lives under; a loop
// is left for the next stat to report.
QByteArray resolveLinks(const QByteArray &path)
{
    QByteArray current = path;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat status {};
        if (::lstat(current.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(current.constData(), buffer, sizeof buffer);
        if (length <= 0 || length == ssize_t(sizeof buffer))
            return current;
        QByteArray target(buffer, length);
        if (!target.startsWith('/'))
            target = QByteArray::fromStdString(directoryOf(current.toStdString())) + '/' + target;
        current = target;
    }
    return current;
}

int createTemporary(const char *target, mode_t mode, std::string *name)
{
    name->clear();
    const std::string directory = directoryOf(target);
    int fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    // EISDIR: a kernel without unnamed files; EOPNOTSUPP: a file system without them.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR))
        return fd;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        *name = temporaryName(target);
        fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            break;
    }
    if (fd < 0)
        name->clear();
    return fd;
}

int reserve(int fd, off_t size)
{
    return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size);
}

const SafeFileWriter::SystemCalls kRealCalls = {createTemporary, ::write, reserve, ::fdatasync, ::fsync};

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool closeChecked(int fd)
{
    return ::close(fd) == 0 || errno == EINTR;
}

} // namespace

SafeFileWriter::SystemCalls &SafeFileWriter::systemCalls()
{
    static SystemCalls calls = kRealCalls;
    return calls;
}

const SafeFileWriter::SystemCalls &SafeFileWriter::realSystemCalls()
{
    return kRealCalls;
}

SafeFileWriter::SafeFileWriter(const QString &path) : m_path(QFile::encodeName(path))
{
}

SafeFileWriter::~SafeFileWriter()
{
    discard();
}

bool SafeFileWriter::open(qint64 size)
{
    m_size = size;
    m_target = resolveLinks(m_path);
    if (::stat(m_target.constData(), &m_status) == 0) {
        if (!S_ISREG(m_status.st_mode))
            return false;
        // A file its owner made read-only stays so; only root writes it anyway.
        if (::faccessat(AT_FDCWD, m_target.constData(), W_OK, AT_EACCESS) != 0)
            return false;
        m_existing = FileStamp::fromStatus(m_status);
    } else if (errno != ENOENT) {
        return false;
    }
    // A replacement would part the names of a hard-linked file.
    if (existed() && m_status.st_nlink > 1)
        return openInPlace();
    if (openTemporary())
        return true;
    if (existed() && (errno == EACCES || errno == EPERM))
        return openInPlace();
    return false;
}

bool SafeFileWriter::changedSinceOpened() const
{
    struct stat status {};
    if (::stat(m_target.constData(), &status) != 0)
        return existed();
    return FileStamp::fromStatus(status) != m_existing;
}

bool SafeFileWriter::openTemporary()
{
    // The old file's mode comes at the commit; until then nobody else reads the new text.
    m_fd = systemCalls().createTemporary(m_target.constData(), existed() ? 0600 : 0666, &m_tempName);
    if (m_fd < 0)
        return false;
    struct stat status {};
    if (existed() && (::fstat(m_fd, &status) != 0 || status.st_uid != m_status.st_uid ||
                      status.st_gid != m_status.st_gid)) {
        if (::fchown(m_fd, m_status.st_uid, m_status.st_gid) != 0) {
            // Only the old file itself still has its owner and group.
            discard();
            errno = EPERM;
            return false;
        }
    }
    return true;
}

bool SafeFileWriter::openInPlace()
{
    m_inPlace = true;
    m_fd = ::open(m_target.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    struct stat status {};
    if (::fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode) || !sameFile(status, m_status)) {
        discard();
        return false;
    }
    return true;
}

bool SafeFileWriter::write(const char *data, qint64 size)
{
    if (m_failed || m_fd < 0)
        return false;
    if (m_inPlace && !m_reserved && !prepareInPlace())
        return fail();
    while (size > 0) {
        const ssize_t written = systemCalls().write(m_fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return fail();
        data += written;
        size -= written;
        m_offset += written;
    }
    return true;
}

// Before the first byte goes in: room for the whole new text, and the old one
// copied whole, or else the old one must stay untouched.
bool SafeFileWriter::prepareInPlace()
{
    m_reserved = true;
    if (m_size > 0 && systemCalls().reserve(m_fd, m_size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
        return false;
    m_backedUp = m_backup.make(m_target, m_status);
    return m_backedUp;
}

bool SafeFileWriter::commit()
{
    const bool done = m_fd >= 0 && !m_failed && (m_inPlace ? commitInPlace() : commitTemporary());
    if (!done)
        discard();
    return done;
}

bool SafeFileWriter::commitTemporary()
{
    // After the change of owner, which clears the set-user-ID and set-group-ID bits.
    if (existed() && ::fchmod(m_fd, m_status.st_mode & 07777) != 0)
        return false;
    struct stat written {};
    if (systemCalls().syncFile(m_fd) != 0 || ::fstat(m_fd, &written) != 0)
        return false;
    if (m_tempName.empty() && !nameTemporary())
        return false;
    const int fd = m_fd;
    m_fd = -1;
    if (!closeChecked(fd) || ::rename(m_tempName.c_str(), m_target.constData()) != 0)
        return false;
    m_tempName.clear();
    // The rename set the file's change time anew.
    struct stat renamed {};
    const bool same = ::stat(m_target.constData(), &renamed) == 0 && sameFile(renamed, written);
    m_written = FileStamp::fromStatus(same ? renamed : written);
    return !m_syncDirectory || syncDirectory(directory());
}

QByteArray SafeFileWriter::directory() const
{
    return QByteArray::fromStdString(directoryOf(m_target.toStdString()));
}

bool SafeFileWriter::syncDirectory(const QByteArray &path)
{
    const int directory = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A directory we may not open cannot be flushed, but one that fails to is an error.
    if (directory < 0)
        return true;
    const bool synced = systemCalls().syncDirectory(directory) == 0 || errno == EINVAL;
    ::close(directory);
    return synced;
}

// Gives the unnamed temporary file a name of its own, for the rename.
bool SafeFileWriter::nameTemporary()
{
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", m_fd);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = temporaryName(m_target.toStdString());
        if (::linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            (errno == ENOENT && ::linkat(m_fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
            m_tempName = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool SafeFileWriter::commitInPlace()
{
    if (::ftruncate(m_fd, m_offset) != 0)
        return false;
    restoreMode(m_fd);
    struct stat written {};
    if (systemCalls().syncFile(m_fd) != 0 || ::fstat(m_fd, &written) != 0)
        return false;
    const int fd = m_fd;
    m_fd = -1;
    if (!closeChecked(fd))
        return false;
    m_committed = true;
    m_backup.discard();
    m_written = FileStamp::fromStatus(written);
    return true;
}

// A write, even a reservation, by anyone but root clears the set-user-ID and
// set-group-ID bits; the owner puts them back.
void SafeFileWriter::restoreMode(int fd) const
{
    struct stat status {};
    if (::fstat(fd, &status) == 0 && (status.st_mode & 07777) != (m_status.st_mode & 07777))
        ::fchmod(fd, m_status.st_mode & 07777);
}

// A write in place that failed: the old text goes back from its copy (the
// copy stays for the next start when even that fails), and room reserved
// beyond it is given back.
void SafeFileWriter::undoInPlace()
{
    const int fd = m_fd >= 0 ? m_fd : ::open(m_target.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        if (m_backedUp)
            m_backup.restoreInto(fd);
        else if (m_reserved)
            ::ftruncate(fd, m_status.st_size);
        restoreMode(fd);
    }
    if (fd >= 0 && fd != m_fd)
        ::close(fd);
    m_backedUp = false;
    m_reserved = false;
}

bool SafeFileWriter::fail()
{
    m_failed = true;
    return false;
}

void SafeFileWriter::discard()
{
    if (m_inPlace && !m_committed && (m_reserved || m_backedUp))
        undoInPlace();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_tempName.empty())
        ::unlink(m_tempName.c_str());
    m_tempName.clear();
}
