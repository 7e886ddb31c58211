#include "markup/bytematcher.h"

namespace {

inline uchar foldAscii(uchar c)
{
    return c >= 'A' && c <= 'Z' ? uchar(c + ('a' - 'A')) : c;
}

} // namespace

ByteMatcher::ByteMatcher(const QByteArray &needle, bool caseSensitive)
    : m_needle(needle), m_caseSensitive(caseSensitive)
{
    if (!caseSensitive)
        for (char &c : m_needle)
            c = char(foldAscii(uchar(c)));
    const qsizetype m = m_needle.size();
    m_shift.fill(m);
    for (qsizetype i = 0; i + 1 < m; ++i)
        m_shift[uchar(m_needle[i])] = m - 1 - i;
}

qsizetype ByteMatcher::indexIn(const char *data, qsizetype size, qsizetype from) const
{
    if (m_needle.isEmpty() || from < 0)
        return -1;
    const auto *bytes = reinterpret_cast<const uchar *>(data);
    return m_caseSensitive ? scan<false>(bytes, size, from) : scan<true>(bytes, size, from);
}

template <bool Fold>
qsizetype ByteMatcher::scan(const uchar *data, qsizetype size, qsizetype from) const
{
    const auto *needle = reinterpret_cast<const uchar *>(m_needle.constData());
    const qsizetype last = m_needle.size() - 1;
    auto byte = [](uchar c) { return Fold ? foldAscii(c) : c; };
    for (qsizetype pos = from; pos + last < size;) {
        const uchar tail = byte(data[pos + last]);
        if (tail == needle[last]) {
            qsizetype i = last;
            while (i > 0 && byte(data[pos + i - 1]) == needle[i - 1])
                --i;
            if (i == 0)
                return pos;
        }
        pos += m_shift[tail];
    }
    return -1;
}
