// Colouring of the document: only the lines on the screen are coloured, each
// time they come into view or change, in the HTML lexer's colours. Lexing a
// whole document instead costs about 27 ms a megabyte, all of it at once when
// the cursor goes to the end; and Scintilla's HTML lexer stops the program on
// some stray text, so it never runs.
//
// A buffer with style bytes gets styles; one made without them (a large text
// put in whole, see EditControl::beginText) gets a text-colour indicator per
// style instead. An indicator carries a colour but not a font, which loses
// nothing here: the edit control gives every style the same font. Only the
// screen holds indicators: what scrolled away is cleared, so their runs stay
// few.
#pragma once

#include "editor/htmlstyler.h"

#include <QObject>

class QsciLexer;
class QsciScintilla;

class ViewportColourer : public QObject {
    Q_OBJECT

public:
    ViewportColourer(QsciScintilla *sci, QsciLexer *lexer);

    // From now on Scintilla asks this object for styles instead of a lexer.
    void takeOver();

    // Whether the buffer keeps a style byte per character; without, the
    // colours are indicators.
    static bool hasStyleBytes(const QsciScintilla *sci);
    // The indicator that shows a style's colour in a buffer without style
    // bytes, or -1 for a style shown in the plain text colour.
    static int indicatorFor(int style);

private:
    void styleNeeded(int position);
    void updated(int what);
    // Styles the lines on the screen; returns where that styling ends.
    long styleVisible();
    void setUpIndicators();
    // Puts the styles of [from, from + size) on the screen as indicators.
    void paintIndicators(long from, const char *styles, qsizetype size);

    QsciScintilla *m_sci;
    QsciLexer *m_lexer;
    HtmlStyler m_styler;
};
