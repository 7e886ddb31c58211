#include "markup/textpattern.h"

#include "common/utf8.h"
#include "core/lineends.h"
#include "markup/bytematcher.h"

#include <QRegularExpressionMatchIterator>

#include <algorithm>

namespace {

QRegularExpression::PatternOptions regexOptions(bool caseSensitive)
{
    QRegularExpression::PatternOptions options = QRegularExpression::MultilineOption;
    if (!caseSensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    return options;
}

// Walks UTF-8 bytes and the UTF-16 string made of them side by side, forward
// only, so that all the matches of one text cost one pass. A byte that starts
// no valid sequence became one replacement character.
class OffsetWalker {
public:
    explicit OffsetWalker(const QByteArray &text)
        : m_data(reinterpret_cast<const uchar *>(text.constData())), m_size(text.size())
    {
    }

    qsizetype utf16At(qsizetype byte)
    {
        while (m_byte < byte)
            step(byte - m_byte);
        return m_utf16;
    }

    qsizetype byteAt(qsizetype utf16)
    {
        while (m_utf16 < utf16 && m_byte < m_size)
            step(utf16 - m_utf16);
        return m_byte;
    }

private:
    // Past a run of ASCII, where bytes and UTF-16 units go one for one, at
    // most limit of them; else past one character.
    void step(qsizetype limit)
    {
        const qsizetype ascii = Utf8::asciiRunEnd(m_data, m_byte, std::min(m_size, m_byte + limit)) - m_byte;
        if (ascii > 0) {
            m_byte += ascii;
            m_utf16 += ascii;
            return;
        }
        const int length = Utf8::sequenceLength(m_data + m_byte, m_size - m_byte);
        m_byte += length == 0 ? 1 : length;
        m_utf16 += length == 4 ? 2 : 1;
    }

    const uchar *m_data;
    qsizetype m_size;
    qsizetype m_byte = 0;
    qsizetype m_utf16 = 0;
};

} // namespace

TextPattern::TextPattern(const QString &find, LetterCase letterCase, PatternKind kind)
    : m_caseSensitive(letterCase == LetterCase::Matched)
{
    if (kind == PatternKind::RegularExpression) {
        m_regex.emplace(find, regexOptions(m_caseSensitive));
        if (m_regex->isValid())
            m_regex->optimize();
    } else {
        m_needle = withLfLineEnds(find.toUtf8());
    }
}

bool TextPattern::isValid() const
{
    return !m_regex || m_regex->isValid();
}

QString TextPattern::errorString() const
{
    return m_regex ? m_regex->errorString() : QString();
}

qsizetype TextPattern::errorOffset() const
{
    return m_regex ? m_regex->patternErrorOffset() : -1;
}

bool TextPattern::matchesNothing() const
{
    return m_regex ? !m_regex->isValid() || m_regex->pattern().isEmpty() : m_needle.isEmpty();
}

bool TextPattern::isPlainAscii() const
{
    return !m_regex && !m_needle.isEmpty() && std::all_of(m_needle.cbegin(), m_needle.cend(), [](char c) {
        return uchar(c) < 0x80 && c != '\n' && c != '\r';
    });
}

void TextPattern::forEachMatch(const QByteArray &text, qsizetype from, qsizetype to,
                               const std::function<bool(const Match &)> &visit, const QString *replace,
                               bool skipEmptyAtFrom) const
{
    to = std::min(to, text.size());
    if (matchesNothing() || from < 0 || from > to)
        return;
    if (m_regex)
        forEachRegex(text, from, to, visit, replace, skipEmptyAtFrom);
    else
        forEachLiteral(text, from, to, visit, replace);
}

std::optional<TextPattern::Match> TextPattern::firstMatch(const QByteArray &text, qsizetype from,
                                                          qsizetype to, bool skipEmptyAtFrom) const
{
    std::optional<Match> first;
    forEachMatch(
        text, from, to,
        [&first](const Match &match) {
            first = match;
            return false;
        },
        nullptr, skipEmptyAtFrom);
    return first;
}

void TextPattern::forEachLiteral(const QByteArray &text, qsizetype from, qsizetype to,
                                 const std::function<bool(const Match &)> &visit,
                                 const QString *replace) const
{
    const ByteMatcher matcher(m_needle, m_caseSensitive);
    Match match;
    if (replace)
        match.replacement = withLfLineEnds(replace->toUtf8());
    for (qsizetype at = matcher.indexIn(text.constData(), to, from); at >= 0;
         at = matcher.indexIn(text.constData(), to, match.end)) {
        match.start = at;
        match.end = at + matcher.length();
        if (!visit(match))
            return;
    }
}

void TextPattern::forEachRegex(const QByteArray &text, qsizetype from, qsizetype to,
                               const std::function<bool(const Match &)> &visit, const QString *replace,
                               bool skipEmptyAtFrom) const
{
    // The whole text is the subject, so that anchors and lookbehinds see what
    // stands before from and after to.
    const QString subject = QString::fromUtf8(text);
    OffsetWalker offsets(text);
    std::optional<ReplaceTemplate> expansion;
    if (replace)
        expansion.emplace(*replace, m_regex->captureCount());
    // Made by fromUtf8, the subject is valid UTF-16: PCRE2 need not check it
    // again before each match, which would cost a pass over the text each.
    QRegularExpressionMatchIterator it =
        m_regex->globalMatch(subject, offsets.utf16At(from), QRegularExpression::NormalMatch,
                             QRegularExpression::DontCheckSubjectStringMatchOption);
    while (it.hasNext()) {
        const QRegularExpressionMatch found = it.next();
        Match match;
        match.start = offsets.byteAt(found.capturedStart());
        match.end = offsets.byteAt(found.capturedEnd());
        if (match.end > to)
            return;
        if (skipEmptyAtFrom && match.start == from && match.end == from)
            continue;
        if (expansion)
            match.replacement = expansion->expand(found);
        if (!visit(match))
            return;
    }
}
