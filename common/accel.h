// The hotkey record shared by the editor and accelgen: one entry of KEYS.INI
// and of the editor's accelerator table. Standard C++ only.
#pragma once

#include <cstdint>
#include <string_view>

struct ACCEL {
    std::uint16_t fs = 0;  // AF_* flags
    std::uint16_t key = 0; // character, virtual-key or scan code, by the flags
    std::uint16_t cmd = 0; // command id delivered to the main window

    friend bool operator==(const ACCEL &a, const ACCEL &b)
    {
        return a.fs == b.fs && a.key == b.key && a.cmd == b.cmd;
    }
    friend bool operator!=(const ACCEL &a, const ACCEL &b) { return !(a == b); }
};

// Size of one record in KEYS.INI: three little-endian 16-bit words.
constexpr int kAccelRecordSize = 6;

enum : std::uint16_t {
    AF_CHAR = 0x0001,
    AF_VIRTUALKEY = 0x0002,
    AF_SCANCODE = 0x0004,
    AF_SHIFT = 0x0008,
    AF_CONTROL = 0x0010,
    AF_ALT = 0x0020,
    AF_LONEKEY = 0x0040,
    AF_SYSCOMMAND = 0x0100,
    AF_HELP = 0x0200,
};

// Virtual-key codes the editor and the hotkey files name.
enum : std::uint16_t {
    VK_BREAK = 4,
    VK_BACKSPACE = 5,
    VK_TAB = 6,
    VK_BACKTAB = 7,
    VK_NEWLINE = 8,
    VK_SHIFT = 9,
    VK_CTRL = 10,
    VK_ALT = 11,
    VK_ALTGRAF = 12,
    VK_PAUSE = 13,
    VK_CAPSLOCK = 14,
    VK_ESC = 15,
    VK_SPACE = 16,
    VK_PAGEUP = 17,
    VK_PAGEDOWN = 18,
    VK_END = 19,
    VK_HOME = 20,
    VK_LEFT = 21,
    VK_UP = 22,
    VK_RIGHT = 23,
    VK_DOWN = 24,
    VK_PRINTSCRN = 25,
    VK_INSERT = 26,
    VK_DELETE = 27,
    VK_SCRLLOCK = 28,
    VK_NUMLOCK = 29,
    VK_ENTER = 30,
    VK_SYSRQ = 31,
    VK_F1 = 32,
    VK_F12 = 43,
};

struct AccelFlagKeyword {
    std::string_view keyword;
    std::uint16_t bit;
};

// The flag keywords of the hotkey definition file, in their table order.
inline constexpr AccelFlagKeyword kAccelFlagKeywords[] = {
    {"CHAR", AF_CHAR},
    {"CONTROL", AF_CONTROL},
    {"HELP", AF_HELP},
    {"LONEKEY", AF_LONEKEY},
    {"ALT", AF_ALT},
    {"SCANCODE", AF_SCANCODE},
    {"SHIFT", AF_SHIFT},
    {"SYSCOMMAND", AF_SYSCOMMAND},
    {"VIRTUALKEY", AF_VIRTUALKEY},
};

struct VirtualKeyName {
    std::uint16_t code;
    std::string_view name;        // as written in hotkey definition files
    std::string_view displayName; // as shown in menu key texts
};

// The 38 named virtual keys (codes 1-3, 7, 8 and above 43 have no name).
inline constexpr VirtualKeyName kVirtualKeyNames[] = {
    {4, "VK_BREAK", "Break"},
    {5, "VK_BACKSPACE", "Backspace"},
    {6, "VK_TAB", "Tab"},
    {9, "VK_SHIFT", "Shift"},
    {10, "VK_CTRL", "Control"},
    {11, "VK_ALT", "Alt"},
    {12, "VK_ALTGRAF", "Alt Graf"},
    {13, "VK_PAUSE", "Pause"},
    {14, "VK_CAPSLOCK", "Caps Lock"},
    {15, "VK_ESC", "Esc"},
    {16, "VK_SPACE", "Space"},
    {17, "VK_PAGEUP", "PgUp"},
    {18, "VK_PAGEDOWN", "PgDn"},
    {19, "VK_END", "End"},
    {20, "VK_HOME", "Home"},
    {21, "VK_LEFT", "Left"},
    {22, "VK_UP", "Up"},
    {23, "VK_RIGHT", "Right"},
    {24, "VK_DOWN", "Down"},
    {25, "VK_PRINTSCRN", "Print Screen"},
    {26, "VK_INSERT", "Ins"},
    {27, "VK_DELETE", "Del"},
    {28, "VK_SCRLLOCK", "Scroll Lock"},
    {29, "VK_NUMLOCK", "Num Lock"},
    {30, "VK_ENTER", "Enter"},
    {31, "VK_SYSRQ", "SysReq"},
    {32, "VK_F1", "F1"},
    {33, "VK_F2", "F2"},
    {34, "VK_F3", "F3"},
    {35, "VK_F4", "F4"},
    {36, "VK_F5", "F5"},
    {37, "VK_F6", "F6"},
    {38, "VK_F7", "F7"},
    {39, "VK_F8", "F8"},
    {40, "VK_F9", "F9"},
    {41, "VK_F10", "F10"},
    {42, "VK_F11", "F11"},
    {43, "VK_F12", "F12"},
};

// Display name of a virtual key for menu key texts; empty when it has none.
constexpr std::string_view virtualKeyDisplayName(std::uint16_t code)
{
    for (const auto &vk : kVirtualKeyNames)
        if (vk.code == code)
            return vk.displayName;
    return {};
}
