// Where soft line breaks go in text on its way into the buffer.
//
// Scintilla lays out a whole line at every paint and every keystroke on it,
// about half a microsecond a byte: a minified page of one 34 MB line takes
// 16 s to show. A line longer than kLongLineBytes is therefore cut into
// pieces, just after a '>' or a blank near the end of the piece where there
// is one, else at a character boundary. Shown without word wrap, a piece of
// kPieceBytes is about a window wide, so a screenful of them costs what a
// screenful of ordinary lines does. Shown wrapped, the pieces are of
// kWrappedPieceBytes: each piece's end shows as a short row in the wrapped
// paragraph, so they are long, and a line up to that length stays whole.
// Lines up to kLongLineBytes, which hand-written pages rarely exceed, stay
// whole either way.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

constexpr qsizetype kPieceBytes = 128;
constexpr qsizetype kLongLineBytes = 4096;
// The rows of a long line shown with word wrap. Each ends a wrapped paragraph
// early, so they are long; a key costs a layout of its whole row, about 10 ms
// at this length (bench_wrappedrows).
constexpr qsizetype kWrappedPieceBytes = 16384;

// Offsets in text[0, size) before which a soft break goes. runBefore and
// runAfter are the bytes the buffer already holds in the same row before and
// after the place the text goes to: they count towards the text's first and
// last line. A line break in the text is a '\n'.
std::vector<qsizetype> softBreakPoints(const char *text, qsizetype size, qsizetype runBefore = 0,
                                       qsizetype runAfter = 0, qsizetype pieceBytes = kPieceBytes);

// text with a CR before each of the points.
QByteArray withSoftBreaks(const char *text, qsizetype size, const std::vector<qsizetype> &points);
