// The window position record SWP, stored as 36 little-endian bytes in the
// profile values POS and FLPOS.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QtGlobal>

struct SWP {
    quint32 fl = 0; // SWP_* flags
    qint32 cy = 0;
    qint32 cx = 0;
    qint32 y = 0; // bottom edge
    qint32 x = 0;
    quint32 hwndInsertBehind = 0;
    quint32 hwnd = 0;
    quint32 ulReserved1 = 0;
    quint32 ulReserved2 = 0;
};

constexpr int kSwpSize = 36;

enum : quint32 {
    SWP_SIZE = 0x0001,
    SWP_MOVE = 0x0002,
    SWP_ZORDER = 0x0004,
    SWP_SHOW = 0x0008,
    SWP_HIDE = 0x0010,
    SWP_ACTIVATE = 0x0080,
    SWP_MINIMIZE = 0x0400,
    SWP_MAXIMIZE = 0x0800,
    SWP_RESTORE = 0x1000,
};

QByteArray swpToBytes(const SWP &swp);

// Bytes missing from a shorter value read as zero; of a longer one the first
// 36 bytes count.
SWP swpFromBytes(const QByteArray &bytes);

// The rectangle a record stands for, and back. The record counts y as the
// window's bottom edge measured up from the bottom of area; x as it stands.
QRect swpToRect(const SWP &swp, const QRect &area);
// fl says that size and position are set.
SWP rectToSwp(const QRect &rect, const QRect &area);
