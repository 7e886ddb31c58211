/*
 * Keeps the entries in a vector whose order carries meaning, so lookups go from front to back. An
 * index is just a position: after remove, indexes held for later entries are off by one.
 * m_capacity is a slot count kept beside the vector, not the vector's own capacity.
 */
#include "procs/processtable.h"

ProcessTable::ProcessTable(std::vector<PROCENTRY> entries)
    : m_entries(std::move(entries)), m_capacity(int(m_entries.size()))
{
}

int ProcessTable::add(const PROCENTRY &entry)
{
    // A table read with 3 entries has 3 slots; the fourth entry raises that to 13.
    if (count() == m_capacity)
        m_capacity += kGrowth;
    m_entries.push_back(entry);
    return count() - 1;
}

void ProcessTable::replace(int index, const PROCENTRY &entry)
{
    // An index out of range is ignored here, whereas at() throws.
    if (index >= 0 && index < count())
        m_entries[index] = entry;
}

void ProcessTable::remove(int index)
{
    if (index >= 0 && index < count())
        m_entries.erase(m_entries.begin() + index);
}

QList<int> ProcessTable::withShortcut(int shortcut) const
{
    QList<int> indexes;
    for (int i = 0; i < count(); ++i) {
        if (m_entries[i].shortcut == shortcut)
            indexes << i;
    }
    return indexes;
}

int ProcessTable::indexOfName(const QString &text) const
{
    for (int i = 0; i < count(); ++i) {
        if (procName(m_entries[i]).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QStringList ProcessTable::names() const
{
    QStringList list;
    for (const PROCENTRY &entry : m_entries)
        list << procName(entry);
    return list;
}

QStringList ProcessTable::listLines() const
{
    QStringList list;
    for (const PROCENTRY &entry : m_entries)
        list << procListLine(entry);
    return list;
}
