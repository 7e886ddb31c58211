#include "markup/taginsertion.h"

#include "common/utf8.h"
#include "core/lineends.h"
#include "editor/editcontrol.h"

#include <algorithm>

namespace {

template <typename Char, typename Upper, typename Lower>
bool convertTagCaseImpl(Char *p, qsizetype n, bool upper, Upper toUpper, Lower toLower)
{
    bool inTag = false;
    bool inQuote = false;
    bool visited = false;
    for (qsizetype i = 0; i < n; ++i) {
        const Char c = p[i];
        // Quotes count only inside a tag, so a quotation mark in running text cannot stop the
        // conversion of the tags after it.
        if (c == Char('"')) {
            if (inTag)
                inQuote = !inQuote;
        } else if (c == Char('<')) {
            inTag = true;
        } else if (c == Char('>')) {
            if (!inQuote)
                inTag = false;
        } else if (inTag && !inQuote) {
            p[i] = upper ? toUpper(c) : toLower(c);
            // Set for any character that gets here, even a space or a letter already in the wanted
            // case.
            visited = true;
        }
    }
    return visited;
}

template <typename Char> Char asciiUpper(Char c)
{
    return (c >= Char('a') && c <= Char('z')) ? Char(c - ('a' - 'A')) : c;
}

template <typename Char> Char asciiLower(Char c)
{
    return (c >= Char('A') && c <= Char('Z')) ? Char(c + ('a' - 'A')) : c;
}

} // namespace

bool convertTagCase(QByteArray &buffer, bool upper)
{
    return convertTagCaseImpl(buffer.data(), buffer.size(), upper, asciiUpper<char>, asciiLower<char>);
}

bool convertTagCase(QString &text, bool upper)
{
    return convertTagCaseImpl(reinterpret_cast<char16_t *>(text.data()), text.size(), upper,
                              asciiUpper<char16_t>, asciiLower<char16_t>);
}

void wrapSelection(const QString &opening, const QString &closing, EditControl *edit, int caseMode)
{
    const int anchor = edit->selection(EditControl::AnchorSel);
    const int cursor = edit->selection(EditControl::CursorSel);
    // In the buffer a CR LF of the opening or closing text is one line break;
    // the selection goes back as it was, carriage returns of its own and all.
    const QByteArray openingInBuffer = withLfLineEnds(opening.toUtf8());
    QString buffer = QString::fromUtf8(openingInBuffer) + edit->selectedText() +
                     QString::fromUtf8(withLfLineEnds(closing.toUtf8()));
    if (caseMode == TagsUpper || caseMode == TagsLower)
        convertTagCase(buffer, caseMode == TagsUpper);

    edit->disableRefresh();
    edit->beginUndoGroup();
    edit->insertAsIs(buffer.toUtf8());
    edit->endUndoGroup();
    edit->enableRefresh();

    const int shift = int(Utf8::characterCount(openingInBuffer.constData(), openingInBuffer.size()));
    edit->setSelection(anchor + shift, cursor + shift);
}
