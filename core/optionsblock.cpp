/*
 * Converts the options between the struct in host byte order and its stored 352-byte image.
 * Encoding and decoding walk the same two tables, first the integers and then the text fields, so
 * the order of those tables is the stored layout. A stored value is laid over an encoded copy of
 * the defaults before it is decoded. Two further helpers carry text between a fixed field and a
 * QString.
 */
#include "core/optionsblock.h"

#include <QtEndian>
#include <array>
#include <cstring>
#include <type_traits>

namespace {

// Entry i is stored at byte 4 * i, so these sixteen fill bytes 0 to 63. Moving an entry would
// misread every saved value and also shift the defaults, which makeDefaults() pairs by index.
constexpr qint32 OPTIONS::*kIntegers[] = {
    &OPTIONS::cbOptions,      &OPTIONS::highlightRequired, &OPTIONS::requireRequired,
    &OPTIONS::followLinks,    &OPTIONS::savePosOnClose,    &OPTIONS::saveOptionsOnClose,
    &OPTIONS::tagsLowercase,  &OPTIONS::relativeFontSizes, &OPTIONS::underlineLinks,
    &OPTIONS::viewerFontSize, &OPTIONS::viewerFontName,    &OPTIONS::clearOutput,
    &OPTIONS::openOutput,     &OPTIONS::dropMove,          &OPTIONS::dropCopy,
    &OPTIONS::dropShadow,
};

// The text fields in their stored order; they follow the integers without gaps.
template <typename Options> auto textFields(Options &o)
{
    using Char = std::conditional_t<std::is_const_v<Options>, const char, char>;
    struct Field {
        Char *data;
        int size;
    };
    // Two fields of 16 bytes and four of 64 make 288, which after the 64 bytes of integers gives
    // 352.
    return std::array<Field, 6>{{{o.htmlExt, int(sizeof o.htmlExt)},
                                 {o.asciiExt, int(sizeof o.asciiExt)},
                                 {o.htmlFilespec, int(sizeof o.htmlFilespec)},
                                 {o.asciiFilespec, int(sizeof o.asciiFilespec)},
                                 {o.procFilespec, int(sizeof o.procFilespec)},
                                 {o.graphicFilespec, int(sizeof o.graphicFilespec)}}};
}

OPTIONS optionsFromImage(const char *image)
{
    OPTIONS options;
    int offset = 0;
    for (auto field : kIntegers) {
        options.*field = qFromLittleEndian<qint32>(image + offset);
        offset += 4;
    }
    for (auto field : textFields(options)) {
        std::memcpy(field.data, image + offset, field.size);
        offset += field.size;
    }
    return options;
}

OPTIONS makeDefaults()
{
    OPTIONS options;
    // strcpy() below writes only each text and its terminator; clearing first keeps the rest of
    // each field zero in the stored image.
    std::memset(&options, 0, sizeof options);
    const qint32 values[] = {kOptionsSize, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 0, 1, 2, 3};
    static_assert(std::size(values) == std::size(kIntegers));
    for (std::size_t i = 0; i < std::size(values); ++i)
        options.*kIntegers[i] = values[i];
    std::strcpy(options.htmlExt, "HTM");
    std::strcpy(options.asciiExt, "TXT");
    std::strcpy(options.htmlFilespec, "*.HTM?");
    std::strcpy(options.asciiFilespec, "*.TXT");
    std::strcpy(options.procFilespec, "*.EXE;*.CMD;*.HM");
    std::strcpy(options.graphicFilespec, "*.GIF;*.JPG");
    return options;
}

} // namespace

const OPTIONS &defaultOptions()
{
    static const OPTIONS defaults = makeDefaults();
    return defaults;
}

QByteArray optionsToBytes(const OPTIONS &options)
{
    QByteArray bytes(kOptionsSize, '\0');
    char *out = bytes.data();
    int offset = 0;
    for (auto field : kIntegers) {
        qToLittleEndian<qint32>(options.*field, out + offset);
        offset += 4;
    }
    for (auto field : textFields(options)) {
        std::memcpy(out + offset, field.data, field.size);
        offset += field.size;
    }
    Q_ASSERT(offset == kOptionsSize);
    return bytes;
}

OPTIONS optionsFromStored(const QByteArray &stored)
{
    // A stored value of 64 bytes, for example, replaces all the integers and leaves the six texts
    // at their defaults; an empty one yields the defaults unchanged.
    QByteArray image = optionsToBytes(defaultOptions());
    std::memcpy(image.data(), stored.constData(), qMin(stored.size(), qsizetype(kOptionsSize)));
    return optionsFromImage(image.constData());
}

QString optionText(const char *field, int fieldSize)
{
    if (fieldSize <= 0)
        return QString();
    // A field filled to its last byte has no terminator, so the search stops at fieldSize and the
    // whole field is the text.
    const auto *end = static_cast<const char *>(std::memchr(field, '\0', fieldSize));
    return QString::fromUtf8(field, end ? end - field : fieldSize);
}

void setOptionText(char *field, int fieldSize, const QString &text)
{
    if (fieldSize <= 0)
        return;
    const QByteArray utf8 = text.toUtf8();
    qsizetype length = qMin(utf8.size(), qsizetype(fieldSize - 1));
    // The byte at length is the first one dropped. If it continues a character, the cut moves back
    // to that character's start: 14 ASCII letters and a two-byte character in a field of 16 give
    // length 15, then 14.
    while (length > 0 && length < utf8.size() && (uchar(utf8.at(length)) & 0xC0) == 0x80)
        --length;
    std::memcpy(field, utf8.constData(), length);
    std::memset(field + length, 0, fieldSize - length);
}
