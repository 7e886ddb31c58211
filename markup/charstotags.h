// The #CHARSTOTAGS table as a lookup from a character to the text it becomes.
#pragma once

#include <QByteArray>
#include <QHash>

#include <array>
#include <string>
#include <vector>

class StringCollection;

class CharsToTagsTable {
public:
    // A table line is a character, a separator of any value and the replacement,
    // used only when it begins with "&". The first line of a character decides.
    // Without lines (null) nothing converts.
    explicit CharsToTagsTable(const StringCollection *lines);

    // Replaces each character with a usable line by its replacement, in one pass
    // over UTF-8 text. Returns true when at least one character was replaced.
    bool convert(QByteArray &utf8) const;

    // The text a character becomes (UTF-8), or null when it stays.
    [[nodiscard]] const QByteArray *expansion(char32_t c) const;

    // The characters inside an inserted replacement, after its leading "&", are
    // converted too. A character already being expanded further out is kept as
    // it is, so a replacement that holds its own character ("# &#35;") cannot
    // recurse; and once one expansion reaches this size in bytes, nested
    // characters are kept as they are, so a table cannot blow up.
    static constexpr int kMaxExpansion = 4096;

private:
    using Replacements = QHash<char32_t, std::u32string>;
    static void expandInto(const Replacements &replacements, char32_t c, QByteArray &out,
                           std::vector<char32_t> &active);

    std::vector<QByteArray> m_expansions;
    std::array<int, 128> m_asciiIndex; // index into m_expansions, -1 for none
    QHash<char32_t, int> m_otherIndex;
};
