// The menu bar as data: every item with its command id, parent and text.
#pragma once

#include "core/commandids.h"

#include <vector>

// Texts use the menu resource's conventions: "~" marks the mnemonic letter and
// the byte 0x08 separates the key text, which the menu shows at the right edge.
struct MenuItemDef {
    int id;       // command id; kMenuSeparator for a separator line
    int parentId; // id of the submenu holding the item; 0 for the menu bar
    const char *text;
    bool submenu; // opens a submenu and sends no command
};

constexpr int kMenuSeparator = 65535;
constexpr char kKeyTextSeparator = '\x08';
// The Font submenu shares the id 402 with "Load ~Graphics", which owns the id;
// the submenu's items name it by this parent id instead.
constexpr int kFontSubmenuParent = -CmdOptionsFontMenu;

const std::vector<MenuItemDef> &menuTable();
