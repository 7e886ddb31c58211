// A window position record and the rectangle it stands for. The record counts
// y as the window's bottom edge measured up from the bottom of the area (the
// primary screen's available area); x is taken as it stands.
#pragma once

#include "core/windowpos.h"

#include <QRect>

QRect swpToRect(const SWP &swp, const QRect &area);
// fl says size and position are set.
SWP rectToSwp(const QRect &rect, const QRect &area);
