// Turning a file's bytes into the editor's text (UTF-8, LF line breaks) and back.
// A document remembers the FileFormat it was read in, so that writing an
// unchanged document reproduces the file byte for byte.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

enum class TextEncoding { Utf8, Utf8Bom, Legacy };
enum class LineEnd { Lf, CrLf };

struct FileFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnd lineEnd = LineEnd::Lf;

    friend bool operator==(const FileFormat &a, const FileFormat &b)
    {
        return a.encoding == b.encoding && a.lineEnd == b.lineEnd;
    }
    friend bool operator!=(const FileFormat &a, const FileFormat &b) { return !(a == b); }
};

struct DecodedText {
    QByteArray text; // UTF-8, every line break as LF
    FileFormat format;
    // The file has line breaks of both styles. With CR LF first, a lone LF is
    // saved as CR LF; with LF first, each CR LF stays in the text as CR and LF.
    bool mixedLineEnds = false;
};

// Valid UTF-8 is read as such (a leading BOM is dropped and remembered);
// anything else is read as code page 850. The line-end style is that of the
// first line break. Pass the bytes with std::move to let the text reuse them.
DecodedText decodeFileText(QByteArray bytes);

// The inverse of decodeFileText. In code page 850 a character the code page
// cannot hold is written as a decimal character reference ("&#8364;"). A byte
// that is not part of a valid UTF-8 sequence is taken as a code page 850
// character: written unchanged in code page 850, converted in UTF-8.
QByteArray encodeFileText(const QByteArray &utf8Text, const FileFormat &format);
