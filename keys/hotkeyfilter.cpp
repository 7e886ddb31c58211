#include "keys/hotkeyfilter.h"

#include "keys/keymatcher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

HotkeyFilter::HotkeyFilter(QWidget *window, const std::vector<ACCEL> *table, std::function<void(int)> command,
                           QObject *parent)
    : QObject(parent), m_window(window), m_table(table), m_command(std::move(command))
{
}

// watched as one of the application's widgets, or null. Looked up rather than
// asked: the filter also sees the web view's inner items, objects that Qt
// WebEngine builds without type information, which no call may be made on.
const QWidget *HotkeyFilter::knownWidget(const QObject *watched)
{
    const QWidgetList widgets = QApplication::allWidgets();
    const auto found = std::find_if(widgets.cbegin(), widgets.cend(),
                                    [watched](const QWidget *each) { return each == watched; });
    return found == widgets.cend() ? nullptr : *found;
}

bool HotkeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    const int command = matchHotkey(*m_table, keyStrokeFromEvent(static_cast<QKeyEvent *>(event)));
    if (command == 0)
        return false;
    const QWidget *widget = knownWidget(watched);
    if (!widget || widget->window() != m_window)
        return false;
    // Claiming the override keeps menu mnemonics and widget shortcuts from
    // taking the key; the press that follows carries the command.
    event->accept();
    if (type == QEvent::KeyPress)
        m_command(command);
    return true;
}
