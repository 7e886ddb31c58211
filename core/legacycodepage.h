// A single-byte legacy code page (code page 850 for the editor's files) and
// UTF-8. The byte table is built once from the code page's characters;
// converting through it keeps whole-file conversions at memory speed.
#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <vector>

class ByteWriter;

class LegacyCodePage {
public:
    static const LegacyCodePage &cp850();

    // toUnicode: the character of each of the 256 bytes.
    explicit LegacyCodePage(char32_t (*toUnicode)(std::uint8_t byte));
    // The characters of the 256 bytes: ASCII below 128, distinct above.
    explicit LegacyCodePage(const std::array<char32_t, 256> &characters);

    [[nodiscard]] QByteArray toUtf8(const QByteArray &bytes) const;

    // Appends text converted to the code page. A character the code page
    // cannot hold becomes a decimal character reference; a byte outside any
    // valid UTF-8 sequence is written unchanged, as the code page's character
    // it already is.
    void appendFromUtf8(const char *text, qsizetype size, ByteWriter &out) const;

    // Appends text with its valid UTF-8 sequences unchanged and every other
    // byte converted as a character of this code page.
    void appendValidUtf8(const char *text, qsizetype size, ByteWriter &out) const;

    // Appends a character no legacy set can hold as a decimal character reference.
    static void appendReference(char32_t cp, ByteWriter &out);

private:
    struct Entry {
        char utf8[4];
        int length;
    };

    Entry m_toUtf8[256];
    std::vector<uchar> m_fromUnicode; // by code point; 0 where the code page has no byte
};
