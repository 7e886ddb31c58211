// Code page 850, the code page of the hotkey files: character keys from 128 to
// 255 in KEYS.INI are its codes. Standard C++ only.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The Unicode character of a code page 850 code (codes below 128 are ASCII).
char32_t cp850ToUnicode(std::uint8_t code);
// The code page 850 code of a Unicode character, if the code page holds it.
std::optional<std::uint8_t> unicodeToCp850(char32_t c);
// The character a CHAR key stands for: keys 128 to 255 are code page 850
// codes, larger keys Unicode characters.
char32_t charKeyToUnicode(std::uint16_t key);
// Decodes one UTF-8 character at the start of text; nullopt when the bytes
// there are no valid multi-byte UTF-8 sequence.
std::optional<char32_t> decodeUtf8Character(std::string_view text);
