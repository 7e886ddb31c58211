// One file of a search in files, read as the editor would read it to open
// it (see decodeFileText): its text in UTF-8 with LF line breaks, whatever
// its encoding and line ends. Safe to use from any thread.
#pragma once

#include "core/filecodec.h"
#include "ring/filestamp.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

class TextPattern;

struct SiteFile {
    // NoMatch: read, and not decoded, as its bytes hold no match of the pattern asked about.
    enum Kind { Text, Binary, TooLarge, Unreadable, NoMatch };
    Kind kind = Unreadable;
    QByteArray raw;      // the bytes as read, with keepRaw
    DecodedText decoded; // with Text
    FileStamp stamp;     // the file as it was read
    QString error;       // with Unreadable: why
};

// The call through which files are read: ::read, unless a test has put
// another in its place (restored with nullptr). Called from the pool's threads.
using SiteFileReadCall = ssize_t (*)(int fd, void *data, size_t size);
void setSiteFileReadCall(SiteFileReadCall call);

// Bytes that are no text: a NUL among the first 8 KB, as grep and git judge.
bool looksBinary(const QByteArray &bytes);

// Reads the file at path; a file over sizeLimit bytes is not read at all.
// Given a plain ASCII pattern (see TextPattern::isPlainAscii), a file whose
// bytes do not hold it is not decoded: most files of a site, when the text
// searched for is in few of them.
SiteFile readSiteFile(const QString &path, qint64 sizeLimit, bool keepRaw = false,
                      const TextPattern *onlyWith = nullptr);
