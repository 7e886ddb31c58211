/*
 * Converts between byte positions in a UTF-8 Scintilla buffer and positions counted in code
 * points. While the index is not held, the two are taken as equal; once it is, a conversion finds
 * the line through Scintilla's index and counts characters within that line only. Between suspend
 * and resume the index is gone although m_held stays set, so the two belong in pairs with no
 * conversion in between.
 */
#include "editor/characterindex.h"

#include "common/utf8.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

long CharacterIndex::byteLength() const
{
    return m_sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
}

void CharacterIndex::hold()
{
    // Scintilla counts the allocations of this index, so a second one would outlive the single
    // release in reset.
    if (m_held)
        return;
    m_sci->SendScintilla(QsciScintillaBase::SCI_ALLOCATELINECHARACTERINDEX,
                         QsciScintillaBase::SC_LINECHARACTERINDEX_UTF32);
    m_held = true;
}

void CharacterIndex::noteInserted(const char *text, qsizetype size)
{
    // Once the index is held, the text is not scanned at all.
    if (!m_held && Utf8::asciiRunEnd(reinterpret_cast<const uchar *>(text), 0, size) != size)
        hold();
}

void CharacterIndex::reset()
{
    if (!m_held)
        return;
    m_sci->SendScintilla(QsciScintillaBase::SCI_RELEASELINECHARACTERINDEX,
                         QsciScintillaBase::SC_LINECHARACTERINDEX_UTF32);
    // From here on bytes and characters count as equal again, until hold is called for the new
    // text.
    m_held = false;
}

void CharacterIndex::suspend()
{
    // The flag keeps its value, which is how resume knows whether to allocate the index again.
    if (m_held)
        m_sci->SendScintilla(QsciScintillaBase::SCI_RELEASELINECHARACTERINDEX,
                             QsciScintillaBase::SC_LINECHARACTERINDEX_UTF32);
}

void CharacterIndex::resume()
{
    if (m_held)
        m_sci->SendScintilla(QsciScintillaBase::SCI_ALLOCATELINECHARACTERINDEX,
                             QsciScintillaBase::SC_LINECHARACTERINDEX_UTF32);
}

long CharacterIndex::bytePos(int charPos) const
{
    if (charPos <= 0)
        return 0;
    // A position past the end becomes the end of the buffer.
    if (!m_held)
        return std::min<long>(charPos, byteLength());
    const long line = m_sci->SendScintilla(QsciScintillaBase::SCI_LINEFROMINDEXPOSITION,
                                           static_cast<unsigned long>(charPos),
                                           QsciScintillaBase::SC_LINECHARACTERINDEX_UTF32);
    const long lineStartChar =
        m_sci->SendScintilla(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                             QsciScintillaBase::SC_LINECHARACTERINDEX_UTF32);
    const long lineStart = m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long lineEnd = m_sci->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
    const long offset = charPos - lineStartChar;
    if (offset <= 0)
        return lineStart;
    // Past the last character of the line: the line break or the text end.
    const long counted = m_sci->SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS,
                                              static_cast<unsigned long>(lineStart), lineEnd);
    // Line breaks are single bytes, so the excess counts directly as bytes: with 5 characters in
    // the line, offset 6 lands one byte after lineEnd, behind an LF.
    if (offset >= counted)
        return std::min(lineEnd + (offset - counted), byteLength());
    // For a line "aéb" that starts at byte 20, offset 2 gives byte 23, as the é takes two bytes.
    return m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVE,
                                static_cast<unsigned long>(lineStart), offset);
}

int CharacterIndex::charPos(long bytePos) const
{
    bytePos = std::clamp(bytePos, 0L, byteLength());
    if (!m_held)
        return static_cast<int>(bytePos);
    const long line =
        m_sci->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(bytePos));
    const long lineStartChar =
        m_sci->SendScintilla(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                             QsciScintillaBase::SC_LINECHARACTERINDEX_UTF32);
    const long lineStart = m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    // The reverse of the example in bytePos: if that line starts at character 12, byte 23 gives 12
    // + 2 = 14.
    return static_cast<int>(lineStartChar + m_sci->SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS,
                                                                 static_cast<unsigned long>(lineStart),
                                                                 bytePos));
}

int CharacterIndex::lineStart(int line) const
{
    // Without the index the line's byte position serves as its character position.
    if (!m_held)
        return static_cast<int>(
            m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
    return static_cast<int>(m_sci->SendScintilla(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE,
                                                 static_cast<unsigned long>(line),
                                                 QsciScintillaBase::SC_LINECHARACTERINDEX_UTF32));
}
