// The commands of the Page and Styles menus and the Edit menu's conversions.
#pragma once

class CommandDispatcher;
struct APPDATA;

void registerMarkupCommands(CommandDispatcher &dispatcher, APPDATA &app);
