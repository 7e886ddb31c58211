#include "filesearch/sitefile.h"

#include "markup/textpattern.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kBinaryProbe = 8192;

std::atomic<SiteFileReadCall> g_readCall{nullptr};

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes the file however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

void setSiteFileReadCall(SiteFileReadCall call)
{
    g_readCall = call;
}

bool looksBinary(const QByteArray &bytes)
{
    return std::memchr(bytes.constData(), '\0', std::size_t(std::min(bytes.size(), kBinaryProbe))) != nullptr;
}

SiteFile readSiteFile(const QString &path, qint64 sizeLimit, bool keepRaw, const TextPattern *onlyWith)
{
    SiteFile file;
    // Non-blocking, so that a FIFO put in a file's place cannot hold the search.
    const Descriptor in{
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
    struct stat status {};
    if (in.fd < 0 || ::fstat(in.fd, &status) != 0) {
        file.error = reasonOf(errno);
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        file.error = reasonOf(EINVAL);
        return file;
    }
    file.stamp = FileStamp::fromStatus(status);
    if (status.st_size > sizeLimit) {
        file.kind = SiteFile::TooLarge;
        return file;
    }
    QByteArray bytes(qsizetype(status.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size())
            bytes.resize(got + 4096); // the file grew since its size was taken
        const SiteFileReadCall read = g_readCall.load();
        const ssize_t n = (read ? read : ::read)(in.fd, bytes.data() + got, std::size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            file.error = reasonOf(errno);
            return file;
        }
        if (n == 0)
            break;
        got += n;
        // Written on while it is read, a file could be read for as long as
        // it grows, past the size the search leaves alone.
        if (got > sizeLimit) {
            file.kind = SiteFile::TooLarge;
            return file;
        }
    }
    bytes.truncate(got);
    if (looksBinary(bytes)) {
        file.kind = SiteFile::Binary;
        return file;
    }
    if (onlyWith && onlyWith->isPlainAscii() && !onlyWith->firstMatch(bytes, 0, bytes.size())) {
        file.kind = SiteFile::NoMatch;
        return file;
    }
    if (keepRaw)
        file.raw = bytes;
    file.decoded = decodeFileText(std::move(bytes));
    file.kind = SiteFile::Text;
    return file;
}
