// Decoding a file read in chunks while its bytes are valid UTF-8, by the rules
// of decodeFileText: a leading BOM dropped and remembered, the line-end style
// of the first line break, CR LF collapsed to LF for a CR LF file, and mixed
// line breaks noted. The text goes to a sink piece by piece, so that a large
// file is never held whole beside the buffer it goes into. Bytes that are not
// valid UTF-8 stop it: such a file is decoded whole by decodeFileText.
#pragma once

#include "core/filecodec.h"

#include <QByteArray>

#include <functional>

class Utf8ChunkDecoder {
public:
    using Sink = std::function<void(const char *data, qsizetype size)>;

    explicit Utf8ChunkDecoder(Sink sink);

    // The next bytes of the file; false once the file is known not to be
    // valid UTF-8, after which nothing more is taken.
    bool feed(const char *data, qsizetype size);
    // The end of the file; false when it is not valid UTF-8.
    bool finish();
    [[nodiscard]] bool failed() const { return m_failed; }
    // The file's format and mixed flag as decodeFileText gives them (no text),
    // once finish has succeeded.
    [[nodiscard]] const DecodedText &result() const { return m_result; }

private:
    // Valid text up to a character boundary, line breaks still as in the file.
    void takeValid(const char *data, qsizetype size);
    void flush();

    Sink m_sink;
    DecodedText m_result;
    QByteArray m_head;    // the first bytes, until a BOM can be told from text
    QByteArray m_partial; // a character cut by the end of a chunk
    QByteArray m_out;     // the piece going to the sink
    bool m_started = false;
    bool m_lineEndKnown = false;
    bool m_pendingCr = false; // a CR last, whose LF may begin the next chunk
    bool m_failed = false;
};
