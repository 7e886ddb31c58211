// Replace in Files for one file on disk: read again, the same matches
// replaced, written through the ring's safe writer, but only while the file
// is still the one that was searched. Safe to call from any thread.
#pragma once

#include "ring/filestamp.h"

#include <QString>

class TextPattern;

struct FileReplacement {
    enum Outcome { Replaced, ChangedSinceSearch, Failed };
    Outcome outcome = Failed;
    int count = 0;
    QString error; // with Failed
};

// searched and searchedCount: the file and its number of matches when it was searched.
FileReplacement replaceInFile(const QString &path, const FileStamp &searched, int searchedCount,
                              const TextPattern &pattern, const QString &replace, qint64 sizeLimit);
