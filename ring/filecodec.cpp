/*
 * Turns the bytes of a file into the editor's text and back. Decoding takes them as UTF-8 when
 * they are valid and as code page 850 otherwise, drops a BOM, reduces CR LF to LF, and records
 * what it found in a FileFormat. Encoding puts the encoding, BOM and line ends of that format
 * back, so the two directions must change together.
 */
#include "ring/filecodec.h"

#include "ring/legacycodepage.h"
#include "ring/utf8.h"

#include <cstring>

namespace {

const char kBom[] = "\xEF\xBB\xBF";
constexpr qsizetype kBomSize = 3;

LineEnd firstLineEnd(const QByteArray &text)
{
    // The first break decides for the whole text. The test lf > 0 covers both a text without LF
    // (-1) and one that begins with LF (0), where there is no byte before it to look at; both
    // count as LF.
    const qsizetype lf = text.indexOf('\n');
    return lf > 0 && text.at(lf - 1) == '\r' ? LineEnd::CrLf : LineEnd::Lf;
}

// Every CR LF pair becomes LF, in place, moving each line once.
void collapseCrLf(QByteArray &text)
{
    const qsizetype size = text.size();
    char *d = text.data();
    qsizetype r = 0;
    qsizetype w = 0;
    while (r < size) {
        const auto *lf = static_cast<const char *>(std::memchr(d + r, '\n', size - r));
        const qsizetype end = lf ? lf - d : size;
        // d[end - 1] is still unwritten: w never passes r.
        const qsizetype keepEnd = lf && end > r && d[end - 1] == '\r' ? end - 1 : end;
        // Nothing needs moving until a CR has been dropped. In "a\r\nb" the first round leaves w
        // at 2 and r at 3, so "b" moves down one place and the text ends 3 bytes long.
        if (w != r)
            std::memmove(d + w, d + r, keepEnd - r);
        w += keepEnd - r;
        if (lf)
            d[w++] = '\n';
        r = end + 1;
    }
    text.truncate(w);
}

// The prefix (a BOM or nothing) followed by the text, each LF written as
// CR LF when asked.
QByteArray withLineEnds(const QByteArray &text, LineEnd lineEnd, const char *prefix, qsizetype prefixSize)
{
    if (lineEnd == LineEnd::Lf) {
        if (prefixSize == 0)
            return text;
        QByteArray out(prefixSize + text.size(), Qt::Uninitialized);
        std::memcpy(out.data(), prefix, prefixSize);
        std::memcpy(out.data() + prefixSize, text.constData(), text.size());
        return out;
    }

    const char *s = text.constData();
    const qsizetype size = text.size();
    qsizetype breaks = 0;
    for (const char *p = s; (p = static_cast<const char *>(std::memchr(p, '\n', s + size - p))); ++p)
        ++breaks;

    // The breaks are counted first so that the uninitialized buffer is filled exactly: "a\nb"
    // after a BOM takes 3 + 3 + 1 = 7 bytes.
    QByteArray out(prefixSize + size + breaks, Qt::Uninitialized);
    char *o = out.data();
    if (prefixSize > 0)
        std::memcpy(o, prefix, prefixSize);
    o += prefixSize;
    qsizetype r = 0;
    while (r < size) {
        const auto *lf = static_cast<const char *>(std::memchr(s + r, '\n', size - r));
        const qsizetype end = lf ? lf - s : size;
        std::memcpy(o, s + r, end - r);
        o += end - r;
        if (lf) {
            *o++ = '\r';
            *o++ = '\n';
        }
        r = end + 1;
    }
    return out;
}

} // namespace

bool isValidUtf8(const char *data, qsizetype size)
{
    const auto *s = reinterpret_cast<const uchar *>(data);
    qsizetype i = 0;
    while (i < size) {
        i = Utf8::asciiRunEnd(s, i, size);
        if (i == size)
            break;
        const int length = Utf8::sequenceLength(s + i, size - i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

DecodedText decodeFileText(QByteArray bytes)
{
    DecodedText decoded;
    if (isValidUtf8(bytes.constData(), bytes.size())) {
        if (bytes.startsWith(kBom)) {
            decoded.format.encoding = TextEncoding::Utf8Bom;
            bytes.remove(0, kBomSize);
        }
    } else {
        // One invalid sequence sends the whole file through code page 850; plain ASCII is valid
        // UTF-8 and does not get here.
        decoded.format.encoding = TextEncoding::Legacy;
        bytes = LegacyCodePage::cp850().toUtf8(bytes);
    }
    decoded.format.lineEnd = firstLineEnd(bytes);
    if (decoded.format.lineEnd == LineEnd::CrLf)
        collapseCrLf(bytes);
    decoded.text = std::move(bytes);
    return decoded;
}

QByteArray encodeFileText(const QByteArray &utf8Text, const FileFormat &format)
{
    const LegacyCodePage &codePage = LegacyCodePage::cp850();
    if (format.encoding == TextEncoding::Legacy)
        return withLineEnds(codePage.fromUtf8(utf8Text), format.lineEnd, nullptr, 0);

    const char *prefix = format.encoding == TextEncoding::Utf8Bom ? kBom : nullptr;
    const qsizetype prefixSize = prefix ? kBomSize : 0;
    // Invalid text goes through toValidUtf8 first, since decodeFileText would take a file with
    // such bytes for code page 850 at the next load.
    if (isValidUtf8(utf8Text.constData(), utf8Text.size()))
        return withLineEnds(utf8Text, format.lineEnd, prefix, prefixSize);
    return withLineEnds(codePage.toValidUtf8(utf8Text), format.lineEnd, prefix, prefixSize);
}
