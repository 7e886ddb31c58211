// One registered external process, the same 328 bytes in memory and in
// PROCS.INI: little-endian integers, texts zero-terminated and zero-padded in
// their fixed fields.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct PROCENTRY {
    quint16 cb;         // 328, set when the entry is made
    char name[64];      // shown in the lists
    char fileName[128]; // the program, command file or macro
    char params[128];   // the parameter line; "%fn" stands for the current file
    char reserved[2];
    qint32 shortcut; // 0 none, 1-9: ExtProc 1-9
};
static_assert(sizeof(PROCENTRY) == 328);

constexpr int kProcEntrySize = 328;
// The characters a dialog lets the user type into each text.
constexpr int kProcNameLimit = 63;
constexpr int kProcFileNameLimit = 127;
constexpr int kProcParamsLimit = 127;

// A zeroed entry with its size set.
PROCENTRY newProcEntry();

QByteArray procEntryToBytes(const PROCENTRY &entry);
// Exactly kProcEntrySize bytes; the bytes are taken as they stand.
PROCENTRY procEntryFromBytes(const char *bytes);

// The text of a field up to its zero: UTF-8, or code page 850 when the bytes
// are no valid UTF-8 (an entry written by the old program).
QString procText(const char *field, int fieldSize);

QString procName(const PROCENTRY &entry);
QString procFileName(const PROCENTRY &entry);
QString procParams(const PROCENTRY &entry);
void setProcName(PROCENTRY &entry, const QString &text);
void setProcFileName(PROCENTRY &entry, const QString &text);
void setProcParams(PROCENTRY &entry, const QString &text);

// The entry's line in the process list: "(3) Tidy" with a shortcut, the name
// after four blanks without one, so that the names line up.
QString procListLine(const PROCENTRY &entry);

bool operator==(const PROCENTRY &a, const PROCENTRY &b);
inline bool operator!=(const PROCENTRY &a, const PROCENTRY &b)
{
    return !(a == b);
}
