// The Search menu: Find, Replace, Find Next and Go to line.
#pragma once

class CommandDispatcher;
struct APPDATA;

void registerSearchCommands(CommandDispatcher &dispatcher, APPDATA &app);
