// Reading and writing the settings in the profile VELLIX.INI, and the command
// that saves them.
#pragma once

class CommandDispatcher;
class MainWindow;
class Ring;
struct APPDATA;

// Reads GRAPHICS, FONT, FONTSTRING, WORDWRAP, OTHER and LIVEPREVIEW; returns the word-wrap flag.
bool readSettings(APPDATA &app);
// Whether the recovery journals are kept: unless JOURNAL is 0 (a line
// "JOURNAL=0" under [VELLIX], written by hand; the editor never writes it).
bool journalingWanted(const APPDATA &app);
// Places the main window where it was and reads the dialog positions and the preview's split.
void readPositions(APPDATA &app, MainWindow &window);
// Both false when VELLIX.INI could not be written.
[[nodiscard]] bool writeSettings(APPDATA &app, const Ring &ring);
[[nodiscard]] bool writePositions(APPDATA &app, const MainWindow &window);

// Save Options/Position.
void registerSettingsCommands(CommandDispatcher &dispatcher, APPDATA &app, MainWindow &window);
