/*
 * Takes key presses and committed input-method text before the Scintilla widget sees them, and
 * does on the text those that a soft break would disturb. A returned true ends the event here;
 * false lets the widget handle it. Positions come in two kinds: BufferByte counts the soft breaks,
 * TextByte does not. Word moves, word deletions and indents are worked out in text offsets on the
 * uncut copy, then turned back into buffer offsets. Changes go through SoftBreakText::replace,
 * after which buffer offsets taken earlier may no longer hold.
 */
#include "editor/softbreakkeys.h"

#include "editor/softbreaktext.h"
#include "editor/uncutcopy.h"

#include <Qsci/qsciscintilla.h>

#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>
#include <optional>

// The widget is the QObject parent, so it deletes this filter along with itself.
SoftBreakKeys::SoftBreakKeys(QsciScintilla *sci, SoftBreakText &text, UncutCopy &copy, Control control)
    : QObject(sci), m_sci(sci), m_text(text), m_copy(copy), m_control(std::move(control))
{
    sci->installEventFilter(this);
}

bool SoftBreakKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_sci)
        return false;
    if (event->type() == QEvent::KeyPress)
        return keyPressed(static_cast<const QKeyEvent *>(event));
    if (event->type() == QEvent::InputMethod)
        return inputMethod(static_cast<const QInputMethodEvent *>(event));
    return false;
}

bool SoftBreakKeys::keyPressed(const QKeyEvent *key)
{
    // Tested before the soft break check, since a paste into text without any may bring the first
    // overlong line.
    if (key->matches(QKeySequence::Paste)) {
        m_control.paste();
        return true;
    }
    if (!m_text.hasSoftBreaks())
        return false;
    if (key->matches(QKeySequence::Cut)) {
        m_control.cut();
        return true;
    }
    // Keypad keys carry a modifier of their own; without it they act as their main-keyboard twins.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    // Three outcomes: true and false are final, while an empty optional means the key is no
    // editing key and may still be typed text.
    if (const std::optional<bool> handled = editingKey(key->key(), ctrl, shift))
        return *handled;
    return !ctrl && typed(key->text());
}

std::optional<bool> SoftBreakKeys::editingKey(int key, bool ctrl, bool shift)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int direction = key == Qt::Key_Left ? -1 : 1;
        if (ctrl)
            moveByWord(direction, shift);
        else
            moveByCharacter(direction, shift);
        return true;
    }
    case Qt::Key_Backspace:
        // Ctrl+Shift+Backspace is a different command from deleting a word, so it stays with
        // Scintilla.
        if (ctrl && shift)
            return false;
        if (ctrl)
            deleteWord(-1);
        else
            deleteCharacter(-1);
        return true;
    case Qt::Key_Delete:
        if (shift)
            return false;
        if (ctrl)
            deleteWord(1);
        else
            deleteCharacter(1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ctrl)
            return false;
        replaceSelection("\n");
        return true;
    case Qt::Key_Tab:
        if (ctrl || shift)
            return false;
        runOnLines(QsciScintillaBase::SCI_TAB);
        return true;
    case Qt::Key_Backtab:
        if (ctrl)
            return false;
        runOnLines(QsciScintillaBase::SCI_BACKTAB);
        return true;
    default:
        return std::nullopt;
    }
}

bool SoftBreakKeys::typed(const QString &text)
{
    // Keys such as Escape come with a control character as their text, or with none, and are not
    // typing.
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); }))
        return false;
    // Only a selection needs replacing here. A plain insertion returns false below and Scintilla
    // makes it.
    if (anchor() != caret()) {
        replaceSelection(text.toUtf8());
        return true;
    }
    // Typing over (after the Insert key) takes the next character of the
    // text, the one beyond a soft break at the caret.
    if (m_sci->SendScintilla(QsciScintillaBase::SCI_GETOVERTYPE) && m_text.isSoftBreak(caret()))
        m_sci->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION,
                             static_cast<unsigned long>(m_text.pastSoftBreaks(caret()).value()));
    return false;
}

// Text an input method puts in place of a selection, as typing does.
bool SoftBreakKeys::inputMethod(const QInputMethodEvent *event)
{
    // Text still being composed stays with the widget, as does a commit with nothing selected.
    if (!m_text.hasSoftBreaks() || event->commitString().isEmpty() || !event->preeditString().isEmpty() ||
        anchor() == caret())
        return false;
    replaceSelection(event->commitString().toUtf8());
    return true;
}

BufferByte SoftBreakKeys::anchor() const
{
    return BufferByte(m_sci->SendScintilla(QsciScintillaBase::SCI_GETANCHOR));
}

BufferByte SoftBreakKeys::caret() const
{
    return BufferByte(m_sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
}

// Buffer offset at must be one from after any change. Extending keeps the anchor and moves only
// the caret; otherwise the selection collapses at the new place.
void SoftBreakKeys::moveTo(BufferByte at, bool extend)
{
    if (extend)
        m_sci->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(anchor().value()),
                             static_cast<long>(at.value()));
    else
        m_sci->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(at.value()));
    // Up and Down go on from this column.
    m_sci->SendScintilla(QsciScintillaBase::SCI_CHOOSECARETX);
}

// Scintilla makes the move, and the text offsets tell whether it crossed a character. In "abc",
// soft break, "def", Right from 3 goes to 4, but both are text offset 3, so the message is sent
// again and the caret reaches 5. An arrow that merely collapses a selection is not repeated, and
// neither is one that could not move at the text's start or end.
void SoftBreakKeys::moveByCharacter(int direction, bool extend)
{
    const BufferByte before = caret();
    const bool collapses = !extend && anchor() != before;
    const int message =
        direction < 0 ? (extend ? QsciScintillaBase::SCI_CHARLEFTEXTEND : QsciScintillaBase::SCI_CHARLEFT)
                      : (extend ? QsciScintillaBase::SCI_CHARRIGHTEXTEND : QsciScintillaBase::SCI_CHARRIGHT);
    m_sci->SendScintilla(message);
    // Across a soft break the caret moved in the rows, not in the text: once more.
    if (!collapses && caret() != before && m_text.byteOf(caret()) == m_text.byteOf(before))
        m_sci->SendScintilla(message);
}

void SoftBreakKeys::moveByWord(int direction, bool extend)
{
    const TextByte target = m_copy.nextWordStart(m_text, m_text.byteOf(caret()), direction);
    moveTo(m_text.bufferOf(target), extend);
}

// Soft breaks at the caret are stepped over first, so that a real character goes. With "ab", soft
// break, "cd", Backspace at 3 takes the range 1 to 2, the "b"; Delete at 2 takes 3 to 4, the "c".
void SoftBreakKeys::deleteCharacter(int direction)
{
    if (anchor() != caret()) {
        replaceSelection(QByteArray());
        return;
    }
    const BufferByte at = caret();
    BufferByte from = at;
    BufferByte to = at;
    if (direction < 0) {
        to = m_text.beforeSoftBreaks(at);
        from = m_text.characterBefore(to);
    } else {
        from = m_text.pastSoftBreaks(at);
        to = m_text.characterAfter(from);
    }
    // At the start or end of the text there is no character to take.
    if (from == to)
        return;
    const BufferByte end = m_text.replace(from, to, QByteArray(), m_control.pieceBytes());
    // Backspace leaves the caret where the character was, Delete where it is.
    moveTo(direction < 0 ? end : std::min(at, end), false);
}

// As Scintilla deletes a word: from the caret, whatever is selected. Ctrl+Backspace
// keeps the selection's other end where it was in the text, Ctrl+Delete drops it.
void SoftBreakKeys::deleteWord(int direction)
{
    const BufferByte at = caret();
    const TextByte here = m_text.byteOf(at);
    const TextByte there = m_copy.nextWordStart(m_text, here, direction);
    // Held as a text offset because the replacement can shift soft breaks, and with them buffer
    // offsets.
    TextByte kept = direction < 0 ? m_text.byteOf(anchor()) : here;
    if (there != here) {
        const BufferByte from = direction < 0 ? m_text.bufferOf(there) : at;
        // Going forward, the range stops short of a soft break in front of the next word, and
        // never ends before the caret.
        const BufferByte to =
            direction < 0 ? at : std::max(at, m_text.beforeSoftBreaks(m_text.bufferOf(there)));
        m_text.replace(from, to, QByteArray(), m_control.pieceBytes());
        // An end beyond the deleted text moves back by its length, one inside it falls to its
        // start, one before it stays. Deleting text 4 to 9 takes 12 to 7, 6 to 4 and leaves 2.
        if (direction < 0)
            kept = kept >= here ? kept - (here - there) : std::min(kept, there);
    }
    const TextByte caretAfter = direction < 0 ? there : here;
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETSEL,
                         static_cast<unsigned long>(m_text.bufferOf(kept).value()),
                         static_cast<long>(m_text.bufferOf(caretAfter).value()));
    m_sci->SendScintilla(QsciScintillaBase::SCI_CHOOSECARETX);
}

// With nothing selected both ends are equal and this is a plain insertion, as for Enter.
void SoftBreakKeys::replaceSelection(const QByteArray &text)
{
    const BufferByte from = std::min(anchor(), caret());
    const BufferByte to = std::max(anchor(), caret());
    moveTo(m_text.replace(from, to, text, m_control.pieceBytes()), false);
}

// Tab and Shift+Tab indent by the text's lines and columns, not the rows'.
void SoftBreakKeys::runOnLines(int message)
{
    // The copy runs the message and reports what it changed, in text offsets. Its from and to
    // refer to the text before the change and are converted before replacing; its anchor and caret
    // are converted afterwards. The selection is set even when nothing changed.
    const UncutCopy::Edit edit =
        m_copy.runOnLines(m_text, m_text.byteOf(anchor()), m_text.byteOf(caret()), message);
    if (edit.changed) {
        const BufferByte from = m_text.bufferOf(edit.from);
        const BufferByte to = std::max(from, m_text.beforeSoftBreaks(m_text.bufferOf(edit.to)));
        m_text.replace(from, to, edit.replacement, m_control.pieceBytes());
    }
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETSEL,
                         static_cast<unsigned long>(m_text.bufferOf(edit.anchor).value()),
                         static_cast<long>(m_text.bufferOf(edit.caret).value()));
    m_sci->SendScintilla(QsciScintillaBase::SCI_CHOOSECARETX);
}
