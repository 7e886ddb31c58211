// The commands of the external processes: ExtProc 1 to 9, Run Process and
// Output Window, carried out by a launcher that lives as long as the window.
#pragma once

class CommandDispatcher;
class ProcessLauncher;
struct APPDATA;

// Reads PROCS.INI into app.procs, makes the launcher (owned by app.client,
// the output window taking the stored position app.swpOutput), registers the
// commands and sets the hooks of the "Ext. Procs" page. Call after the
// positions have been read.
ProcessLauncher *registerProcsCommands(CommandDispatcher &dispatcher, APPDATA &app);
