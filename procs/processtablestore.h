// The process table of the editor and its file PROCS.INI in the settings
// directory: read once when the main window is made, written when the options
// notebook closes.
#pragma once

#include <QString>

struct APPDATA;

// Fills app.procs; a missing or unreadable file gives an empty table, silently.
void loadProcessTable(APPDATA &app);
// False, with the file as it was, when it cannot be written; no message.
[[nodiscard]] bool saveProcessTable(const APPDATA &app);
// Where it is written.
QString processTablePath();
