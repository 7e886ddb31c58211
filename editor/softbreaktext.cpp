/*
 * Converts offsets and lines between the text and a buffer in which soft breaks take up bytes of
 * their own, by counting the recorded breaks that stand before a place. Reading goes through
 * softBreaks(), which first scans the insertion last noted, so that the record matches the buffer.
 * Changes come in two ways: replace() updates buffer and record itself with m_changing set, while
 * bufferInserting() and bufferDeleting() take in changes made elsewhere and must be called before
 * the buffer makes them.
 */
#include "editor/softbreaktext.h"

#include "common/utf8.h"
#include "editor/softbreakplanner.h"

#include <algorithm>
#include <utility>

void SoftBreakText::reset()
{
    // A range left unscanned belongs to the old text; kept, it would be looked up in the new one.
    m_soft.reset();
    m_unscanned = Unscanned();
}

void SoftBreakText::keepOwnCarriageReturns()
{
    settle();
    m_changing = true;
    // From the last break to the first, so that the recorded offsets still to come stay right:
    // with breaks at 5 and 9, taking out 5 first would leave the other at 8.
    for (qsizetype i = m_soft.count(); i-- > 0;)
        m_buffer.replace(m_soft.at(i), m_soft.at(i) + 1, nullptr, 0);
    m_changing = false;
    m_soft.disable();
}

// QScintilla tells of an insertion before it is made, without its text: the
// CRs it brought (soft breaks an undo puts back) are noted once it is in.
void SoftBreakText::settle() const
{
    if (m_unscanned.length <= 0)
        return;
    const Unscanned range = std::exchange(m_unscanned, Unscanned());
    if (const char *text = m_buffer.range(range.position, range.length))
        m_soft.found(range.position, text, range.length);
}

const SoftBreaks &SoftBreakText::softBreaks() const
{
    settle();
    return m_soft;
}

BufferByte SoftBreakText::pastSoftBreaks(BufferByte at) const
{
    while (isSoftBreak(at))
        at += 1;
    return at;
}

BufferByte SoftBreakText::beforeSoftBreaks(BufferByte at) const
{
    while (at.value() > 0 && isSoftBreak(at - 1))
        at -= 1;
    return at;
}

BufferByte SoftBreakText::characterBefore(BufferByte at) const
{
    qint64 from = at.value();
    if (from <= 0)
        return at;
    --from;
    while (from > 0 && Utf8::isContinuationByte(m_buffer.at(from)))
        --from;
    return BufferByte(from);
}

BufferByte SoftBreakText::characterAfter(BufferByte at) const
{
    const qint64 length = m_buffer.length();
    qint64 to = at.value();
    if (to >= length)
        return at;
    ++to;
    while (to < length && Utf8::isContinuationByte(m_buffer.at(to)))
        ++to;
    return BufferByte(to);
}

BufferByte SoftBreakText::bufferOf(TextChar position) const
{
    const SoftBreaks &soft = softBreaks();
    if (soft.isEmpty())
        return BufferByte(m_buffer.positionOfChar(position.value()));
    // Soft break i stands at text character charOf(at(i)) - i, which never falls as i grows.
    const qsizetype before = soft.countWhere(
        position.value(), [this, &soft](qsizetype i) { return m_buffer.charOf(soft.at(i)) - qint64(i); });
    // With abc, a soft break and def in the buffer, text character 3 has one break at or before
    // it, so it becomes buffer character 4, the d; character 2 has none and stays 2.
    return BufferByte(m_buffer.positionOfChar(position.value() + before));
}

TextChar SoftBreakText::charOf(BufferByte at) const
{
    const qint64 clamped = std::clamp<qint64>(at.value(), 0, m_buffer.length());
    return TextChar(m_buffer.charOf(clamped) - softBreaks().countBefore(clamped));
}

qint64 SoftBreakText::lineCount() const
{
    return m_buffer.rowCount() - softBreaks().count();
}

qint64 SoftBreakText::lineOf(TextChar position) const
{
    const qint64 at = bufferOf(position).value();
    return m_buffer.rowOf(at) - softBreaks().countBefore(at);
}

TextChar SoftBreakText::lineStart(qint64 line) const
{
    if (line < 0 || line >= lineCount())
        return TextChar(-1);
    const SoftBreaks &soft = softBreaks();
    // Soft break i ends a row of line rowOf(at(i)) - i.
    const qsizetype before =
        soft.countWhere(line - 1, [this, &soft](qsizetype i) { return m_buffer.rowOf(soft.at(i)) - i; });
    return charOf(BufferByte(m_buffer.rowStart(line + before)));
}

qint64 SoftBreakText::lineLength(qint64 line) const
{
    if (line < 0 || line >= lineCount())
        return 0;
    const TextChar start = lineStart(line);
    const TextChar end = line + 1 < lineCount() ? lineStart(line + 1) - 1 : charLength();
    return end - start;
}

QByteArray SoftBreakText::text() const
{
    return bytes(BufferByte(0), BufferByte(m_buffer.length()));
}

QByteArray SoftBreakText::bytes(BufferByte from, BufferByte to) const
{
    const qint64 start = std::max<qint64>(from.value(), 0);
    const qint64 end = std::min<qint64>(to.value(), m_buffer.length());
    if (end <= start)
        return QByteArray();
    const char *data = m_buffer.range(start, end - start);
    if (!data)
        return QByteArray();
    const SoftBreaks &soft = softBreaks();
    return soft.isEmpty() ? QByteArray(data, end - start) : soft.strip(data, start, end - start);
}

// When maxBytes cannot hold even the first character, or the CR LF of a line end, the result is
// empty and *position stays where it was.
QByteArray SoftBreakText::exportText(TextChar *position, qint64 maxBytes) const
{
    const qint64 size = m_buffer.length();
    qint64 i = bufferOf(*position).value();
    const char *all = m_buffer.range(i, size - i);
    const bool soft = hasSoftBreaks();
    QByteArray out;
    out.reserve(std::min<qint64>(maxBytes, (size - i) * 2));
    while (i < size) {
        const char c = all[0];
        if (c == '\r' && soft) {
            ++i;
            ++all;
            continue;
        }
        const qint64 need = c == '\n' ? 2 : 1;
        if (out.size() + need > maxBytes)
            break;
        if (c == '\n')
            out.append('\r');
        out.append(c);
        ++i;
        ++all;
    }
    // Never end inside a multi-byte character: positions count characters. A
    // soft break never stands inside one.
    while (i < size && Utf8::isContinuationByte(m_buffer.at(i)) && !out.isEmpty()) {
        // With four bytes allowed, abc and a two-byte character first give abc and its lead byte;
        // that byte is taken back, and the next piece begins at character 3.
        out.chop(1);
        --i;
    }
    *position = charOf(BufferByte(i));
    return out;
}

bool SoftBreakText::mayStandBetween(char before, char after)
{
    // A NUL stands for the outside of the buffer, as problem() passes it, so a break may not stand
    // beside a NUL in the text either.
    auto ordinary = [](char c) { return c != '\0' && c != '\n' && c != '\r'; };
    return ordinary(before) && ordinary(after);
}

BufferByte SoftBreakText::replace(BufferByte fromAt, BufferByte toAt, QByteArray text, qsizetype pieceBytes)
{
    settle();
    qint64 from = fromAt.value();
    qint64 to = toAt.value();
    if (m_soft.enabled() && text.contains('\r')) {
        // Once soft breaks were made, the undo history may put them back: a
        // CR of the text's own could no longer be told from them.
        if (m_soft.madeAny())
            text.replace('\r', '\n');
        else
            keepOwnCarriageReturns();
    }
    const qint64 length = m_buffer.length();
    // The soft breaks at either side go along where the change would leave
    // them beside a line break, beside each other or at an end of the buffer.
    for (bool widened = !m_soft.isEmpty(); widened;) {
        // Taking in one break can put the other beside a new byte, so both sides are looked at
        // until neither moves. Deleting b from a, break, b, break, c takes in the left break,
        // which would touch the right one; the right one then has a and c beside it and stays.
        widened = false;
        if (from > 0 && m_buffer.at(from - 1) == '\r') {
            const char after = !text.isEmpty() ? text.front() : m_buffer.at(to);
            if (!mayStandBetween(m_buffer.at(from - 2), after)) {
                --from;
                widened = true;
            }
        }
        if (to < length && m_buffer.at(to) == '\r') {
            const char before = !text.isEmpty() ? text.back() : m_buffer.at(from - 1);
            if (!mayStandBetween(before, m_buffer.at(to + 1))) {
                ++to;
                widened = true;
            }
        }
    }
    if (m_soft.enabled()) {
        const qint64 rowStart = m_buffer.rowStart(m_buffer.rowOf(from));
        const qint64 rowEnd = m_buffer.rowEnd(m_buffer.rowOf(to));
        const std::vector<qsizetype> points =
            softBreakPoints(text.constData(), text.size(), from - rowStart, rowEnd - to, pieceBytes);
        if (!points.empty())
            text = withSoftBreaks(text.constData(), text.size(), points);
    }
    // Taken before the buffer and the record change, since both are needed as they were. Soft
    // breaks do not count: ten buffer bytes with two breaks among them are eight removed.
    const TextByte at = byteOf(BufferByte(from));
    const qint64 removed = byteOf(BufferByte(to)) - at;
    m_changing = true;
    // The deletion is recorded first: after the insertion, the same range would cover the new
    // text. The text is at hand here, so its breaks are recorded at once and no range is left to
    // scan.
    m_soft.deleting(from, to - from);
    m_soft.inserting(from, text.constData(), text.size());
    m_buffer.replace(from, to, text.constData(), text.size());
    m_changing = false;
    if (m_changed)
        m_changed(at, removed,
                  m_soft.isEmpty() ? text : bytes(BufferByte(from), BufferByte(from + text.size())));
    return BufferByte(from + text.size());
}

void SoftBreakText::bufferInserting(BufferByte at, qint64 length)
{
    if (m_changing)
        return;
    // An earlier insertion still to be scanned is settled while the buffer matches its offsets.
    // Only one range is kept, so it would otherwise be lost below.
    settle();
    m_soft.inserting(at.value(), nullptr, length);
    m_unscanned = {at.value(), length};
}

void SoftBreakText::bufferDeleting(BufferByte at, qint64 length)
{
    if (m_changing)
        return;
    settle();
    m_soft.deleting(at.value(), length);
}

QString SoftBreakText::problem() const
{
    const SoftBreaks &soft = softBreaks();
    const qint64 length = m_buffer.length();
    const char *all = m_buffer.range(0, length);
    qsizetype next = 0;
    for (qint64 i = 0; i < length; ++i) {
        if (all[i] != '\r')
            continue;
        // With soft breaks off a CR is the text's own; next then stays 0, and a break still
        // recorded is reported at the end.
        if (!soft.enabled())
            continue;
        if (next >= soft.count() || soft.at(next) != i)
            return QStringLiteral("a CR at %1 that is not recorded").arg(i);
        ++next;
        if (!mayStandBetween(i > 0 ? all[i - 1] : '\0', i + 1 < length ? all[i + 1] : '\0'))
            return QStringLiteral("a soft break at %1 beside a line end or an end of the text").arg(i);
    }
    if (next != soft.count())
        return QStringLiteral("%1 soft breaks recorded where the buffer has none").arg(soft.count() - next);
    return QString();
}
