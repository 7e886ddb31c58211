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

// Where the next line break at or after from begins, or size. Lines end as
// the edit control ends them: at LF, at CR LF and at a CR of its own.
qsizetype breakAt(const char *data, qsizetype from, qsizetype size)
{
    for (qsizetype at = from; at < size; ++at) {
        if (data[at] == '\n' || data[at] == '\r')
            return at;
    }
    return size;
}

// Counts lines on through a text, forward only, so that all the matches of
// a file cost one pass over it.
class LineCounter {
public:
    explicit LineCounter(const QByteArray &text) : m_data(text.constData()), m_size(text.size()) {}

    // Moves on to the line that holds the byte at.
    void advanceTo(qsizetype at)
    {
        for (;;) {
            if (m_nextFeed < m_scanned)
                m_nextFeed = find('\n');
            if (m_nextReturn < m_scanned)
                m_nextReturn = find('\r');
            // The CR of a CR LF ends no line: its LF does.
            const bool pair = m_nextFeed < m_size && m_nextReturn + 1 == m_nextFeed;
            const qsizetype end = pair ? m_nextFeed : std::min(m_nextFeed, m_nextReturn);
            if (end >= at)
                return;
            ++m_line;
            m_scanned = m_lineStart = end + 1;
        }
    }
    [[nodiscard]] int line() const { return m_line; }
    [[nodiscard]] qsizetype lineStart() const { return m_lineStart; }

private:
    [[nodiscard]] qsizetype find(char c) const
    {
        const auto *found =
            static_cast<const char *>(std::memchr(m_data + m_scanned, c, std::size_t(m_size - m_scanned)));
        return found ? found - m_data : m_size;
    }

    const char *m_data;
    qsizetype m_size;
    qsizetype m_scanned = 0;
    qsizetype m_nextFeed = -1;
    qsizetype m_nextReturn = -1;
    int m_line = 1;
    qsizetype m_lineStart = 0;
};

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
    const qsizetype feed = breakAt(data, start, reach);
    const bool cutAfter = feed == reach && reach < size;
    const qsizetype lineEnd = cutAfter ? toCharacterStart(data, reach, start) : feed;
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

FileMatches findMatches(const QByteArray &text, const TextPattern &pattern, int listLimit,
                        const std::atomic<bool> *stop)
{
    FileMatches found;
    const char *data = text.constData();
    // Where the last match stood: lines and columns are counted on from it,
    // so that many matches on one long line cost one pass over it.
    LineCounter lines(text);
    qsizetype lastStart = 0;
    int lastColumn = 1;
    int lastLine = 0;
    pattern.forEachMatch(text, 0, text.size(), [&](const TextPattern::Match &match) {
        if (stop && stop->load(std::memory_order_relaxed))
            return false;
        ++found.count;
        const bool listed = int(found.lines.size()) < listLimit;
        if (!listed && found.count > 1)
            return true;
        lines.advanceTo(match.start);
        const int line = lines.line();
        const qsizetype lineStart = lines.lineStart();
        const int column = line == lastLine ? lastColumn + characters(data, lastStart, match.start)
                                            : 1 + characters(data, lineStart, match.start);
        if (found.count == 1) {
            found.first.line = line;
            found.first.column = column;
            found.first.length = characters(data, match.start, match.end);
        }
        if (!listed)
            return true;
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
