#include "editor/selectionedits.h"

#include "core/lineends.h"
#include "editor/editwidget.h"
#include "editor/largedocumentpolicy.h"
#include "editor/softbreakplanner.h"
#include "editor/softbreaktext.h"

#include <algorithm>
#include <utility>

SelectionEdits::SelectionEdits(EditWidget *sci, SoftBreakText &text, LargeDocumentPolicy &policy,
                               std::function<qsizetype()> pieceBytes)
    : m_sci(sci), m_text(text), m_policy(policy), m_pieceBytes(std::move(pieceBytes))
{
}

void SelectionEdits::replace(QByteArray text)
{
    const BufferByte anchor(m_sci->SendScintilla(QsciScintillaBase::SCI_GETANCHOR));
    const BufferByte cursor(m_sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    const BufferByte end =
        m_text.replace(std::min(anchor, cursor), std::max(anchor, cursor), std::move(text), m_pieceBytes());
    // Reviewed before the caret moves: a move wraps every line up to it.
    m_policy.review();
    m_sci->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(end.value()));
}

void SelectionEdits::cut()
{
    if (!m_text.hasSoftBreaks()) {
        m_sci->cut();
        return;
    }
    if (m_sci->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEMPTY))
        return;
    m_sci->copy();
    replace(QByteArray());
}

void SelectionEdits::paste()
{
    bool rectangular = false;
    QByteArray text = m_sci->clipboardText(&rectangular);
    // Text that makes an overlong line goes in with its soft breaks, as one
    // change, and so does anything pasted among soft breaks; else Scintilla
    // pastes it.
    if (rectangular || !m_text.enabled() || (!m_text.hasSoftBreaks() && text.size() <= kLongLineBytes)) {
        m_sci->paste();
        return;
    }
    // Every kind of line end becomes a line break, as in Scintilla's paste.
    text = withLfLineEnds(text);
    text.replace('\r', '\n');
    replace(text);
}

void SelectionEdits::clear()
{
    if (!m_text.hasSoftBreaks()) {
        m_sci->SendScintilla(QsciScintillaBase::SCI_CLEAR);
        return;
    }
    if (!m_sci->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEMPTY)) {
        replace(QByteArray());
        return;
    }
    const BufferByte caret(m_sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    const BufferByte from = m_text.pastSoftBreaks(caret);
    const BufferByte end = m_text.replace(from, m_text.characterAfter(from), QByteArray(), m_pieceBytes());
    m_sci->SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                         static_cast<unsigned long>(std::min(caret, end).value()));
}
