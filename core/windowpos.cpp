#include "core/windowpos.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr qint32 kLargestExtent = 1 << 24;

} // namespace

QByteArray swpToBytes(const SWP &swp)
{
    const quint32 words[] = {swp.fl,         quint32(swp.cy), quint32(swp.cx),
                             quint32(swp.y), quint32(swp.x),  swp.hwndInsertBehind,
                             swp.hwnd,       swp.ulReserved1, swp.ulReserved2};
    QByteArray bytes(kSwpSize, Qt::Uninitialized);
    // Nine words of four bytes fill all 36, so no uninitialized byte is left.
    for (int i = 0; i < 9; ++i)
        qToLittleEndian<quint32>(words[i], bytes.data() + 4 * i);
    return bytes;
}

SWP swpFromBytes(const QByteArray &bytes)
{
    char image[kSwpSize] = {};
    std::memcpy(image, bytes.constData(), qMin(bytes.size(), qsizetype(kSwpSize)));
    auto word = [&image](int index) { return qFromLittleEndian<quint32>(image + 4 * index); };
    SWP swp;
    swp.fl = word(0);
    // The cast brings back negative values: FFFFFFFF reads as -1.
    swp.cy = qint32(word(1));
    swp.cx = qint32(word(2));
    swp.y = qint32(word(3));
    swp.x = qint32(word(4));
    swp.hwndInsertBehind = word(5);
    swp.hwnd = word(6);
    swp.ulReserved1 = word(7);
    swp.ulReserved2 = word(8);
    return swp;
}

QRect swpToRect(const SWP &swp, const QRect &area)
{
    // A stored position may hold anything: each value is kept to what a screen
    // could be, so that no sum on the way to it overflows.
    const auto held = [](qint32 value) { return std::clamp(value, -kLargestExtent, kLargestExtent); };
    const int cx = held(swp.cx);
    const int cy = held(swp.cy);
    const int top = area.bottom() + 1 - held(swp.y) - cy;
    return QRect(held(swp.x), top, cx, cy);
}

SWP rectToSwp(const QRect &rect, const QRect &area)
{
    SWP swp{};
    swp.fl = SWP_SIZE | SWP_MOVE;
    swp.cx = rect.width();
    swp.cy = rect.height();
    swp.x = rect.x();
    swp.y = area.bottom() + 1 - (rect.y() + rect.height());
    return swp;
}
