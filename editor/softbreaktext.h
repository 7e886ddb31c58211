// A document's text as the buffer holds it: the text itself, and in each line
// longer than kLongLineBytes soft breaks, carriage returns that cut it into
// rows so that Scintilla never lays out a line of megabytes (see
// softBreakPoints). Everything here speaks of the text, not of the rows:
// offsets convert between the text and the buffer, lines are the text's,
// reading leaves the soft breaks out, and every change keeps them where they
// may stand: never beside a line break, never beside each other, never at
// either end of the buffer. The buffer holds LF line ends, so a CR in it is a
// soft break, unless the text came with lone CRs of its own; such a text gets
// none.
#pragma once

#include "editor/bufferaccess.h"
#include "editor/softbreaks.h"
#include "editor/textoffsets.h"

#include <QByteArray>
#include <QString>

#include <functional>

class SoftBreakText {
public:
    explicit SoftBreakText(BufferAccess &buffer) : m_buffer(buffer) {}

    // A new text comes into the buffer: its CRs are soft breaks until one of
    // its own turns up.
    void reset();
    // The text holds a CR of its own: the soft breaks go and no more come.
    void keepOwnCarriageReturns();
    bool enabled() const { return m_soft.enabled(); }
    bool hasSoftBreaks() const { return !softBreaks().isEmpty(); }
    // Whether a soft break stands at the buffer offset.
    bool isSoftBreak(BufferByte at) const { return hasSoftBreaks() && m_buffer.at(at.value()) == '\r'; }
    // The buffer offset past (or before) any soft breaks that stand at at.
    BufferByte pastSoftBreaks(BufferByte at) const;
    BufferByte beforeSoftBreaks(BufferByte at) const;
    // The start of the character just before at, and the end of the one just
    // after it; at itself at an end of the buffer. Neither steps over a soft
    // break: callers step past those first.
    BufferByte characterBefore(BufferByte at) const;
    BufferByte characterAfter(BufferByte at) const;

    // Offsets. A text offset where a soft break stands maps to just after it.
    BufferByte bufferOf(TextChar position) const;
    TextChar charOf(BufferByte at) const;
    BufferByte bufferOf(TextByte at) const { return BufferByte(softBreaks().toBuffer(at.value())); }
    TextByte byteOf(BufferByte at) const { return TextByte(softBreaks().toText(at.value())); }
    TextByte byteLength() const { return byteOf(BufferByte(m_buffer.length())); }
    TextChar charLength() const { return charOf(BufferByte(m_buffer.length())); }

    // Lines of the text, counted from 0.
    qint64 lineCount() const;
    qint64 lineOf(TextChar position) const;
    TextChar lineStart(qint64 line) const;
    qint64 lineLength(qint64 line) const;

    // The text, or the part of it in buffer[from, to), without soft breaks.
    QByteArray text() const;
    QByteArray bytes(BufferByte from, BufferByte to) const;
    // The export form (CR LF line ends) from *position on, at most maxBytes,
    // never ending inside a character; *position moves past it.
    QByteArray exportText(TextChar *position, qint64 maxBytes) const;

    // Replaces buffer[from, to) with text (UTF-8, LF line ends) as one change,
    // cutting the overlong lines it makes into rows of pieceBytes, and taking
    // along the soft breaks beside it that would come to stand where none may.
    // Returns the buffer offset just after the new text.
    BufferByte replace(BufferByte from, BufferByte to, QByteArray text, qsizetype pieceBytes);

    // Changes made past this class (typing, undo and redo in Scintilla), as
    // the buffer is about to make them: an insertion's CRs, which come back
    // with an undo, are found once it is in.
    void bufferInserting(BufferByte at, qint64 length);
    void bufferDeleting(BufferByte at, qint64 length);
    // Told of every change of the text made here, which the buffer may make
    // untold: at the text byte `at`, `removed` bytes went and `inserted` came.
    using ChangeListener = std::function<void(TextByte at, qint64 removed, const QByteArray &inserted)>;
    void setChangeListener(ChangeListener listener) { m_changed = std::move(listener); }
    // Whether a change of this class's own is under way (its buffer's
    // notices of it are no news).
    bool isChanging() const { return m_changing; }
    // A soft break a loader appended at the end of the buffer.
    void appended(BufferByte at) { m_soft.append(at.value()); }

    // Empty when every soft break stands where one may and the record of
    // them matches the buffer; else what is wrong. For tests.
    QString problem() const;

    SoftBreakText(const SoftBreakText &) = delete;
    SoftBreakText &operator=(const SoftBreakText &) = delete;

private:
    const SoftBreaks &softBreaks() const;
    void settle() const;
    // Whether a soft break may stand between the bytes before and after it.
    static bool mayStandBetween(char before, char after);

    BufferAccess &m_buffer;
    // Read through softBreaks(), which notes the last insertion's first.
    mutable SoftBreaks m_soft;
    struct Unscanned {
        qint64 position = 0;
        qint64 length = 0;
    };
    mutable Unscanned m_unscanned;
    bool m_changing = false; // a change of this class's own, which it records itself
    ChangeListener m_changed;
};
