/*
 * Searches UTF-8 bytes by jumping to bytes a match could begin with, then comparing the whole
 * needle there. The constructor prepares those first bytes and, when case is ignored, the folded
 * characters; indexIn then alternates nextCandidate and matchesAt until one fits. Searches are
 * const but still write the mutable position cache, so two threads must not search with one
 * matcher at once.
 */
#include "markup/bytematcher.h"

#include "common/utf8.h"

#include <QChar>

#include <cstring>

namespace {

// One character at p: its code point and its length in bytes. A byte that
// starts no valid sequence stands for itself, outside the range of letters.
struct Decoded {
    char32_t c;
    int bytes;
};

Decoded decodeAt(const char *p, qsizetype available)
{
    const auto *s = reinterpret_cast<const uchar *>(p);
    if (s[0] < 0x80)
        return {s[0], 1};
    if (const int length = Utf8::sequenceLength(s, available))
        return {Utf8::decode(s, length), length};
    // Byte 0xE4 becomes 0x1100E4, above the last code point, so fold leaves it alone and it equals
    // only the same stray byte.
    return {0x110000u + s[0], 1};
}

int utf8Bytes(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

char leadByte(char32_t c)
{
    if (c < 0x80)
        return char(c);
    if (c < 0x800)
        return char(0xC0 | (c >> 6));
    if (c < 0x10000)
        return char(0xE0 | (c >> 12));
    return char(0xF0 | (c >> 18));
}

char32_t fold(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    return c > 0x10FFFF ? c : QChar::toCaseFolded(c);
}

} // namespace

ByteMatcher::ByteMatcher(const QByteArray &needle, bool caseSensitive)
    : m_needle(needle), m_caseSensitive(caseSensitive)
{
    if (m_needle.isEmpty())
        return;
    m_first[0] = m_needle.at(0);
    m_firstCount = 1;
    if (caseSensitive)
        return;
    for (qsizetype i = 0; i < m_needle.size();) {
        const Decoded d = decodeAt(m_needle.constData() + i, m_needle.size() - i);
        m_folded.push_back({fold(d.c), d.bytes});
        i += d.bytes;
    }
    // The first character may stand in the text in any case of the same length.
    const Decoded first = decodeAt(m_needle.constData(), m_needle.size());
    if (first.c > 0x10FFFF)
        return;
    // Case twins may start with different bytes: р (U+0440) with 0xD1, Р (U+0420) with 0xD0, and
    // both must be looked for.
    for (char32_t variant : {QChar::toLower(first.c), QChar::toUpper(first.c), QChar::toTitleCase(first.c)}) {
        if (utf8Bytes(variant) != first.bytes)
            continue;
        const char lead = leadByte(variant);
        if (std::memchr(m_first, lead, size_t(m_firstCount)) == nullptr && m_firstCount < 3)
            m_first[m_firstCount++] = lead;
    }
}

qsizetype ByteMatcher::nextCandidate(const char *data, qsizetype size, qsizetype from) const
{
    if (m_cacheData != data) {
        m_cacheData = data;
        // size + 1 lies beyond any from that indexIn passes, so each slot counts as not yet
        // searched.
        m_cacheFrom[0] = m_cacheFrom[1] = m_cacheFrom[2] = size + 1;
    }
    qsizetype best = -1;
    for (int i = 0; i < m_firstCount; ++i) {
        // A remembered result holds until from passes the hit: a search from 0 that hit at 50 also
        // serves from 10, but 51 needs a new one. A miss (-1) holds for larger values of from too.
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

// The caller must guarantee length() readable bytes at p; indexIn checks this first.
bool ByteMatcher::matchesAt(const char *p) const
{
    const qsizetype m = m_needle.size();
    if (m_caseSensitive)
        return std::memcmp(p, m_needle.constData(), size_t(m)) == 0;
    qsizetype offset = 0;
    for (const Character &expected : m_folded) {
        const Decoded d = decodeAt(p + offset, m - offset);
        // Equal byte lengths keep text and needle in step, so the offset ends exactly at the
        // needle's size.
        if (d.bytes != expected.bytes || fold(d.c) != expected.folded)
            return false;
        offset += d.bytes;
    }
    return true;
}

qsizetype ByteMatcher::indexIn(const char *data, qsizetype size, qsizetype from) const
{
    const qsizetype m = m_needle.size();
    if (m == 0 || from < 0)
        return -1;
    while (from + m <= size) {
        const qsizetype at = nextCandidate(data, size, from);
        // This is the earliest candidate, so when it does not fit before size, no later one does.
        if (at < 0 || at + m > size)
            return -1;
        if (matchesAt(data + at))
            return at;
        // One byte on, not a needle's length: "aab" in "aaab" fails at 0 and matches at 1.
        from = at + 1;
    }
    return -1;
}
