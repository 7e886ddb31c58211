// The external processes in their order: the order of the lists, of the Run
// Process choices and of the runs when several share a shortcut.
#pragma once

#include "procs/procentry.h"

#include <QList>
#include <QStringList>

#include <vector>

class ProcessTable {
public:
    // Slots are added this many at a time when the table is full.
    static constexpr int kGrowth = 10;

    ProcessTable() = default;
    // A table read from a file: as many slots as entries.
    explicit ProcessTable(std::vector<PROCENTRY> entries);

    [[nodiscard]] int count() const { return int(m_entries.size()); }
    // The slots the table holds; never shrinks.
    [[nodiscard]] int capacity() const { return m_capacity; }
    [[nodiscard]] bool isEmpty() const { return m_entries.empty(); }

    [[nodiscard]] const PROCENTRY &at(int index) const { return m_entries.at(index); }
    [[nodiscard]] const std::vector<PROCENTRY> &entries() const { return m_entries; }

    // Appends the entry, growing by kGrowth slots when full; returns its index.
    int add(const PROCENTRY &entry);
    void replace(int index, const PROCENTRY &entry);
    // Later entries move up one place; the capacity stays.
    void remove(int index);

    // The indexes of the entries bound to ExtProc n, in table order.
    [[nodiscard]] QList<int> withShortcut(int shortcut) const;
    // The first entry whose name equals text without regard to case, or -1.
    [[nodiscard]] int indexOfName(const QString &text) const;
    [[nodiscard]] QStringList names() const;
    [[nodiscard]] QStringList listLines() const;

private:
    std::vector<PROCENTRY> m_entries;
    int m_capacity = 0;
};
