// The commands that open the markup dialogs.
#pragma once

class CommandDispatcher;
class Ring;

void registerDialogCommands(CommandDispatcher &dispatcher, Ring &ring);
