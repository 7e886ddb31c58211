/*
 * Writes and reads the records of a recovery journal and applies edits to a text. After the magic,
 * which appendJournalRecord leaves to its caller, each record is a type byte, a payload length,
 * the payload and a checksum over all of these. The writer and readJournal must agree on this
 * layout. Reading stops at the first record that fails and tells how many bytes before it are
 * good. JournalText holds its bytes with a gap at the place of the last edit, so that edits close
 * together move little.
 */
#include "ring/journalrecords.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

const QByteArray kJournalMagic = QByteArrayLiteral("VELLIXJ1");

namespace {

constexpr qsizetype kChecksumBytes = 4;

std::array<quint32, 256> makeTable()
{
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        // The outcome of eight one-bit steps for this byte value, worked out beforehand so that
        // the checksum needs one lookup per byte.
        table[i] = c;
    }
    return table;
}

void putNumber(QByteArray &out, quint64 value)
{
    // Seven bits to a byte, lowest first, the top bit set while more follow: 300 becomes AC 02.
    // The test comes last so that 0 still writes one byte.
    do {
        const char byte = char((value & 0x7f) | (value > 0x7f ? 0x80 : 0));
        out += byte;
        value >>= 7;
    } while (value > 0);
}

// A number as putNumber wrote it, from *at, which it advances; false when
// the bytes end first or it is longer than a number can be.
bool takeNumber(const char *data, qsizetype size, qsizetype *at, quint64 *value)
{
    *value = 0;
    // Shifts 0 to 63 allow ten bytes, enough for 64 bits; a tenth byte that still announces
    // another is refused.
    for (int shift = 0; shift < 64; shift += 7) {
        if (*at >= size)
            return false;
        const auto byte = quint8(data[(*at)++]);
        *value |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

bool isKnownType(char type)
{
    return type == JournalRecord::Header || type == JournalRecord::Snapshot || type == JournalRecord::Edit ||
           type == JournalRecord::Mark;
}

bool decodePayload(char type, const char *data, qsizetype size, JournalRecord *record)
{
    record->type = JournalRecord::Type(type);
    qsizetype at = 0;
    quint64 a = 0;
    quint64 b = 0;
    quint64 c = 0;
    switch (record->type) {
    case JournalRecord::Header:
    case JournalRecord::Snapshot:
        record->bytes = QByteArray(data, size);
        return true;
    case JournalRecord::Edit:
        // The bound keeps both numbers from turning negative when they are cast to qint64.
        if (!takeNumber(data, size, &at, &a) || !takeNumber(data, size, &at, &b) || a > quint64(1) << 62 ||
            b > quint64(1) << 62)
            return false;
        record->at = qint64(a);
        record->removed = qint64(b);
        // The inserted text has no length of its own: it is whatever the two numbers leave of the
        // payload.
        record->bytes = QByteArray(data + at, size - at);
        return true;
    case JournalRecord::Mark:
        // A mark holds nothing but its three numbers, so bytes left over refuse it.
        if (!takeNumber(data, size, &at, &a) || !takeNumber(data, size, &at, &b) ||
            !takeNumber(data, size, &at, &c) || at != size)
            return false;
        record->modified = a != 0;
        record->editedMs = qint64(b);
        record->textBytes = qint64(c);
        return true;
    }
    return false;
}

} // namespace

quint32 journalChecksum(const char *data, qsizetype size, quint32 crc)
{
    static const std::array<quint32, 256> table = makeTable();
    // Inverted on the way in and out, so a result can be passed back as crc to go on: the checksum
    // of A, continued over B, is that of A and B joined.
    crc = ~crc;
    for (qsizetype i = 0; i < size; ++i)
        crc = table[(crc ^ quint8(data[i])) & 0xff] ^ (crc >> 8);
    return ~crc;
}

void appendJournalRecord(QByteArray &out, const JournalRecord &record)
{
    QByteArray head;
    head += char(record.type);
    QByteArray numbers;
    const QByteArray *payload = &record.bytes;
    const QByteArray none;
    switch (record.type) {
    case JournalRecord::Edit:
        putNumber(numbers, quint64(record.at));
        putNumber(numbers, quint64(record.removed));
        break;
    case JournalRecord::Mark:
        putNumber(numbers, record.modified ? 1 : 0);
        putNumber(numbers, quint64(record.editedMs));
        putNumber(numbers, quint64(record.textBytes));
        payload = &none;
        break;
    default:
        break;
    }
    // The length covers numbers and bytes together. An edit at 300 that removes 2 and inserts "hi"
    // has a payload of 3 + 2 = 5 bytes and takes 1 + 1 + 5 + 4 = 11 in all.
    putNumber(head, quint64(numbers.size() + payload->size()));
    // out may already hold earlier records; the checksum must start at this one, as it does in
    // readJournal.
    const qsizetype start = out.size();
    out.reserve(start + head.size() + numbers.size() + payload->size() + kChecksumBytes);
    out += head;
    out += numbers;
    out += *payload;
    const quint32 crc = journalChecksum(out.constData() + start, out.size() - start);
    char sum[kChecksumBytes];
    qToLittleEndian(crc, sum);
    out.append(sum, kChecksumBytes);
}

JournalContents readJournal(const QByteArray &bytes)
{
    JournalContents contents;
    if (!bytes.startsWith(kJournalMagic)) {
        // An empty journal is not damaged, it merely has no records.
        contents.damaged = !bytes.isEmpty();
        return contents;
    }
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype at = kJournalMagic.size();
    contents.goodBytes = at;
    while (at < size) {
        const qsizetype start = at;
        const char type = data[at++];
        quint64 length = 0;
        // Compared unsigned before the cast, as a huge length could turn negative. The checksum
        // must fit as well: with 10 bytes left, a payload may have at most 6.
        if (!isKnownType(type) || !takeNumber(data, size, &at, &length) || length > quint64(size - at) ||
            qsizetype(length) > size - at - kChecksumBytes) {
            contents.damaged = true;
            break;
        }
        const qsizetype end = at + qsizetype(length);
        const quint32 stored = qFromLittleEndian<quint32>(data + end);
        JournalRecord record;
        if (journalChecksum(data + start, end - start) != stored ||
            !decodePayload(type, data + at, qsizetype(length), &record)) {
            contents.damaged = true;
            break;
        }
        contents.records.push_back(std::move(record));
        at = end + kChecksumBytes;
        // Moved on only past a record that proved whole, so a write cut short costs the tail and
        // not the records before it.
        contents.goodBytes = at;
    }
    return contents;
}

JournalText::JournalText(QByteArray text)
    : m_bytes(std::move(text)), m_gapStart(m_bytes.size()), m_gapEnd(m_bytes.size())
{
}

bool JournalText::apply(qint64 at, qint64 removed, const QByteArray &inserted)
{
    // Compared by subtraction, as at + removed could overflow. A refused edit leaves the text
    // untouched.
    if (at < 0 || removed < 0 || at > size() || removed > size() - at)
        return false;
    moveGap(at);
    // Widening the gap over the removed bytes deletes them, and their room then counts for the
    // insertion. In "hello world", at 5, removing 6 and inserting "!" gives "hello!".
    m_gapEnd += removed;
    reserveGap(inserted.size());
    std::memcpy(m_bytes.data() + m_gapStart, inserted.constData(), size_t(inserted.size()));
    m_gapStart += inserted.size();
    return true;
}

QByteArray JournalText::take()
{
    // With the gap at the end, cutting there leaves the text in one piece; the object is then
    // empty.
    moveGap(size());
    m_bytes.truncate(m_gapStart);
    QByteArray text = std::move(m_bytes);
    m_bytes = QByteArray();
    m_gapStart = m_gapEnd = 0;
    return text;
}

void JournalText::moveGap(qint64 to)
{
    char *data = m_bytes.data();
    // Only the bytes between the old and new place move, and they may overlap. For a gap from 10
    // to 30 moved to 4, the 6 bytes at 4 go to 24, and the gap becomes 4 to 24.
    if (to < m_gapStart)
        std::memmove(data + m_gapEnd - (m_gapStart - to), data + to, size_t(m_gapStart - to));
    else if (to > m_gapStart)
        std::memmove(data + m_gapStart, data + m_gapEnd, size_t(to - m_gapStart));
    // Needs the old m_gapStart, so it must come before the next line.
    m_gapEnd += to - m_gapStart;
    m_gapStart = to;
}

void JournalText::reserveGap(qint64 needed)
{
    if (gap() >= needed)
        return;
    const qint64 tail = m_bytes.size() - m_gapEnd;
    // Spare room of an eighth of the text, at least 64 KiB, so that a run of small insertions does
    // not copy the whole text each time.
    const qint64 grown = size() + needed + std::max<qint64>(size() / 8, 64 * 1024);
    QByteArray bytes(grown, Qt::Uninitialized);
    std::memcpy(bytes.data(), m_bytes.constData(), size_t(m_gapStart));
    // The part after the gap goes to the very end of the new buffer; what lies between stays
    // uninitialized until an insertion fills it.
    std::memcpy(bytes.data() + grown - tail, m_bytes.constData() + m_gapEnd, size_t(tail));
    m_gapEnd = grown - tail;
    m_bytes = std::move(bytes);
}
