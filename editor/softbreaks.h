// The soft line breaks of a buffer: carriage returns the edit control puts
// into overlong lines (see softBreakPoints), so that Scintilla never lays out
// a line of megabytes. They are no part of the text: the text is the buffer
// without them. The buffer holds LF line ends, so a CR in it is a soft break,
// unless the text came with lone CRs of its own; such a text gets no soft
// breaks. Kept as ascending byte offsets in the buffer.
#pragma once

#include <QtGlobal>

#include <vector>

class SoftBreaks {
public:
    // Whether CRs in the buffer are soft breaks, and more may be added.
    [[nodiscard]] bool enabled() const { return m_enabled; }
    // A new text: its CRs are soft breaks until one of its own turns up.
    void reset();
    // The text holds a CR of its own: no soft breaks from now on.
    void disable();

    [[nodiscard]] bool isEmpty() const { return m_offsets.empty(); }
    [[nodiscard]] qsizetype count() const { return qsizetype(m_offsets.size()); }
    [[nodiscard]] qint64 at(qsizetype index) const { return m_offsets[std::size_t(index)]; }

    // Soft breaks at buffer offsets below position.
    [[nodiscard]] qsizetype countBefore(qint64 position) const;
    // The text offset of a buffer offset, and back. A text offset where a
    // soft break stands maps to just after it, the start of the next row.
    [[nodiscard]] qint64 toText(qint64 bufferPos) const { return bufferPos - countBefore(bufferPos); }
    [[nodiscard]] qint64 toBuffer(qint64 textPos) const;
    // How many soft breaks have keyOf(i) <= key, for a key that never falls
    // as i grows (a text, character or line position of each break).
    template <typename KeyOf> [[nodiscard]] qsizetype countWhere(qint64 key, KeyOf keyOf) const
    {
        qsizetype low = 0;
        qsizetype high = count();
        while (low < high) {
            const qsizetype middle = low + (high - low) / 2;
            if (keyOf(middle) <= key)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }

    // The buffer is about to change: text comes in at position, or length
    // bytes go from position. Without the text, the CRs it brings are for
    // found() to note once it is in.
    void inserting(qint64 position, const char *text, qint64 length);
    void found(qint64 position, const char *text, qint64 length);
    void deleting(qint64 position, qint64 length);
    // A soft break appended at the end of the buffer.
    void append(qint64 position)
    {
        m_offsets.push_back(position);
        m_made = true;
    }
    // The text of buffer[from, from + length), given at range, without its
    // soft breaks.
    QByteArray strip(const char *range, qint64 from, qint64 length) const;
    // Whether soft breaks were made since the text was new: the undo
    // history may hold some then.
    [[nodiscard]] bool madeAny() const { return m_made; }

private:
    std::vector<qint64> m_offsets;
    bool m_enabled = true;
    bool m_made = false;
};
