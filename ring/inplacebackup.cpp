#include "ring/inplacebackup.h"

#include "core/statedirectory.h"
#include "ring/filestamp.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 kCopyChunk = 1 << 20;

QByteArray randomLetters()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name;
    for (int i = 0; i < 8; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name;
}

// The name of a copy beside the file, as ".index.html.vellix-k3v9q0x2"; a
// file name already as long as names may be is cut short to leave room.
QByteArray besideName(const QByteArray &fileName)
{
    const QByteArray suffix = ".vellix-" + randomLetters();
    return fileName.left(NAME_MAX - 1 - suffix.size()) + suffix;
}

QByteArray directoryOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    // "notes.txt" gives ".", "/notes.txt" gives "/" and "/home/notes.txt" gives "/home".
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// Without this the copy's name could be lost in a power cut that keeps the overwritten file.
bool syncDirectoryOf(const QByteArray &path)
{
    const int fd = ::open(directoryOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // EINVAL means that this file system cannot sync a directory; taken as a failure, it would
    // rule out every backup there.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

bool writeAll(int fd, const char *data, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size_t(size), off_t(offset));
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as a failure too, or the loop might never end.
        if (written <= 0)
            return false;
        data += written;
        size -= written;
        offset += written;
    }
    return true;
}

} // namespace

QString InPlaceBackup::folder()
{
    return StateDirectory::folder(QStringLiteral("saves"));
}

bool InPlaceBackup::copyContents(int from, int to, qint64 size)
{
    qint64 done = 0;
    // The kernel copies without the bytes passing through here, where the file system allows.
    while (done < size) {
        loff_t in = done;
        loff_t out = done;
        const ssize_t copied = ::copy_file_range(from, &in, to, &out, size_t(size - done), 0);
        if (copied < 0 && errno == EINTR)
            continue;
        // Not a failure yet: the loop below carries on by hand from done. If the kernel copied 2
        // MiB of 5, the remaining 3 are read and written here.
        if (copied <= 0)
            break;
        done += copied;
    }
    QByteArray buffer;
    while (done < size) {
        if (buffer.isEmpty())
            buffer.resize(kCopyChunk);
        const ssize_t got = ::pread(from, buffer.data(), size_t(std::min(kCopyChunk, size - done)), done);
        if (got < 0 && errno == EINTR)
            continue;
        // A source that ends before size bytes gives 0 and fails, so that a short copy does not
        // pass for a whole one.
        if (got <= 0 || !writeAll(to, buffer.constData(), got, done))
            return false;
        done += got;
    }
    return true;
}

bool InPlaceBackup::make(const QByteArray &target, const struct stat &status)
{
    m_size = status.st_size;
    const int source = ::open(target.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (source < 0)
        return false;
    struct stat opened {};
    if (::fstat(source, &opened) != 0 || opened.st_dev != status.st_dev || opened.st_ino != status.st_ino) {
        ::close(source);
        return false;
    }

    StateRecord::Fields fields;
    fields.insert(kTarget, target);
    FileStamp::fromStatus(status).addTo(fields);
    // Without its record no later start would find the copy, wherever it went.
    if (!m_record.create(folder(), fields)) {
        ::close(source);
        return false;
    }

    const QByteArray beside =
        directoryOf(target) + "/." + besideName(target.mid(target.lastIndexOf('/') + 1));
    const QByteArray places[] = {QFile::encodeName(m_record.path()).chopped(4) + ".copy", beside};
    bool copied = false;
    for (const QByteArray &place : places) {
        fields.insert(kCopy, place);
        m_record.update(fields);
        if (copyTo(place, source)) {
            copied = true;
            break;
        }
    }
    ::close(source);
    if (!copied) {
        m_record.remove();
        return false;
    }
    // The record says so only once the copy is whole and on disk; until then the file is untouched.
    fields.insert(kState, kReady);
    if (!m_record.update(fields)) {
        discard();
        return false;
    }
    return true;
}

bool InPlaceBackup::copyTo(const QByteArray &copy, int source)
{
    // O_EXCL and O_NOFOLLOW refuse a name already taken, even by a link; 0600 keeps the contents
    // to the owner, whatever the target's own mode.
    const int fd = ::open(copy.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool done = copyContents(source, fd, m_size) && ::fdatasync(fd) == 0;
    if (!done || !syncDirectoryOf(copy)) {
        ::close(fd);
        ::unlink(copy.constData());
        return false;
    }
    ::close(fd);
    m_copy = copy;
    return true;
}

bool InPlaceBackup::restoreInto(int fd)
{
    const int copy = ::open(m_copy.constData(), O_RDONLY | O_CLOEXEC);
    if (copy < 0)
        return false;
    // The failed write may have left the file longer: with 100 old bytes and 250 written, copying
    // restores the first 100 and ftruncate cuts off the rest. After a failure here the copy and
    // record stay.
    const bool restored =
        copyContents(copy, fd, m_size) && ::ftruncate(fd, off_t(m_size)) == 0 && ::fdatasync(fd) == 0;
    ::close(copy);
    if (restored)
        discard();
    return restored;
}

void InPlaceBackup::discard()
{
    // The copy first: a record without its copy is cleared at the next start, a copy without
    // its record would stay for good.
    if (!m_copy.isEmpty())
        ::unlink(m_copy.constData());
    m_copy.clear();
    m_record.remove();
}
