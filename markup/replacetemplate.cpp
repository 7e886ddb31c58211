#include "markup/replacetemplate.h"

#include <QRegularExpressionMatch>

namespace {

int digitAt(const QString &s, qsizetype i)
{
    return i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128 ? s.at(i).unicode() - '0' : -1;
}

} // namespace

ReplaceTemplate::ReplaceTemplate(const QString &replace, int groupCount)
{
    QString pending;
    auto flush = [&] {
        addText(pending);
        pending.clear();
    };
    for (qsizetype i = 0; i < replace.size(); ++i) {
        const QChar c = replace.at(i);
        const QChar next = i + 1 < replace.size() ? replace.at(i + 1) : QChar();
        if (c == QLatin1Char('\\')) {
            const int digit = digitAt(replace, i + 1);
            if (digit >= 0 && digit <= groupCount) {
                flush();
                addGroup(digit);
                ++i;
            } else if (next == QLatin1Char('n')) {
                pending += QLatin1Char('\n');
                ++i;
            } else if (next == QLatin1Char('t')) {
                pending += QLatin1Char('\t');
                ++i;
            } else if (next == QLatin1Char('\\')) {
                pending += QLatin1Char('\\');
                ++i;
            } else {
                pending += c;
            }
            continue;
        }
        if (c != QLatin1Char('$')) {
            pending += c;
            continue;
        }
        if (next == QLatin1Char('$')) {
            pending += c;
            ++i;
        } else if (next == QLatin1Char('&')) {
            flush();
            addGroup(0);
            ++i;
        } else if (next == QLatin1Char('{')) {
            const qsizetype close = replace.indexOf(QLatin1Char('}'), i + 2);
            bool number = false;
            const int group = close > i + 2 ? replace.mid(i + 2, close - i - 2).toInt(&number) : -1;
            if (number && group >= 0 && group <= groupCount) {
                flush();
                addGroup(group);
                i = close;
            } else {
                pending += c;
            }
        } else if (const int first = digitAt(replace, i + 1); first >= 0) {
            // Two digits when they name a group, as in ECMAScript: $10 with ten groups.
            const int second = digitAt(replace, i + 2);
            const int two = second >= 0 ? first * 10 + second : -1;
            if (two > 0 && two <= groupCount) {
                flush();
                addGroup(two);
                i += 2;
            } else if (first <= groupCount) {
                flush();
                addGroup(first);
                i += 1;
            } else {
                pending += c;
            }
        } else {
            pending += c;
        }
    }
    flush();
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
