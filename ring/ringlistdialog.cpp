/*
 * Lists the titles of the open documents and switches to the one picked. showRingList drives it:
 * it places the dialog, fills it, runs it, stores its position and then turns the selected row
 * back into a document. Row numbers are the link between list and ring, so the texts must stay in
 * ring order.
 */
#include "ring/ringlistdialog.h"

#include "core/appdata.h"
#include "core/prompts.h"
#include "core/screenplacement.h"
#include "ring/ring.h"
#include "ring/ringfile.h"

#include "ui_ringlistdialog.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// What stored positions count from: the primary screen's available area.
QRect positionArea()
{
    // The fixed rectangle stands in when no screen is reported.
    return screenAreas().value(0, QRect(0, 0, 1024, 768));
}

QSize desktopSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Spans the whole virtual desktop; without a screen, Qt's largest widget size sets no
    // practical limit.
    return screen ? screen->virtualSize() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

} // namespace

RingListDialog::RingListDialog(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::RingListDialog>())
{
    m_ui->setupUi(this);
    // Taken after setupUi, since the size the form gives is what becomes the lower limit.
    setMinimumSize(size().expandedTo(minimumSizeHint()));
    setMaximumSize(desktopSize());
    connect(m_ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Enter reaches the default button; a double click acts the same.
    connect(m_ui->fileList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

RingListDialog::~RingListDialog() = default;

void RingListDialog::setDocuments(const QStringList &texts, int current)
{
    m_ui->fileList->clear();
    m_ui->fileList->addItems(texts);
    m_ui->fileList->setCurrentRow(current);
}

QStringList RingListDialog::documents() const
{
    QStringList texts;
    for (int row = 0; row < m_ui->fileList->count(); ++row)
        texts << m_ui->fileList->item(row)->text();
    return texts;
}

int RingListDialog::selectedIndex() const
{
    const QList<QListWidgetItem *> selected = m_ui->fileList->selectedItems();
    return selected.isEmpty() ? -1 : m_ui->fileList->row(selected.first());
}

void RingListDialog::placeAt(const SWP &swp)
{
    // A record that holds no width yet also has no usable position.
    if (swp.cx <= 0)
        return;
    QRect wanted = swpToRect(swp, positionArea());
    // The size is brought within the limits first, so that keepOnScreen works with the size the
    // dialog will really have.
    wanted.setSize(wanted.size().expandedTo(minimumSize()).boundedTo(maximumSize()));
    setGeometry(keepOnScreen(wanted, screenAreas()));
}

SWP RingListDialog::position() const
{
    // Must count from the same area as placeAt, or the dialog would move each time it is reopened.
    return rectToSwp(geometry(), positionArea());
}

QStringList ringListTexts(const Ring &ring, int *currentRow)
{
    QStringList texts;
    *currentRow = -1;
    for (const RINGFILE *doc = ring.first(); doc; doc = doc->next) {
        // The count of texts so far is the row this document is about to get.
        if (doc == ring.current())
            *currentRow = int(texts.size());
        texts << titleWithoutPrefix(doc);
    }
    return texts;
}

void showRingList(Ring &ring)
{
    APPDATA &app = ring.app();
    RingListDialog dialog(app.client);
    dialog.placeAt(app.swpRingList);
    int currentRow = -1;
    const QStringList texts = ringListTexts(ring, &currentRow);
    dialog.setDocuments(texts, currentRow);
    const int result = app.prompts->runDialog(&dialog);
    // Stored before the result is looked at, so a cancelled dialog keeps its place too.
    app.swpRingList = dialog.position();
    if (result != QDialog::Accepted)
        return;
    const int chosen = dialog.selectedIndex();
    // Nothing selected or the current document picked again changes nothing. The upper bound keeps
    // the walk below from running past the last document.
    if (chosen < 0 || chosen == currentRow || chosen >= ringCount(ring))
        return;
    RINGFILE *doc = ring.first();
    // Row 2 takes two steps from the first document.
    for (int row = 0; row < chosen; ++row)
        doc = doc->next;
    ring.announceSwitch();
    ring.setCurrent(doc);
    activateCurrent(ring);
}
