#include "markup/replaceall.h"

#include "markup/bytematcher.h"

int utf8Length(const char *data, qsizetype size)
{
    int count = 0;
    for (qsizetype i = 0; i < size; ++i)
        count += (uchar(data[i]) & 0xC0) != 0x80;
    return count;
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
    result.replacedLength = utf8Length(result.replaced.constData(), result.replaced.size());
    return result;
}
