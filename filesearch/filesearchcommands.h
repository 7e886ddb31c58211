// The Search menu's Find in Files.
#pragma once

class CommandDispatcher;
class FileSearch;
class Ring;

// Registers the command; the search it runs belongs to the main window (app.client).
FileSearch *registerFileSearchCommands(CommandDispatcher &dispatcher, Ring &ring);
