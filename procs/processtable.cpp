#include "procs/processtable.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

QList<QByteArray> processTableFromBytes(const QByteArray &bytes)
{
    QList<QByteArray> entries;
    if (bytes.size() < 4)
        return entries;
    const qint32 count = qFromLittleEndian<qint32>(bytes.constData());
    const qsizetype present = (bytes.size() - 4) / kProcEntrySize;
    const qsizetype taken = qBound(qsizetype(0), qsizetype(count), present);
    for (qsizetype i = 0; i < taken; ++i)
        entries.append(bytes.mid(4 + i * kProcEntrySize, kProcEntrySize));
    return entries;
}

QByteArray processTableBytes(const QList<QByteArray> &entries)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(qint32(entries.size()), bytes.data());
    for (const QByteArray &entry : entries) {
        QByteArray fixed = entry.left(kProcEntrySize);
        fixed.append(kProcEntrySize - fixed.size(), '\0');
        bytes.append(fixed);
    }
    return bytes;
}

QList<QByteArray> loadProcessTable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return processTableFromBytes(file.readAll());
}

bool saveProcessTable(const QString &path, const QList<QByteArray> &entries)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = processTableBytes(entries);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
