#include "core/filecodec.h"

#include "core/bytewriter.h"
#include "core/legacycodepage.h"
#include "core/lineends.h"

#include <cstring>

namespace {

const char kBom[] = "\xEF\xBB\xBF";
constexpr qsizetype kBomSize = 3;

LineEnd firstLineEnd(const QByteArray &text)
{
    const qsizetype lf = text.indexOf('\n');
    return lf > 0 && text.at(lf - 1) == '\r' ? LineEnd::CrLf : LineEnd::Lf;
}

// Hands the text to append line by line, writing each LF as CR LF; with LF
// line ends the whole text is one piece.
template <typename Append>
void writeLines(const QByteArray &text, LineEnd lineEnd, ByteWriter &out, Append append)
{
    const char *s = text.constData();
    const qsizetype size = text.size();
    if (lineEnd == LineEnd::Lf) {
        append(s, size);
        return;
    }
    qsizetype r = 0;
    while (r < size) {
        const auto *lf = static_cast<const char *>(std::memchr(s + r, '\n', size - r));
        const qsizetype end = lf ? lf - s : size;
        append(s + r, end - r);
        if (lf)
            out.append("\r\n", 2);
        r = end + 1;
    }
}

} // namespace

DecodedText decodeFileText(QByteArray bytes)
{
    DecodedText decoded;
    if (QByteArrayView(bytes).isValidUtf8()) {
        if (bytes.startsWith(kBom)) {
            decoded.format.encoding = TextEncoding::Utf8Bom;
            bytes.remove(0, kBomSize);
        }
    } else {
        decoded.format.encoding = TextEncoding::Legacy;
        bytes = LegacyCodePage::cp850().toUtf8(bytes);
    }
    // CR and LF are the same bytes in both encodings.
    decoded.format.lineEnd = firstLineEnd(bytes);
    if (decoded.format.lineEnd == LineEnd::CrLf)
        decoded.mixedLineEnds = collapseCrLf(bytes);
    else
        decoded.mixedLineEnds = bytes.contains("\r\n");
    decoded.text = std::move(bytes);
    return decoded;
}

QByteArray encodeFileText(const QByteArray &utf8Text, const FileFormat &format)
{
    const bool bom = format.encoding == TextEncoding::Utf8Bom;
    if (format.encoding == TextEncoding::Utf8 && format.lineEnd == LineEnd::Lf &&
        QByteArrayView(utf8Text).isValidUtf8())
        return utf8Text;

    // Room for a line break of CR LF every 16 bytes; the writer grows if not.
    const qsizetype size = utf8Text.size();
    ByteWriter out(size + (format.lineEnd == LineEnd::CrLf ? size / 16 : 0) + kBomSize + 16);
    if (bom)
        out.append(kBom, kBomSize);
    const LegacyCodePage &codePage = LegacyCodePage::cp850();
    if (format.encoding == TextEncoding::Legacy) {
        writeLines(utf8Text, format.lineEnd, out,
                   [&](const char *line, qsizetype length) { codePage.appendFromUtf8(line, length, out); });
    } else {
        writeLines(utf8Text, format.lineEnd, out, [&](const char *line, qsizetype length) {
            if (QByteArrayView(line, length).isValidUtf8())
                out.append(line, length);
            else
                codePage.appendValidUtf8(line, length, out);
        });
    }
    return out.take();
}
