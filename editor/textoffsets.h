// Offsets in the three ways a document's text is counted, as types of their
// own so that one is never taken for another:
//
// - TextChar: characters (code points) of the text; what the editor's
//   positions count, and what macros and the status line see.
// - TextByte: bytes of the text in UTF-8, with LF line ends.
// - BufferByte: bytes of Scintilla's buffer, which holds the text and, in a
//   line too long for Scintilla to lay out at every keystroke, soft breaks:
//   carriage returns that are no part of the text (see SoftBreakText).
//
// Where a soft break stands, two buffer offsets (before it and after it) are
// one text offset; the one after it, the start of the next row, is the usual.
#pragma once

#include <QtGlobal>

template <typename Tag> class TextOffset {
public:
    constexpr TextOffset() = default;
    constexpr explicit TextOffset(qint64 value) : m_value(value) {}
    [[nodiscard]] constexpr qint64 value() const { return m_value; }

    friend constexpr bool operator==(TextOffset a, TextOffset b) { return a.m_value == b.m_value; }
    friend constexpr bool operator!=(TextOffset a, TextOffset b) { return a.m_value != b.m_value; }
    friend constexpr bool operator<(TextOffset a, TextOffset b) { return a.m_value < b.m_value; }
    friend constexpr bool operator<=(TextOffset a, TextOffset b) { return a.m_value <= b.m_value; }
    friend constexpr bool operator>(TextOffset a, TextOffset b) { return a.m_value > b.m_value; }
    friend constexpr bool operator>=(TextOffset a, TextOffset b) { return a.m_value >= b.m_value; }

    friend constexpr TextOffset operator+(TextOffset a, qint64 n) { return TextOffset(a.m_value + n); }
    friend constexpr TextOffset operator-(TextOffset a, qint64 n) { return TextOffset(a.m_value - n); }
    // How far apart two offsets of one kind are.
    friend constexpr qint64 operator-(TextOffset a, TextOffset b) { return a.m_value - b.m_value; }
    constexpr TextOffset &operator+=(qint64 n)
    {
        m_value += n;
        return *this;
    }
    constexpr TextOffset &operator-=(qint64 n)
    {
        m_value -= n;
        return *this;
    }

private:
    qint64 m_value = 0;
};

using TextChar = TextOffset<struct TextCharTag>;
using TextByte = TextOffset<struct TextByteTag>;
using BufferByte = TextOffset<struct BufferByteTag>;
