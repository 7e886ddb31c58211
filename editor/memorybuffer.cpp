/*
 * Keeps the bytes beside a list of row starts, which one pass over all the text rebuilds at
 * construction and after each replace(). Row questions are answered from that list, while
 * character questions count through the UTF-8 bytes from the start.
 */
#include "editor/memorybuffer.h"

#include "common/utf8.h"

#include <algorithm>

MemoryBuffer::MemoryBuffer(QByteArray bytes) : m_bytes(std::move(bytes))
{
    index();
}

void MemoryBuffer::index()
{
    // Row 0 exists even in empty text. "a\r\nb" gives starts 0, 2 and 3, so CR LF leaves an empty
    // row between its two bytes.
    m_rowStarts.assign(1, 0);
    for (qint64 i = 0; i < m_bytes.size(); ++i)
        if (m_bytes[i] == '\n' || m_bytes[i] == '\r')
            m_rowStarts.push_back(i + 1);
}

char MemoryBuffer::at(qint64 position) const
{
    return position >= 0 && position < m_bytes.size() ? m_bytes[position] : '\0';
}

const char *MemoryBuffer::range(qint64 position, qint64) const
{
    return m_bytes.constData() + position;
}

qint64 MemoryBuffer::rowOf(qint64 position) const
{
    // The row is the one before the first start beyond position: with starts 0, 2 and 3, position
    // 2 is in row 1.
    return qint64(std::upper_bound(m_rowStarts.begin(), m_rowStarts.end(), position) - m_rowStarts.begin()) -
           1;
}

qint64 MemoryBuffer::rowStart(qint64 row) const
{
    return m_rowStarts[std::size_t(std::clamp<qint64>(row, 0, rowCount() - 1))];
}

qint64 MemoryBuffer::rowEnd(qint64 row) const
{
    return row + 1 < rowCount() ? m_rowStarts[std::size_t(row + 1)] - 1 : m_bytes.size();
}

qint64 MemoryBuffer::charOf(qint64 position) const
{
    return qint64(Utf8::characterCount(m_bytes.constData(), std::clamp<qint64>(position, 0, m_bytes.size())));
}

qint64 MemoryBuffer::positionOfChar(qint64 character) const
{
    qint64 position = 0;
    for (qint64 seen = 0; position < m_bytes.size() && seen < character; ++seen) {
        ++position;
        while (position < m_bytes.size() && Utf8::isContinuationByte(m_bytes[position]))
            ++position;
    }
    return position;
}

void MemoryBuffer::replace(qint64 from, qint64 to, const char *text, qint64 size)
{
    m_bytes.replace(from, to - from, QByteArrayView(text, size));
    index();
}
