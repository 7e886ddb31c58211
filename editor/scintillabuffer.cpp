/*
 * Presents a live Scintilla control as a buffer: lengths, rows and bytes are asked of the control
 * at each call, and character counts of m_index. Nothing is cached here, so answers follow the
 * control's present text. replace() changes the text and then reports what was inserted to the
 * index.
 */
#include "editor/scintillabuffer.h"

#include "editor/bulkchange.h"
#include "editor/characterindex.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <climits>

qint64 ScintillaBuffer::length() const
{
    return m_sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
}

char ScintillaBuffer::at(qint64 position) const
{
    // Without this test the cast below would turn a negative position into a huge one.
    if (position < 0 || position >= length())
        return '\0';
    return char(m_sci->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, static_cast<unsigned long>(position)));
}

const char *ScintillaBuffer::range(qint64 position, qint64 length) const
{
    // This points into Scintilla's own storage, so use it before the text changes again.
    return reinterpret_cast<const char *>(m_sci->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER,
                                                               static_cast<unsigned long>(position),
                                                               static_cast<long>(length)));
}

qint64 ScintillaBuffer::rowCount() const
{
    return m_sci->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
}

qint64 ScintillaBuffer::rowOf(qint64 position) const
{
    return m_sci->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                static_cast<unsigned long>(position));
}

qint64 ScintillaBuffer::rowStart(qint64 row) const
{
    return m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(row));
}

qint64 ScintillaBuffer::rowEnd(qint64 row) const
{
    return m_sci->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(row));
}

qint64 ScintillaBuffer::charOf(qint64 position) const
{
    return m_index.charPos(long(position));
}

qint64 ScintillaBuffer::positionOfChar(qint64 character) const
{
    // The index takes an int: 3000000000 becomes INT_MAX here instead of wrapping to a negative
    // number.
    return m_index.bytePos(int(std::clamp<qint64>(character, 0, INT_MAX)));
}

void ScintillaBuffer::replace(qint64 from, qint64 to, const char *text, qint64 size)
{
    {
        // The larger side measures the change: 4000 bytes over 10 count as 4000. The braces end
        // bulk before the index hears of the insertion.
        BulkChange bulk(m_sci, std::max(size, to - from), m_index);
        if (size == 0) {
            // This message wants a start and a length, the target a start and an end: for 5 to 8
            // they get 5, 3 and 5, 8.
            m_sci->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(from),
                                 static_cast<long>(to - from));
        } else {
            m_sci->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(from),
                                 static_cast<long>(to));
            m_sci->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<uintptr_t>(size), text);
        }
    }
    if (size > 0)
        m_index.noteInserted(text, size);
}
