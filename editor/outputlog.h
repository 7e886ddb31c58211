// The text of the output window, held in its Scintilla control. Only the last
// kKeptBytes of the output stay, so that a program that writes without end
// neither fills the memory nor makes each addition dearer than the last; the
// start goes in large steps, each a single deletion. A line longer than
// kLongLineBytes is held cut into rows by soft breaks (see softBreakPoints),
// as Scintilla lays out a whole line at every paint: line ends come folded to
// LF, so every CR in the control is a soft break, no part of the text.
#pragma once

#include "editor/softbreaks.h"

#include <QByteArray>
#include <QtGlobal>

class EditWidget;
class QsciScintilla;

class OutputLog {
public:
    static constexpr qsizetype kKeptBytes = qsizetype(16) << 20;
    // What may gather beyond kKeptBytes before the start goes, during a run.
    // Scintilla's work on a change goes with its lines: a step of the
    // shortest lines (`yes`) takes about 0.1 s a megabyte to add and trim.
    static constexpr qsizetype kTrimStep = qsizetype(1) << 20;

    // A copy or a drag from control takes the text without soft breaks.
    explicit OutputLog(EditWidget *control);

    // Adds text (maybe none) with LF line ends at the end. Then, when the
    // text is longer than kKeptBytes + slack, its start goes, leaving the
    // last kKeptBytes (fewer by the bytes of a character the cut would split).
    void append(QByteArray text, qsizetype slack);
    void clear();

    // The text, in bytes of UTF-8, without soft breaks.
    [[nodiscard]] qsizetype size() const;
    [[nodiscard]] QByteArray bytes() const;
    [[nodiscard]] int lineCount() const;

private:
    void appendRows(const QByteArray &text);
    void dropStart(qsizetype textBytes);
    [[nodiscard]] long bufferLength() const;

    QsciScintilla *m_sci;
    SoftBreaks m_soft;
    // Bytes of the last row, which the next text goes on with.
    qsizetype m_rowBytes = 0;
};
