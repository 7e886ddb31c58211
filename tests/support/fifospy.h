// A FIFO that notices being opened for reading. A reader blocks in open()
// until a writer comes; the spy is that writer, so a reader that should never
// have opened the FIFO neither hangs the test nor goes unnoticed.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class FifoSpy {
public:
    explicit FifoSpy(const QString &path) : m_path(QFile::encodeName(path))
    {
        if (::mkfifo(m_path.constData(), 0600) != 0)
            return;
        // Kept to reach this FIFO even after something else took its name.
        m_handle = ::open(m_path.constData(), O_PATH | O_CLOEXEC);
        m_made = m_handle >= 0;
        if (!m_made)
            return;
        m_writer = std::thread([this] {
            const int fd = ::open(m_path.constData(), O_WRONLY | O_CLOEXEC);
            // Noted before the close, so a reader that read to the end has been seen.
            if (!m_releasing)
                m_opened = true;
            if (fd >= 0)
                ::close(fd);
        });
    }
    ~FifoSpy()
    {
        release();
        if (m_handle >= 0)
            ::close(m_handle);
    }

    FifoSpy(const FifoSpy &) = delete;
    FifoSpy &operator=(const FifoSpy &) = delete;

    [[nodiscard]] bool made() const { return m_made; }
    // Whether anything opened the FIFO for reading so far; ends the watch.
    bool wasOpened()
    {
        release();
        return m_opened;
    }
    // Whether the name still holds a FIFO (and not, say, a file put in its place).
    [[nodiscard]] bool isStillAFifo() const
    {
        struct stat status {};
        return ::lstat(m_path.constData(), &status) == 0 && S_ISFIFO(status.st_mode);
    }

private:
    void release()
    {
        if (!m_writer.joinable())
            return;
        m_releasing = true;
        // A reader of our own lets the waiting writer go.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_handle);
        const int fd = ::open(self.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_writer.join();
        if (fd >= 0)
            ::close(fd);
    }

    QByteArray m_path;
    int m_handle = -1;
    bool m_made = false;
    std::atomic<bool> m_releasing{false};
    std::atomic<bool> m_opened{false};
    std::thread m_writer;
};
