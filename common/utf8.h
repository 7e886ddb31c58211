// Small UTF-8 helpers for scanning loops, shared by the editor and accelgen.
// Standard C++ only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Utf8 {

// Whether c is a continuation byte (10xxxxxx): one that starts no character.
inline bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// End of the run of ASCII bytes that starts at from, eight bytes at a time.
inline std::ptrdiff_t asciiRunEnd(const unsigned char *s, std::ptrdiff_t from, std::ptrdiff_t size)
{
    std::ptrdiff_t i = from;
    while (i + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, s + i, 8);
        if (word & 0x8080808080808080ull)
            break;
        i += 8;
    }
    while (i < size && s[i] < 0x80)
        ++i;
    return i;
}

// Characters in size bytes of UTF-8: every byte that is not a continuation
// byte (10xxxxxx) starts one. Counts eight bytes at a time, one flag per byte
// lane, summed before a lane can overflow.
inline std::ptrdiff_t characterCount(const char *data, std::ptrdiff_t size)
{
    constexpr std::uint64_t kLow = 0x0101010101010101ull;
    std::ptrdiff_t continuation = 0;
    std::ptrdiff_t i = 0;
    while (size - i >= 8) {
        const std::ptrdiff_t blocks = (size - i) / 8 < 255 ? (size - i) / 8 : 255;
        const std::ptrdiff_t end = i + 8 * blocks;
        std::uint64_t lanes = 0;
        for (; i < end; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, data + i, 8);
            lanes += ((word & ~(word << 1)) >> 7) & kLow;
        }
        lanes = (lanes & 0x00FF00FF00FF00FFull) + ((lanes >> 8) & 0x00FF00FF00FF00FFull);
        continuation += std::ptrdiff_t((lanes * 0x0001000100010001ull) >> 48);
    }
    for (; i < size; ++i)
        continuation += (static_cast<unsigned char>(data[i]) & 0xC0) == 0x80;
    return size - continuation;
}

// Length of the valid sequence at p (1 to 4), or 0 when p does not start one:
// overlong forms, surrogates, code points above U+10FFFF and sequences cut
// off by the end of the data are all invalid.
inline int sequenceLength(const unsigned char *p, std::ptrdiff_t available)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    auto continuation = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    if (c < 0xC2)
        return 0;
    if (c < 0xE0)
        return available >= 2 && continuation(p[1]) ? 2 : 0;
    if (c < 0xF0) {
        if (available < 3)
            return 0;
        const unsigned char low = c == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = c == 0xED ? 0x9F : 0xBF;
        return p[1] >= low && p[1] <= high && continuation(p[2]) ? 3 : 0;
    }
    if (c < 0xF5) {
        if (available < 4)
            return 0;
        const unsigned char low = c == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = c == 0xF4 ? 0x8F : 0xBF;
        return p[1] >= low && p[1] <= high && continuation(p[2]) && continuation(p[3]) ? 4 : 0;
    }
    return 0;
}

// The code point of a sequence already checked by sequenceLength.
inline char32_t decode(const unsigned char *p, int length)
{
    switch (length) {
    case 1:
        return p[0];
    case 2:
        return (char32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    case 3:
        return (char32_t(p[0] & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    default:
        return (char32_t(p[0] & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) |
               (p[3] & 0x3F);
    }
}

// Writes the sequence of a code point up to U+10FFFF; returns its length.
inline int encode(char32_t cp, char *out)
{
    if (cp < 0x80) {
        out[0] = char(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = char(0xC0 | (cp >> 6));
        out[1] = char(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = char(0xE0 | (cp >> 12));
        out[1] = char(0x80 | ((cp >> 6) & 0x3F));
        out[2] = char(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (cp >> 18));
    out[1] = char(0x80 | ((cp >> 12) & 0x3F));
    out[2] = char(0x80 | ((cp >> 6) & 0x3F));
    out[3] = char(0x80 | (cp & 0x3F));
    return 4;
}

} // namespace Utf8
