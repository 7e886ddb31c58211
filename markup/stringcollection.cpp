/*
 * Scans the texts in order, skipping empty ones; the returned pointer leads into the list and must
 * not be kept across a change to it.
 */
#include "markup/stringcollection.h"

const QString *StringCollection::findByFirstChar(QChar c) const
{
    for (const QString &text : m_items)
        if (!text.isEmpty() && text.at(0) == c)
            return &text;
    return nullptr;
}
