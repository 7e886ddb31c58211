// Loading the hotkey table at start: KEYS.INI when present, else the built-in
// table; with KEYS.INI the menus show the keys that are really in force.
#pragma once

struct APPDATA;

void loadHotkeyTable(APPDATA &app);
