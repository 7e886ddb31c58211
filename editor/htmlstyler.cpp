#include "editor/htmlstyler.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstring>

namespace {

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':' || c == '.';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

qsizetype nameEnd(const char *text, qsizetype from, qsizetype size)
{
    while (from < size && isNameChar(text[from]))
        ++from;
    return from;
}

// The offset of needle in text[from, to), or -1.
qsizetype find(const char *text, qsizetype from, qsizetype to, QByteArrayView needle, bool anyCase = false)
{
    if (to - from < needle.size())
        return -1;
    const QByteArrayView range(text + from, to - from);
    const qsizetype found =
        anyCase ? QByteArrayView(range.toByteArray().toLower()).indexOf(needle) : range.indexOf(needle);
    return found < 0 ? -1 : from + found;
}

// The last offset of needle in text[from, to), or -1.
qsizetype findLast(const char *text, qsizetype from, qsizetype to, QByteArrayView needle,
                   bool anyCase = false)
{
    if (to - from < needle.size())
        return -1;
    const QByteArrayView range(text + from, to - from);
    const qsizetype found = anyCase ? QByteArrayView(range.toByteArray().toLower()).lastIndexOf(needle)
                                    : range.lastIndexOf(needle);
    return found < 0 ? -1 : from + found;
}

void fill(char *styles, qsizetype from, qsizetype to, char style)
{
    if (to > from)
        std::memset(styles + from, style, std::size_t(to - from));
}

} // namespace

HtmlStyler::HtmlStyler(const QByteArray &knownNames)
{
    for (const QByteArray &name : knownNames.simplified().split(' '))
        if (!name.isEmpty())
            m_known.insert(name.toLower());
}

bool HtmlStyler::isKnown(const char *name, qsizetype length) const
{
    return m_known.contains(QByteArray(name, length).toLower());
}

void HtmlStyler::style(const char *text, qsizetype size, char *styles) const
{
    qsizetype i = 0;
    while (i < size) {
        const char c = text[i];
        if (c == '&') {
            qsizetype j = i + 1;
            if (j < size && text[j] == '#')
                ++j;
            const qsizetype end = nameEnd(text, j, size);
            if (end > j && end < size && text[end] == ';') {
                fill(styles, i, end + 1, Entity);
                i = end + 1;
            } else {
                // The lexer marks a stray ampersand, and what follows it up to a stop, as an error.
                const qsizetype stop = end < size && text[end] != '<' && text[end] != '\n' ? end + 1 : end;
                fill(styles, i, stop, UnknownTag);
                i = stop;
            }
            continue;
        }
        if (c != '<' || i + 1 >= size) {
            styles[i++] = Default;
            continue;
        }
        const char next = text[i + 1];
        if (next == '!' && i + 3 < size && text[i + 2] == '-' && text[i + 3] == '-') {
            const qsizetype close = find(text, i + 4, size, "-->");
            const qsizetype end = close < 0 ? size : close + 3;
            fill(styles, i, end, Comment);
            i = end;
            continue;
        }
        if (next == '!') {
            fill(styles, i, i + 2, SgmlDefault);
            const qsizetype command = nameEnd(text, i + 2, size);
            fill(styles, i + 2, command, SgmlCommand);
            i = command;
            // The first word after the command is its parameter; later words
            // are plain, and quoted strings have styles of their own.
            bool first = true;
            while (i < size && text[i] != '>' && text[i] != '<') {
                const char t = text[i];
                if (t == '"' || t == '\'') {
                    const qsizetype close = find(text, i + 1, size, QByteArrayView(&t, 1));
                    const qsizetype end = close < 0 ? size : close + 1;
                    fill(styles, i, end, t == '"' ? SgmlDoubleString : SgmlSimpleString);
                    i = end;
                    first = false;
                    continue;
                }
                if (isSpace(t)) {
                    styles[i++] = SgmlDefault;
                    continue;
                }
                qsizetype end = i;
                while (end < size && !isSpace(text[end]) && text[end] != '>' && text[end] != '<' &&
                       text[end] != '"' && text[end] != '\'')
                    ++end;
                fill(styles, i, end, first ? SgmlParameter : SgmlDefault);
                first = false;
                i = end;
            }
            if (i < size && text[i] == '>')
                styles[i++] = SgmlDefault;
            continue;
        }
        if (next == '?') {
            const qsizetype close = find(text, i + 2, size, "?>");
            const qsizetype end = close < 0 ? size : close + 2;
            fill(styles, i, end, XmlStart);
            i = end;
            continue;
        }
        const bool closing = next == '/';
        const qsizetype nameStart = i + 1 + (closing ? 1 : 0);
        const qsizetype nameStop = nameEnd(text, nameStart, size);
        if (nameStop == nameStart) {
            styles[i++] = Default;
            continue;
        }
        const char tagStyle = isKnown(text + nameStart, nameStop - nameStart) ? Tag : UnknownTag;
        const bool script = !closing && nameStop - nameStart == 6 &&
                            QByteArray(text + nameStart, 6).toLower() == QByteArrayLiteral("script");
        fill(styles, i, nameStop, tagStyle);
        i = nameStop;
        bool selfClosed = false;
        bool afterEquals = false;
        while (i < size) {
            const char t = text[i];
            if (t == '>') {
                styles[i++] = tagStyle;
                break;
            }
            if (t == '<')
                break;
            if (t == '/' && i + 1 < size && text[i + 1] == '>') {
                fill(styles, i, i + 2, TagEnd);
                i += 2;
                selfClosed = true;
                break;
            }
            if (isSpace(t)) {
                styles[i++] = Other;
                continue;
            }
            if (t == '=') {
                styles[i++] = Other;
                afterEquals = true;
                continue;
            }
            if (afterEquals) {
                afterEquals = false;
                if (t == '"' || t == '\'') {
                    const qsizetype close = find(text, i + 1, size, QByteArrayView(&t, 1));
                    const qsizetype end = close < 0 ? size : close + 1;
                    fill(styles, i, end, t == '"' ? DoubleString : SingleString);
                    i = end;
                    continue;
                }
                qsizetype end = i;
                while (end < size && !isSpace(text[end]) && text[end] != '>' && text[end] != '<')
                    ++end;
                fill(styles, i, end, isDigit(t) ? Number : Value);
                i = end;
                continue;
            }
            if (isNameChar(t)) {
                const qsizetype end = nameEnd(text, i, size);
                fill(styles, i, end, isKnown(text + i, end - i) ? Attribute : UnknownAttribute);
                i = end;
                continue;
            }
            styles[i++] = Other;
        }
        if (script && !selfClosed) {
            const qsizetype close = find(text, i, size, "</script", true);
            const qsizetype end = close < 0 ? size : close;
            fill(styles, i, end, ScriptDefault);
            i = end;
        }
    }
}

qsizetype HtmlStyler::resyncPoint(const char *text, qsizetype at, qsizetype lookBack)
{
    const qsizetype from = std::max<qsizetype>(0, at - lookBack);
    const qsizetype comment = findLast(text, from, at, "<!--");
    if (comment >= 0 && find(text, comment + 4, at, "-->") < 0)
        return comment;
    const qsizetype script = findLast(text, from, at, "<script", true);
    if (script >= 0 && find(text, script, at, "</script", true) < 0)
        return script;
    const qsizetype open = findLast(text, from, at, "<");
    const qsizetype close = findLast(text, from, at, ">");
    return open > close ? open : at;
}
