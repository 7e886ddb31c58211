// PROCS.INI: a signed 32-bit little-endian count, then that many 328-byte
// PROCENTRY records in table order, nothing else.
#pragma once

#include "procs/processtable.h"

#include <QString>

// The table stored in the file. A missing file, or one that is no regular
// file, gives an empty table. A count that is negative or larger than the
// whole records present takes the whole records present; a cut-off record at
// the end is left out.
ProcessTable readProcessTable(const QString &path);

// The file's bytes for a table.
QByteArray processTableBytes(const ProcessTable &table);

// Replaces the file atomically; false, with the file as it was, when it
// cannot be written or the name belongs to something other than a regular
// file (a link to a regular file writes the file it points to).
bool writeProcessTable(const QString &path, const ProcessTable &table);
