// Replace in Files for one file on disk: read again, the same matches
// replaced, written through the ring's safe writer, but only while the file
// is still the one that was searched. The file's directory is left for the
// caller to flush, once for all the files written in it. Safe to call from
// any thread.
#pragma once

#include "ring/filestamp.h"

#include <QByteArray>
#include <QString>

class TextPattern;

struct FileReplacement {
    // FolderNotFlushed: of a folder, whose files were written but whose new
    // names may not survive a power cut.
    enum Outcome { Replaced, ChangedSinceSearch, Failed, FolderNotFlushed };
    Outcome outcome = Failed;
    int count = 0;
    QString error;        // with Failed: what the list says of the file
    QByteArray directory; // with Replaced: still to be flushed
};

// searched and searchedCount: the file and its number of matches when it was searched.
FileReplacement replaceInFile(const QString &path, const FileStamp &searched, int searchedCount,
                              const TextPattern &pattern, const QString &replace, qint64 sizeLimit);
