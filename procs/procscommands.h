// The commands of the external processes: ExtProc 1 to 9, Run Process and
// Output Window, carried out by a launcher that lives as long as the window.
#pragma once

class CommandDispatcher;
class ProcessLauncher;
class QWidget;
class ProcessTable;
class Ring;
struct APPDATA;
class SpecialChars;

// Makes the launcher (owned by the window, the output window taking the stored
// position swpOutput) with the table read from PROCS.INI, and registers the
// commands. Macros work on ring, and hmCharsToTags with specialChars' tables.
// Call after the positions have been read.
ProcessLauncher *registerProcsCommands(CommandDispatcher &dispatcher, Ring &ring,
                                       const SpecialChars &specialChars);

// The "Ext. Procs" page of the options notebook over table, which it edits in
// place; the notebook writes the table with saveProcessTable when it closes.
QWidget *makeExtProcsPage(APPDATA &app, ProcessTable &table, QWidget *parent);
