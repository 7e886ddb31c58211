// libFuzzer target: a file read in chunks against the same file read whole.
// The first byte chooses the chunk size; the chunk decoder must take the file
// exactly when the whole-file decoder reads it as UTF-8, and then give the
// same text, format and mixed-line-ends flag.
#include "core/filecodec.h"
#include "core/utf8chunkdecoder.h"

#include <QByteArray>

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const qsizetype chunk = 1 + data[0] % 17;
    const QByteArray file(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QByteArray collected;
    Utf8ChunkDecoder decoder(
        [&collected](const char *text, qsizetype length) { collected.append(text, length); });
    bool taken = true;
    for (qsizetype at = 0; taken && at < file.size(); at += chunk)
        taken = decoder.feed(file.constData() + at, std::min(chunk, file.size() - at));
    taken = taken && decoder.finish();

    const DecodedText whole = decodeFileText(file);
    const bool utf8 =
        whole.format.encoding == TextEncoding::Utf8 || whole.format.encoding == TextEncoding::Utf8Bom;
    if (taken != utf8)
        std::abort();
    if (!taken)
        return 0;
    if (collected != whole.text || decoder.result().format != whole.format ||
        decoder.result().mixedLineEnds != whole.mixedLineEnds)
        std::abort();
    // And an unchanged file goes back byte for byte.
    if (!whole.mixedLineEnds && encodeFileText(whole.text, whole.format) != file)
        std::abort();
    return 0;
}
