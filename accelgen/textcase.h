// ASCII-only case handling for the hotkey files: bytes outside A-Z and a-z
// (128 and above included) never change case and never count as letters.
#pragma once

#include <cstddef>
#include <string_view>

constexpr bool isAsciiUpper(unsigned c)
{
    return c >= 'A' && c <= 'Z';
}
constexpr bool isAsciiLower(unsigned c)
{
    return c >= 'a' && c <= 'z';
}
constexpr bool isAsciiLetter(unsigned c)
{
    return isAsciiUpper(c) || isAsciiLower(c);
}
constexpr unsigned asciiToLower(unsigned c)
{
    return isAsciiUpper(c) ? c + ('a' - 'A') : c;
}
constexpr unsigned asciiToUpper(unsigned c)
{
    return isAsciiLower(c) ? c - ('a' - 'A') : c;
}

// Whole-text comparison without regard to ASCII letter case.
constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiToLower(static_cast<unsigned char>(a[i])) != asciiToLower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}
