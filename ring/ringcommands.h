// The commands of the ring and the File menu's document commands.
#pragma once

class CommandDispatcher;
class Ring;

void registerRingCommands(CommandDispatcher &dispatcher, Ring &ring);
