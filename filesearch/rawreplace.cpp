#include "filesearch/rawreplace.h"

#include <cstring>

namespace {

// Follows the decoded text and the bytes it was read from side by side.
class RawPosition {
public:
    RawPosition(const QByteArray &raw, const DecodedText &decoded)
        : m_raw(raw), m_text(decoded.text), m_format(decoded.format)
    {
        if (m_format.encoding == TextEncoding::Utf8Bom) {
            m_rawPos = 3;
            m_format.encoding = TextEncoding::Utf8;
        }
        m_format.lineEnd = LineEnd::Lf;
        m_utf8 = m_format.encoding == TextEncoding::Utf8;
        m_plain = m_utf8 && decoded.format.lineEnd == LineEnd::Lf;
    }

    // The byte offset in raw where the text at textPos begins; -1 when the
    // bytes do not follow the text.
    qsizetype advanceTo(qsizetype textPos)
    {
        if (m_rawPos < 0)
            return -1;
        if (m_plain) {
            m_rawPos += textPos - m_textPos;
            m_textPos = textPos;
            return m_rawPos <= m_raw.size() ? m_rawPos : -1;
        }
        while (m_textPos < textPos) {
            const char *text = m_text.constData();
            const auto *feed = static_cast<const char *>(
                std::memchr(text + m_textPos, '\n', std::size_t(textPos - m_textPos)));
            const qsizetype pieceEnd = feed ? feed - text : textPos;
            m_rawPos += encodedLength(m_textPos, pieceEnd);
            m_textPos = pieceEnd;
            if (!feed)
                break;
            // A line break of the text is LF or CR LF in the file, whichever stands there.
            if (m_rawPos < m_raw.size() && m_raw.at(m_rawPos) == '\n')
                m_rawPos += 1;
            else if (m_rawPos + 1 < m_raw.size() && m_raw.at(m_rawPos) == '\r' &&
                     m_raw.at(m_rawPos + 1) == '\n')
                m_rawPos += 2;
            else
                return m_rawPos = -1;
            ++m_textPos;
        }
        return m_rawPos <= m_raw.size() ? m_rawPos : -1;
    }

    // The text as the file writes it, line breaks as its first one.
    [[nodiscard]] QByteArray encode(const QByteArray &text, const FileFormat &format) const
    {
        FileFormat piece = format;
        if (piece.encoding == TextEncoding::Utf8Bom)
            piece.encoding = TextEncoding::Utf8;
        return encodeFileText(text, piece);
    }

private:
    [[nodiscard]] qsizetype encodedLength(qsizetype from, qsizetype to) const
    {
        if (m_utf8)
            return to - from;
        return encodeFileText(m_text.mid(from, to - from), m_format).size();
    }

    const QByteArray &m_raw;
    const QByteArray &m_text;
    FileFormat m_format; // for pieces without line breaks: no BOM, LF
    bool m_utf8 = false;
    bool m_plain = false; // UTF-8 with LF line ends: text and bytes differ by the BOM alone
    qsizetype m_textPos = 0;
    qsizetype m_rawPos = 0;
};

} // namespace

std::optional<QByteArray> replaceInFileBytes(const QByteArray &raw, const DecodedText &decoded,
                                             const std::vector<TextPattern::Match> &edits)
{
    RawPosition position(raw, decoded);
    QByteArray out;
    out.reserve(raw.size() + raw.size() / 8);
    qsizetype copied = 0;
    for (const TextPattern::Match &edit : edits) {
        const qsizetype start = position.advanceTo(edit.start);
        const qsizetype end = position.advanceTo(edit.end);
        if (start < 0 || end < 0)
            return std::nullopt;
        out.append(raw.constData() + copied, start - copied);
        out.append(position.encode(edit.replacement, decoded.format));
        copied = end;
    }
    if (position.advanceTo(decoded.text.size()) != raw.size())
        return std::nullopt;
    out.append(raw.constData() + copied, raw.size() - copied);
    return out;
}
