#include "markup/bytematcher.h"

#include <cstring>

namespace {

inline char foldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

} // namespace

ByteMatcher::ByteMatcher(const QByteArray &needle, bool caseSensitive)
    : m_needle(needle), m_caseSensitive(caseSensitive), m_first{0, 0}, m_firstCount(0)
{
    if (m_needle.isEmpty())
        return;
    if (!caseSensitive)
        for (char &c : m_needle)
            c = foldAscii(c);
    m_first[0] = m_needle.at(0);
    m_firstCount = 1;
    if (!caseSensitive && m_first[0] >= 'a' && m_first[0] <= 'z') {
        m_first[1] = char(m_first[0] - ('a' - 'A'));
        m_firstCount = 2;
    }
}

qsizetype ByteMatcher::nextCandidate(const char *data, qsizetype size, qsizetype from) const
{
    if (m_cacheData != data) {
        m_cacheData = data;
        m_cacheFrom[0] = m_cacheFrom[1] = size + 1;
    }
    qsizetype best = -1;
    for (int i = 0; i < m_firstCount; ++i) {
        const bool cached = m_cacheFrom[i] <= from && (m_cacheAt[i] < 0 || m_cacheAt[i] >= from);
        if (!cached) {
            const void *hit = std::memchr(data + from, m_first[i], size_t(size - from));
            m_cacheFrom[i] = from;
            m_cacheAt[i] = hit ? static_cast<const char *>(hit) - data : -1;
        }
        if (m_cacheAt[i] >= 0 && (best < 0 || m_cacheAt[i] < best))
            best = m_cacheAt[i];
    }
    return best;
}

bool ByteMatcher::matchesAt(const char *p) const
{
    const qsizetype m = m_needle.size();
    if (m_caseSensitive)
        return std::memcmp(p + 1, m_needle.constData() + 1, size_t(m - 1)) == 0;
    for (qsizetype i = 1; i < m; ++i)
        if (foldAscii(p[i]) != m_needle.at(i))
            return false;
    return true;
}

qsizetype ByteMatcher::indexIn(const char *data, qsizetype size, qsizetype from) const
{
    const qsizetype m = m_needle.size();
    if (m == 0 || from < 0)
        return -1;
    while (from + m <= size) {
        const qsizetype at = nextCandidate(data, size, from);
        if (at < 0 || at + m > size)
            return -1;
        if (matchesAt(data + at))
            return at;
        from = at + 1;
    }
    return -1;
}
