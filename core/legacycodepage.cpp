/*
 * Converts between a single-byte code page and UTF-8 with two tables filled by the constructor:
 * one holds the UTF-8 form of each byte, the other finds the byte for a code point. Reading a file
 * needs just the first. Writing goes through one shared walk that splits the text into ASCII runs,
 * valid sequences and stray bytes; the two append methods differ in what they do with the last
 * two.
 */
#include "core/legacycodepage.h"

#include "common/cp850.h"
#include "common/utf8.h"
#include "core/bytewriter.h"

#include <cstring>

namespace {

// Digits come out lowest first and are then copied in reverse: 8364 is collected as 4, 6, 3, 8.
// Returns the length and writes no terminating zero. The highest Unicode code point, 1114111,
// needs 10 characters.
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

// Walks UTF-8 text: each run of ASCII goes to out unchanged, each valid
// sequence beyond ASCII to character(code point, bytes, length), each byte
// outside a valid sequence to stray(byte).
template <typename Character, typename Stray>
void appendConverted(const char *text, qsizetype size, ByteWriter &out, Character character, Stray stray)
{
    const auto *s = reinterpret_cast<const uchar *>(text);
    qsizetype i = 0;
    while (i < size) {
        const qsizetype end = Utf8::asciiRunEnd(s, i, size);
        out.append(text + i, end - i);
        i = end;
        if (i == size)
            break;
        const int length = Utf8::sequenceLength(s + i, size - i);
        // Just one byte is skipped, so a valid sequence right after a stray byte is still found.
        if (length == 0) {
            stray(s[i++]);
            continue;
        }
        character(Utf8::decode(s + i, length), text + i, length);
        i += length;
    }
}

std::array<char32_t, 256> characterTable(char32_t (*toUnicode)(std::uint8_t byte))
{
    std::array<char32_t, 256> characters{};
    for (int byte = 0; byte < 256; ++byte)
        characters[byte] = toUnicode(std::uint8_t(byte));
    return characters;
}

} // namespace

const LegacyCodePage &LegacyCodePage::cp850()
{
    static const LegacyCodePage page(cp850ToUnicode);
    return page;
}

LegacyCodePage::LegacyCodePage(char32_t (*toUnicode)(std::uint8_t byte))
    : LegacyCodePage(characterTable(toUnicode))
{
}

LegacyCodePage::LegacyCodePage(const std::array<char32_t, 256> &characters)
{
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t cp = characters[byte];
        Entry &entry = m_toUtf8[byte];
        entry.length = Utf8::encode(cp, entry.utf8);
        // ASCII is left out of the reverse table because the walk copies it before any lookup.
        // That also frees 0 to mean no byte.
        if (byte >= 0x80) {
            if (cp >= m_fromUnicode.size())
                m_fromUnicode.resize(cp + 1, 0);
            // If two of these bytes share a character, the lower one keeps it.
            if (m_fromUnicode[cp] == 0)
                m_fromUnicode[cp] = uchar(byte);
        }
    }
}

QByteArray LegacyCodePage::toUtf8(const QByteArray &bytes) const
{
    const auto *s = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    ByteWriter out(size + size / 4 + 16);
    // Block by block, with room for the longest result reserved up front, so
    // that the inner loop only copies: eight ASCII bytes at a time, otherwise
    // one table entry per byte.
    constexpr qsizetype kBlock = 4096;
    for (qsizetype start = 0; start < size; start += kBlock) {
        const qsizetype end = qMin(size, start + kBlock);
        // Four bytes per input byte, even for shorter entries, since the table copy below writes
        // four each time.
        char *const begin = out.reserve((end - start) * 4);
        char *o = begin;
        qsizetype i = start;
        while (i < end) {
            if (i + 8 <= end) {
                std::uint64_t word;
                std::memcpy(&word, s + i, 8);
                // With no high bit set, all eight bytes are ASCII. They skip the table, so its
                // lower half must map each byte to itself.
                if (!(word & 0x8080808080808080ull)) {
                    std::memcpy(o, &word, 8);
                    o += 8;
                    i += 8;
                    continue;
                }
            }
            const Entry &entry = m_toUtf8[s[i++]];
            // The fixed-size copy may leave spare bytes behind; o moves on by the real length, so
            // the next copy overwrites them or the commit leaves them out.
            std::memcpy(o, entry.utf8, 4);
            o += entry.length;
        }
        out.commit(o - begin);
    }
    return out.take();
}

void LegacyCodePage::appendFromUtf8(const char *text, qsizetype size, ByteWriter &out) const
{
    appendConverted(
        text, size, out,
        [&](char32_t cp, const char *, int) {
            // The size test comes first: code points above the page's highest lie outside the
            // vector.
            if (cp < m_fromUnicode.size() && m_fromUnicode[cp] != 0)
                out.append(char(m_fromUnicode[cp]));
            else
                appendReference(cp, out);
        },
        [&](uchar byte) { out.append(char(byte)); });
}

void LegacyCodePage::appendValidUtf8(const char *text, qsizetype size, ByteWriter &out) const
{
    appendConverted(
        text, size, out, [&](char32_t, const char *sequence, int length) { out.append(sequence, length); },
        [&](uchar byte) { out.append(m_toUtf8[byte].utf8, m_toUtf8[byte].length); });
}

void LegacyCodePage::appendReference(char32_t cp, ByteWriter &out)
{
    char reference[12];
    out.append(reference, writeReference(cp, reference));
}
