/*
 * Converts process entries between the struct, its 328 bytes and QString texts. The two byte
 * functions copy field by field at fixed offsets and must agree with each other. Reading a text
 * goes through procText, which picks the encoding, and writing one goes through setOptionText.
 * Equality is decided on the bytes, so what newProcEntry clears matters there too.
 */
#include "procs/procentry.h"

#include "core/legacycodepage.h"
#include "core/optionsblock.h"

#include <QtEndian>
#include <cstring>

PROCENTRY newProcEntry()
{
    PROCENTRY entry;
    // Clears the reserved bytes and the text tails as well; leftovers there would make entries
    // with the same texts compare unequal.
    std::memset(&entry, 0, sizeof entry);
    entry.cb = kProcEntrySize;
    return entry;
}

QByteArray procEntryToBytes(const PROCENTRY &entry)
{
    QByteArray bytes(kProcEntrySize, '\0');
    // The offsets follow from the field sizes: 2 + 64 = 66, + 128 = 194, + 128 = 322, + 2 = 324,
    // and the shortcut's 4 bytes end at 328.
    char *out = bytes.data();
    qToLittleEndian<quint16>(entry.cb, out);
    std::memcpy(out + 2, entry.name, sizeof entry.name);
    std::memcpy(out + 66, entry.fileName, sizeof entry.fileName);
    std::memcpy(out + 194, entry.params, sizeof entry.params);
    std::memcpy(out + 322, entry.reserved, sizeof entry.reserved);
    qToLittleEndian<qint32>(entry.shortcut, out + 324);
    return bytes;
}

PROCENTRY procEntryFromBytes(const char *bytes)
{
    PROCENTRY entry;
    entry.cb = qFromLittleEndian<quint16>(bytes);
    std::memcpy(entry.name, bytes + 2, sizeof entry.name);
    std::memcpy(entry.fileName, bytes + 66, sizeof entry.fileName);
    std::memcpy(entry.params, bytes + 194, sizeof entry.params);
    std::memcpy(entry.reserved, bytes + 322, sizeof entry.reserved);
    entry.shortcut = qFromLittleEndian<qint32>(bytes + 324);
    return entry;
}

QString procText(const char *field, int fieldSize)
{
    // A field filled to its last byte has no zero; its whole size is then the length, so nothing
    // past it is read.
    const auto *end = static_cast<const char *>(std::memchr(field, '\0', fieldSize));
    const qsizetype length = end ? end - field : fieldSize;
    // Plain ASCII passes as UTF-8. A lone byte 0x81 does not, and becomes "ü" by way of code page
    // 850.
    if (QByteArrayView(field, length).isValidUtf8())
        return QString::fromUtf8(field, length);
    return QString::fromUtf8(LegacyCodePage::cp850().toUtf8(QByteArray(field, length)));
}

QString procName(const PROCENTRY &entry)
{
    return procText(entry.name, sizeof entry.name);
}

QString procFileName(const PROCENTRY &entry)
{
    return procText(entry.fileName, sizeof entry.fileName);
}

QString procParams(const PROCENTRY &entry)
{
    return procText(entry.params, sizeof entry.params);
}

void setProcName(PROCENTRY &entry, const QString &text)
{
    setOptionText(entry.name, sizeof entry.name, text);
}

void setProcFileName(PROCENTRY &entry, const QString &text)
{
    setOptionText(entry.fileName, sizeof entry.fileName, text);
}

void setProcParams(PROCENTRY &entry, const QString &text)
{
    setOptionText(entry.params, sizeof entry.params, text);
}

QString procListLine(const PROCENTRY &entry)
{
    if (entry.shortcut != 0)
        return QStringLiteral("(%1) %2").arg(QString::number(entry.shortcut), procName(entry));
    return QStringLiteral("    ") + procName(entry);
}

bool operator==(const PROCENTRY &a, const PROCENTRY &b)
{
    // Takes in cb, the reserved bytes and whatever follows a text's zero, so two entries that look
    // alike in the lists can still differ.
    return procEntryToBytes(a) == procEntryToBytes(b);
}
