// The Run Process dialog: a process picked by its name from the table, or any
// file typed in, with parameters of the moment.
#pragma once

#include "procs/findfile.h"
#include "procs/procarguments.h"
#include "procs/processtable.h"

#include <QDialog>

#include <memory>

namespace Ui {
class RunProcessDialog;
}

class RunProcessDialog : public QDialog {
    Q_OBJECT

public:
    // The combo box lists the names of the table's entries in table order.
    RunProcessDialog(const ProcessTable &table, FindFileFunction findFile, QWidget *parent = nullptr);
    ~RunProcessDialog() override;

    [[nodiscard]] QString typedName() const;
    [[nodiscard]] QString typedParams() const;
    void setTyped(const QString &name, const QString &params);
    // What OK runs.
    [[nodiscard]] RUNREQUEST request() const;

private:
    void find();

    std::unique_ptr<Ui::RunProcessDialog> m_ui;
    const ProcessTable &m_table;
    FindFileFunction m_findFile;
};
