/*
 * Holds user input back from the editor's windows by filtering the events of the whole
 * application. The constructor sorts the windows and installs the filter, and the destructor takes
 * it out, so input is held just as long as the guard lives. eventFilter passes other events at
 * once, has accessOf class the receiver by its window, then delivers, swallows or turns Esc into
 * stopRequested.
 */
#include "procs/runguard.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// Qt sends input to the QWindow before any widget, so the handle is matched to its top-level
// widget; null when none matches.
QWidget *windowOf(const QWindow *handle)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->windowHandle() == handle)
            return window;
    }
    return nullptr;
}

} // namespace

RunGuard::RunGuard(const QList<QWidget *> &allowedWindows, QObject *parent) : QObject(parent)
{
    for (QWidget *window : allowedWindows)
        m_allowed << window;
    // The windows there are now are the editor's; later ones belong to the run.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!allowedWindows.contains(window))
            m_held.insert(window);
    }
    qApp->installEventFilter(this);
}

RunGuard::~RunGuard()
{
    qApp->removeEventFilter(this);
}

RunGuard::Access RunGuard::accessOf(QObject *watched) const
{
    QWidget *window = nullptr;
    if (auto *widget = qobject_cast<QWidget *>(watched))
        window = widget->window();
    else if (auto *handle = qobject_cast<QWindow *>(watched))
        window = windowOf(handle);
    else
        // Shortcuts of menu actions and the like reach no widget of a window.
        return Access::Held;
    if (!window)
        return Access::Held;
    // An allowed window deleted during the run reads as null here and is skipped.
    for (const QPointer<QWidget> &allowed : m_allowed) {
        if (allowed && (window == allowed || allowed->isAncestorOf(window)))
            return Access::Allowed;
    }
    return m_held.contains(window) ? Access::Held : Access::Free;
}

bool RunGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (!isUserInput(event->type()))
        return false;
    const Access access = accessOf(watched);
    // Free windows leave before the Esc test, so Esc can dismiss a macro's message box without
    // stopping the run.
    if (access == Access::Free)
        return false;
    const bool escape = (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
                        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
    if (escape) {
        // One press can arrive as ShortcutOverride, then as KeyPress; asking only at KeyPress
        // avoids a double request.
        if (event->type() == QEvent::KeyPress)
            emit stopRequested();
        return true;
    }
    if (access == Access::Allowed)
        return false;
    // The editor's windows keep their own close; a run must end first.
    if (event->type() == QEvent::Close)
        event->ignore();
    // Swallowing alone would leave a close event accepted and the window would close, hence
    // ignore().
    return true;
}
