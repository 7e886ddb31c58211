/*
 * Converts between a single-byte code page and UTF-8 by tables built once through iconv. The
 * constructor fills one table from byte to UTF-8 and one from code point back to byte; the
 * conversions then only look things up, copying runs of ASCII whole. Characters the code page
 * lacks are written as decimal references such as &#8364;, and bytes that are not valid UTF-8 are
 * handled one at a time, so no input makes a conversion fail.
 */
#include "ring/legacycodepage.h"

#include "ring/utf8.h"

#include <QtDebug>
#include <cstring>
#include <iconv.h>

namespace {

// Code page 850 is stateless and single-byte, so the table of its 256 bytes
// converts exactly like iconv over the whole file.
bool iconvByte(iconv_t cd, uchar byte, char32_t *cp)
{
    char in[1] = {char(byte)};
    char out[8];
    char *inPtr = in;
    char *outPtr = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    // Puts the converter back into its initial state, so that nothing left from the byte before
    // affects this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0)
        return false;
    const auto *u = reinterpret_cast<const uchar *>(out);
    const qsizetype produced = outPtr - out;
    // The output must be exactly one UTF-8 sequence, since a table entry holds a single code
    // point.
    const int length = Utf8::sequenceLength(u, produced);
    if (length == 0 || length != produced)
        return false;
    *cp = Utf8::decode(u, length);
    return true;
}

// The digits come out last first and are then written in reverse: 8364 is collected as 4, 6, 3, 8
// and becomes &#8364;. The highest code point, 1114111, needs 10 characters, which fits the
// caller's 12.
int writeReference(char32_t cp, char *out)
{
    char digits[10];
    int count = 0;
    do {
        digits[count++] = char('0' + cp % 10);
        cp /= 10;
    } while (cp != 0);
    int n = 0;
    out[n++] = '&';
    out[n++] = '#';
    while (count > 0)
        out[n++] = digits[--count];
    out[n++] = ';';
    return n;
}

} // namespace

const LegacyCodePage &LegacyCodePage::cp850()
{
    static const LegacyCodePage page("CP850");
    return page;
}

LegacyCodePage::LegacyCodePage(const char *iconvName)
{
    iconv_t cd = iconv_open("UTF-8", iconvName);
    if (cd == iconv_t(-1))
        qWarning("iconv cannot convert %s; its upper half is read as Latin-1", iconvName);
    for (int byte = 0; byte < 256; ++byte) {
        char32_t cp = char32_t(byte);
        // A byte iconv cannot convert keeps its own value as code point, which is Latin-1, so each
        // of the 256 entries is filled.
        if (byte >= 0x80 && cd != iconv_t(-1) && !iconvByte(cd, uchar(byte), &cp))
            cp = char32_t(byte);
        Entry &entry = m_toUtf8[byte];
        entry.length = Utf8::encode(cp, entry.utf8);
        if (byte >= 0x80) {
            // Indexed by code point and grown as far as the highest one met; 0 means that no byte
            // stands for it. ASCII is left out because fromUtf8 copies it without a lookup.
            if (cp >= m_fromUnicode.size())
                m_fromUnicode.resize(cp + 1, 0);
            // Should two bytes share a code point, the lower one is kept for the way back.
            if (m_fromUnicode[cp] == 0)
                m_fromUnicode[cp] = uchar(byte);
        }
    }
    if (cd != iconv_t(-1))
        iconv_close(cd);
}

// Copies 4 bytes whatever the length, so out needs room for 4 even when fewer count; the return
// value says how many do.
int LegacyCodePage::writeUtf8(uchar byte, char *out) const
{
    const Entry &entry = m_toUtf8[byte];
    std::memcpy(out, entry.utf8, 4);
    return entry.length;
}

QByteArray LegacyCodePage::toUtf8(const QByteArray &bytes) const
{
    const auto *s = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();

    qsizetype outSize = size;
    // Counts first: each byte outside ASCII adds its length less the one already counted. In code
    // page 850, a, 0x82, b is 3 bytes and becomes 4, as 0x82 is é, which takes two.
    for (qsizetype i = Utf8::asciiRunEnd(s, 0, size); i < size; i = Utf8::asciiRunEnd(s, i, size))
        outSize += m_toUtf8[s[i++]].length - 1;
    if (outSize == size)
        return bytes;

    // Three spare bytes let writeUtf8 copy a whole entry at the very end.
    QByteArray out(outSize + 3, Qt::Uninitialized);
    char *o = out.data();
    qsizetype w = 0;
    qsizetype i = 0;
    while (i < size) {
        const qsizetype end = Utf8::asciiRunEnd(s, i, size);
        std::memcpy(o + w, s + i, end - i);
        w += end - i;
        i = end;
        if (i < size)
            w += writeUtf8(s[i++], o + w);
    }
    out.truncate(w);
    return out;
}

QByteArray LegacyCodePage::fromUtf8(const QByteArray &text) const
{
    const auto *s = reinterpret_cast<const uchar *>(text.constData());
    const qsizetype size = text.size();
    // Nothing but references ever makes the output longer than what is still
    // to be read, so the buffer grows only for them.
    QByteArray out(size, Qt::Uninitialized);
    char *o = out.data();
    qsizetype w = 0;
    qsizetype i = 0;
    while (i < size) {
        const qsizetype end = Utf8::asciiRunEnd(s, i, size);
        std::memcpy(o + w, s + i, end - i);
        w += end - i;
        i = end;
        if (i == size)
            break;
        const int length = Utf8::sequenceLength(s + i, size - i);
        // A byte that starts no valid sequence goes through unchanged, as if it were already in
        // the code page.
        if (length == 0) {
            o[w++] = char(s[i++]);
            continue;
        }
        const char32_t cp = Utf8::decode(s + i, length);
        i += length;
        if (cp < m_fromUnicode.size() && m_fromUnicode[cp] != 0) {
            o[w++] = char(m_fromUnicode[cp]);
            continue;
        }
        char reference[12];
        const int referenceLength = writeReference(cp, reference);
        // Room for the reference and for all that is still to be read. A lone € is 3 bytes and its
        // reference 7, so the buffer grows from 3 to 7. Growing by at least half keeps many
        // references from causing a resize each.
        const qsizetype needed = w + referenceLength + (size - i);
        if (needed > out.size()) {
            out.resize(qMax(needed, out.size() + out.size() / 2));
            // resize may move the data, so the old pointer is no longer valid.
            o = out.data();
        }
        std::memcpy(o + w, reference, referenceLength);
        w += referenceLength;
    }
    out.truncate(w);
    return out;
}

// Keeps valid sequences as they are and reads each other byte as a code page character, so text
// that mixes both comes out as UTF-8 throughout.
QByteArray LegacyCodePage::toValidUtf8(const QByteArray &text) const
{
    const auto *s = reinterpret_cast<const uchar *>(text.constData());
    const qsizetype size = text.size();

    qsizetype outSize = 0;
    for (qsizetype i = 0; i < size;) {
        const qsizetype end = Utf8::asciiRunEnd(s, i, size);
        outSize += end - i;
        i = end;
        if (i == size)
            break;
        const int length = Utf8::sequenceLength(s + i, size - i);
        outSize += length == 0 ? m_toUtf8[s[i]].length : length;
        i += length == 0 ? 1 : length;
    }

    // The second walk has to split the text just as the first did, or outSize would not fit. The 3
    // extra bytes are for writeUtf8, which may copy past the end of a short last entry; truncate
    // drops them.
    QByteArray out(outSize + 3, Qt::Uninitialized);
    char *o = out.data();
    qsizetype w = 0;
    for (qsizetype i = 0; i < size;) {
        const qsizetype end = Utf8::asciiRunEnd(s, i, size);
        std::memcpy(o + w, s + i, end - i);
        w += end - i;
        i = end;
        if (i == size)
            break;
        const int length = Utf8::sequenceLength(s + i, size - i);
        if (length == 0) {
            w += writeUtf8(s[i++], o + w);
        } else {
            std::memcpy(o + w, s + i, length);
            w += length;
            i += length;
        }
    }
    out.truncate(w);
    return out;
}
