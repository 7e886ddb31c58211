// Decimal numbers as the hotkey files write them: read like the
// C library's atoi, without its undefined behaviour on overflow.
#pragma once

#include <cstdint>
#include <string_view>

// Skips leading white space (blank, tab, line feed, vertical tab, form feed,
// carriage return), takes one optional sign and then the digits up to the
// first character that is no digit. No digits read as 0. A value beyond the
// 32-bit range saturates at INT32_MAX or INT32_MIN (as strtol does with a
// 32-bit long), so "99999999999" reads as 2147483647.
std::int32_t readDecimal(std::string_view text);

// The low 16 bits of readDecimal(text), i.e. the value modulo 65536.
std::uint16_t readDecimal16(std::string_view text);
