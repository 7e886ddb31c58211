// Finds a UTF-8 search text in UTF-8 bytes: exactly, or with letters in either
// case. Only case pairs of equal UTF-8 length fold together (a, A; ä, Ä; д, Д),
// so a match is always as long as the search text. Find and Change All both
// search with it, so they always agree.
#pragma once

#include <QByteArray>

#include <vector>

class ByteMatcher {
public:
    ByteMatcher(const QByteArray &needle, bool caseSensitive);

    // The first match starting at or after from and ending by size, or -1.
    // Successive calls over one text with a growing from stay linear in the text.
    qsizetype indexIn(const char *data, qsizetype size, qsizetype from) const;
    qsizetype length() const { return m_needle.size(); }

private:
    struct Character {
        char32_t folded;
        int bytes;
    };

    qsizetype nextCandidate(const char *data, qsizetype size, qsizetype from) const;
    bool matchesAt(const char *p) const;

    QByteArray m_needle;
    bool m_caseSensitive;
    std::vector<Character> m_folded; // the needle's characters, case folded
    // The bytes the match may start with: one, or the lead bytes of each case.
    char m_first[3] = {0, 0, 0};
    int m_firstCount = 0;
    // Where each first byte was last found, so that a rare one is not searched
    // for again over the same stretch.
    mutable const char *m_cacheData = nullptr;
    mutable qsizetype m_cacheFrom[3] = {0, 0, 0};
    mutable qsizetype m_cacheAt[3] = {0, 0, 0};
};
