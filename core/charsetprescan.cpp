/*
 * Scans the start of a page for the label of its character set and returns it in lower case, or an
 * empty array. A one-use Prescan object holds a capped view of the bytes and one read position
 * that its helpers move forward. run() tries the XML declaration first, then steps from tag to
 * tag, handing each meta tag to meta(), which pulls attributes one at a time through attribute()
 * and value(). Reaching the end of the view doubles as the sign that a tag was cut off, so the
 * position must stay on a tag's ">" until run() has checked it.
 */
#include "core/charsetprescan.h"

#include <QList>

#include <optional>

namespace {

// HTML's own white space set. It leaves out the vertical tab, which the C library's isspace would
// accept.
bool isSpace(char c)
{
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

// ASCII only and independent of the locale, so bytes from 0x80 up pass unchanged whatever set the
// page uses.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

bool isLetter(char c)
{
    return lower(c) >= 'a' && lower(c) <= 'z';
}

QByteArray trimmedLabel(QByteArrayView label)
{
    return label.trimmed().toByteArray();
}

// The label after "charset=" in a content attribute's value (already in
// lower case); empty when there is none.
QByteArray charsetFromContent(QByteArrayView value)
{
    qsizetype position = 0;
    for (;;) {
        const qsizetype found = value.indexOf("charset", position);
        if (found < 0)
            return {};
        // Searching resumes after this word when no "=" follows it: in "charset charset=utf-8" the
        // first hit fails and the second gives the label.
        position = found + 7;
        qsizetype i = position;
        while (i < value.size() && isSpace(value.at(i)))
            ++i;
        if (i == value.size() || value.at(i) != '=')
            continue;
        ++i;
        while (i < value.size() && isSpace(value.at(i)))
            ++i;
        if (i == value.size())
            return {};
        const char quote = value.at(i);
        if (quote == '"' || quote == '\'') {
            // An opening quote without its partner yields no label, rather than the rest of the
            // value.
            const qsizetype close = value.indexOf(quote, i + 1);
            return close < 0 ? QByteArray() : trimmedLabel(value.sliced(i + 1, close - i - 1));
        }
        // An unquoted label ends at white space or ";". In "text/html; charset=utf-8" the word is
        // found at 11, the label starts at 19 and ends at 24.
        qsizetype end = i;
        while (end < value.size() && !isSpace(value.at(end)) && value.at(end) != ';')
            ++end;
        return trimmedLabel(value.sliced(i, end - i));
    }
}

// Walks the bytes as a browser's prescan does. Running out of bytes inside a
// tag ends the scan: a declaration cut off at the limit does not count.
class Prescan {
public:
    // Keeps a view and copies nothing, so the caller's bytes must outlive the object.
    explicit Prescan(QByteArrayView bytes) : m_bytes(bytes.first(qMin(bytes.size(), kCharsetPrescanLength)))
    {
    }

    QByteArray run()
    {
        if (std::optional<QByteArray> encoding = xmlDeclarationEncoding())
            return *encoding;
        // The order of the branches matters: comments are tested before the general "<!" case, and
        // meta before other tags, because the later tests would match them too.
        while (m_position < m_bytes.size()) {
            if (startsWith("<!--")) {
                // The dashes of "<!--" may be those of "-->".
                const qsizetype close = m_bytes.indexOf("-->", m_position + 2);
                if (close < 0)
                    return {};
                // Stops on the ">" of "-->", which the step at the end of the loop passes. For
                // "<!-->" at 0, the match is at 2 and scanning goes on at 5.
                m_position = close + 2;
            } else if (startsWith("<meta") && m_position + 5 < m_bytes.size() &&
                       (isSpace(m_bytes.at(m_position + 5)) || m_bytes.at(m_position + 5) == '/')) {
                // Passes "<meta" and the one space or slash after it. That byte is required so
                // that "<metadata" is handled as an ordinary tag.
                m_position += 6;
                const std::optional<QByteArray> label = meta();
                // Tested before the label is used, since a tag without its ">" must not count even
                // if its charset was read.
                if (atEnd())
                    return {};
                if (label)
                    return *label;
            } else if (enterTag()) {
                while (!atEnd() && !isSpace(byte()) && byte() != '>')
                    ++m_position;
                // Reads the attributes only to discard them, so that a ">" or "<meta" inside a
                // quoted value is not taken for markup.
                while (attribute()) {
                }
                if (atEnd())
                    return {};
            } else if (startsWith("<!") || startsWith("</") || startsWith("<?")) {
                const qsizetype close = m_bytes.indexOf('>', m_position);
                if (close < 0)
                    return {};
                m_position = close;
            }
            // Passes the ">" that the branches stop on, or one byte of plain text.
            ++m_position;
        }
        return {};
    }

private:
    struct Attribute {
        QByteArray name;
        QByteArray value;
    };

    [[nodiscard]] bool atEnd() const { return m_position >= m_bytes.size(); }
    [[nodiscard]] char byte() const { return m_bytes.at(m_position); }

    bool startsWith(const char *lowerText) const
    {
        qsizetype i = m_position;
        for (const char *c = lowerText; *c; ++c, ++i) {
            if (i >= m_bytes.size() || lower(m_bytes.at(i)) != *c)
                return false;
        }
        return true;
    }

    // At "<" and a letter, or "</" and a letter: moves to the letter.
    bool enterTag()
    {
        // Reads the current byte unchecked, so the position must be inside the view. On failure
        // the position is left alone for the branches that follow.
        if (byte() != '<')
            return false;
        qsizetype i = m_position + 1;
        if (i < m_bytes.size() && m_bytes.at(i) == '/')
            ++i;
        if (i >= m_bytes.size() || !isLetter(m_bytes.at(i)))
            return false;
        m_position = i;
        return true;
    }

    void skipSpaces()
    {
        while (!atEnd() && isSpace(byte()))
            ++m_position;
    }

    // The next attribute of a tag, names and values in lower case; nothing at
    // the tag's ">" or at the end of the bytes.
    std::optional<Attribute> attribute()
    {
        while (!atEnd() && (isSpace(byte()) || byte() == '/'))
            ++m_position;
        if (atEnd() || byte() == '>')
            return std::nullopt;
        Attribute attribute;
        for (;;) {
            if (atEnd())
                return std::nullopt;
            const char c = byte();
            // A "=" before any name character becomes part of the name, which also guarantees that
            // each call moves forward.
            if (c == '=' && !attribute.name.isEmpty()) {
                ++m_position;
                return value(attribute);
            }
            // The delimiter stays unread: the next call skips a "/" and stops at a ">".
            if (c == '/' || c == '>')
                return attribute;
            if (isSpace(c))
                break;
            attribute.name += lower(c);
            ++m_position;
        }
        skipSpaces();
        if (atEnd())
            return std::nullopt;
        // Without "=" after the spaces, the position is already on the next attribute or the tag's
        // end, and this one has an empty value.
        if (byte() != '=')
            return attribute;
        ++m_position;
        return value(attribute);
    }

    // Called just past the "=". Fills in the value and returns a copy of the attribute, or nothing
    // when the bytes run out first.
    std::optional<Attribute> value(Attribute &attribute)
    {
        skipSpaces();
        if (atEnd())
            return std::nullopt;
        const char quote = byte();
        if (quote == '"' || quote == '\'') {
            for (++m_position; !atEnd(); ++m_position) {
                if (byte() == quote) {
                    ++m_position;
                    return attribute;
                }
                attribute.value += lower(byte());
            }
            return std::nullopt;
        }
        // As in "charset=>": the value is empty and the ">" is left to end the tag.
        if (quote == '>')
            return attribute;
        for (; !atEnd(); ++m_position) {
            // A "/" does not end an unquoted value, so "charset=utf-8/>" gives "utf-8/".
            if (isSpace(byte()) || byte() == '>')
                return attribute;
            attribute.value += lower(byte());
        }
        return std::nullopt;
    }

    // The label a <meta> tag declares, if it declares one.
    std::optional<QByteArray> meta()
    {
        QList<QByteArray> seen;
        bool gotPragma = false;
        std::optional<bool> needPragma;
        std::optional<QByteArray> charset;
        while (const std::optional<Attribute> attribute = this->attribute()) {
            // The first of several attributes with one name wins; later ones are ignored.
            if (seen.contains(attribute->name))
                continue;
            seen.append(attribute->name);
            if (attribute->name == "http-equiv") {
                gotPragma = gotPragma || attribute->value == "content-type";
            } else if (attribute->name == "content" && !charset) {
                QByteArray label = charsetFromContent(attribute->value);
                if (!label.isEmpty()) {
                    charset = std::move(label);
                    needPragma = true;
                }
            } else if (attribute->name == "charset" && !charset) {
                // Set even when the label is empty, which keeps a later content attribute from
                // supplying one.
                charset = trimmedLabel(attribute->value);
                needPragma = false;
            }
        }
        if (!needPragma || (*needPragma && !gotPragma) || charset->isEmpty())
            return std::nullopt;
        return charset;
    }

    // An XML declaration at the very start: <?xml version="1.0" encoding="...">.
    [[nodiscard]] std::optional<QByteArray> xmlDeclarationEncoding() const
    {
        if (!m_bytes.startsWith("<?xml") || m_bytes.size() < 6 || !isSpace(m_bytes.at(5)))
            return std::nullopt;
        const qsizetype close = m_bytes.indexOf("?>");
        if (close < 0)
            return std::nullopt;
        // Cuts the view at "?>" so that an "encoding" later in the page cannot match.
        const QByteArrayView declaration = m_bytes.first(close);
        const qsizetype found = declaration.indexOf("encoding");
        if (found < 0)
            return std::nullopt;
        qsizetype i = found + 8;
        while (i < close && isSpace(declaration.at(i)))
            ++i;
        if (i == close || declaration.at(i) != '=')
            return std::nullopt;
        ++i;
        while (i < close && isSpace(declaration.at(i)))
            ++i;
        if (i == close || (declaration.at(i) != '"' && declaration.at(i) != '\''))
            return std::nullopt;
        // The closing quote must be the same character as the opening one. With encoding="UTF-8"
        // where the word is found at 20, the quotes are at 29 and 35, and five bytes are taken.
        const qsizetype end = declaration.indexOf(declaration.at(i), i + 1);
        if (end < 0)
            return std::nullopt;
        // Lowered here because this path does not go through attribute(), which lowers the others.
        QByteArray label = trimmedLabel(declaration.sliced(i + 1, end - i - 1)).toLower();
        // Returning nothing instead of an empty label lets run() go on to look for a meta tag.
        if (label.isEmpty())
            return std::nullopt;
        return label;
    }

    QByteArrayView m_bytes;
    // Index of the next unread byte; equal to the size once the bytes have run out.
    qsizetype m_position = 0;
};

} // namespace

QByteArray prescanCharset(QByteArrayView bytes)
{
    return Prescan(bytes).run();
}
