// The commands of the application core: files, the ring, clipboard and
// selection, the Word Wrap and Load Graphics toggles, fonts, saving the settings.
#pragma once

class CommandDispatcher;
struct APPDATA;

void registerCoreCommands(CommandDispatcher &dispatcher, APPDATA &app);
