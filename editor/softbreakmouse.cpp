#include "editor/softbreakmouse.h"

#include "core/lineends.h"
#include "editor/softbreaktext.h"
#include "editor/uncutcopy.h"

#include <Qsci/qsciscintilla.h>

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

SoftBreakMouse::SoftBreakMouse(QsciScintilla *sci, SoftBreakText &text, UncutCopy &copy,
                               std::function<qsizetype()> pieceBytes)
    : QObject(sci), m_sci(sci), m_text(text), m_copy(copy), m_pieceBytes(std::move(pieceBytes))
{
    m_viewport = sci->viewport();
    m_viewport->installEventFilter(this);
}

bool SoftBreakMouse::eventFilter(QObject *watched, QEvent *event)
{
    // Compared with the viewport kept at the start: while the control is being
    // destroyed its viewport still sends events, and the control is no longer
    // one to ask.
    if (watched != m_viewport || !m_text.hasSoftBreaks())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        // Scintilla selects the word first; it is widened once that is done.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            QTimer::singleShot(0, this, [this] { widenWordSelection(); });
        return false;
    case QEvent::Drop:
        return dropText(static_cast<QDropEvent *>(event));
    default:
        return false;
    }
}

// A selected word that ends at a soft break goes on beyond it while the
// characters there are of its kind.
void SoftBreakMouse::widenWordSelection()
{
    if (!m_text.hasSoftBreaks())
        return;
    const BufferByte anchor(m_sci->SendScintilla(QsciScintillaBase::SCI_GETANCHOR));
    const BufferByte caret(m_sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    BufferByte start = std::min(anchor, caret);
    BufferByte end = std::max(anchor, caret);
    if (start == end)
        return;
    TextByte from = m_text.byteOf(start);
    TextByte to = m_text.byteOf(end);
    if (start.value() > 0 && m_text.isSoftBreak(start - 1)) {
        // The character before the soft break is of the word's kind when a
        // run from it reaches past the break.
        const TextByte before = m_text.byteOf(m_text.characterBefore(m_text.beforeSoftBreaks(start)));
        if (m_copy.extendWord(m_text, before, 1) > from)
            from = m_copy.extendWord(m_text, from, -1);
    }
    if (m_text.isSoftBreak(end)) {
        const TextByte after = m_text.byteOf(m_text.characterAfter(m_text.pastSoftBreaks(end)));
        if (m_copy.extendWord(m_text, after, -1) < to)
            to = m_copy.extendWord(m_text, to, 1);
    }
    if (from == m_text.byteOf(start) && to == m_text.byteOf(end))
        return;
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETSEL,
                         static_cast<unsigned long>(m_text.bufferOf(from).value()),
                         static_cast<long>(m_text.bufferOf(to).value()));
}

// Text dropped onto the control: moved when dragged from its own selection
// without Ctrl, else copied, as Scintilla drops it.
bool SoftBreakMouse::dropText(QDropEvent *drop)
{
    const QMimeData *data = drop->mimeData();
    if (!data || !data->hasText())
        return false;
    const QPoint point = drop->position().toPoint();
    const BufferByte at(m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINT,
                                             static_cast<unsigned long>(point.x()),
                                             static_cast<long>(point.y())));
    const bool own = drop->source() == m_sci || drop->source() == m_sci->viewport();
    const bool moving = own && drop->dropAction() == Qt::MoveAction;
    const BufferByte anchor(m_sci->SendScintilla(QsciScintillaBase::SCI_GETANCHOR));
    const BufferByte caret(m_sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    const TextByte selectionStart = m_text.byteOf(std::min(anchor, caret));
    const TextByte selectionEnd = m_text.byteOf(std::max(anchor, caret));
    TextByte target = m_text.byteOf(at);
    drop->acceptProposedAction();
    // Into the dragged text itself: nothing moves.
    const bool onEdge = target == selectionStart || target == selectionEnd;
    if (own && target >= selectionStart && target <= selectionEnd && (moving || !onEdge)) {
        m_sci->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION,
                             static_cast<unsigned long>(at.value()));
        return true;
    }
    const QByteArray text = withLfLineEnds(data->text().toUtf8()).replace('\r', '\n');
    m_sci->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    if (moving) {
        m_text.replace(m_text.bufferOf(selectionStart), std::max(anchor, caret), QByteArray(),
                       m_pieceBytes());
        if (target > selectionStart)
            target -= selectionEnd - selectionStart;
    }
    const BufferByte start = m_text.bufferOf(target);
    m_text.replace(start, start, text, m_pieceBytes());
    m_sci->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETSEL,
                         static_cast<unsigned long>(m_text.bufferOf(target).value()),
                         static_cast<long>(m_text.bufferOf(target + text.size()).value()));
    return true;
}
