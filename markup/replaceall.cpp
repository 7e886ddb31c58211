#include "markup/replaceall.h"

#include "markup/bytematcher.h"

#include <algorithm>
#include <cstring>

int utf8Length(const char *data, qsizetype size)
{
    // Counts the continuation bytes (10xxxxxx) eight at a time: one flag per
    // byte lane, summed before a lane can overflow.
    constexpr quint64 kLow = 0x0101010101010101ull;
    qsizetype continuation = 0;
    qsizetype i = 0;
    while (size - i >= 8) {
        const qsizetype end = i + 8 * std::min<qsizetype>(255, (size - i) / 8);
        quint64 lanes = 0;
        for (; i < end; i += 8) {
            quint64 word;
            std::memcpy(&word, data + i, 8);
            lanes += ((word & ~(word << 1)) >> 7) & kLow;
        }
        lanes = (lanes & 0x00FF00FF00FF00FFull) + ((lanes >> 8) & 0x00FF00FF00FF00FFull);
        continuation += qsizetype((lanes * 0x0001000100010001ull) >> 48);
    }
    for (; i < size; ++i)
        continuation += (uchar(data[i]) & 0xC0) == 0x80;
    return int(size - continuation);
}

ReplaceAllResult replaceAll(const QByteArray &text, const QByteArray &find, const QByteArray &replace,
                            bool caseSensitive)
{
    ReplaceAllResult result;
    const ByteMatcher matcher(find, caseSensitive);
    const char *data = text.constData();
    const qsizetype size = text.size();
    qsizetype match = matcher.indexIn(data, size, 0);
    if (match < 0)
        return result;

    const qsizetype first = match;
    qsizetype copied = match;
    result.replaced.reserve(size - first);
    while (match >= 0) {
        result.replaced.append(data + copied, match - copied);
        result.replaced.append(replace);
        ++result.count;
        copied = match + matcher.length();
        match = matcher.indexIn(data, size, copied);
    }
    result.spanStart = utf8Length(data, first);
    result.spanLength = utf8Length(data + first, copied - first);
    // Every match is as long as the search text, in bytes and in characters.
    const int findLength = utf8Length(find.constData(), find.size());
    const int replaceLength = utf8Length(replace.constData(), replace.size());
    result.replacedLength = result.spanLength + result.count * (replaceLength - findLength);
    return result;
}
