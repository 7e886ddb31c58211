/*
 * Lays out the summary, the list and the buttons, and turns what the user does into signals; it
 * opens, stops and replaces nothing itself. The owner sets its state through setReplacing,
 * setRunning and setSummary. The Close button, Esc while idle and the title bar all end in
 * closeEvent, which emits closed.
 */
#include "filesearch/resultswindow.h"

#include "filesearch/matchdelegate.h"
#include "filesearch/resultsmodel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

ResultsWindow::ResultsWindow(ResultsModel *model, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_summary(new QLabel(this)), m_list(new QListView(this)), m_stop(new QPushButton(tr("&Stop"), this)),
      m_replace(new QPushButton(tr("&Replace"), this)), m_close(new QPushButton(tr("&Close"), this))
{
    setObjectName(QStringLiteral("FindInFilesResults"));
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setWordWrap(true);
    m_list->setObjectName(QStringLiteral("results"));
    m_stop->setObjectName(QStringLiteral("stopButton"));
    m_replace->setObjectName(QStringLiteral("replaceButton"));
    m_close->setObjectName(QStringLiteral("closeButton"));

    m_list->setModel(model);
    // A view does not own its delegate; the list as parent is what deletes it.
    m_list->setItemDelegate(new MatchDelegate(m_list));
    // Every line one row high: the list then lays out many thousands at no cost.
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_stop);
    buttons->addStretch();
    buttons->addWidget(m_replace);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(720, 420);

    // Enter and a double click both activate a line.
    connect(m_list, &QListView::activated, this,
            [this](const QModelIndex &index) { emit openRequested(index.row()); });
    connect(m_stop, &QPushButton::clicked, this, &ResultsWindow::stopRequested);
    connect(m_replace, &QPushButton::clicked, this, &ResultsWindow::replaceRequested);
    connect(m_close, &QPushButton::clicked, this, &ResultsWindow::close);
    setReplacing(false);
    setRunning(false);
}

void ResultsWindow::setReplacing(bool replacing)
{
    setWindowTitle(replacing ? tr("Replace in Files") : tr("Find in Files"));
    offerReplace(replacing);
}

// Separate from setReplacing, so that the offer can be withdrawn while the title stays.
void ResultsWindow::offerReplace(bool offered)
{
    m_replace->setVisible(offered);
    m_close->setText(offered ? tr("&Cancel") : tr("&Close"));
}

void ResultsWindow::setRunning(bool running)
{
    m_running = running;
    m_stop->setEnabled(running);
    // Disabled when a search ends as well as when it starts. A caller with something to replace
    // has to enable it through replaceButton() after this call, not before.
    m_replace->setEnabled(false);
}

void ResultsWindow::setSummary(const QString &text)
{
    m_summary->setText(text);
}

void ResultsWindow::showWithoutActivating()
{
    if (isVisible())
        return;
    // Noted before show(), after which the active window may already be this one.
    QWidget *active = QApplication::activeWindow();
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    // Set around this one show() only, so that a later plain show() activates the window as usual.
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    // Some window systems give a new window the keyboard all the same.
    if (active && active != this)
        active->activateWindow();
}

// Receivers connected directly run before the window is hidden, as Qt hides it after this handler
// returns.
void ResultsWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}

void ResultsWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Esc during a search leaves the window open with what was found; once setRunning(false) has
    // come, the next Esc closes it.
    if (m_running)
        emit stopRequested();
    else
        close();
}
