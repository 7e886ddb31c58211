// Colouring of a large document: only the lines on the screen are coloured,
// each time they come into view or change, in the HTML lexer's colours.
// Lexing a whole document instead costs about 27 ms a megabyte, all of it at
// once when the cursor goes to the end.
#pragma once

#include "markup/htmlstyler.h"

#include <QObject>

class QsciScintilla;

class ViewportColourer : public QObject {
    Q_OBJECT

public:
    ViewportColourer(QsciScintilla *sci, const QByteArray &knownNames);

    // On, Scintilla asks this object for styles instead of a lexer; off, the
    // caller gives Scintilla a lexer again.
    void setActive(bool on);
    bool isActive() const { return m_active; }

private:
    void styleNeeded(int position);
    void updated(int what);
    // Styles the lines on the screen; returns where that styling ends.
    long styleVisible();

    QsciScintilla *m_sci;
    HtmlStyler m_styler;
    bool m_active = false;
};
