#include "filesearch/filematches.h"

#include "common/utf8.h"
#include "markup/textpattern.h"

#include <algorithm>
#include <cstring>

namespace {

// How much of a long line the preview shows before and after the match.
constexpr qsizetype kBytesBefore = 60;
constexpr qsizetype kBytesAfter = 160;
constexpr qsizetype kMarkedBytes = 200;
const QString kCut = QStringLiteral("\u2026");

qsizetype toCharacterStart(const char *data, qsizetype at, qsizetype floor)
{
    while (at > floor && Utf8::isContinuationByte(data[at]))
        --at;
    return at;
}

int characters(const char *data, qsizetype from, qsizetype to)
{
    return int(Utf8::characterCount(data + from, to - from));
}

} // namespace

MatchLine describeMatch(const QByteArray &text, qsizetype lineStart, qsizetype start, qsizetype end)
{
    const char *data = text.constData();
    const qsizetype size = text.size();
    // A match over several lines, or a very long one, is marked as far as it
    // goes on its first line and within the preview.
    qsizetype markEnd =
        end - start > kMarkedBytes ? toCharacterStart(data, start + kMarkedBytes, start) : end;
    // The line's end, looked for no further than the preview needs.
    const qsizetype reach = std::min(size, markEnd + kBytesAfter);
    const auto *feed = static_cast<const char *>(std::memchr(data + start, '\n', std::size_t(reach - start)));
    const bool cutAfter = !feed && reach < size;
    const qsizetype lineEnd = feed ? feed - data : cutAfter ? toCharacterStart(data, reach, start) : reach;
    markEnd = std::min(markEnd, lineEnd);

    qsizetype from = lineStart;
    while (from < start && (data[from] == ' ' || data[from] == '\t'))
        ++from;
    const bool cutBefore = start - from > kBytesBefore;
    if (cutBefore)
        from = toCharacterStart(data, start - kBytesBefore, from);

    MatchLine line;
    line.preview = (cutBefore ? kCut : QString()) + QString::fromUtf8(data + from, start - from);
    line.markStart = int(line.preview.size());
    const QString marked = QString::fromUtf8(data + start, markEnd - start);
    line.markLength = int(marked.size());
    line.preview +=
        marked + QString::fromUtf8(data + markEnd, lineEnd - markEnd) + (cutAfter ? kCut : QString());
    line.length = characters(data, start, end);
    return line;
}

FileMatches findMatches(const QByteArray &text, const TextPattern &pattern, int listLimit)
{
    FileMatches found;
    const char *data = text.constData();
    // Where the last match stood: lines and columns are counted on from it,
    // so that many matches on one long line cost one pass over it.
    qsizetype scanned = 0;
    qsizetype lineStart = 0;
    int line = 1;
    qsizetype lastStart = 0;
    int lastColumn = 1;
    int lastLine = 0;
    pattern.forEachMatch(text, 0, text.size(), [&](const TextPattern::Match &match) {
        ++found.count;
        if (int(found.lines.size()) >= listLimit)
            return true;
        while (const auto *feed = static_cast<const char *>(
                   std::memchr(data + scanned, '\n', std::size_t(match.start - scanned)))) {
            ++line;
            scanned = feed - data + 1;
            lineStart = scanned;
        }
        scanned = match.start;
        const int column = line == lastLine ? lastColumn + characters(data, lastStart, match.start)
                                            : 1 + characters(data, lineStart, match.start);
        MatchLine described = describeMatch(text, lineStart, match.start, match.end);
        described.line = line;
        described.column = column;
        found.lines.push_back(std::move(described));
        lastLine = line;
        lastStart = match.start;
        lastColumn = column;
        return true;
    });
    return found;
}
