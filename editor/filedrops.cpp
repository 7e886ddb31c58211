/*
 * Watches the viewport's events ahead of the widget and turns file drags and two-button presses
 * into signals. Drag events first pass isFileDrag, which leaves other drags to the text, and then
 * droppableFile, which gives the one acceptable path or an empty string. An event answered here
 * returns true from the filter, so the text does not see it, even when the drag is refused.
 */
#include "editor/filedrops.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace {

// A dropped file is only read. Answering with a move would let the program it
// came from delete it, so the answer is a copy or a link; a drag that offers
// neither is refused.
bool acceptWithoutMove(QDropEvent *event)
{
    // A proposed move becomes a copy if one is offered, else a link. A drag offering move and link
    // ends as a link; one offering only a move fails the next check and is refused.
    Qt::DropAction action = event->proposedAction();
    if (action != Qt::CopyAction && action != Qt::LinkAction)
        action = (event->possibleActions() & Qt::CopyAction) ? Qt::CopyAction : Qt::LinkAction;
    if (!(event->possibleActions() & action)) {
        event->ignore();
        return false;
    }
    event->setDropAction(action);
    event->accept();
    return true;
}

} // namespace

FileDrops::FileDrops(QWidget *viewport, std::function<bool()> listening, QObject *parent)
    : QObject(parent), m_viewport(viewport), m_listening(std::move(listening))
{
    viewport->installEventFilter(this);
}

bool FileDrops::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_viewport)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // buttons() includes the button just pressed, so the chord works whichever goes down
        // first.
        if ((mouse->buttons() & Qt::LeftButton) && (mouse->buttons() & Qt::RightButton)) {
            // End a selection being dragged out first, as releasing the left
            // button would; else the text keeps following the mouse afterwards.
            QMouseEvent release(QEvent::MouseButtonRelease, mouse->position(), mouse->globalPosition(),
                                Qt::LeftButton, Qt::NoButton, mouse->modifiers());
            // The made-up release passes through this filter too, takes the default branch and
            // reaches the widget.
            QCoreApplication::sendEvent(watched, &release);
            emit chord();
            return true;
        }
        return false;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!isFileDrag(drag->mimeData()))
            return false;
        if (droppableFile(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            acceptWithoutMove(drag);
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!isFileDrag(drop->mimeData()))
            return false;
        const QString path = droppableFile(drop->mimeData());
        if (path.isEmpty()) {
            drop->ignore();
            return true;
        }
        // The action is settled before the signal, so a drop that offers neither copy nor link
        // tells nobody.
        if (acceptWithoutMove(drop))
            emit dropped(path, drop->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier),
                         drop->position().toPoint());
        return true;
    }
    default:
        return false;
    }
}

bool FileDrops::isFileDrag(const QMimeData *data) const
{
    if (!m_listening() || !data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    // all_of is true for an empty list, hence the separate check.
    return !urls.isEmpty() &&
           std::all_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
}

QString FileDrops::droppableFile(const QMimeData *data) const
{
    if (!isFileDrag(data))
        return QString();
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1)
        return QString();
    const QString path = urls.first().toLocalFile();
    return !m_accepts || m_accepts(path) ? path : QString();
}
