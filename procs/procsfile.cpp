#include "procs/procsfile.h"

#include "core/regularfile.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

namespace {

constexpr int kCountSize = 4;
// Far more entries than anyone registers: a damaged file cannot make the
// editor read gigabytes.
constexpr qint64 kMaxEntries = 100000;

} // namespace

ProcessTable readProcessTable(const QString &path)
{
    QFile file;
    if (!openRegularFile(file, path))
        return ProcessTable();
    const QByteArray bytes = file.read(kCountSize + kMaxEntries * kProcEntrySize);
    if (bytes.size() < kCountSize)
        return ProcessTable();
    const qint32 stored = qFromLittleEndian<qint32>(bytes.constData());
    const qint64 present = (bytes.size() - kCountSize) / kProcEntrySize;
    const qint64 count = (stored < 0 || stored > present) ? present : stored;
    std::vector<PROCENTRY> entries;
    entries.reserve(size_t(count));
    for (qint64 i = 0; i < count; ++i)
        entries.push_back(procEntryFromBytes(bytes.constData() + kCountSize + i * kProcEntrySize));
    return ProcessTable(std::move(entries));
}

QByteArray processTableBytes(const ProcessTable &table)
{
    QByteArray bytes(kCountSize, '\0');
    qToLittleEndian<qint32>(table.count(), bytes.data());
    bytes.reserve(kCountSize + qsizetype(table.count()) * kProcEntrySize);
    for (const PROCENTRY &entry : table.entries())
        bytes += procEntryToBytes(entry);
    return bytes;
}

bool writeProcessTable(const QString &path, const ProcessTable &table)
{
    // A link to a FIFO or a device is refused, a link to a regular file has
    // that file written.
    if (!isRegularOrMissing(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = processTableBytes(table);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
