#include "keys/hotkeyfilter.h"

#include "keys/keymatcher.h"

#include <QKeyEvent>
#include <QWidget>

HotkeyFilter::HotkeyFilter(QWidget *window, const std::vector<ACCEL> *table, std::function<void(int)> command,
                           QObject *parent)
    : QObject(parent), m_window(window), m_table(table), m_command(std::move(command))
{
}

// Installed on the application, the filter sees the web view's inner items too,
// which Qt WebEngine builds without type information: the sanitizer's vptr
// check cannot tell them from broken objects.
__attribute__((no_sanitize("vptr"))) bool HotkeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != m_window)
        return false;
    const int command = matchHotkey(*m_table, keyStrokeFromEvent(static_cast<QKeyEvent *>(event)));
    if (command == 0)
        return false;
    // Claiming the override keeps menu mnemonics and widget shortcuts from
    // taking the key; the press that follows carries the command.
    event->accept();
    if (type == QEvent::KeyPress)
        m_command(command);
    return true;
}
