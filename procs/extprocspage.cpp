/*
 * Shows the process table as a list and lets the user edit, add and delete its entries. List row i
 * stands for table entry i, so each operation changes the table and then the same row of the list.
 * The page holds references to the table and both options, which must outlive it. Edits go through
 * runEditDialog on a copy of the entry, which reaches the table only after OK.
 */
#include "procs/extprocspage.h"

#include "core/prompts.h"
#include "procs/editprocessdialog.h"
#include "ui_extprocspage.h"

#include <QFontDatabase>

ExtProcsPage::ExtProcsPage(ProcessTable &table, qint32 &clearOutput, qint32 &openOutput, Prompts *prompts,
                           FindFileFunction findFile, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::ExtProcsPage>()), m_table(table), m_clearOutput(clearOutput),
      m_openOutput(openOutput), m_prompts(prompts), m_findFile(std::move(findFile))
{
    m_ui->setupUi(this);
    // The shortcut texts line up with the four blanks of a line without one.
    m_ui->processList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The boxes are set before the handlers below are connected; otherwise filling the page would
    // write to the options, turning a stored 5 into 1.
    m_ui->clearOutput->setChecked(clearOutput != 0);
    m_ui->openOutput->setChecked(openOutput != 0);
    m_ui->processList->addItems(table.listLines());

    connect(m_ui->clearOutput, &QCheckBox::toggled, this, [this](bool on) { m_clearOutput = on ? 1 : 0; });
    connect(m_ui->openOutput, &QCheckBox::toggled, this, [this](bool on) { m_openOutput = on ? 1 : 0; });
    connect(m_ui->editButton, &QPushButton::clicked, this, &ExtProcsPage::editSelected);
    connect(m_ui->newButton, &QPushButton::clicked, this, &ExtProcsPage::addNew);
    connect(m_ui->deleteButton, &QPushButton::clicked, this, &ExtProcsPage::deleteSelected);
    connect(m_ui->processList, &QListWidget::itemActivated, this, &ExtProcsPage::editSelected);
}

ExtProcsPage::~ExtProcsPage() = default;

QStringList ExtProcsPage::lines() const
{
    QStringList list;
    for (int i = 0; i < m_ui->processList->count(); ++i)
        list << m_ui->processList->item(i)->text();
    return list;
}

int ExtProcsPage::selectedLine() const
{
    const QList<QListWidgetItem *> selected = m_ui->processList->selectedItems();
    // With several rows selected, the first in Qt's list is used; -1 means no selection, which the
    // edit and delete functions check for.
    return selected.isEmpty() ? -1 : m_ui->processList->row(selected.constFirst());
}

void ExtProcsPage::selectLine(int line)
{
    m_ui->processList->setCurrentRow(line);
}

bool ExtProcsPage::runEditDialog(PROCENTRY &entry)
{
    EditProcessDialog dialog(entry, m_findFile, this);
    // Without prompts the dialog runs itself modally.
    const int result = m_prompts ? m_prompts->runDialog(&dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return false;
    // Reached only after OK: on any other result the caller's entry keeps its old value.
    entry = dialog.entry();
    return true;
}

void ExtProcsPage::editSelected()
{
    const int line = selectedLine();
    // Nothing selected gives -1; the upper bound keeps a row without a table entry from being used
    // as an index.
    if (line < 0 || line >= m_table.count())
        return;
    PROCENTRY entry = m_table.at(line);
    if (!runEditDialog(entry))
        return;
    m_table.replace(line, entry);
    // The row's text is made anew from the entry, since a change of name or shortcut may alter it.
    m_ui->processList->item(line)->setText(procListLine(entry));
}

void ExtProcsPage::addNew()
{
    PROCENTRY entry = newProcEntry();
    if (!runEditDialog(entry))
        return;
    m_table.add(entry);
    // The new row goes to the end of the list, so the table must append as well for the indexes to
    // agree.
    m_ui->processList->addItem(procListLine(entry));
}

void ExtProcsPage::deleteSelected()
{
    const int line = selectedLine();
    if (line < 0 || line >= m_table.count())
        return;
    m_table.remove(line);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete m_ui->processList->takeItem(line);
}
