#include "editor/htmlstyler.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':' || c == '.';
}

bool isValueChar(char c)
{
    return isNameChar(c) || static_cast<unsigned char>(c) >= 0x80 || c == '!' || c == '#';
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

bool isDeclaration(const char *name, qsizetype length)
{
    static const QByteArrayView kDeclarations[] = {"DOCTYPE", "ELEMENT", "ATTLIST", "ENTITY", "NOTATION"};
    const QByteArrayView word(name, length);
    return std::find(std::begin(kDeclarations), std::end(kDeclarations), word) != std::end(kDeclarations);
}

// The lexer takes the rest of an unknown tag as its name: attributes, values,
// quotes and all, up to its end or the next '<'. Stopped by a '<', it resumes
// the tag after a declaration there. Returns where the tag ends.
qsizetype unknownTagRest(const char *text, qsizetype from, qsizetype size, char *styles, bool &resumed)
{
    qsizetype end = from;
    while (end < size && text[end] != '>' && text[end] != '<')
        ++end;
    resumed = end < size && text[end] == '<';
    if (end < size && text[end] == '>')
        ++end;
    fill(styles, from, end, HtmlStyler::UnknownTag);
    return end;
}

// An entity from the '&' at i; returns where it ends.
qsizetype styleEntity(const char *text, qsizetype i, qsizetype size, char *styles)
{
    qsizetype j = i + 1;
    if (j < size && text[j] == '#')
        ++j;
    const qsizetype end = nameEnd(text, j, size);
    if (end > j && end < size && text[end] == ';') {
        fill(styles, i, end + 1, HtmlStyler::Entity);
        return end + 1;
    }
    if (end >= size) {
        // Cut off by the end of the text, it is still an entity being typed.
        fill(styles, i, size, HtmlStyler::Entity);
        return size;
    }
    // The lexer marks a stray ampersand, what follows it and the character that
    // stops it (a '<' too, which then starts no tag) as an error.
    const qsizetype stop = end < size ? end + 1 : end;
    fill(styles, i, stop, HtmlStyler::UnknownTag);
    return stop;
}

// A construct from its opening at i to its closing string, or to the end of
// the text when it is not closed; returns where it ends.
qsizetype styleUpTo(const char *text, qsizetype i, qsizetype size, char *styles, qsizetype opening,
                    QByteArrayView closing, char style)
{
    const qsizetype close = find(text, i + opening, size, closing);
    const qsizetype end = close < 0 ? size : close + closing.size();
    fill(styles, i, end, style);
    return end;
}

// The words of a declaration after its command, from i up to its '>' or a
// '<': the first is its parameter, later ones are plain, and quoted strings
// have styles of their own. Returns where they end.
qsizetype styleDeclarationWords(const char *text, qsizetype i, qsizetype size, char *styles)
{
    bool first = true;
    while (i < size && text[i] != '>' && text[i] != '<') {
        const char t = text[i];
        if (t == '"' || t == '\'') {
            const qsizetype close = find(text, i + 1, size, QByteArrayView(&t, 1));
            const qsizetype end = close < 0 ? size : close + 1;
            fill(styles, i, end, t == '"' ? HtmlStyler::SgmlDoubleString : HtmlStyler::SgmlSimpleString);
            i = end;
            first = false;
            continue;
        }
        if (isSpace(t)) {
            styles[i++] = HtmlStyler::SgmlDefault;
            continue;
        }
        qsizetype end = i;
        while (end < size && !isSpace(text[end]) && text[end] != '>' && text[end] != '<' &&
               text[end] != '"' && text[end] != '\'')
            ++end;
        fill(styles, i, end, first ? HtmlStyler::SgmlParameter : HtmlStyler::SgmlDefault);
        first = false;
        i = end;
    }
    return i;
}

// A declaration from the "<!" at i, up to and with its '>', or up to a '<';
// returns where it ends.
qsizetype styleDeclaration(const char *text, qsizetype i, qsizetype size, char *styles)
{
    fill(styles, i, i + 2, HtmlStyler::SgmlDefault);
    const qsizetype command = nameEnd(text, i + 2, size);
    if (isDeclaration(text + i + 2, command - i - 2)) {
        fill(styles, i + 2, command, HtmlStyler::SgmlCommand);
        i = styleDeclarationWords(text, command, size, styles);
    } else {
        // The lexer knows its declarations by their upper-case names only.
        qsizetype end = i + 2;
        while (end < size && text[end] != '>' && text[end] != '<')
            ++end;
        fill(styles, i + 2, end, HtmlStyler::SgmlError);
        i = end;
    }
    if (i < size && text[i] == '>')
        styles[i++] = HtmlStyler::SgmlDefault;
    return i;
}

// An attribute's value from i, just after its '=' and any blanks: a quoted
// string, or a bare value and the character that ends it. Returns where it ends.
qsizetype styleValue(const char *text, qsizetype i, qsizetype size, char *styles)
{
    const char t = text[i];
    if (t == '"' || t == '\'') {
        const qsizetype close = find(text, i + 1, size, QByteArrayView(&t, 1));
        const qsizetype end = close < 0 ? size : close + 1;
        fill(styles, i, end, t == '"' ? HtmlStyler::DoubleString : HtmlStyler::SingleString);
        return end;
    }
    // An unquoted value runs as far as the lexer lets it ("90%" stops at
    // the '%'), a number when it starts with a digit.
    qsizetype end = i;
    while (end < size && isValueChar(text[end]))
        ++end;
    fill(styles, i, end, isDigit(t) ? HtmlStyler::Number : HtmlStyler::Value);
    const bool valueGiven = end > i;
    i = end;
    // The character that ends it is the tag's, whatever it would start
    // elsewhere ("x/>" closes no tag); only '>' and '<' keep their meaning.
    if (valueGiven && i < size && text[i] != '>' && text[i] != '<')
        styles[i++] = HtmlStyler::Other;
    return i;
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
    bool inUnknownTag = false;
    while (i < size) {
        const bool resume = std::exchange(inUnknownTag, false);
        const char c = text[i];
        if (c == '&') {
            i = styleEntity(text, i, size, styles);
            continue;
        }
        if (c != '<') {
            styles[i++] = Default;
            continue;
        }
        const char next = i + 1 < size ? text[i + 1] : '\0';
        if (next == '!' && i + 3 < size && text[i + 2] == '-' && text[i + 3] == '-') {
            i = styleUpTo(text, i, size, styles, 4, "-->", Comment);
        } else if (next == '!') {
            i = styleDeclaration(text, i, size, styles);
            // Met inside an unknown tag, the declaration gives the rest of the tag back to it.
            if (resume)
                i = unknownTagRest(text, i, size, styles, inUnknownTag);
        } else if (next == '?') {
            i = styleUpTo(text, i, size, styles, 2, "?>", XmlStart);
        } else {
            i = styleTag(text, i, size, styles, inUnknownTag);
        }
    }
}

qsizetype HtmlStyler::styleTag(const char *text, qsizetype i, qsizetype size, char *styles,
                               bool &inUnknownTag) const
{
    const bool closing = i + 1 < size && text[i + 1] == '/';
    const qsizetype nameStart = i + 1 + (closing ? 1 : 0);
    const qsizetype nameStop = nameEnd(text, nameStart, size);
    // A '<' without a name ("1 < 2") starts what the lexer takes as an unknown tag.
    const char tagStyle =
        nameStop > nameStart && isKnown(text + nameStart, nameStop - nameStart) ? Tag : UnknownTag;
    const bool script = !closing && nameStop - nameStart == 6 &&
                        QByteArray(text + nameStart, 6).toLower() == QByteArrayLiteral("script");
    fill(styles, i, nameStop, tagStyle);
    i = std::max(nameStop, i + 1);
    if (tagStyle == UnknownTag)
        return unknownTagRest(text, i, size, styles, inUnknownTag);
    bool selfClosed = false;
    i = styleAttributes(text, i, size, styles, tagStyle, selfClosed);
    if (script && !selfClosed) {
        const qsizetype close = find(text, i, size, "</script", true);
        const qsizetype end = close < 0 ? size : close;
        fill(styles, i, end, ScriptDefault);
        i = end;
    }
    return i;
}

qsizetype HtmlStyler::styleAttributes(const char *text, qsizetype i, qsizetype size, char *styles,
                                      char tagStyle, bool &selfClosed) const
{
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
            i = styleValue(text, i, size, styles);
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
    return i;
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
