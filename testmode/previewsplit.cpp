#include "testmode/previewsplit.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QResizeEvent>

PreviewSplit::PreviewSplit(QWidget *documents, QWidget *parent) : QSplitter(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("previewSplit"));
    // Neither side may vanish under a drag: the text must stay within reach.
    setChildrenCollapsible(false);
    addWidget(documents);
    connect(this, &QSplitter::splitterMoved, this, &PreviewSplit::noteMoved);

    m_handleMenu = new QMenu(this);
    m_handleMenu->setObjectName(QStringLiteral("previewSplitMenu"));
    auto *turns = new QActionGroup(m_handleMenu);
    QAction *beside = m_handleMenu->addAction(tr("Page &Beside the Text"));
    QAction *below = m_handleMenu->addAction(tr("Page B&elow the Text"));
    beside->setObjectName(QStringLiteral("pageBeside"));
    below->setObjectName(QStringLiteral("pageBelow"));
    for (QAction *action : {beside, below}) {
        action->setCheckable(true);
        turns->addAction(action);
    }
    connect(beside, &QAction::triggered, this, [this] { turn(false); });
    connect(below, &QAction::triggered, this, [this] { turn(true); });
    // Comes after the menu is filled, because applyLayout() finds the two actions by their
    // position in it.
    applyLayout(m_layout);
}

void PreviewSplit::setPreview(QWidget *preview)
{
    // A page deleted leaves the split by itself.
    if (!preview || preview == m_preview)
        return;
    m_preview = preview;
    insertWidget(1, preview);
    applyShare();
}

QWidget *PreviewSplit::preview() const
{
    return m_preview;
}

void PreviewSplit::setPreviewShown(bool shown)
{
    if (QWidget *page = preview()) {
        // Before applyShare(), which passes over a hidden page.
        page->setVisible(shown);
        applyShare();
    }
}

void PreviewSplit::applyLayout(const PreviewLayout &layout)
{
    m_layout = layout;
    setOrientation(layout.stacked ? Qt::Vertical : Qt::Horizontal);
    const auto actions = m_handleMenu->actions();
    actions.at(0)->setChecked(!layout.stacked);
    actions.at(1)->setChecked(layout.stacked);
    applyShare();
}

// QSplitter calls this for widgets as they are added, the first time from the constructor before
// m_handleMenu exists. The menu is therefore looked up only when it is asked for.
QSplitterHandle *PreviewSplit::createHandle()
{
    QSplitterHandle *handle = QSplitter::createHandle();
    handle->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(handle, &QWidget::customContextMenuRequested, this,
            [this, handle](const QPoint &pos) { showHandleMenu(handle->mapToGlobal(pos)); });
    return handle;
}

void PreviewSplit::resizeEvent(QResizeEvent *event)
{
    QSplitter::resizeEvent(event);
    applyShare();
}

void PreviewSplit::applyShare()
{
    QWidget *page = preview();
    if (!page || page->isHidden())
        return;
    const int whole = (orientation() == Qt::Horizontal ? width() : height()) - handleWidth();
    if (whole <= 0)
        return;
    const int text = int(qint64(whole) * m_layout.textShare / kPreviewShareWhole);
    // A page on its way out, hidden, behind the one shown has no share.
    QList<int> shares(count(), 0);
    shares[0] = text;
    shares[1] = whole - text;
    m_applying = true;
    setSizes(shares);
    m_applying = false;
}

void PreviewSplit::noteMoved()
{
    const QList<int> shares = sizes();
    if (m_applying || shares.size() < 2 || shares[0] + shares[1] <= 0)
        return;
    m_layout.textShare = int(qint64(shares[0]) * kPreviewShareWhole / (shares[0] + shares[1]));
    emit layoutChanged(m_layout);
}

void PreviewSplit::showHandleMenu(const QPoint &globalPos)
{
    m_handleMenu->popup(globalPos);
}

void PreviewSplit::turn(bool stacked)
{
    // Choosing the checked item triggers it again; only a real turn is reported.
    if (stacked == m_layout.stacked)
        return;
    PreviewLayout layout = m_layout;
    layout.stacked = stacked;
    applyLayout(layout);
    emit layoutChanged(m_layout);
}
