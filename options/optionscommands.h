// The commands of the Options menu that this layer carries out: Load Graphics,
// the editor fonts and the options notebook; and the product information of the Help menu.
#pragma once

#include "markup/currentedit.h"
#include "options/notebookhooks.h"

class CommandDispatcher;
struct APPDATA;

void registerOptionsCommands(CommandDispatcher &dispatcher, APPDATA &app, const CurrentEdit &currentEdit,
                             const NotebookHooks &notebook);
