// The modeless Special Characters dialog: lists the foreign letters and
// symbols of CHARS.INI and inserts the entity of the chosen line.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class SpecialCharsDialog;
}
struct CHARTABLES;

class SpecialCharsDialog : public QDialog {
    Q_OBJECT

public:
    using Inserter = std::function<void(const QString &text)>;

    // tables may be null (no CHARS.INI): the dialog then lists no entries.
    // insert receives the entity of each chosen line.
    SpecialCharsDialog(const CHARTABLES *tables, Inserter insert, QWidget *parent = nullptr);
    ~SpecialCharsDialog() override;

    // The view shown by every Special Characters dialog of the process.
    static int view();

    // Inserts the entity of the selected line; lines without one insert nothing.
    void insertSelected();

private:
    void chooseView(int view);
    void fillList();

    std::unique_ptr<Ui::SpecialCharsDialog> m_ui;
    const CHARTABLES *m_tables;
    Inserter m_insert;
};
