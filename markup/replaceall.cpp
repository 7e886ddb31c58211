/*
 * Builds the new text for one span, from the first match to the end of the last, leaving out the
 * text on either side. Both overloads append the unmatched text since the previous match, then the
 * replacement, with copied marking how far the source is used up. Matching runs on byte offsets,
 * while the reported positions and lengths are in characters.
 */
#include "markup/replaceall.h"

#include "common/utf8.h"
#include "markup/bytematcher.h"
#include "markup/textpattern.h"

#include <algorithm>
#include <cstring>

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
    result.spanStart = int(Utf8::characterCount(data, first));
    result.spanLength = int(Utf8::characterCount(data + first, copied - first));
    // Every match is as long as the search text, in bytes and in characters.
    const int findLength = int(Utf8::characterCount(find.constData(), find.size()));
    const int replaceLength = int(Utf8::characterCount(replace.constData(), replace.size()));
    // With "ab" replaced by "c" in "xabyabz", the span of 5 becomes "cyc": 5 + 2 * (1 - 2) = 3.
    result.replacedLength = result.spanLength + result.count * (replaceLength - findLength);
    return result;
}

ReplaceAllResult replaceAll(const QByteArray &text, qsizetype from, qsizetype to, const TextPattern &pattern,
                            const QString &replace)
{
    ReplaceAllResult result;
    const char *data = text.constData();
    qsizetype first = -1;
    qsizetype copied = from;
    pattern.forEachMatch(
        text, from, to,
        [&](const TextPattern::Match &match) {
            // Moving copied here as well keeps the text between from and the first match out of
            // the result.
            if (first < 0)
                first = copied = match.start;
            result.replaced.append(data + copied, match.start - copied);
            result.replaced.append(match.replacement);
            ++result.count;
            copied = match.end;
            return true;
        },
        &replace);
    // Without a match first is still -1 and no offset to count from.
    if (result.count == 0)
        return result;
    result.spanStart = int(Utf8::characterCount(data + from, first - from));
    result.spanLength = int(Utf8::characterCount(data + first, copied - first));
    // Replacements may differ in length from match to match, so the result itself is counted.
    result.replacedLength = int(Utf8::characterCount(result.replaced.constData(), result.replaced.size()));
    return result;
}
