// A copy of part of a document's text without its soft breaks, in a Scintilla
// view of its own, where Scintilla answers as it would on the text itself.
// Scintilla stops word moves at every soft break, as at a line end, and
// counts columns from the start of a row; asked here instead, the answers are
// Scintilla's own, with the control's word characters and tab settings, for
// every letter and symbol it knows.
#pragma once

#include "editor/textoffsets.h"

#include <QByteArray>

#include <memory>

class QsciScintilla;
class QsciScintillaBase;
class SoftBreakText;

class UncutCopy {
public:
    explicit UncutCopy(QsciScintilla *control);
    ~UncutCopy();

    // Where Ctrl+Right (direction 1) or Ctrl+Left (-1) goes from at, and what
    // Ctrl+Delete and Ctrl+Backspace delete to.
    TextByte nextWordStart(const SoftBreakText &text, TextByte at, int direction);
    // From at over the characters of one kind (word, blanks, punctuation):
    // to the left over the kind of the character before at, to the right
    // over the kind of the one after it.
    TextByte extendWord(const SoftBreakText &text, TextByte at, int direction);

    // What a Scintilla command (SCI_TAB, SCI_BACKTAB ...) does to the text
    // lines of a selection: text[from, to) becomes replacement, and the new
    // selection. changed is false when the text stays as it is.
    struct Edit {
        bool changed = false;
        TextByte from;
        TextByte to;
        QByteArray replacement;
        TextByte anchor;
        TextByte caret;
    };
    Edit runOnLines(const SoftBreakText &text, TextByte anchor, TextByte caret, int message);

    UncutCopy(const UncutCopy &) = delete;
    UncutCopy &operator=(const UncutCopy &) = delete;

private:
    enum class Question { NextWordStart, ExtendWord };
    TextByte ask(const SoftBreakText &text, TextByte at, int direction, Question question);
    // The scratch view with the control's settings, holding window.
    QsciScintillaBase *load(const QByteArray &window);

    QsciScintilla *m_control;
    std::unique_ptr<QsciScintillaBase> m_scratch;
};
