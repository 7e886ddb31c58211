// The caret keys of a large document under word wrap. Scintilla wraps such a
// document in the background, and a caret key of its own that lands past the
// part wrapped so far first wraps everything before it: about half a second a
// megabyte, with the program frozen. Done here instead, each key places the
// caret and scrolls to it through calls that wrap only what comes into view:
// the moves are Scintilla's own (the same columns, rows and word ends), only
// the wait is gone. Keys that change the text and the rarer moves (Alt+Home,
// paragraphs, rectangles) stay with Scintilla.
#pragma once

#include "editor/textoffsets.h"

#include <QObject>

#include <functional>

class QKeyEvent;
class QsciScintilla;
class SoftBreakText;
class UncutCopy;

class WrappedCaretKeys : public QObject {
public:
    // active: whether the keys are done here now (a large document with word wrap on).
    WrappedCaretKeys(QsciScintilla *sci, SoftBreakText &text, UncutCopy &copy, std::function<bool()> active);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPressed(const QKeyEvent *key);
    // Runs a Scintilla caret command (SCI_CHARLEFT ...); false for one not done here.
    bool run(int command);

    [[nodiscard]] BufferByte anchor() const;
    [[nodiscard]] BufferByte caret() const;
    [[nodiscard]] BufferByte horizontalMove(int command) const;
    // Up and Down by a row, PageUp and PageDown by a screen less a row,
    // keeping to the column the caret was given last.
    BufferByte verticalMove(int rows);
    [[nodiscard]] BufferByte documentLineHome() const;
    [[nodiscard]] BufferByte documentLineEnd() const;
    // The caret to at, the anchor kept when extending; the view follows.
    void place(BufferByte at, bool extend, bool vertical);
    [[nodiscard]] int pointY(BufferByte at) const;

    QsciScintilla *m_sci;
    SoftBreakText &m_text;
    UncutCopy &m_copy;
    std::function<bool()> m_active;
    // The column Up and Down keep, and where they left the caret: a caret
    // moved since by other means takes its own column again.
    int m_column = -1;
    BufferByte m_columnCaret{-1};
};
