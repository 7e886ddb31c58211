#include "editor/bulkchange.h"

#include "editor/characterindex.h"

BulkChange::BulkChange(QsciScintilla *sci, qint64 size, CharacterIndex &index)
    : m_sci(sci), m_mode(sci->wrapMode()), m_active(size > 65535), m_index(index)
{
    if (!m_active)
        return;
    m_sci->setWrapMode(QsciScintilla::WrapNone);
    m_index.suspend();
    // QScintilla copies the changed text into a QString for every change
    // it is told of: for a large change that doubles the memory.
    m_eventMask = m_sci->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK);
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
}

BulkChange::~BulkChange()
{
    if (!m_active)
        return;
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, static_cast<unsigned long>(m_eventMask));
    m_index.resume();
    m_sci->setWrapMode(m_mode);
}
