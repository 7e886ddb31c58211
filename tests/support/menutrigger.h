// A command run as the user runs it from the menu bar: through its item's
// action, and only while the user could choose it.
#pragma once

#include "core/menu.h"

#include <QAction>
#include <QString>
#include <QtTest>

// Triggers the menu item of the command unless it, or a menu holding it, is
// greyed; returns whether it ran. A command without a menu item fails the
// test: the caller meant a hotkey, or the dispatcher itself.
[[nodiscard]] inline bool triggerMenuItem(const Menu &menu, int id)
{
    QAction *action = menu.action(id);
    if (!action) {
        QTest::qFail(qPrintable(QStringLiteral("command %1 has no menu item").arg(id)), __FILE__, __LINE__);
        return false;
    }
    if (!menu.isAvailable(id))
        return false;
    action->trigger();
    return true;
}
