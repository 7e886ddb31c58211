/*
 * Key presses on the editor pass through an event filter, are looked up in the control's own
 * command set and, for the caret commands known here, become a target position that place()
 * selects with one SCI_SETSEL. Character and word moves get their target from the soft-break text
 * and the scratch copy, Home and End from Scintilla's line queries, row and page moves from points
 * on the screen. A key not handled here returns false and goes on to Scintilla. Vertical moves
 * share a remembered column, which place() drops after a move of another kind.
 */
#include "editor/wrappedcaretkeys.h"

#include "editor/softbreaktext.h"
#include "editor/uncutcopy.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QKeyEvent>

#include <algorithm>
#include <utility>

namespace {

using Sci = QsciScintillaBase;

// Each command and its extending twin, as Scintilla numbers them.
bool extends(int command)
{
    // The twins share their cases in run(), so only this answer tells Shift+Home from Home: an
    // extending command missing here would move the caret but lose the selection.
    switch (command) {
    case Sci::SCI_CHARLEFTEXTEND:
    case Sci::SCI_CHARRIGHTEXTEND:
    case Sci::SCI_WORDLEFTEXTEND:
    case Sci::SCI_WORDRIGHTEXTEND:
    case Sci::SCI_LINEUPEXTEND:
    case Sci::SCI_LINEDOWNEXTEND:
    case Sci::SCI_VCHOMEEXTEND:
    case Sci::SCI_LINEENDEXTEND:
    case Sci::SCI_DOCUMENTSTARTEXTEND:
    case Sci::SCI_DOCUMENTENDEXTEND:
    case Sci::SCI_PAGEUPEXTEND:
    case Sci::SCI_PAGEDOWNEXTEND:
        return true;
    default:
        return false;
    }
}

// The key as QScintilla's command set names it: the key code with its modifiers.
int bindingOf(const QKeyEvent *key)
{
    // Only these four modifiers are carried over. Another flag, such as the one for keypad keys,
    // would make the value differ from the bound key.
    int binding = key->key();
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (modifiers & Qt::ShiftModifier)
        binding |= Qt::SHIFT;
    if (modifiers & Qt::ControlModifier)
        binding |= Qt::CTRL;
    if (modifiers & Qt::AltModifier)
        binding |= Qt::ALT;
    if (modifiers & Qt::MetaModifier)
        binding |= Qt::META;
    return binding;
}

} // namespace

WrappedCaretKeys::WrappedCaretKeys(QsciScintilla *sci, SoftBreakText &text, UncutCopy &copy,
                                   std::function<bool()> active)
    : QObject(sci), m_sci(sci), m_text(text), m_copy(copy), m_active(std::move(active))
{
    // The control is also the parent, so this filter goes when the control does. The text and the
    // copy are held by reference and must last as long as keys arrive.
    sci->installEventFilter(this);
}

bool WrappedCaretKeys::eventFilter(QObject *watched, QEvent *event)
{
    // Asked at each key press, so switching word wrap takes effect without installing the filter
    // again.
    if (watched != m_sci || event->type() != QEvent::KeyPress || !m_active())
        return false;
    return keyPressed(static_cast<const QKeyEvent *>(event));
}

bool WrappedCaretKeys::keyPressed(const QKeyEvent *key)
{
    // Looking the key up by its binding lets a rebound key work here too. A key without a command,
    // such as a plain letter, gives null and is left to Scintilla.
    const QsciCommand *command = m_sci->standardCommands()->boundTo(bindingOf(key));
    return command && run(static_cast<int>(command->command()));
}

// True means the key is used up, even where the caret could not move, as with Left at the start;
// otherwise Scintilla would carry out the same command again.
bool WrappedCaretKeys::run(int command)
{
    const bool extend = extends(command);
    switch (command) {
    case Sci::SCI_CHARLEFT:
    case Sci::SCI_CHARLEFTEXTEND:
    case Sci::SCI_CHARRIGHT:
    case Sci::SCI_CHARRIGHTEXTEND:
    case Sci::SCI_WORDLEFT:
    case Sci::SCI_WORDLEFTEXTEND:
    case Sci::SCI_WORDRIGHT:
    case Sci::SCI_WORDRIGHTEXTEND:
        place(horizontalMove(command), extend, false);
        return true;
    case Sci::SCI_VCHOME:
    case Sci::SCI_VCHOMEEXTEND:
        place(documentLineHome(), extend, false);
        return true;
    case Sci::SCI_LINEEND:
    case Sci::SCI_LINEENDEXTEND:
        place(documentLineEnd(), extend, false);
        return true;
    case Sci::SCI_DOCUMENTSTART:
    case Sci::SCI_DOCUMENTSTARTEXTEND:
        place(BufferByte(0), extend, false);
        return true;
    case Sci::SCI_DOCUMENTEND:
    case Sci::SCI_DOCUMENTENDEXTEND:
        place(BufferByte(m_sci->SendScintilla(Sci::SCI_GETLENGTH)), extend, false);
        return true;
    case Sci::SCI_LINEUP:
    case Sci::SCI_LINEUPEXTEND:
    case Sci::SCI_LINEDOWN:
    case Sci::SCI_LINEDOWNEXTEND: {
        const bool up = command == Sci::SCI_LINEUP || command == Sci::SCI_LINEUPEXTEND;
        place(verticalMove(up ? -1 : 1), extend, true);
        return true;
    }
    case Sci::SCI_PAGEUP:
    case Sci::SCI_PAGEUPEXTEND:
    case Sci::SCI_PAGEDOWN:
    case Sci::SCI_PAGEDOWNEXTEND: {
        const bool up = command == Sci::SCI_PAGEUP || command == Sci::SCI_PAGEUPEXTEND;
        // 40 rows on screen give a step of 39; a view one row high still moves by 1.
        const int rows = std::max(1, int(m_sci->SendScintilla(Sci::SCI_LINESONSCREEN)) - 1);
        const BufferByte at = verticalMove(up ? -rows : rows);
        // Scrolled by as many rows as the caret moves, and before place(), so that the caret tends
        // to keep its height on the screen.
        m_sci->SendScintilla(Sci::SCI_LINESCROLL, 0UL, static_cast<long>(up ? -rows : rows));
        place(at, extend, true);
        return true;
    }
    default:
        return false;
    }
}

BufferByte WrappedCaretKeys::anchor() const
{
    return BufferByte(m_sci->SendScintilla(Sci::SCI_GETANCHOR));
}

BufferByte WrappedCaretKeys::caret() const
{
    return BufferByte(m_sci->SendScintilla(Sci::SCI_GETCURRENTPOS));
}

BufferByte WrappedCaretKeys::horizontalMove(int command) const
{
    const BufferByte at = caret();
    switch (command) {
    case Sci::SCI_CHARLEFT:
        // A selection gives way to its start, as in Scintilla.
        if (anchor() != at)
            return std::min(anchor(), at);
        [[fallthrough]];
    case Sci::SCI_CHARLEFTEXTEND:
        // Soft breaks at the caret are passed first, so that one press crosses a character of the
        // text and does not stop at a break.
        return m_text.characterBefore(m_text.beforeSoftBreaks(at));
    case Sci::SCI_CHARRIGHT:
        if (anchor() != at)
            return std::max(anchor(), at);
        [[fallthrough]];
    case Sci::SCI_CHARRIGHTEXTEND:
        return m_text.characterAfter(m_text.pastSoftBreaks(at));
    default: {
        // The copy answers in text offsets, which leave soft breaks out, so the caret is converted
        // on the way in and the answer on the way back.
        const int direction = command == Sci::SCI_WORDLEFT || command == Sci::SCI_WORDLEFTEXTEND ? -1 : 1;
        return m_text.bufferOf(m_copy.nextWordStart(m_text, m_text.byteOf(at), direction));
    }
    }
}

// As Scintilla moves by rows: from the caret's row to the one rows away at the
// kept column; where wrapping puts that point back on the caret's own row (or
// past the row wanted), back to the last position on the row wanted.
BufferByte WrappedCaretKeys::verticalMove(int rows)
{
    const BufferByte from = caret();
    // With the caret at x 300, Down to a row ending at x 80 and Down again still aims at 300, as
    // the caret is where the last vertical move left it. After a mouse click elsewhere the caret's
    // own x is taken.
    const int x =
        from == m_columnCaret && m_column >= 0
            ? m_column
            : int(m_sci->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, static_cast<long>(from.value())));
    m_column = x;
    const int y = pointY(from);
    // With y 100, rows 20 high and rows -3, the point wanted is at y 40.
    const int wantedY = y + rows * int(m_sci->SendScintilla(Sci::SCI_TEXTHEIGHT, 0UL));
    BufferByte to(m_sci->SendScintilla(Sci::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(x),
                                       static_cast<long>(wantedY)));
    const qint64 length = m_sci->SendScintilla(Sci::SCI_GETLENGTH);
    if (rows < 0) {
        // From the document's top row there is no other y to reach, so the walk ends at position
        // 0.
        while (to.value() > 0 && pointY(to) == y)
            to = BufferByte(
                m_sci->SendScintilla(Sci::SCI_POSITIONBEFORE, static_cast<unsigned long>(to.value())));
    } else if (to.value() != length) {
        while (to > from && pointY(to) > wantedY)
            to = BufferByte(
                m_sci->SendScintilla(Sci::SCI_POSITIONBEFORE, static_cast<unsigned long>(to.value())));
    }
    return to;
}

// Home: to the first character after the line's indentation, or from there
// to the line's start.
BufferByte WrappedCaretKeys::documentLineHome() const
{
    const BufferByte at = caret();
    const unsigned long line =
        m_sci->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(at.value()));
    const BufferByte indented(m_sci->SendScintilla(Sci::SCI_GETLINEINDENTPOSITION, line));
    // In a line starting at 100 with four blanks, Home goes from 120 to 104, from 104 to 100, and
    // from 102 forward to 104.
    return at == indented ? BufferByte(m_sci->SendScintilla(Sci::SCI_POSITIONFROMLINE, line)) : indented;
}

BufferByte WrappedCaretKeys::documentLineEnd() const
{
    const unsigned long line =
        m_sci->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret().value()));
    return BufferByte(m_sci->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line));
}

void WrappedCaretKeys::place(BufferByte at, bool extend, bool vertical)
{
    // The anchor has to be read before SCI_SETSEL replaces it. Without extending, both ends are
    // the same and the selection is empty.
    const BufferByte kept = extend ? anchor() : at;
    // Scintilla's own selecting: the view follows the caret without wrapping
    // the lines before it.
    m_sci->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(kept.value()),
                         static_cast<long>(at.value()));
    if (vertical) {
        // Read back from Scintilla, so that it equals what the next verticalMove() reads even if
        // the position was adjusted.
        m_columnCaret = caret();
        return;
    }
    m_column = -1;
    // Scintilla keeps a column of its own for the keys left to it; this sets it to the new caret.
    m_sci->SendScintilla(Sci::SCI_CHOOSECARETX);
}

int WrappedCaretKeys::pointY(BufferByte at) const
{
    // Measured from the top of the view, so two results compare only while the view has not
    // scrolled between them.
    return int(m_sci->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, static_cast<long>(at.value())));
}
