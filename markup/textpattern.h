// What a search looks for: a text, found as ByteMatcher finds it (exactly or
// in any letter case), or a regular expression (QRegularExpression, that is
// PCRE2) whose ^ and $ match at every line. Matches are found in UTF-8 text
// with LF line breaks and given as byte offsets; the edit control's soft
// breaks are never part of the text searched. Find, Change All and the search
// in files all match through this class, so that they always agree.
#pragma once

#include "markup/replacetemplate.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <functional>
#include <optional>

// Whether letters must match in case, and whether the text is a pattern.
enum class LetterCase { Ignored, Matched };
enum class PatternKind { Plain, RegularExpression };

class TextPattern {
public:
    TextPattern(const QString &find, LetterCase letterCase, PatternKind kind);

    [[nodiscard]] bool isRegularExpression() const { return m_regex.has_value(); }
    // False for a regular expression that does not compile.
    [[nodiscard]] bool isValid() const;
    // Why it does not compile and at which character of the pattern.
    [[nodiscard]] QString errorString() const;
    [[nodiscard]] qsizetype errorOffset() const;
    // Nothing to look for: an empty text or an invalid expression.
    [[nodiscard]] bool matchesNothing() const;
    // A plain text of ASCII characters without line breaks: it matches only
    // ASCII bytes, so in a file's raw bytes, in any character set that keeps
    // ASCII as it is, it finds at least what it finds in the decoded text.
    [[nodiscard]] bool isPlainAscii() const;

    // One match: text[start, end), and with a replacement asked for, what
    // replaces it (UTF-8, LF line breaks).
    struct Match {
        qsizetype start = 0;
        qsizetype end = 0;
        QByteArray replacement;
    };
    // Calls visit for each match that starts at or after from and ends by
    // to, in order and without overlapping, until visit returns false. A
    // match that starts before to but ends after it ends the search: the
    // text around it still counts for anchors and lookarounds, but the match
    // does not fit. With skipEmptyAtFrom an empty match right at from is
    // passed over, so that a search repeated from where it stopped moves on.
    // replace, when given, is expanded for each match.
    void forEachMatch(const QByteArray &text, qsizetype from, qsizetype to,
                      const std::function<bool(const Match &)> &visit, const QString *replace = nullptr,
                      bool skipEmptyAtFrom = false) const;
    // The first match as forEachMatch finds it.
    [[nodiscard]] std::optional<Match> firstMatch(const QByteArray &text, qsizetype from, qsizetype to,
                                                  bool skipEmptyAtFrom = false) const;

private:
    void forEachLiteral(const QByteArray &text, qsizetype from, qsizetype to,
                        const std::function<bool(const Match &)> &visit, const QString *replace) const;
    void forEachRegex(const QByteArray &text, qsizetype from, qsizetype to,
                      const std::function<bool(const Match &)> &visit, const QString *replace,
                      bool skipEmptyAtFrom) const;

    QByteArray m_needle; // the text, with LF line breaks
    bool m_caseSensitive;
    std::optional<QRegularExpression> m_regex;
};
