// Reading and writing the settings in the profile VELLIX.INI.
#pragma once

struct APPDATA;

// Reads GRAPHICS, FONT, FONTSTRING, WORDWRAP and OTHER; returns the word-wrap flag.
bool readSettings(APPDATA &app);
// Places the main window where it was and reads the dialog positions.
void readPositions(APPDATA &app);
void writeSettings(APPDATA &app);
void writePositions(APPDATA &app);
