// The commands of the ring and the File menu's document commands.
#pragma once

class CommandDispatcher;
struct APPDATA;

void registerRingCommands(CommandDispatcher &dispatcher, APPDATA &app);
