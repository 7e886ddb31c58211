// The key field of a hotkey definition and the four rules that read it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The code of a virtual-key name (VK_F1 …), compared as a whole and without
// regard to case; no trimming, so "VK_F1 " is no name.
std::optional<std::uint16_t> virtualKeyCode(std::string_view name);

// The key a key field gives, by the first rule that applies:
//  1. it holds a double quote: the code (0-255) of the character right after
//     the first one (0 when the quote is the field's last character);
//  2. it reads as a decimal number (readDecimal) whose value modulo 65536 is
//     not 0: that 16-bit value;
//  3. it is a virtual-key name: that code;
//  4. else 0.
std::uint16_t readKeyField(std::string_view field);
