// The commands of the Options menu that this layer carries out: Load Graphics
// and the fixed fonts; and the product information of the Help menu.
#pragma once

class CommandDispatcher;
struct APPDATA;

void registerOptionsCommands(CommandDispatcher &dispatcher, APPDATA &app);
