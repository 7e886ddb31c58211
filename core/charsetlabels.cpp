#include "core/charsetlabels.h"

namespace {

struct Entry {
    const char *name;
    const char *iconvName;
    const char *labels; // separated by spaces, lower case; the name is among them
};

// The labels browsers know for the sets seen on legacy pages. Two choices
// differ from a plain alias list: ISO-8859-1 is read as what it says (every
// byte a character, so every file round-trips) rather than as windows-1252,
// and Shift_JIS as Microsoft's variant, which keeps ASCII's backslash and
// tilde and holds the characters Windows adds; a page that only the strict
// set reproduces falls back with the rest.
constexpr Entry kCharsets[] = {
    {"UTF-8", "", "utf-8 utf8 unicode-1-1-utf-8 unicode11utf8 unicode20utf8 x-unicode20utf8"},
    {"UTF-16", "",
     "utf-16 utf-16le utf-16be unicode ucs-2 csunicode iso-10646-ucs-2 unicodefeff unicodefffe"},
    {"ISO-8859-1", "ISO-8859-1",
     "iso-8859-1 iso8859-1 iso_8859-1 iso88591 iso_8859-1:1987 latin1 l1 iso-ir-100 cp819 ibm819 "
     "csisolatin1"},
    {"windows-1252", "CP1252", "windows-1252 cp1252 x-cp1252 us-ascii ascii ansi_x3.4-1968 iso646-us"},
    {"ISO-8859-15", "ISO-8859-15",
     "iso-8859-15 iso8859-15 iso_8859-15 iso885915 latin9 latin-9 l9 csisolatin9"},
    {"ISO-8859-2", "ISO-8859-2", "iso-8859-2 iso8859-2 iso_8859-2 iso88592 latin2 l2 csisolatin2"},
    {"ISO-8859-5", "ISO-8859-5", "iso-8859-5 iso8859-5 iso_8859-5 iso88595 cyrillic csisolatincyrillic"},
    {"ISO-8859-7", "ISO-8859-7", "iso-8859-7 iso8859-7 iso_8859-7 iso88597 greek greek8 csisolatingreek"},
    {"ISO-8859-9", "ISO-8859-9", "iso-8859-9 iso8859-9 iso_8859-9 iso88599 latin5 l5 csisolatin5"},
    {"windows-1250", "CP1250", "windows-1250 cp1250 x-cp1250"},
    {"windows-1251", "CP1251", "windows-1251 cp1251 x-cp1251"},
    {"windows-1253", "CP1253", "windows-1253 cp1253 x-cp1253"},
    {"windows-1254", "CP1254", "windows-1254 cp1254 x-cp1254"},
    {"windows-1255", "CP1255", "windows-1255 cp1255 x-cp1255"},
    {"windows-1256", "CP1256", "windows-1256 cp1256 x-cp1256"},
    {"windows-1257", "CP1257", "windows-1257 cp1257 x-cp1257"},
    {"windows-1258", "CP1258", "windows-1258 cp1258 x-cp1258"},
    {"windows-874", "CP874", "windows-874 cp874 tis-620 iso-8859-11 dos-874"},
    {"KOI8-R", "KOI8-R", "koi8-r koi8r koi8 koi cskoi8r"},
    {"KOI8-U", "KOI8-U", "koi8-u koi8-ru"},
    {"IBM866", "IBM866", "ibm866 cp866 866 csibm866"},
    {"macintosh", "MACINTOSH", "macintosh mac x-mac-roman csmacintosh"},
    {"Shift_JIS", "CP932", "shift_jis shift-jis sjis x-sjis ms_kanji ms932 windows-31j cp932 csshiftjis"},
    {"EUC-JP", "EUC-JP", "euc-jp eucjp x-euc-jp cseucpkdfmtjapanese"},
    {"GBK", "GBK", "gbk gb2312 x-gbk cp936 chinese csgb2312 gb_2312 gb_2312-80 iso-ir-58 csiso58gb231280"},
    {"gb18030", "GB18030", "gb18030"},
    {"Big5", "BIG5", "big5 big5-hkscs cn-big5 csbig5 x-x-big5"},
    {"EUC-KR", "CP949",
     "euc-kr euckr cseuckr korean ks_c_5601-1987 ks_c_5601-1989 ksc5601 ksc_5601 windows-949"},
};

bool listed(QByteArrayView labels, QByteArrayView label)
{
    qsizetype start = 0;
    while (start < labels.size()) {
        qsizetype end = labels.indexOf(' ', start);
        if (end < 0)
            end = labels.size();
        if (labels.sliced(start, end - start) == label)
            return true;
        start = end + 1;
    }
    return false;
}

// What iconv could take as a set's name: no white space, nothing that would
// add a conversion suffix ("//IGNORE"), nothing absurdly long.
bool couldBeName(QByteArrayView label)
{
    if (label.isEmpty() || label.size() > 40)
        return false;
    for (const char c : label) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

std::optional<CharsetName> charsetForLabel(QByteArrayView label)
{
    const QByteArray key = label.trimmed().toByteArray().toLower();
    for (const Entry &entry : kCharsets) {
        if (listed(entry.labels, key))
            return CharsetName{entry.name, entry.iconvName};
    }
    if (!couldBeName(key))
        return std::nullopt;
    const QByteArray name = key.toUpper();
    // Unicode encodings other than UTF-8 are never what a page's own bytes
    // are in when its declaration could be read as ASCII.
    if (name.startsWith("UTF") || name.startsWith("UCS") || name.startsWith("UNICODE"))
        return CharsetName{name, QByteArray()};
    return CharsetName{name, name};
}
