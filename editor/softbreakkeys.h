// The keys of an edit control's Scintilla widget, where the text holds soft
// breaks: each does to the text what it does to the same text without them.
// Scintilla would stop a word move or a word deletion at a soft break as at a
// line end, take an extra press of an arrow key to cross one, count columns
// from the start of a row, and leave a soft break beside a line break when it
// replaces a selection; those keys are done on the text here. Up, Down, Home,
// End and the page keys keep to rows, as on wrapped text. Paste always comes
// here, so that a long pasted line is cut into rows.
#pragma once

#include "editor/textoffsets.h"

#include <QObject>

#include <functional>
#include <optional>

class QInputMethodEvent;
class QKeyEvent;
class QsciScintilla;
class SoftBreakText;
class UncutCopy;

class SoftBreakKeys : public QObject {
public:
    // What the keys need of the control beyond its text.
    struct Control {
        std::function<qsizetype()> pieceBytes; // of the rows a long new line is cut into
        std::function<void()> cut;
        std::function<void()> paste;
    };

    SoftBreakKeys(QsciScintilla *sci, SoftBreakText &text, UncutCopy &copy, Control control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPressed(const QKeyEvent *key);
    // Left, Right, Backspace, Delete, Enter and Tab done on the text: whether
    // the key was taken (false leaves it to Scintilla); nothing for other keys.
    std::optional<bool> editingKey(int key, bool ctrl, bool shift);
    // Printable text typed without Ctrl: whether it was taken (false leaves it to Scintilla).
    bool typed(const QString &text);
    bool inputMethod(const QInputMethodEvent *event);

    [[nodiscard]] BufferByte anchor() const;
    [[nodiscard]] BufferByte caret() const;
    // The caret (and, extending, the selection's other end) moved to at.
    void moveTo(BufferByte at, bool extend);
    void moveByCharacter(int direction, bool extend);
    void moveByWord(int direction, bool extend);
    void deleteCharacter(int direction);
    void deleteWord(int direction);
    // Replaces the selection with text (UTF-8, LF), the caret after it.
    void replaceSelection(const QByteArray &text);
    void runOnLines(int message);

    QsciScintilla *m_sci;
    SoftBreakText &m_text;
    UncutCopy &m_copy;
    Control m_control;
};
