/*
 * Reads decimal text into a bounded 32-bit value in one pass: white space, sign, digits, then the
 * clamp. The 16-bit reader cuts down that clamped result.
 */
#include "accelgen/decimal.h"

#include <limits>

namespace {

bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

std::int32_t readDecimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate the magnitude, stopping the growth once it is past the range.
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Once past 2147483648 the magnitude stops growing, so it stays below about 2.2e10 and
        // cannot overflow 64 bits; the remaining digits are still consumed.
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (text[i] - '0');
    }
    if (negative)
        return magnitude >= limit ? std::numeric_limits<std::int32_t>::min()
                                  : static_cast<std::int32_t>(-magnitude);
    return magnitude >= limit ? std::numeric_limits<std::int32_t>::max()
                              : static_cast<std::int32_t>(magnitude);
}

std::uint16_t readDecimal16(std::string_view text)
{
    // Going through unsigned wraps negatives: "-1" gives 65535, while "65536" gives 0.
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(readDecimal(text)) & 0xFFFFu);
}
