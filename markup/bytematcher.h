// Finds a UTF-8 search text in UTF-8 bytes the way the edit control's search
// does: exactly, or with the ASCII letters in either case (other characters
// only ever match themselves, so a match is as long as the search text).
#pragma once

#include <QByteArray>

class ByteMatcher {
public:
    ByteMatcher(const QByteArray &needle, bool caseSensitive);

    // The first match starting at or after from, or -1. Successive calls over
    // one text with a growing from stay linear in the text.
    qsizetype indexIn(const char *data, qsizetype size, qsizetype from) const;
    qsizetype length() const { return m_needle.size(); }

private:
    qsizetype nextCandidate(const char *data, qsizetype size, qsizetype from) const;
    bool matchesAt(const char *p) const;

    QByteArray m_needle;  // lower-case ASCII when the case does not count
    bool m_caseSensitive;
    // The first byte as it may stand in the text: one value, or both cases of a letter.
    char m_first[2];
    int m_firstCount;
    // Where each form of the first byte was last found, so that a form that is
    // rare is not searched for again over the same stretch.
    mutable const char *m_cacheData = nullptr;
    mutable qsizetype m_cacheFrom[2] = {0, 0};
    mutable qsizetype m_cacheAt[2] = {0, 0};
};
