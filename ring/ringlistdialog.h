// "Active File List": every open document in ring order, the current one
// selected; the chosen one becomes current. The dialog can be made larger but
// not smaller than it first appears, and comes back where it was left.
#pragma once

#include "core/windowpos.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class RingListDialog;
}
class Ring;

class RingListDialog : public QDialog {
    Q_OBJECT

public:
    explicit RingListDialog(QWidget *parent = nullptr);
    ~RingListDialog() override;

    void setDocuments(const QStringList &texts, int current);
    [[nodiscard]] QStringList documents() const;
    // The selected row, or -1 when none is.
    [[nodiscard]] int selectedIndex() const;

    // Moves and sizes the dialog as the record says; a record without a
    // width leaves the dialog where Qt puts it.
    void placeAt(const SWP &swp);
    [[nodiscard]] SWP position() const;

private:
    std::unique_ptr<Ui::RingListDialog> m_ui;
};

// The texts of the ring list, in ring order, and the current document's row.
QStringList ringListTexts(const Ring &ring, int *currentRow);

// CmdFileRingList and the mouse chord. Choosing another document leaves test
// mode first; the dialog's position is kept in swpRingList however it closes.
void showRingList(Ring &ring);
