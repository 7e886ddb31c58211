// A file name split into its directory levels, name and extension.
#pragma once

#include "dialogs/subdir.h"

#include <QString>

class path {
public:
    explicit path(const QString &fileName);
    ~path();

    path(const path &) = delete;
    path &operator=(const path &) = delete;

    subdir *first = nullptr; // the top level; null for a file in the root directory
    QString dir;             // everything up to and including the last "/"
    QString name;            // the last part without its extension
    QString ext;             // from the last dot of the last part, with the dot
};
