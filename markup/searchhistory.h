// The texts last searched for (or last used as replacements), most recent
// first, offered again in the search dialogs.
#pragma once

#include <QStringList>

class SearchHistory {
public:
    static constexpr int kMaxEntries = 10;

    // Puts text first; an equal entry moves up from its place, and the oldest
    // entry drops out when the list is full. An empty text changes nothing.
    void enter(const QString &text);
    [[nodiscard]] const QStringList &entries() const { return m_entries; }

private:
    QStringList m_entries;
};
