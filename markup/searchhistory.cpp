/*
 * Keeps entries unique by exact, case-sensitive text and removes one before the prepend, so the
 * list never exceeds ten.
 */
#include "markup/searchhistory.h"

void SearchHistory::enter(const QString &text)
{
    if (text.isEmpty())
        return;
    const qsizetype at = m_entries.indexOf(text);
    if (at >= 0)
        m_entries.removeAt(at);
    else if (m_entries.size() >= kMaxEntries)
        m_entries.removeLast();
    m_entries.prepend(text);
}
