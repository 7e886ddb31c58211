// The Edit Process dialog: file, parameters, name and shortcut of one entry.
#pragma once

#include "procs/findfile.h"
#include "procs/procentry.h"

#include <QDialog>

#include <memory>

namespace Ui {
class EditProcessDialog;
}

// What the dialog shows and the user changes.
struct PROCFIELDS {
    QString fileName;
    QString params;
    QString name;
    int shortcut = 0; // the index of the text shown: 0 "None", n "#n"
};

PROCFIELDS procFields(const PROCENTRY &entry);
// The entry with the fields put in, each text cut to its limit (127, 127, 63
// characters); everything else of the entry stays.
PROCENTRY applyProcFields(PROCENTRY entry, const PROCFIELDS &fields);

class EditProcessDialog : public QDialog {
    Q_OBJECT

public:
    EditProcessDialog(const PROCENTRY &entry, FindFileFunction findFile, QWidget *parent = nullptr);
    ~EditProcessDialog() override;

    [[nodiscard]] PROCFIELDS fields() const;
    void setFields(const PROCFIELDS &fields);
    // The entry as OK leaves it.
    [[nodiscard]] PROCENTRY entry() const;

private:
    void find();

    std::unique_ptr<Ui::EditProcessDialog> m_ui;
    PROCENTRY m_entry;
    FindFileFunction m_findFile;
};
