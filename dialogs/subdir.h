// One directory level of a path, linked to the levels above and below it.
#pragma once

#include <QString>

class subdir {
public:
    // Links itself in right behind prev (null: a chain of its own).
    subdir(const QString &name, subdir *prev);
    // Unlinks itself, joining its neighbours to each other.
    ~subdir();

    subdir(const subdir &) = delete;
    subdir &operator=(const subdir &) = delete;

    subdir *next = nullptr; // the deeper level; null at the last
    subdir *prev = nullptr; // the level above; null at the first
    QString name;
};
