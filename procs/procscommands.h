// The commands of the external processes: ExtProc 1 to 9, Run Process and
// Output Window, carried out by a launcher that lives as long as the window.
#pragma once

class CommandDispatcher;
class ProcessLauncher;
class QWidget;
struct APPDATA;

// Reads PROCS.INI into app.procs, makes the launcher (owned by app.client,
// the output window taking the stored position app.swpOutput) and registers
// the commands. Call after the positions have been read.
ProcessLauncher *registerProcsCommands(CommandDispatcher &dispatcher, APPDATA &app);

// The "Ext. Procs" page of the options notebook over app.procs, which it edits
// in place; the notebook writes the table with saveProcessTable when it closes.
QWidget *makeExtProcsPage(APPDATA &app, QWidget *parent);
