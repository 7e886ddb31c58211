/*
 * Compiles the table lines into finished UTF-8 expansions once, then converts text by lookup
 * alone. The constructor picks the usable lines and has expandInto resolve nested characters, so
 * convert never rescans what it inserts. ASCII characters are found through an array, others
 * through a hash, and both hold indexes into the same list of expansions.
 */
#include "markup/charstotags.h"

#include "common/utf8.h"
#include "markup/stringcollection.h"

#include <QSet>

#include <algorithm>

CharsToTagsTable::CharsToTagsTable(const StringCollection *lines)
{
    // Filled before the early return, since lookups read this array even when there are no lines.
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
        // Noted even when the line turns out unusable: "ä x" followed by "ä &auml;" leaves ä
        // unconverted.
        decided.insert(chars[0]);
        // Counted in code points, so a character outside the BMP still takes one place: in "ä
        // &auml;" index 1 is the separator and "&auml;" is kept.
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

// Appends the expansion of c, which must have a replacement. With "# &num;" and "§ &#167;" in the
// table, § gives "&&num;167;". The active list holds the characters being expanded, outermost
// first, and is restored on return.
void CharsToTagsTable::expandInto(const Replacements &replacements, char32_t c, QByteArray &out,
                                  std::vector<char32_t> &active)
{
    const std::u32string &replacement = replacements.value(c);
    active.push_back(c);
    out.append('&');
    for (std::size_t i = 1; i < replacement.size(); ++i) {
        const char32_t d = replacement[i];
        // The size limit stops only further nesting; the rest of each open replacement is still
        // copied, so a result can end up longer than the limit.
        if (out.size() < kMaxExpansion && replacements.contains(d) &&
            std::find(active.begin(), active.end(), d) == active.end()) {
            expandInto(replacements, d, out, active);
        } else {
            char utf8[4];
            out.append(utf8, Utf8::encode(d, utf8));
        }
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
    // Moves the unchanged run before the character to out, then its expansion. In "aäb" this
    // appends "a" and "&auml;" and sets copied to offset 3, leaving "b" for the final append.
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
        // A byte that starts no valid sequence is kept unconverted.
        const int length = Utf8::sequenceLength(p, end - p);
        if (length == 0) {
            ++p;
            continue;
        }
        const char32_t c = Utf8::decode(p, length);
        if (otherCharacters) {
            const int index = m_otherIndex.value(c, -1);
            if (index >= 0)
                replace(p, length, index);
        }
        p += length;
    }
    if (!replaced)
        return false;
    // The tail must be copied before utf8 is assigned, because copied and end point into its old
    // buffer.
    out.append(reinterpret_cast<const char *>(copied), end - copied);
    utf8 = std::move(out);
    return true;
}
