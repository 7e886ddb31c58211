// A growable list of texts, kept in the order they were added.
#pragma once

#include <QString>
#include <QStringList>

class StringCollection {
public:
    void add(const QString &text) { m_items.append(text); }
    [[nodiscard]] int count() const { return static_cast<int>(m_items.size()); }
    [[nodiscard]] const QString &item(int index) const { return m_items.at(index); }
    // The first text that starts with the character, or null when none does.
    [[nodiscard]] const QString *findByFirstChar(QChar c) const;
    [[nodiscard]] const QStringList &items() const { return m_items; }

private:
    QStringList m_items;
};
