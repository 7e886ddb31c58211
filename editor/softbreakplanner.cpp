#include "editor/softbreakplanner.h"

#include <algorithm>
#include <cstring>

namespace {

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Where the piece that starts at start ends, at most at limit (< lineEnd):
// just after a '>' (and a blank after it) in its second half, so that a row
// starts outside a tag, or after a blank in its last quarter; else at the last character boundary. A
// single character longer than the room left makes the piece.
qsizetype pieceEnd(const char *text, qsizetype start, qsizetype limit, qsizetype lineEnd,
                   qsizetype pieceBytes)
{
    for (qsizetype at = limit, floor = std::max(start, limit - pieceBytes / 2); at > floor; --at) {
        if (text[at - 1] == '>')
            return at < limit && isBlank(text[at]) ? at + 1 : at; // the blank after it ends the row too
    }
    for (qsizetype at = limit, floor = std::max(start, limit - pieceBytes / 4); at > floor; --at) {
        if (isBlank(text[at - 1]))
            return at;
    }
    qsizetype at = limit;
    while (at > start && isContinuationByte(text[at]))
        --at;
    if (at > start)
        return at;
    at = limit;
    while (at < lineEnd && isContinuationByte(text[at]))
        ++at;
    return at;
}

} // namespace

std::vector<qsizetype> softBreakPoints(const char *text, qsizetype size, qsizetype runBefore,
                                       qsizetype runAfter, qsizetype pieceBytes)
{
    std::vector<qsizetype> points;
    if (size <= 0)
        return points;
    qsizetype lineStart = 0;
    for (;;) {
        const auto *feed =
            static_cast<const char *>(std::memchr(text + lineStart, '\n', std::size_t(size - lineStart)));
        const qsizetype lineEnd = feed ? feed - text : size;
        const qsizetype before = lineStart == 0 ? runBefore : 0;
        const qsizetype after = lineEnd == size ? runAfter : 0;
        if (before + (lineEnd - lineStart) + after > kLongLineBytes) {
            qsizetype start = lineStart;
            qsizetype room = pieceBytes - std::min(before, pieceBytes);
            if (room == 0) {
                // The row before is a full piece already.
                if (lineStart < lineEnd)
                    points.push_back(lineStart);
                room = pieceBytes;
            }
            while (lineEnd - start > room) {
                const qsizetype end = pieceEnd(text, start, start + room, lineEnd, pieceBytes);
                if (end >= lineEnd)
                    break;
                points.push_back(end);
                start = end;
                room = pieceBytes;
            }
        }
        if (!feed)
            break;
        lineStart = lineEnd + 1;
    }
    return points;
}

QByteArray withSoftBreaks(const char *text, qsizetype size, const std::vector<qsizetype> &points)
{
    QByteArray broken;
    broken.reserve(size + qsizetype(points.size()));
    qsizetype from = 0;
    for (const qsizetype point : points) {
        broken.append(text + from, point - from);
        broken.append('\r');
        from = point;
    }
    broken.append(text + from, size - from);
    return broken;
}
