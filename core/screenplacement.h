// Keeping a stored window position reachable: a screen may be gone or smaller
// since the position was saved.
#pragma once

#include <QList>
#include <QRect>

// wanted as it is when its top edge can be grabbed on one of the areas (the
// screens' available areas, primary first); else moved, and shrunk when it is
// larger, onto the first area.
QRect keepOnScreen(const QRect &wanted, const QList<QRect> &areas);

// The available areas of the screens now attached, primary first.
QList<QRect> screenAreas();
