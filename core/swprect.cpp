/*
 * Converts between y counted upwards and Qt's downward y: in an area from 0 to 599, y 100 with cy
 * 200 gives top 300.
 */
#include "core/swprect.h"

QRect swpToRect(const SWP &swp, const QRect &area)
{
    const int top = area.bottom() + 1 - swp.y - swp.cy;
    return QRect(swp.x, top, swp.cx, swp.cy);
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
