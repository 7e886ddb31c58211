// The names pages give their character set, and the sets they stand for:
// the usual aliases of each set, its name as the editor shows it, and the
// name iconv opens it by.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

struct CharsetName {
    QByteArray name;      // as shown: "ISO-8859-1", "windows-1252", "Shift_JIS"
    QByteArray iconvName; // empty for UTF-8 and UTF-16: never the set of a file that is not UTF-8
};

// The set a label names, in any case and with white space around it. A label
// the table does not know is taken as iconv's own name for a set, in upper
// case; nothing when it cannot be a name at all.
std::optional<CharsetName> charsetForLabel(QByteArrayView label);
