// The "Ext. Procs" page of the options notebook: the two output window options
// and the process table, edited in place. Changes are in force at once; the
// notebook writes the table to PROCS.INI when it closes.
#pragma once

#include "procs/findfile.h"
#include "procs/processtable.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ExtProcsPage;
}
class Prompts;

class ExtProcsPage : public QWidget {
    Q_OBJECT

public:
    // The Edit Process dialog runs through prompts (tests answer it there).
    ExtProcsPage(ProcessTable &table, qint32 &clearOutput, qint32 &openOutput, Prompts *prompts,
                 FindFileFunction findFile, QWidget *parent = nullptr);
    ~ExtProcsPage() override;

    // The list's lines, in table order.
    [[nodiscard]] QStringList lines() const;
    [[nodiscard]] int selectedLine() const;
    void selectLine(int line);

    // The buttons.
    void editSelected();
    void addNew();
    void deleteSelected();

private:
    // True with the entry as the dialog left it; false when cancelled.
    bool runEditDialog(PROCENTRY &entry);

    std::unique_ptr<Ui::ExtProcsPage> m_ui;
    ProcessTable &m_table;
    qint32 &m_clearOutput;
    qint32 &m_openOutput;
    Prompts *m_prompts;
    FindFileFunction m_findFile;
};
