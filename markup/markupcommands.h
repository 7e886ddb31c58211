// The commands of the Page and Styles menus and the Edit menu's conversions.
#pragma once

#include "markup/currentedit.h"

class CommandDispatcher;
struct APPDATA;

void registerMarkupCommands(CommandDispatcher &dispatcher, APPDATA &app, const CurrentEdit &currentEdit);
