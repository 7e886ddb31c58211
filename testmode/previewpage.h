// What the live preview serves for a document: the bytes a save would write, each start tag
// marked with its offset in the text, and the content type a browser would give the saved file.
#pragma once

#include "core/filecodec.h"
#include "testmode/previewmarkup.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct PreviewPage {
    QString path;           // where the page stands: its file, or a folder ending in "/"
    QByteArray bytes;       // in the document's own encoding and line ends
    QByteArray contentType; // "text/html", with the character set a browser would read it in
    std::vector<SourceElement> elements;
};

// text: the document in the editor's form (UTF-8, LF line breaks); path as in PreviewPage.
PreviewPage buildPreviewPage(QByteArrayView text, const FileFormat &format, const QString &path);

// The content type of a page whose file holds saved: the character set of its byte order mark
// or of the declaration a browser finds before it parses (the first 1024 bytes); without either
// the browser guesses, as it would for the file.
QByteArray previewContentType(QByteArrayView saved);
