/*
 * Shows one tree line per recovery row, with a combo box in the last column, and reads the picks
 * back in the order of the rows. The constructor fills everything; afterwards m_choosers links a
 * row number to its combo box, and no other copy of the picks is kept.
 */
#include "ring/recoverydialog.h"

#include "ui_recoverydialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTreeWidgetItem>

namespace {

enum Column { NameColumn, EditedColumn, SizeColumn, NoteColumn, ActionColumn };

} // namespace

RecoveryDialog::RecoveryDialog(const std::vector<RecoveryRow> &rows, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::RecoveryDialog>())
{
    m_ui->setupUi(this);
    QTreeWidget *list = m_ui->recoveryList;
    for (const RecoveryRow &row : rows) {
        auto *item = new QTreeWidgetItem(list, {row.name, row.edited, row.size, row.note});
        item->setToolTip(NameColumn, row.name);
        item->setToolTip(NoteColumn, row.note);
        auto *chooser = new QComboBox(list);
        // The enum value travels as item data, so choices() does not depend on the text shown. The
        // first item added to an empty combo box becomes its current one.
        for (const auto &[choice, text] : row.choices)
            chooser->addItem(text, int(choice));
        list->setItemWidget(item, ActionColumn, chooser);
        m_choosers.push_back(chooser);
    }
    // The document's path takes the room; the other columns are as wide as they need.
    QHeaderView *header = list->header();
    // A stretched last section would override the resize mode set for the action column below.
    header->setStretchLastSection(false);
    for (int column = NameColumn; column <= ActionColumn; ++column)
        header->setSectionResizeMode(column, column == NameColumn ? QHeaderView::Stretch
                                                                  : QHeaderView::ResizeToContents);
    connect(m_ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    // Rejecting leaves the combo boxes as they are, so the dialog's result, not choices(), tells
    // the two buttons apart.
    connect(m_ui->laterButton, &QPushButton::clicked, this, &QDialog::reject);
}

RecoveryDialog::~RecoveryDialog() = default;

std::vector<RecoveryChoice> RecoveryDialog::choices() const
{
    std::vector<RecoveryChoice> chosen;
    for (const QComboBox *chooser : m_choosers)
        chosen.push_back(RecoveryChoice(chooser->currentData().toInt()));
    return chosen;
}

QComboBox *RecoveryDialog::chooser(int row) const
{
    return row >= 0 && row < int(m_choosers.size()) ? m_choosers[std::size_t(row)] : nullptr;
}
