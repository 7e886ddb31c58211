#include "markup/charstotags.h"

#include "markup/stringcollection.h"

#include <QSet>

#include <algorithm>

namespace {

void appendUtf8(QByteArray &out, char32_t c)
{
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xC0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xF0 | (c >> 18)));
        out.append(char(0x80 | ((c >> 12) & 0x3F)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

// Decodes the character at p (before end). Returns its length in bytes, or 0
// for a byte that starts no valid sequence: such a byte is kept unconverted.
int decodeUtf8(const unsigned char *p, const unsigned char *end, char32_t &c)
{
    int length;
    char32_t min;
    if (*p < 0xC2)
        return 0;
    if (*p < 0xE0) {
        length = 2;
        c = *p & 0x1F;
        min = 0x80;
    } else if (*p < 0xF0) {
        length = 3;
        c = *p & 0x0F;
        min = 0x800;
    } else if (*p < 0xF5) {
        length = 4;
        c = *p & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (p[i] & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

CharsToTagsTable::CharsToTagsTable(const stringCollection *lines)
{
    m_asciiIndex.fill(-1);
    if (!lines)
        return;

    Replacements replacements;
    QSet<char32_t> decided;
    std::vector<char32_t> order;
    for (const QString &line : lines->items()) {
        const std::u32string chars = line.toStdU32String();
        if (chars.empty() || decided.contains(chars[0]))
            continue;
        decided.insert(chars[0]);
        if (chars.size() > 2 && chars[2] == U'&') {
            replacements.insert(chars[0], chars.substr(2));
            order.push_back(chars[0]);
        }
    }

    std::vector<char32_t> active;
    for (char32_t c : order) {
        QByteArray out;
        expandInto(replacements, c, out, active);
        const int index = static_cast<int>(m_expansions.size());
        m_expansions.push_back(out);
        if (c < 0x80)
            m_asciiIndex[c] = index;
        else
            m_otherIndex.insert(c, index);
    }
}

void CharsToTagsTable::expandInto(const Replacements &replacements, char32_t c, QByteArray &out,
                                  std::vector<char32_t> &active)
{
    const std::u32string &replacement = replacements.value(c);
    active.push_back(c);
    out.append('&');
    for (std::size_t i = 1; i < replacement.size(); ++i) {
        const char32_t d = replacement[i];
        if (out.size() < kMaxExpansion && replacements.contains(d) &&
            std::find(active.begin(), active.end(), d) == active.end())
            expandInto(replacements, d, out, active);
        else
            appendUtf8(out, d);
    }
    active.pop_back();
}

const QByteArray *CharsToTagsTable::expansion(char32_t c) const
{
    const int index = c < 0x80 ? m_asciiIndex[c] : m_otherIndex.value(c, -1);
    return index < 0 ? nullptr : &m_expansions[index];
}

bool CharsToTagsTable::convert(QByteArray &utf8) const
{
    if (m_expansions.empty())
        return false;
    const auto *const begin = reinterpret_cast<const unsigned char *>(utf8.constData());
    const auto *const end = begin + utf8.size();
    const bool otherCharacters = !m_otherIndex.isEmpty();

    QByteArray out;
    bool replaced = false;
    const unsigned char *copied = begin; // start of the text not yet moved to out
    auto replace = [&](const unsigned char *at, int length, int index) {
        if (!replaced)
            out.reserve(utf8.size() + utf8.size() / 2);
        replaced = true;
        out.append(reinterpret_cast<const char *>(copied), at - copied);
        out.append(m_expansions[index]);
        copied = at + length;
    };

    for (const unsigned char *p = begin; p < end;) {
        if (*p < 0x80) {
            const int index = m_asciiIndex[*p];
            if (index >= 0)
                replace(p, 1, index);
            ++p;
            continue;
        }
        char32_t c = 0;
        const int length = decodeUtf8(p, end, c);
        if (length == 0) {
            ++p;
            continue;
        }
        if (otherCharacters) {
            const int index = m_otherIndex.value(c, -1);
            if (index >= 0)
                replace(p, length, index);
        }
        p += length;
    }
    if (!replaced)
        return false;
    out.append(reinterpret_cast<const char *>(copied), end - copied);
    utf8 = std::move(out);
    return true;
}
