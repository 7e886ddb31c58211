#include "core/filecodec.h"

#include "core/bytewriter.h"
#include "core/charsetlabels.h"
#include "core/charsetprescan.h"
#include "core/declaredcharset.h"
#include "core/legacycodepage.h"
#include "core/lineends.h"

#include <cstring>

namespace {

const char kBom[] = "\xEF\xBB\xBF";
constexpr qsizetype kBomSize = 3;

// Whether a CR LF pair stands anywhere. CRs are rare in a file of LF line
// ends: looked for alone, with memchr, rather than as a pair.
bool containsCrLf(const QByteArray &text)
{
    const char *data = text.constData();
    const char *end = data + text.size();
    for (const char *p = data; p < end;) {
        const auto *cr = static_cast<const char *>(std::memchr(p, '\r', std::size_t(end - p)));
        if (!cr || cr + 1 >= end)
            return false;
        if (cr[1] == '\n')
            return true;
        p = cr + 1;
    }
    return false;
}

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

// The bytes in the set the page declares; otherwise code page 850, noting a
// declaration that could not be followed.
void decodeLegacy(QByteArray &bytes, DecodedText &decoded)
{
    const QByteArray label = prescanCharset(bytes);
    if (!label.isEmpty()) {
        if (const DeclaredCharset *charset = DeclaredCharset::find(label)) {
            if (std::optional<QByteArray> text = charset->toUtf8(bytes)) {
                decoded.format.encoding = TextEncoding::Declared;
                decoded.format.charset = charset;
                bytes = std::move(*text);
                return;
            }
        }
        const std::optional<CharsetName> name = charsetForLabel(label);
        decoded.unusedCharset = name ? name->name : label.left(40);
    }
    decoded.format.encoding = TextEncoding::Legacy;
    bytes = LegacyCodePage::cp850().toUtf8(bytes);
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
        decodeLegacy(bytes, decoded);
    }
    // CR and LF are the same bytes in every set read.
    decoded.format.lineEnd = firstLineEnd(bytes);
    if (decoded.format.lineEnd == LineEnd::CrLf)
        decoded.mixedLineEnds = collapseCrLf(bytes);
    else
        decoded.mixedLineEnds = containsCrLf(bytes);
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
    const LegacyCodePage &cp850 = LegacyCodePage::cp850();
    const DeclaredCharset *charset = format.encoding == TextEncoding::Declared ? format.charset : nullptr;
    if (charset && !charset->byteTable()) {
        // iconv converts the whole text at once: line by line would cost a
        // call per line.
        if (format.lineEnd == LineEnd::Lf) {
            charset->appendFromUtf8(utf8Text.constData(), size, out);
        } else {
            ByteWriter lines(size + size / 16 + 16);
            writeLines(utf8Text, format.lineEnd, lines,
                       [&](const char *line, qsizetype length) { lines.append(line, length); });
            const QByteArray text = lines.take();
            charset->appendFromUtf8(text.constData(), text.size(), out);
        }
    } else if (format.encoding == TextEncoding::Legacy || format.encoding == TextEncoding::Declared) {
        // A declared set without a charset is taken as code page 850.
        const LegacyCodePage &codePage = charset ? *charset->byteTable() : cp850;
        writeLines(utf8Text, format.lineEnd, out,
                   [&](const char *line, qsizetype length) { codePage.appendFromUtf8(line, length, out); });
    } else {
        writeLines(utf8Text, format.lineEnd, out, [&](const char *line, qsizetype length) {
            if (QByteArrayView(line, length).isValidUtf8())
                out.append(line, length);
            else
                cp850.appendValidUtf8(line, length, out);
        });
    }
    return out.take();
}
