/*
 * Tests whether a window's top strip is visible enough on one of the screen areas and, if not,
 * fits the window into the first area. The list of areas puts the primary screen first, which
 * makes it that fallback.
 */
#include "core/screenplacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// What of the top edge must show for the user to drag the window back.
constexpr int kGrabWidth = 64;
constexpr int kGrabHeight = 16;

bool grabbable(const QRect &wanted, const QRect &area)
{
    const QRect topStrip(wanted.x(), wanted.y(), wanted.width(), qMin(wanted.height(), kGrabHeight));
    const QRect seen = area.intersected(topStrip);
    // A window narrower than kGrabWidth must show its whole width.
    return seen.width() >= qMin(wanted.width(), kGrabWidth) && seen.height() == topStrip.height();
}

} // namespace

QRect keepOnScreen(const QRect &wanted, const QList<QRect> &areas)
{
    for (const QRect &area : areas)
        if (grabbable(wanted, area))
            return wanted;
    const QRect area = areas.value(0, QRect(0, 0, 1024, 768));
    // Shrinking comes first so that the upper bounds below cannot fall under the lower ones.
    const QSize size = wanted.size().boundedTo(area.size());
    // QRect::right() is left + width - 1, hence the + 1. On an area 1920 wide starting at 0, a
    // window 800 wide at x 1900 moves to 1120.
    const int x = qBound(area.left(), wanted.x(), area.right() + 1 - size.width());
    const int y = qBound(area.top(), wanted.y(), area.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

QList<QRect> screenAreas()
{
    QList<QRect> areas;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    return areas;
}
