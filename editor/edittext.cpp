#include "editor/edittext.h"

#include "common/utf8.h"
#include "core/lineends.h"
#include "editor/bufferaccess.h"
#include "editor/softbreaktext.h"

#include <algorithm>
#include <utility>

int EditText::selection(SelectionPart part) const
{
    const BufferByte anchor = bufferAnchor();
    const BufferByte cursor = bufferCaret();
    BufferByte at = cursor;
    switch (part) {
    case MinSel:
        at = std::min(anchor, cursor);
        break;
    case MaxSel:
        at = std::max(anchor, cursor);
        break;
    case AnchorSel:
        at = anchor;
        break;
    case CursorSel:
        break;
    }
    return int(softBreakText().charOf(at).value());
}

void EditText::setSelection(int anchor, int cursor)
{
    selectBuffer(softBreakText().bufferOf(TextChar(anchor)), softBreakText().bufferOf(TextChar(cursor)));
}

int EditText::textLength() const
{
    return int(softBreakText().charLength().value());
}

int EditText::lineCount() const
{
    return int(softBreakText().lineCount());
}

int EditText::lineFromChar(int position) const
{
    return int(softBreakText().lineOf(TextChar(position)));
}

int EditText::charFromLine(int line) const
{
    return int(softBreakText().lineStart(line).value());
}

int EditText::lineLength(int line) const
{
    return int(softBreakText().lineLength(line));
}

long EditText::bytePos(int charPos) const
{
    return long(softBreakText().byteOf(softBreakText().bufferOf(TextChar(charPos))).value());
}

int EditText::charPos(long bytePos) const
{
    return int(softBreakText().charOf(softBreakText().bufferOf(TextByte(bytePos))).value());
}

QByteArray EditText::text() const
{
    return softBreakText().text();
}

QByteArray EditText::textView() const
{
    if (softBreakText().hasSoftBreaks())
        return text();
    const qint64 length = buffer().length();
    const char *data = buffer().range(0, length);
    return data ? QByteArray::fromRawData(data, qsizetype(length)) : QByteArray();
}

bool EditText::textViewCopies() const
{
    return softBreakText().hasSoftBreaks();
}

QString EditText::textString() const
{
    return QString::fromUtf8(text());
}

QByteArray EditText::textRange(int start, int count) const
{
    return softBreakText().bytes(softBreakText().bufferOf(TextChar(start)),
                                 softBreakText().bufferOf(TextChar(start + std::max(count, 0))));
}

QByteArray EditText::textBytes(long from, long count) const
{
    return softBreakText().bytes(softBreakText().bufferOf(TextByte(from)),
                                 softBreakText().bufferOf(TextByte(from + std::max(count, 0L))));
}

QString EditText::selectedText() const
{
    const int from = selection(MinSel);
    return QString::fromUtf8(textRange(from, selection(MaxSel) - from));
}

int EditText::formatTextLength(int start, int count) const
{
    const QByteArray range = textRange(start, count);
    return static_cast<int>(range.size() + range.count('\n'));
}

QByteArray EditText::exportText(int *position, int maxBytes) const
{
    TextChar at(*position);
    QByteArray out = softBreakText().exportText(&at, maxBytes);
    *position = int(at.value());
    return out;
}

void EditText::insert(const QString &text)
{
    insertUtf8(text.toUtf8());
}

void EditText::insertUtf8(const QByteArray &utf8)
{
    replaceSelection(withLfLineEnds(utf8));
}

void EditText::deleteRange(int start, int count)
{
    replaceRange(start, count, QByteArray());
}

void EditText::replaceRange(int start, int count, const QByteArray &utf8)
{
    replace(softBreakText().bufferOf(TextChar(start)),
            softBreakText().bufferOf(TextChar(start + std::max(count, 0))), withLfLineEnds(utf8));
}

void EditText::insertAsIs(const QByteArray &utf8)
{
    replaceSelection(utf8);
}

void EditText::replaceRangeAsIs(int start, int count, const QByteArray &utf8)
{
    replace(softBreakText().bufferOf(TextChar(start)),
            softBreakText().bufferOf(TextChar(start + std::max(count, 0))), utf8);
}

void EditText::importText(int *position, const QByteArray &text)
{
    const BufferByte at = softBreakText().bufferOf(TextChar(*position));
    replace(at, at, text);
    *position += int(Utf8::characterCount(text.constData(), text.size()));
}

void EditText::replace(BufferByte from, BufferByte to, const QByteArray &text)
{
    softBreakText().replace(from, to, text, pieceBytes());
    changedHere();
}

QString EditText::rowProblem() const
{
    return softBreakText().problem();
}
