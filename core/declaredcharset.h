// A character set a page declares, read and written through iconv. Sets of
// one byte a character convert through a byte table at memory speed; the
// others through iconv in large chunks, checked at load to write the file
// back unchanged.
#pragma once

#include "core/legacycodepage.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>
#include <optional>

class ByteWriter;

class DeclaredCharset {
public:
    // The set a label names, opened once and kept for the program's life; null
    // when iconv does not know it, when it is not a superset of ASCII, or when
    // it is UTF-8 or UTF-16 (a file in those is never read as declared).
    static const DeclaredCharset *find(QByteArrayView label);

    // As shown to the user: "ISO-8859-1", "windows-1252", "Shift_JIS".
    [[nodiscard]] const QByteArray &name() const { return m_name; }

    // The file's text in UTF-8; nothing when a byte sequence is not valid in
    // this set, or when writing the text back would not give the same bytes.
    [[nodiscard]] std::optional<QByteArray> toUtf8(const QByteArray &bytes) const;

    // The byte table of a set of one byte a character, every byte defined;
    // null for the sets converted through iconv.
    [[nodiscard]] const LegacyCodePage *byteTable() const { return m_page.get(); }

    // Appends text in this set. A character the set cannot hold becomes a
    // decimal character reference; a byte outside any valid UTF-8 sequence is
    // written unchanged, as the set's byte it already is.
    void appendFromUtf8(const char *text, qsizetype size, ByteWriter &out) const;

    DeclaredCharset(const DeclaredCharset &) = delete;
    DeclaredCharset &operator=(const DeclaredCharset &) = delete;

private:
    DeclaredCharset(QByteArray name, QByteArray iconvName);
    // Learns how the set maps each single byte; false when it is unusable.
    bool probe();

    QByteArray m_name;
    QByteArray m_iconvName;
    std::unique_ptr<LegacyCodePage> m_page; // for sets of one byte a character, every byte defined
};
