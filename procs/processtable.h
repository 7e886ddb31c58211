// The registered external processes as PROCS.INI holds them: a signed 32-bit
// little-endian count, then that many entries of 328 bytes. The entries are
// kept as bytes, as read, so that writing the table back loses none of them.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

constexpr int kProcEntrySize = 328;

// The entries a file's bytes hold. The count is trusted only as far as whole
// entries follow it; a negative count or a short file gives what is there.
QList<QByteArray> processTableFromBytes(const QByteArray &bytes);
// The count and the entries, each padded or cut to its 328 bytes.
QByteArray processTableBytes(const QList<QByteArray> &entries);

// A missing or unreadable file gives an empty table, silently.
QList<QByteArray> loadProcessTable(const QString &path);
// Replaces the file at once or not at all: false, with the old file as it
// was, when it cannot be written.
bool saveProcessTable(const QString &path, const QList<QByteArray> &entries);
