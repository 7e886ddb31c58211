// The text of an edit control as the commands see it: positions counted in
// characters (code points) from 0, a line break one of them; lines; the text
// and its parts as UTF-8 with LF line ends; the export form, which writes
// each line break as CR LF; and edits. Over the text with its soft breaks,
// whose rows it never shows: what holds the selection and makes the edits
// that need the widget (the edit control) comes in through the hooks below.
#pragma once

#include "editor/textoffsets.h"

#include <QByteArray>
#include <QString>

#include <climits>

class BufferAccess;
class SoftBreakText;

class EditText {
public:
    enum SelectionPart { MinSel = 1, MaxSel = 2, AnchorSel = 3, CursorSel = 4 };
    // Positions are ints: a longer text (in UTF-8) could not be addressed.
    static constexpr qint64 kMaxTextBytes = INT_MAX;

    EditText() = default;
    virtual ~EditText() = default;
    EditText(const EditText &) = delete;
    EditText &operator=(const EditText &) = delete;

    // Selection and positions.
    [[nodiscard]] int selection(SelectionPart part) const;
    void setSelection(int anchor, int cursor);
    [[nodiscard]] int textLength() const;
    [[nodiscard]] int lineCount() const;
    [[nodiscard]] int lineFromChar(int position) const;
    [[nodiscard]] int charFromLine(int line) const;
    [[nodiscard]] int lineLength(int line) const;
    // The byte offset of a position in the text's UTF-8, and the position of a byte offset.
    [[nodiscard]] long bytePos(int charPos) const;
    [[nodiscard]] int charPos(long bytePos) const;

    // Reading.
    [[nodiscard]] QByteArray text() const; // the whole text, UTF-8 with LF line ends
    // The text without a copy where the buffer holds it as it is; valid only
    // until the text next changes.
    [[nodiscard]] QByteArray textView() const;
    // Whether textView() makes a copy: then a large text is better read in
    // pieces with textBytes.
    [[nodiscard]] bool textViewCopies() const;
    [[nodiscard]] QString textString() const;
    [[nodiscard]] QByteArray textRange(int start, int count) const;
    // count bytes of the text from byte offset from (see bytePos).
    [[nodiscard]] QByteArray textBytes(long from, long count) const;
    [[nodiscard]] QString selectedText() const;
    [[nodiscard]] int formatTextLength(int start, int count) const; // bytes of the range in export form
    // Appends the export form from *position on, at most maxBytes; advances *position.
    // Returns the bytes copied; a CR LF pair is never split across two calls.
    QByteArray exportText(int *position, int maxBytes = 65535) const;

    // Edits.
    // Replaces the selection (a CR LF pair becomes one line break); cursor after it.
    void insert(const QString &text);
    void insertUtf8(const QByteArray &utf8);
    void deleteRange(int start, int count);
    // Replaces count characters from start with UTF-8 text as one edit.
    void replaceRange(int start, int count, const QByteArray &utf8);
    // The same with text in buffer form, as it stands: for text made from the
    // document's own, whose carriage returns (a page with mixed line ends
    // keeps those of its CR LF pairs) must stay.
    void insertAsIs(const QByteArray &utf8);
    void replaceRangeAsIs(int start, int count, const QByteArray &utf8);
    // Inserts text in buffer form at *position, as is, and advances *position.
    void importText(int *position, const QByteArray &text);

    // Empty while the text and its rows are as they must be; else what is
    // wrong. For tests.
    [[nodiscard]] QString rowProblem() const;

protected:
    [[nodiscard]] virtual SoftBreakText &softBreakText() const = 0;
    [[nodiscard]] virtual const BufferAccess &buffer() const = 0;
    // The selection as the buffer holds it.
    [[nodiscard]] virtual BufferByte bufferAnchor() const = 0;
    [[nodiscard]] virtual BufferByte bufferCaret() const = 0;
    virtual void selectBuffer(BufferByte anchor, BufferByte caret) = 0;
    // Replaces the selection with text in buffer form; the caret after it.
    virtual void replaceSelection(QByteArray text) = 0;
    // The size of the rows a long new line is cut into, as it will be shown.
    [[nodiscard]] virtual qsizetype pieceBytes() const = 0;
    // The text was changed here (not through replaceSelection).
    virtual void changedHere() = 0;

private:
    void replace(BufferByte from, BufferByte to, const QByteArray &text);
};
