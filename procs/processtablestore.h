// The process table of the editor and its file PROCS.INI in the settings
// directory: read once when the main window is made, written when the options
// notebook closes.
#pragma once

#include <QString>

class ProcessTable;

// The table in PROCS.INI; a missing or unreadable file gives an empty table, silently.
ProcessTable loadProcessTable();
// False, with the file as it was, when it cannot be written; no message.
[[nodiscard]] bool saveProcessTable(const ProcessTable &table);
// Where it is written.
QString processTablePath();
