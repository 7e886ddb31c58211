// A file name split into its directory levels, name and extension.
#pragma once

#include <QString>
#include <QStringList>

class PathParts {
public:
    explicit PathParts(const QString &fileName);

    QStringList levels; // the directory levels, top first; none for a file in the root directory
    QString dir;        // everything up to and including the last "/"
    QString name;       // the last part without its extension
    QString ext;        // from the last dot of the last part, with the dot
};
