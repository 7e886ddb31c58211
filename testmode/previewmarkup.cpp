#include "testmode/previewmarkup.h"

#include "common/utf8.h"

#include <QList>

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// ASCII only, on purpose: a "<" before anything else, as in "a <3", begins no start tag and stays
// text.
bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Names are compared in lower case; the lists below are sorted for a binary search.
template <std::size_t N> bool isIn(const char *const (&names)[N], const QByteArray &name)
{
    // The name must already be in lower case, as nameAt gives it; "LI" would not be found.
    return std::binary_search(std::begin(names), std::end(names), name.constData(),
                              [](const char *a, const char *b) { return std::strcmp(a, b) < 0; });
}

constexpr const char *kVoid[] = {"area",  "base",  "basefont", "bgsound", "br",    "col",    "embed",
                                 "frame", "hr",    "image",    "img",     "input", "keygen", "link",
                                 "meta",  "param", "source",   "track",   "wbr"};
// Their text is no markup: no tag starts before their own end tag.
constexpr const char *kRawText[] = {"iframe", "noembed",  "noframes", "noscript", "script",
                                    "style",  "textarea", "title",    "xmp"};
// Start tags that close an open p first.
constexpr const char *kClosesP[] = {
    "address", "article", "aside",    "blockquote", "center", "dd",      "details", "dialog",  "dir",  "div",
    "dl",      "dt",      "fieldset", "figcaption", "figure", "footer",  "form",    "h1",      "h2",   "h3",
    "h4",      "h5",      "h6",       "header",     "hgroup", "hr",      "li",      "listing", "main", "menu",
    "nav",     "ol",      "p",        "plaintext",  "pre",    "section", "summary", "table",   "ul",   "xmp"};
// What may stand in a head; anything else ends it.
constexpr const char *kHeadContent[] = {"base",     "basefont", "bgsound", "head",     "link", "meta",
                                        "noscript", "script",   "style",   "template", "title"};
// HTML elements that end the SVG or MathML around them.
constexpr const char *kLeavesForeign[] = {
    "b",     "big",   "blockquote", "body",   "br",   "center", "code",  "dd", "div",  "dl",   "dt",
    "em",    "embed", "h1",         "h2",     "h3",   "h4",     "h5",    "h6", "head", "hr",   "i",
    "img",   "li",    "listing",    "menu",   "meta", "nobr",   "ol",    "p",  "pre",  "ruby", "s",
    "small", "span",  "strike",     "strong", "sub",  "sup",    "table", "tt", "u",    "ul",   "var"};
constexpr const char *kHeadings[] = {"h1", "h2", "h3", "h4", "h5", "h6"};

// A strcmp that can run at compile time. It compares as unsigned char, as strcmp does, so the
// order checked here is the order isIn searches by.
constexpr bool precedes(const char *a, const char *b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
}

template <std::size_t N> constexpr bool isSorted(const char *const (&names)[N])
{
    for (std::size_t i = 1; i < N; ++i) {
        // Strictly rising, so a name entered twice fails as well as one out of place.
        if (!precedes(names[i - 1], names[i]))
            return false;
    }
    return true;
}

// A name out of order would not fail at run time; the search would just miss it now and then, and
// elements would get wrong extents. A new list given to isIn belongs in this check.
static_assert(isSorted(kVoid) && isSorted(kRawText) && isSorted(kClosesP) && isSorted(kHeadContent) &&
                  isSorted(kLeavesForeign) && isSorted(kHeadings),
              "the name lists are searched by halves");

// Where looking for an open element stops: it cannot be closed from inside these.
const std::initializer_list<const char *> kScope = {"applet", "caption", "html",     "marquee", "object",
                                                    "table",  "td",      "template", "th",      "button"};
// The list elements are stops, so an item of an inner list leaves the outer item open: in
// "<ul><li><ul><li>" the second li meets the inner ul first and closes nothing. A div is no stop,
// so "<li><div><li>" closes both the div and the first li.
const std::initializer_list<const char *> kListScope = {"applet", "body",    "button",   "caption", "dir",
                                                        "html",   "marquee", "menu",     "object",  "ol",
                                                        "table",  "td",      "template", "th",      "ul"};
const std::initializer_list<const char *> kDefinitionScope = {"applet", "body", "button",   "caption",
                                                              "dl",     "html", "marquee",  "object",
                                                              "table",  "td",   "template", "th"};
// Stopping at table keeps the rows and sections of a nested table from closing those of the table
// around it.
const std::initializer_list<const char *> kTableScope = {"html", "table", "template"};
// A new cell closes only a cell of its own row, hence tr as a further stop.
const std::initializer_list<const char *> kRowScope = {"html", "table", "template", "tr"};
// End tags of a table's parts close what is open inside them, cells included.
const std::initializer_list<const char *> kTableParts = {"caption", "table", "tbody", "td",
                                                         "tfoot",   "th",    "thead", "tr"};

// A plain walk through the names, so these lists need no order.
bool isAny(const QByteArray &name, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(), [&name](const char *n) { return name == n; });
}

class Marker {
public:
    explicit Marker(QByteArrayView text) : m_data(text.data()), m_size(text.size())
    {
        // Room for the marks, a guess that only spares reallocations; the copy grows past it if
        // need be.
        m_out.reserve(m_size + m_size / 4 + 64);
    }

    PreviewMarkup run()
    {
        while (m_pos < m_size) {
            const void *lt = std::memchr(m_data + m_pos, '<', std::size_t(m_size - m_pos));
            if (!lt) {
                advanceTo(m_size);
                break;
            }
            // markup() expects m_pos on the "<". Each of its branches moves at least one byte on,
            // or this loop would not end.
            advanceTo(static_cast<const char *>(lt) - m_data);
            markup();
        }
        // What is still open holds the end of the text too.
        closeAbove(0, m_chars + 1);
        // Text is copied in stretches, up to each mark; this is the stretch after the last one, or
        // the whole text when nothing was marked.
        m_out.append(m_data + m_copied, m_size - m_copied);
        return {std::move(m_out), std::move(m_elements)};
    }

private:
    // element is an index into m_elements, where the end is filled in on closing. foreign is set
    // for svg and math and passed on to what opens inside them, so looking at the top of the stack
    // is enough.
    struct Open {
        int element;
        QByteArray name;
        bool foreign;
    };

    // Past the end it gives '\0', which matches none of the characters looked for, so looking
    // ahead needs no check of its own.
    [[nodiscard]] char at(qsizetype i) const { return i < m_size ? m_data[i] : '\0'; }

    // The one place where m_pos moves, so that m_chars stays in step. It goes forward only. In
    // "é<p>" the tag stands at byte 2 but at character 1.
    void advanceTo(qsizetype to)
    {
        m_chars += int(Utf8::characterCount(m_data + m_pos, to - m_pos));
        m_pos = to;
    }

    // The index just after needle from from on; the end of the text when it is not there.
    qsizetype after(const char *needle, qsizetype from) const
    {
        const QByteArrayView rest(m_data + from, m_size - from);
        const qsizetype found = rest.indexOf(QByteArrayView(needle));
        return found < 0 ? m_size : from + found + qsizetype(std::strlen(needle));
    }

    [[nodiscard]] bool inForeign() const { return !m_open.empty() && m_open.back().foreign; }

    void markup()
    {
        const char next = at(m_pos + 1);
        if (isAsciiLetter(next)) {
            startTag();
        } else if (next == '/' && isAsciiLetter(at(m_pos + 2))) {
            endTag();
        } else if (next == '!' && QByteArrayView(m_data + m_pos, m_size - m_pos).startsWith("<!--")) {
            comment();
        } else if (next == '!' && inForeign() &&
                   QByteArrayView(m_data + m_pos, m_size - m_pos).startsWith("<![CDATA[")) {
            // CDATA counts only inside SVG or MathML; elsewhere the same bytes take the next
            // branch and end at the first ">". The 9 is the length of "<![CDATA[".
            advanceTo(after("]]>", m_pos + 9));
        } else if (next == '!' || next == '?' || next == '/') {
            // A doctype, "<?" or a malformed end tag such as "</3>" runs to the first ">", quotes
            // or not. The search begins at the third character, so "</>" is skipped as a whole.
            advanceTo(after(">", m_pos + 2));
        } else {
            advanceTo(m_pos + 1);
        }
    }

    void comment()
    {
        const qsizetype body = m_pos + 4;
        // "<!-->" and "<!--->" are complete comments to an HTML parser. Without these two cases
        // the search below would run on to a later "-->" and hide the tags between.
        if (at(body) == '>') {
            advanceTo(body + 1);
        } else if (at(body) == '-' && at(body + 1) == '>') {
            advanceTo(body + 2);
        } else {
            // Either ending closes a comment, whichever comes first. A missing one counts as the
            // end of the text, so an unclosed comment takes in all the rest.
            advanceTo(std::min(after("-->", body), after("--!>", body)));
        }
    }

    // From the end of a tag's name: its attributes, quoted values and all, up to its ">".
    qsizetype tagEnd(qsizetype from, bool *selfClosing) const
    {
        qsizetype i = from;
        *selfClosing = false;
        while (i < m_size) {
            const char c = m_data[i];
            if (c == '>')
                return i + 1;
            // The last slash decides, and only with ">" right behind it: "<g/>" closes itself, "<g
            // / >" does not.
            if (c == '/') {
                *selfClosing = at(i + 1) == '>';
                ++i;
                continue;
            }
            if (isSpace(c)) {
                ++i;
                continue;
            }
            // An attribute's name, then perhaps "=" and its value.
            ++i;
            while (i < m_size && !isSpace(m_data[i]) && m_data[i] != '/' && m_data[i] != '>' &&
                   m_data[i] != '=')
                ++i;
            qsizetype j = i;
            while (j < m_size && isSpace(m_data[j]))
                ++j;
            // i still stands just after the name, so an attribute without a value goes on from
            // there and the spaces are read again by the outer loop.
            if (at(j) != '=')
                continue;
            ++j;
            while (j < m_size && isSpace(m_data[j]))
                ++j;
            const char quote = at(j);
            if (quote == '"' || quote == '\'') {
                // A ">" inside quotes does not end the tag: "<a title="x>y">" ends at the second
                // one. With the closing quote missing, the tag runs to the end of the text.
                const void *close = std::memchr(m_data + j + 1, quote, std::size_t(m_size - j - 1));
                i = close ? static_cast<const char *>(close) - m_data + 1 : m_size;
            } else {
                // A slash belongs to an unquoted value, so "<a href=x/>" has the value "x/" and is
                // not self-closing.
                i = j;
                while (i < m_size && !isSpace(m_data[i]) && m_data[i] != '>')
                    ++i;
            }
        }
        return m_size;
    }

    [[nodiscard]] qsizetype nameEnd(qsizetype from) const
    {
        qsizetype i = from;
        while (i < m_size && !isSpace(m_data[i]) && m_data[i] != '/' && m_data[i] != '>')
            ++i;
        return i;
    }

    [[nodiscard]] QByteArray nameAt(qsizetype from, qsizetype to) const
    {
        return QByteArray(m_data + from, to - from).toLower();
    }

    // The open element nearest the top that matches, looking no further than the stops; -1 when none.
    template <typename Match>
    [[nodiscard]] qsizetype findOpen(Match matches, std::initializer_list<const char *> stops) const
    {
        // The match is tried before the stops, so an element that is itself a stop can still be
        // found, as table is for "</table>".
        for (qsizetype i = qsizetype(m_open.size()) - 1; i >= 0; --i) {
            if (matches(m_open[i].name))
                return i;
            if (isAny(m_open[i].name, stops))
                return -1;
        }
        return -1;
    }

    qsizetype findOpen(const char *name, std::initializer_list<const char *> stops) const
    {
        return findOpen([name](const QByteArray &open) { return open == name; }, stops);
    }

    // Closes the open elements from depth on, each ending at end.
    void closeAbove(qsizetype depth, int end)
    {
        // The innermost goes first, and all of them get the same end. Elements below depth stay
        // open.
        while (qsizetype(m_open.size()) > depth) {
            m_elements[std::size_t(m_open.back().element)].end = end;
            m_open.pop_back();
        }
    }

    void closeIfOpen(qsizetype depth, int end)
    {
        // findOpen's -1 must not reach closeAbove, which would go on popping an empty stack.
        if (depth >= 0)
            closeAbove(depth, end);
    }

    [[nodiscard]] bool topIs(std::initializer_list<const char *> names) const
    {
        return !m_open.empty() && isAny(m_open.back().name, names);
    }

    // What a start tag closes before it opens, as an HTML parser closes it.
    void closeImplied(const QByteArray &name, int at)
    {
        // The steps build on each other, each working on the stack the one before has left. A head
        // is looked for without stops, at whatever depth: in "<head><title>x</title><p>" it ends
        // at the "<" of the p.
        if (!isIn(kHeadContent, name))
            closeIfOpen(findOpen("head", {}), at);
        if (isIn(kClosesP, name))
            closeIfOpen(findOpen("p", kScope), at);
        // Only a heading directly on top gives way: "<h1>a<h2>" closes the h1, "<h1><b><h2>"
        // leaves it open.
        if (isIn(kHeadings, name) && !m_open.empty() && isIn(kHeadings, m_open.back().name))
            closeAbove(qsizetype(m_open.size()) - 1, at);
        if (name == "li")
            closeIfOpen(findOpen("li", kListScope), at);
        else if (name == "dd" || name == "dt")
            closeIfOpen(
                findOpen([](const QByteArray &n) { return n == "dd" || n == "dt"; }, kDefinitionScope), at);
        else if (name == "tr")
            closeIfOpen(findOpen("tr", kTableScope), at);
        else if (name == "td" || name == "th")
            closeIfOpen(findOpen([](const QByteArray &n) { return n == "td" || n == "th"; }, kRowScope), at);
        else if (name == "tbody" || name == "thead" || name == "tfoot")
            closeIfOpen(
                findOpen([](const QByteArray &n) { return n == "tbody" || n == "thead" || n == "tfoot"; },
                         kTableScope),
                at);
        else if (name == "a" || name == "button")
            closeIfOpen(findOpen(name.constData(), kScope), at);
        // The option goes first because it lies on top of its group: in
        // "<optgroup><option>a<optgroup>" both end where the second group starts.
        if (name == "option" || name == "optgroup") {
            if (topIs({"option"}))
                closeAbove(qsizetype(m_open.size()) - 1, at);
            if (name == "optgroup" && topIs({"optgroup"}))
                closeAbove(qsizetype(m_open.size()) - 1, at);
        }
    }

    void startTag()
    {
        const int start = m_chars;
        const qsizetype nameStop = nameEnd(m_pos + 1);
        const QByteArray name = nameAt(m_pos + 1, nameStop);
        bool selfClosing = false;
        const qsizetype end = tagEnd(nameStop, &selfClosing);

        if (inForeign() && isIn(kLeavesForeign, name)) {
            qsizetype depth = qsizetype(m_open.size());
            while (depth > 0 && m_open[std::size_t(depth - 1)].foreign)
                --depth;
            closeAbove(depth, start);
        }
        const bool foreign = inForeign() || name == "svg" || name == "math";
        if (!foreign)
            closeImplied(name, start);
        // A second html, head or body only adds its attributes to the first.
        const bool repeated = (name == "html" || name == "head" || name == "body") && m_seen.contains(name);
        if (!repeated) {
            m_out.append(m_data + m_copied, nameStop - m_copied);
            m_out.append(' ');
            m_out.append(kSourceOffsetAttribute);
            m_out.append("=\"");
            m_out.append(QByteArray::number(start));
            m_out.append('"');
            m_copied = nameStop;
            m_elements.push_back({start, start, m_open.empty() ? -1 : m_open.back().element, m_pos});
            if (name == "html" || name == "head" || name == "body")
                m_seen.append(name);
        }
        advanceTo(end);
        if (repeated)
            return;
        const int index = int(m_elements.size()) - 1;
        if ((!foreign && isIn(kVoid, name)) || (foreign && selfClosing)) {
            m_elements.back().end = m_chars;
            return;
        }
        m_open.push_back({index, name, foreign});
        if (foreign)
            return;
        if (name == "plaintext")
            advanceTo(m_size);
        else if (isIn(kRawText, name))
            advanceTo(rawTextEnd(name));
    }

    // Where the end tag of a raw text element begins.
    [[nodiscard]] qsizetype rawTextEnd(const QByteArray &name) const
    {
        qsizetype from = m_pos;
        while (from < m_size) {
            const qsizetype close = QByteArrayView(m_data + from, m_size - from).indexOf("</");
            if (close < 0)
                return m_size;
            const qsizetype tag = from + close;
            const qsizetype stop = tag + 2 + name.size();
            // The name must be complete: "</scripts>" does not end a script. The length is
            // compared first, as the name is read without further checks.
            if (stop <= m_size && QByteArray(m_data + tag + 2, name.size()).toLower() == name &&
                (stop == m_size || isSpace(m_data[stop]) || m_data[stop] == '/' || m_data[stop] == '>'))
                return tag;
            from = tag + 2;
        }
        return m_size;
    }

    void endTag()
    {
        const int start = m_chars;
        const qsizetype nameStop = nameEnd(m_pos + 2);
        const QByteArray name = nameAt(m_pos + 2, nameStop);
        bool selfClosing = false;
        advanceTo(tagEnd(nameStop, &selfClosing));
        // Whatever follows them still belongs to the body and the page.
        if (name == "body" || name == "html")
            return;
        // The end tag of a table's part must see past the cells, which are stops in kScope;
        // otherwise "</table>" would be halted by an open td. Other end tags cannot reach out of
        // their cell.
        const auto stops = isAny(name, kTableParts) ? kTableScope : kScope;
        // An end tag of one heading closes an open heading of another level, as in "<h1>x</h3>".
        const qsizetype depth = isIn(kHeadings, name)
                                    ? findOpen([](const QByteArray &n) { return isIn(kHeadings, n); }, stops)
                                    : findOpen(name.constData(), stops);
        if (depth < 0)
            return;
        // What was left open inside ends before the end tag, the element itself after it: in
        // "<div><b>x</div>" the b ends at 9 and the div at 15. A stray end tag has already
        // returned and changes nothing.
        closeAbove(depth + 1, start);
        closeAbove(depth, m_chars);
    }

    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    int m_chars = 0;
    // How many bytes of the source are already in m_out; it lags behind m_pos until the next mark
    // or the end.
    qsizetype m_copied = 0;
    QByteArray m_out;
    std::vector<SourceElement> m_elements;
    std::vector<Open> m_open;
    QList<QByteArray> m_seen;
};

} // namespace

// The text is needed only during the call; the result holds its own copy.
PreviewMarkup markSourceOffsets(QByteArrayView text)
{
    return Marker(text).run();
}

// The elements must be in the order of their starts, as markSourceOffsets leaves them.
int elementAt(const std::vector<SourceElement> &elements, int position)
{
    auto after = std::upper_bound(elements.begin(), elements.end(), position,
                                  [](int pos, const SourceElement &e) { return pos < e.start; });
    // Before the first element this is -1, and the loop is skipped.
    int index = int(after - elements.begin()) - 1;
    // The last element begun before position holds it, or one of its ancestors does.
    while (index >= 0 && position >= elements[std::size_t(index)].end)
        index = elements[std::size_t(index)].parent;
    // In "<p>a<b>c</b>d</p>" the b covers 4 to 12 and the p 0 to 17. Position 12 first finds the
    // b, which ends there, and so goes up to the p.
    return index;
}
