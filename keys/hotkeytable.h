// Loading the hotkey table at start: KEYS.INI when present, else the built-in
// table; with KEYS.INI the menus show the keys that are really in force.
#pragma once

#include <QString>

struct ACCEL;
class Menu;
struct APPDATA;

// A record a hotkey file can hold: known flags, a kind of key, and a command
// of the menu.
bool isPlausibleHotkey(const ACCEL &accel, const Menu &menu);

// Returns a note for the status line when KEYS.INI was not what it should be:
// empty (then there are no hotkeys), or without a single record that could
// be a hotkey (then it is not a hotkey file, and the built-in table stays).
[[nodiscard]] QString loadHotkeyTable(APPDATA &app);
