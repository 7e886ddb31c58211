#include "ring/journalheader.h"

#include "core/declaredcharset.h"

namespace {

struct EncodingName {
    TextEncoding encoding;
    const char *name;
};

constexpr EncodingName kEncodings[] = {{TextEncoding::Utf8, "utf8"},
                                       {TextEncoding::Utf8Bom, "utf8bom"},
                                       {TextEncoding::Legacy, "legacy"},
                                       {TextEncoding::Declared, "declared"}};

// Indexed by the value of Base, so the order must stay that of its enumerators: Empty, File, None.
constexpr const char *kBaseNames[] = {"empty", "file", "none"};

} // namespace

StateRecord::Fields JournalHeader::toFields() const
{
    StateRecord::Fields fields;
    fields.insert("version", QByteArray::number(version));
    fields.insert("pid", QByteArray::number(writer.pid));
    fields.insert("started", QByteArray::number(writer.startTicks));
    fields.insert("boot", writer.bootId);
    fields.insert("created", QByteArray::number(createdMs));
    fields.insert("name", fileName.toUtf8());
    fields.insert("untitled", QByteArray::number(untitled));
    fields.insert("serial", QByteArray::number(serial));
    for (const EncodingName &e : kEncodings) {
        if (e.encoding == format.encoding)
            fields.insert("encoding", e.name);
    }
    if (format.charset)
        fields.insert("charset", format.charset->name());
    fields.insert("lineend", format.lineEnd == LineEnd::CrLf ? "crlf" : "lf");
    fields.insert("base", kBaseNames[int(base)]);
    if (baseStamp.valid) {
        StateRecord::Fields stamp;
        baseStamp.addTo(stamp);
        for (auto it = stamp.cbegin(); it != stamp.cend(); ++it)
            fields.insert("base-" + it.key(), it.value());
    }
    if (base == Base::File)
        fields.insert("sha256", baseHash);
    return fields;
}

bool JournalHeader::fromFields(const StateRecord::Fields &fields, JournalHeader *header)
{
    JournalHeader h;
    bool ok = false;
    h.version = fields.value("version").toInt(&ok);
    if (!ok || h.version != 1)
        return false;
    h.writer.pid = fields.value("pid").toLongLong();
    h.writer.startTicks = fields.value("started").toULongLong();
    h.writer.bootId = fields.value("boot");
    h.createdMs = fields.value("created").toLongLong();
    h.fileName = QString::fromUtf8(fields.value("name"));
    h.untitled = fields.value("untitled").toInt();
    h.serial = fields.value("serial").toInt();
    const QByteArray encoding = fields.value("encoding");
    bool known = false;
    for (const EncodingName &e : kEncodings) {
        if (encoding == e.name) {
            h.format.encoding = e.encoding;
            known = true;
        }
    }
    if (!known)
        return false;
    if (fields.contains("charset")) {
        // A set this machine's iconv no longer knows cannot write the text as it was.
        h.format.charset = DeclaredCharset::find(fields.value("charset"));
        if (!h.format.charset)
            return false;
    }
    h.format.lineEnd = fields.value("lineend") == "crlf" ? LineEnd::CrLf : LineEnd::Lf;
    const QByteArray base = fields.value("base");
    known = false;
    for (int i = 0; i < 3; ++i) {
        if (base == kBaseNames[i]) {
            h.base = Base(i);
            known = true;
        }
    }
    if (!known)
        return false;
    StateRecord::Fields stamp;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (it.key().startsWith("base-"))
            stamp.insert(it.key().mid(5), it.value());
    }
    h.baseStamp = FileStamp::fromFields(stamp);
    if (h.base == Base::File) {
        h.baseHash = fields.value("sha256");
        if (h.fileName.isEmpty())
            return false;
    }
    *header = h;
    return true;
}
