// The commands of the Options menu that this layer carries out: Load Graphics
// and the editor fonts.
#pragma once

class CommandDispatcher;
struct APPDATA;

void registerOptionsCommands(CommandDispatcher &dispatcher, APPDATA &app);
