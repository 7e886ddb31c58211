// A single-byte legacy code page (code page 850 for the editor's files) and
// UTF-8. The byte table is taken from iconv once; converting through the
// table keeps whole-file conversions at memory speed.
#pragma once

#include <QByteArray>
#include <vector>

class LegacyCodePage {
public:
    static const LegacyCodePage &cp850();

    explicit LegacyCodePage(const char *iconvName);

    QByteArray toUtf8(const QByteArray &bytes) const;

    // A character the code page cannot hold becomes a decimal character
    // reference; a byte outside any valid UTF-8 sequence is written unchanged,
    // as the code page's character it already is.
    QByteArray fromUtf8(const QByteArray &text) const;

    // Valid UTF-8 sequences stay; every other byte is converted as a
    // character of this code page.
    QByteArray toValidUtf8(const QByteArray &text) const;

private:
    struct Entry {
        char utf8[4];
        int length;
    };

    int writeUtf8(uchar byte, char *out) const;

    Entry m_toUtf8[256];
    std::vector<uchar> m_fromUnicode; // by code point; 0 where the code page has no byte
};
