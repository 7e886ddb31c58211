// Key texts at the right edge of menu items ("~Open..." 0x08 "Ctrl+O"), written
// from the hotkey table in force so that the menus name the keys that work.
#pragma once

#include "common/accel.h"

#include <QString>

#include <vector>

class Menu;

// Longest key text one hotkey gives.
constexpr int kHotkeyTextMax = 49;
// Longest item text read back from the menu before a key text is added; it
// keeps an item's text bounded however many records name its command.
constexpr int kMenuItemTextMax = 99;

// Removes the key texts of the items first .. end - 1.
void clearMenuKeyTexts(Menu &menu, int first, int end);

// The key text of a hotkey: "Ctrl+", "Alt+", "Shift+" in that order, then the key.
QString formatHotkeyText(std::uint16_t fs, std::uint16_t key);

// Whether a record of the table names its key in the menu.
bool isShownInMenu(const ACCEL &accel);

// Replaces the key texts of the menus by those of the table, in table order.
void showHotkeysInMenu(Menu &menu, const std::vector<ACCEL> &table);
