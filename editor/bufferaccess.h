// What the text with its soft breaks needs of the buffer that holds it: the
// bytes, the rows (lines as the buffer counts them, ended by LF or by CR),
// characters, and a change. Scintilla's buffer in the program
// (ScintillaBuffer); a plain byte array in the tests of the text alone.
#pragma once

#include <QtGlobal>

class BufferAccess {
public:
    virtual ~BufferAccess() = default;

    [[nodiscard]] virtual qint64 length() const = 0;
    // The byte at position; '\0' outside the buffer.
    [[nodiscard]] virtual char at(qint64 position) const = 0;
    // length bytes from position in one piece, valid until the next change.
    [[nodiscard]] virtual const char *range(qint64 position, qint64 length) const = 0;

    [[nodiscard]] virtual qint64 rowCount() const = 0;
    [[nodiscard]] virtual qint64 rowOf(qint64 position) const = 0;
    [[nodiscard]] virtual qint64 rowStart(qint64 row) const = 0;
    // Where the row's line end (LF or CR) stands, or the buffer's end.
    [[nodiscard]] virtual qint64 rowEnd(qint64 row) const = 0;

    // Characters (code points) before position, and the position of a
    // character; every byte of the buffer's CRs counts as a character.
    [[nodiscard]] virtual qint64 charOf(qint64 position) const = 0;
    [[nodiscard]] virtual qint64 positionOfChar(qint64 character) const = 0;

    // Replaces [from, to) with size bytes of text as one change.
    virtual void replace(qint64 from, qint64 to, const char *text, qint64 size) = 0;
};
