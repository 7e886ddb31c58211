/*
 * Moves a process entry into editable fields and back. The constructor keeps a copy of the entry
 * and fills the widgets through procFields; entry() reads the widgets and lays them over that copy
 * with applyProcFields. The caller's own entry is therefore untouched until it takes the result.
 */
#include "procs/editprocessdialog.h"

#include "options/utf8lengthvalidator.h"
#include "ui_editprocess.h"

PROCFIELDS procFields(const PROCENTRY &entry)
{
    return {procFileName(entry), procParams(entry), procName(entry), int(entry.shortcut)};
}

PROCENTRY applyProcFields(PROCENTRY entry, const PROCFIELDS &fields)
{
    // The entry came in by value, so these setters change a copy and the rest of its data is
    // carried along.
    setProcFileName(entry, fields.fileName.left(kProcFileNameLimit));
    setProcParams(entry, fields.params.left(kProcParamsLimit));
    setProcName(entry, fields.name.left(kProcNameLimit));
    // Keeps the index within 0 to 9: 12 becomes 9 and -1 becomes 0.
    entry.shortcut = qBound(0, fields.shortcut, 9);
    return entry;
}

EditProcessDialog::EditProcessDialog(const PROCENTRY &entry, FindFileFunction findFile, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::EditProcessDialog>()), m_entry(entry),
      m_findFile(std::move(findFile))
{
    m_ui->setupUi(this);
    // The dialog is the validators' parent and deletes them with itself.
    m_ui->fileName->setValidator(new Utf8LengthValidator(kProcFileNameLimit, this));
    m_ui->parameters->setValidator(new Utf8LengthValidator(kProcParamsLimit, this));
    m_ui->processName->setValidator(new Utf8LengthValidator(kProcNameLimit, this));
    connect(m_ui->findButton, &QPushButton::clicked, this, &EditProcessDialog::find);
    setFields(procFields(entry));
}

// Defaulted here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
EditProcessDialog::~EditProcessDialog() = default;

PROCFIELDS EditProcessDialog::fields() const
{
    return {m_ui->fileName->text(), m_ui->parameters->text(), m_ui->processName->text(),
            m_ui->shortcut->value()};
}

void EditProcessDialog::setFields(const PROCFIELDS &fields)
{
    m_ui->fileName->setText(fields.fileName);
    m_ui->parameters->setText(fields.params);
    m_ui->processName->setText(fields.name);
    m_ui->shortcut->setValue(fields.shortcut);
}

PROCENTRY EditProcessDialog::entry() const
{
    return applyProcFields(m_entry, fields());
}

void EditProcessDialog::find()
{
    // An empty function cannot be called; the button then does nothing.
    if (!m_findFile)
        return;
    const QString path = m_findFile(this);
    // An empty path means the user cancelled, so the name already typed stays.
    if (!path.isEmpty())
        m_ui->fileName->setText(path);
}
