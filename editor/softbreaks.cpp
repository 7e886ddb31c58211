/*
 * Keeps the list of soft break offsets in step with the buffer and converts between buffer and
 * text. The list must stay ascending, as the lookups are binary searches. Insertions and deletions
 * are reported with offsets from before the change, and later breaks are shifted accordingly.
 */
#include "editor/softbreaks.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

void SoftBreaks::reset()
{
    m_offsets.clear();
    m_enabled = true;
    m_made = false;
}

void SoftBreaks::disable()
{
    m_offsets.clear();
    m_enabled = false;
    m_made = false;
}

// A break at position itself is not counted: with one at 10, buffer offsets 10 and 11 both give
// text offset 10.
qsizetype SoftBreaks::countBefore(qint64 position) const
{
    return qsizetype(std::lower_bound(m_offsets.begin(), m_offsets.end(), position) - m_offsets.begin());
}

qint64 SoftBreaks::toBuffer(qint64 textPos) const
{
    // Soft break i stands at text offset at(i) - i, which never falls as i grows.
    return textPos + countWhere(textPos, [this](qsizetype i) { return at(i) - i; });
}

void SoftBreaks::inserting(qint64 position, const char *text, qint64 length)
{
    if (!m_enabled || length <= 0)
        return;
    // A break exactly at position moves too, as the new bytes go in front of it. Shifting comes
    // before found(), which relies on the gap: with breaks at 5 and 12, inserting "ab\rc" at 5
    // gives 9 and 16, then adds 7.
    const auto first = std::lower_bound(m_offsets.begin(), m_offsets.end(), position);
    for (auto it = first; it != m_offsets.end(); ++it)
        *it += length;
    if (text)
        found(position, text, length);
}

void SoftBreaks::found(qint64 position, const char *text, qint64 length)
{
    if (!m_enabled)
        return;
    std::vector<qint64> added;
    for (const char *at = text, *end = text + length;
         (at = static_cast<const char *>(std::memchr(at, '\r', std::size_t(end - at)))); ++at)
        added.push_back(position + (at - text));
    if (added.empty())
        return;
    const auto first = std::lower_bound(m_offsets.begin(), m_offsets.end(), position);
    m_offsets.insert(first, added.begin(), added.end());
    m_made = true;
}

void SoftBreaks::deleting(qint64 position, qint64 length)
{
    if (m_offsets.empty() || length <= 0)
        return;
    const auto first = std::lower_bound(m_offsets.begin(), m_offsets.end(), position);
    // The end is exclusive: deleting 5 to 12 keeps a break at 12, which moves to 5.
    const auto last = std::lower_bound(first, m_offsets.end(), position + length);
    for (auto it = last; it != m_offsets.end(); ++it)
        *it -= length;
    m_offsets.erase(first, last);
}

QByteArray SoftBreaks::strip(const char *range, qint64 from, qint64 length) const
{
    const auto first = std::lower_bound(m_offsets.begin(), m_offsets.end(), from);
    const auto last = std::lower_bound(first, m_offsets.end(), from + length);
    // Filled in place: a minified page has a soft break every hundred bytes.
    QByteArray text(length - (last - first), Qt::Uninitialized);
    char *out = text.data();
    qint64 at = from;
    for (auto it = first; it != last; ++it) {
        std::memcpy(out, range + (at - from), std::size_t(*it - at));
        out += *it - at;
        // Skips the break's own byte; the copy after the loop takes what follows the last one.
        at = *it + 1;
    }
    std::memcpy(out, range + (at - from), std::size_t(from + length - at));
    return text;
}
