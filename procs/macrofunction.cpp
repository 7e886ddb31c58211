/*
 * Converts between the interpreter's byte strings and the types the handlers use. MacroCall reads
 * arguments, giving an empty text or 0 for one left out; MacroResult packs the answer, with Done
 * as its status unless refused() is used.
 */
#include "procs/macrofunction.h"

#include <algorithm>
#include <climits>

long macroNumber(QByteArrayView text)
{
    // For " -12x" this skips the blank, notes the sign, reads 12, stops at "x" and returns -12.
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Saturates rather than overflows on absurdly long digit runs.
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // The test comes before the multiplication, which could overflow. Once at LONG_MAX the
        // value stays there, and its negative still fits a long.
        value = value > (LONG_MAX - digit) / 10 ? LONG_MAX : value * 10 + digit;
    }
    return negative ? -value : value;
}

QString MacroCall::text(int index) const
{
    return index < arguments.size() ? QString::fromUtf8(arguments[index]) : QString();
}

long MacroCall::number(int index) const
{
    return index < arguments.size() ? macroNumber(arguments[index]) : 0;
}

int MacroCall::integer(int index) const
{
    // Clamped before the cast, so a huge number becomes the nearest int limit instead of wrapping
    // round.
    return int(std::clamp<long>(number(index), INT_MIN, INT_MAX));
}

MacroResult MacroResult::number(long value)
{
    MacroResult result;
    result.value = QByteArray::number(qlonglong(value));
    return result;
}

MacroResult MacroResult::text(const QString &value)
{
    MacroResult result;
    result.value = value.toUtf8();
    return result;
}

MacroResult MacroResult::refused()
{
    MacroResult result;
    result.status = Refused;
    return result;
}
