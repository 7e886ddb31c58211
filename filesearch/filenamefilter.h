// Which files a search in files takes, by name: the patterns of the options
// ("*.HTM?;*.CSS"), each letter in either case, a "?" at the end also
// matching nothing (see core/filepatterns.h). Safe to use from any thread.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class FileNameFilter {
public:
    // Patterns separated by ";"; none at all takes every name.
    explicit FileNameFilter(const QString &patterns);

    // name: the file's name without its directory, as the file system has it.
    bool matches(const char *name) const;

private:
    std::vector<QByteArray> m_globs;
};
