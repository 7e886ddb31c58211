// The commands of the Page and Styles menus and the Edit menu's conversions.
#pragma once

#include "markup/currentedit.h"

class CommandDispatcher;
class SpecialChars;
struct APPDATA;

// specialChars: the character tables and their window, which the window owns.
void registerMarkupCommands(CommandDispatcher &dispatcher, APPDATA &app, const CurrentEdit &currentEdit,
                            SpecialChars &specialChars);
