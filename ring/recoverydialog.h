// Unsaved work a run that is gone left behind, at start and before anything
// else: the documents of its recovery journals and the old contents of files
// whose save was cut short, each with a choice of what to do.
#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>
#include <vector>

namespace Ui {
class RecoveryDialog;
}
class QComboBox;

enum class RecoveryChoice { Recover, Discard, Later };

// One line of the dialog, as plain data.
struct RecoveryRow {
    QString name;
    QString edited; // when, as shown
    QString size;
    QString note;
    // The choices offered, each with its text; the first is chosen at first.
    std::vector<std::pair<RecoveryChoice, QString>> choices;
};

class RecoveryDialog : public QDialog {
    Q_OBJECT

public:
    explicit RecoveryDialog(const std::vector<RecoveryRow> &rows, QWidget *parent = nullptr);
    ~RecoveryDialog() override;

    // What is chosen for each row now.
    [[nodiscard]] std::vector<RecoveryChoice> choices() const;
    // The chooser of a row, where the user (or a test) picks.
    [[nodiscard]] QComboBox *chooser(int row) const;

private:
    std::unique_ptr<Ui::RecoveryDialog> m_ui;
    std::vector<QComboBox *> m_choosers;
};
