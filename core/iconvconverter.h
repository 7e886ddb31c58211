// One iconv conversion, applied to whole buffers: the output grows in large
// chunks, so converting a big file takes a handful of calls, not one per
// character.
#pragma once

#include <QtGlobal>

#include <iconv.h>

class ByteWriter;

class IconvConverter {
public:
    IconvConverter(const char *to, const char *from);
    ~IconvConverter();
    IconvConverter(const IconvConverter &) = delete;
    IconvConverter &operator=(const IconvConverter &) = delete;

    // False when iconv knows neither set or cannot convert between them.
    [[nodiscard]] bool isOpen() const { return m_cd != iconv_t(-1); }

    enum class Stop {
        End,       // all of the input is converted
        Invalid,   // at a sequence that is not valid input or has no output form
        Incomplete // at a sequence cut off by the end of the input
    };

    // Converts from data on, moving data and size past what was converted.
    Stop convert(const char *&data, qsizetype &size, ByteWriter &out);
    // Writes what returns the output to its initial shift state, and
    // whatever the conversion still holds back; due at the end of a text.
    void finish(ByteWriter &out);
    // Forgets any state, writing nothing.
    void reset();

private:
    iconv_t m_cd;
};
