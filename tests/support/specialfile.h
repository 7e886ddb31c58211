// Puts something that is not a regular file under a name, for the tests of
// what the editor must never open, read without end or replace.
#pragma once

#include "support/fifospy.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>

class SpecialFile {
public:
    enum class Kind { Fifo, Device, Directory, Regular };

    // A FIFO is watched by a spy; a device is a null device node of the
    // test's own, so that a faulty writer cannot hurt the real one.
    SpecialFile(Kind kind, const QString &path) : m_path(path)
    {
        const QByteArray name = QFile::encodeName(path);
        switch (kind) {
        case Kind::Fifo:
            m_spy = std::make_unique<FifoSpy>(path);
            m_made = m_spy->made();
            break;
        case Kind::Device:
            m_made = ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
            break;
        case Kind::Directory:
            m_made = QDir().mkdir(path);
            break;
        case Kind::Regular: {
            QFile file(path);
            m_made = file.open(QIODevice::WriteOnly);
            break;
        }
        }
        m_type = type();
    }

    // False when it could not be made (a device node needs root).
    [[nodiscard]] bool made() const { return m_made; }
    // Whether it is still what it was made as, and no reader opened a FIFO.
    bool untouched() { return type() == m_type && !(m_spy && m_spy->wasOpened()); }

private:
    [[nodiscard]] mode_t type() const
    {
        struct stat status {};
        return ::lstat(QFile::encodeName(m_path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
    }

    QString m_path;
    std::unique_ptr<FifoSpy> m_spy;
    bool m_made = false;
    mode_t m_type = 0;
};

Q_DECLARE_METATYPE(SpecialFile::Kind)
