// Turning a file's bytes into the editor's text (UTF-8, LF line breaks) and back.
// A document remembers the FileFormat it was read in, so that writing an
// unchanged document reproduces the file byte for byte.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

class DeclaredCharset;

// Legacy: code page 850. Declared: the set the page declares (charset).
enum class TextEncoding { Utf8, Utf8Bom, Legacy, Declared };
enum class LineEnd { Lf, CrLf };

struct FileFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnd lineEnd = LineEnd::Lf;
    const DeclaredCharset *charset = nullptr; // with Declared; without one, code page 850

    friend bool operator==(const FileFormat &a, const FileFormat &b)
    {
        return a.encoding == b.encoding && a.lineEnd == b.lineEnd && a.charset == b.charset;
    }
    friend bool operator!=(const FileFormat &a, const FileFormat &b) { return !(a == b); }
};

struct DecodedText {
    QByteArray text; // UTF-8, every line break as LF
    FileFormat format;
    // The file has line breaks of both styles. With CR LF first, a lone LF is
    // saved as CR LF; with LF first, each CR LF stays in the text as CR and LF.
    bool mixedLineEnds = false;
    // Read as code page 850 although the page declares this set: iconv does
    // not know it, or the bytes are not valid in it.
    QByteArray unusedCharset;
};

// Valid UTF-8 is read as such (a leading BOM is dropped and remembered),
// whatever the page declares. Anything else is read in the character set the
// page declares in its first 1024 bytes when that set reads the file and
// writes it back unchanged, else as code page 850. The line-end style is that
// of the first line break. Pass the bytes with std::move to let the text
// reuse them.
DecodedText decodeFileText(QByteArray bytes);

// The inverse of decodeFileText. In code page 850 or a declared set a
// character the set cannot hold is written as a decimal character reference
// ("&#8364;"). A byte that is not part of a valid UTF-8 sequence is written
// unchanged in a legacy set, and converted as a code page 850 character in
// UTF-8.
QByteArray encodeFileText(const QByteArray &utf8Text, const FileFormat &format);
