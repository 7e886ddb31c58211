#include "markup/replacetemplate.h"

#include <QRegularExpressionMatch>

namespace {

int digitAt(const QString &s, qsizetype i)
{
    return i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128 ? s.at(i).unicode() - '0' : -1;
}

// What a piece of the template starting with a backslash or a dollar sign
// stands for: a group, or else a character of text.
struct Escape {
    int group = -1;       // the group, or -1 for the character
    QChar character;      // with group < 0
    qsizetype length = 1; // of the piece
};

Escape textOf(QChar character, qsizetype length = 1)
{
    return {-1, character, length};
}

Escape groupOf(int group, qsizetype length)
{
    return {group, QChar(), length};
}

QChar charAt(const QString &s, qsizetype i)
{
    return i < s.size() ? s.at(i) : QChar();
}

// The backslash at i of replace.
Escape backslashEscape(const QString &replace, qsizetype i, int groupCount)
{
    const int digit = digitAt(replace, i + 1);
    if (digit >= 0 && digit <= groupCount)
        return groupOf(digit, 2);
    const QChar next = charAt(replace, i + 1);
    if (next == QLatin1Char('n'))
        return textOf(QLatin1Char('\n'), 2);
    if (next == QLatin1Char('t'))
        return textOf(QLatin1Char('\t'), 2);
    if (next == QLatin1Char('\\'))
        return textOf(QLatin1Char('\\'), 2);
    return textOf(QLatin1Char('\\'));
}

// The dollar sign at i of replace.
Escape dollarEscape(const QString &replace, qsizetype i, int groupCount)
{
    const QChar next = charAt(replace, i + 1);
    if (next == QLatin1Char('$'))
        return textOf(QLatin1Char('$'), 2);
    if (next == QLatin1Char('&'))
        return groupOf(0, 2);
    if (next == QLatin1Char('{')) {
        const qsizetype close = replace.indexOf(QLatin1Char('}'), i + 2);
        bool number = false;
        const int group = close > i + 2 ? replace.mid(i + 2, close - i - 2).toInt(&number) : -1;
        if (number && group >= 0 && group <= groupCount)
            return groupOf(group, close - i + 1);
        return textOf(QLatin1Char('$'));
    }
    if (const int first = digitAt(replace, i + 1); first >= 0) {
        // Two digits when they name a group, as in ECMAScript: $10 with ten groups.
        const int second = digitAt(replace, i + 2);
        const int two = second >= 0 ? first * 10 + second : -1;
        if (two > 0 && two <= groupCount)
            return groupOf(two, 3);
        if (first <= groupCount)
            return groupOf(first, 2);
    }
    return textOf(QLatin1Char('$'));
}

} // namespace

ReplaceTemplate::ReplaceTemplate(const QString &replace, int groupCount)
{
    // Text is gathered whole before it is converted: a character outside the
    // Basic Multilingual Plane takes two QChars.
    QString pending;
    for (qsizetype i = 0; i < replace.size();) {
        const QChar c = replace.at(i);
        const Escape piece = c == QLatin1Char('\\')  ? backslashEscape(replace, i, groupCount)
                             : c == QLatin1Char('$') ? dollarEscape(replace, i, groupCount)
                                                     : textOf(c);
        if (piece.group >= 0) {
            addText(pending);
            pending.clear();
            addGroup(piece.group);
        } else {
            pending += piece.character;
        }
        i += piece.length;
    }
    addText(pending);
}

void ReplaceTemplate::addText(const QString &text)
{
    if (text.isEmpty())
        return;
    if (!m_parts.empty() && m_parts.back().group < 0)
        m_parts.back().text += text.toUtf8();
    else
        m_parts.push_back({text.toUtf8(), -1});
}

void ReplaceTemplate::addGroup(int group)
{
    m_parts.push_back({QByteArray(), group});
}

QByteArray ReplaceTemplate::expand(const QRegularExpressionMatch &match) const
{
    QByteArray out;
    for (const Part &part : m_parts) {
        if (part.group < 0)
            out += part.text;
        else
            out += match.captured(part.group).toUtf8();
    }
    return out;
}
