// The Search menu: Find, Replace, Find Next and Go to line.
#pragma once

#include "markup/currentedit.h"

class CommandDispatcher;
struct APPDATA;

void registerSearchCommands(CommandDispatcher &dispatcher, APPDATA &app, const CurrentEdit &currentEdit);
