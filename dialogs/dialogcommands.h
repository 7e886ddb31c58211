// The commands that open the markup dialogs.
#pragma once

class CommandDispatcher;
struct APPDATA;

void registerDialogCommands(CommandDispatcher &dispatcher, APPDATA &app);
