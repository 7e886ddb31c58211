// Finds a UTF-8 search text in UTF-8 bytes the way the edit control's search
// does: exactly, or with the ASCII letters in either case (other characters
// only ever match themselves). A Horspool scan, so one pass over a whole
// document stays cheap.
#pragma once

#include <QByteArray>

#include <array>

class ByteMatcher {
public:
    ByteMatcher(const QByteArray &needle, bool caseSensitive);

    // The first match starting at or after from, or -1.
    qsizetype indexIn(const char *data, qsizetype size, qsizetype from) const;
    qsizetype length() const { return m_needle.size(); }

private:
    template <bool Fold>
    qsizetype scan(const uchar *data, qsizetype size, qsizetype from) const;

    QByteArray m_needle;  // lower-cased ASCII when the case does not count
    bool m_caseSensitive;
    std::array<qsizetype, 256> m_shift{};
};
