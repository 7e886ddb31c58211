/*
 * Validates UTF-8 that arrives in chunks cut anywhere and hands the text on. feed() settles the
 * BOM in m_head, completes a character held in m_partial, checks the rest up to the last whole
 * character and passes valid bytes to takeValid(), which treats line breaks and fills m_out for
 * flush(). finish() must follow the last chunk, since a short head, a cut character or a final CR
 * may still be held back. A failure is final, though text from earlier chunks has already reached
 * the sink.
 */
#include "core/utf8chunkdecoder.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

// Bytes of the sequence a lead byte starts, by its high bits alone; 1 for a
// byte that cannot start one, which the validation then rejects.
qsizetype expectedLength(unsigned char lead)
{
    if (lead >= 0xC0 && lead < 0xE0)
        return 2;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    return 1;
}

// Where a sequence cut off by the end of data begins, or size.
qsizetype completeEnd(const char *data, qsizetype size)
{
    // Three bytes back are enough, as the longest sequence has four. For 41 E2 82 the lead E2 at
    // index 1 needs three bytes, 1 + 3 exceeds 3, and the result is 1: the last two bytes wait.
    for (qsizetype i = size - 1; i >= 0 && i >= size - 3; --i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (c < 0x80)
            break;
        if (c >= 0xC0)
            return i + expectedLength(c) > size ? i : size;
    }
    return size;
}

} // namespace

Utf8ChunkDecoder::Utf8ChunkDecoder(Sink sink) : m_sink(std::move(sink))
{
}

bool Utf8ChunkDecoder::feed(const char *data, qsizetype size)
{
    if (m_failed)
        return false;
    if (!m_started) {
        // Until three bytes are in, a BOM cannot be told from text.
        m_head.append(data, size);
        if (m_head.size() < kBom.size() && kBom.startsWith(m_head))
            return true;
        // Set before the call below, which would otherwise come back into this branch. The local
        // head keeps the bytes alive while m_head is emptied.
        m_started = true;
        const QByteArray head = std::exchange(m_head, QByteArray());
        qsizetype skip = 0;
        if (head.startsWith(kBom)) {
            m_result.format.encoding = TextEncoding::Utf8Bom;
            skip = kBom.size();
        }
        return feed(head.constData() + skip, head.size() - skip);
    }
    if (!m_partial.isEmpty()) {
        // m_partial begins with a lead byte, because completeEnd() cuts only there. With E2 held,
        // two more bytes are needed; a chunk of one byte is stored and the wait goes on.
        const qsizetype need = expectedLength(static_cast<unsigned char>(m_partial.at(0))) - m_partial.size();
        const qsizetype taken = std::min(need, size);
        m_partial.append(data, taken);
        data += taken;
        size -= taken;
        if (taken < need)
            return true;
        if (!QByteArrayView(m_partial).isValidUtf8()) {
            m_failed = true;
            return false;
        }
        // Goes out ahead of the rest of the chunk to keep the text in order.
        takeValid(m_partial.constData(), m_partial.size());
        m_partial.clear();
    }
    const qsizetype end = completeEnd(data, size);
    if (!QByteArrayView(data, end).isValidUtf8()) {
        m_failed = true;
        return false;
    }
    takeValid(data, end);
    m_partial = QByteArray(data + end, size - end);
    flush();
    return true;
}

bool Utf8ChunkDecoder::finish()
{
    if (!m_started && !m_failed) {
        // Shorter than a BOM: all of it is text.
        m_started = true;
        const QByteArray head = std::exchange(m_head, QByteArray());
        // A lone EF BB is a cut character, so it ends in m_partial and fails below; an empty file
        // passes.
        feed(head.constData(), head.size());
    }
    if (m_failed || !m_partial.isEmpty()) {
        m_failed = true;
        return false;
    }
    if (std::exchange(m_pendingCr, false))
        m_out.append('\r');
    flush();
    return true;
}

void Utf8ChunkDecoder::takeValid(const char *s, qsizetype size)
{
    LineEnd &lineEnd = m_result.format.lineEnd;
    qsizetype i = 0;
    // The size test keeps the CR pending through an empty piece. With "a\r" and then "\nb", the
    // first call puts out "a" and the second a line break and "b".
    if (size > 0 && std::exchange(m_pendingCr, false)) {
        if (s[0] == '\n') {
            if (!m_lineEndKnown) {
                m_lineEndKnown = true;
                lineEnd = LineEnd::CrLf;
            }
            if (lineEnd == LineEnd::CrLf) {
                m_out.append('\n');
            } else {
                // The first break was a bare LF, so this pair is kept whole and noted as mixed.
                m_result.mixedLineEnds = true;
                m_out.append("\r\n", 2);
            }
            i = 1;
        } else {
            m_out.append('\r');
        }
    }
    while (i < size) {
        const auto *lf = static_cast<const char *>(std::memchr(s + i, '\n', size - i));
        if (!lf) {
            // A CR last waits for the next chunk: its LF would make a pair.
            qsizetype keep = size;
            if (s[keep - 1] == '\r') {
                m_pendingCr = true;
                --keep;
            }
            m_out.append(s + i, keep - i);
            break;
        }
        const qsizetype p = lf - s;
        // The first break fixes the style for the whole file. After a CR LF, a later bare LF sets
        // the mixed flag and goes out as LF; after an LF, a later pair keeps its CR and sets the
        // flag.
        const bool crLf = p > i && s[p - 1] == '\r';
        if (!m_lineEndKnown) {
            m_lineEndKnown = true;
            lineEnd = crLf ? LineEnd::CrLf : LineEnd::Lf;
        }
        if (lineEnd == LineEnd::CrLf) {
            m_result.mixedLineEnds = m_result.mixedLineEnds || !crLf;
            m_out.append(s + i, (crLf ? p - 1 : p) - i);
            m_out.append('\n');
        } else {
            m_result.mixedLineEnds = m_result.mixedLineEnds || crLf;
            m_out.append(s + i, p + 1 - i);
        }
        i = p + 1;
    }
}

void Utf8ChunkDecoder::flush()
{
    if (m_out.isEmpty())
        return;
    m_sink(m_out.constData(), m_out.size());
    m_out.resize(0); // keeps the room for the next piece
}
