#include "procs/editprocessdialog.h"

#include "options/utf8lengthvalidator.h"
#include "ui_editprocess.h"

PROCFIELDS procFields(const PROCENTRY &entry)
{
    return {procFileName(entry), procParams(entry), procName(entry), int(entry.shortcut)};
}

PROCENTRY applyProcFields(PROCENTRY entry, const PROCFIELDS &fields)
{
    setProcFileName(entry, fields.fileName.left(kProcFileNameLimit));
    setProcParams(entry, fields.params.left(kProcParamsLimit));
    setProcName(entry, fields.name.left(kProcNameLimit));
    entry.shortcut = qBound(0, fields.shortcut, 9);
    return entry;
}

EditProcessDialog::EditProcessDialog(const PROCENTRY &entry, FindFileFunction findFile, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::EditProcessDialog>()), m_entry(entry),
      m_findFile(std::move(findFile))
{
    m_ui->setupUi(this);
    m_ui->id200->setValidator(new Utf8LengthValidator(kProcFileNameLimit, this));
    m_ui->id201->setValidator(new Utf8LengthValidator(kProcParamsLimit, this));
    m_ui->id202->setValidator(new Utf8LengthValidator(kProcNameLimit, this));
    connect(m_ui->id900, &QPushButton::clicked, this, &EditProcessDialog::find);
    setFields(procFields(entry));
}

EditProcessDialog::~EditProcessDialog() = default;

PROCFIELDS EditProcessDialog::fields() const
{
    return {m_ui->id200->text(), m_ui->id201->text(), m_ui->id202->text(), m_ui->id203->value()};
}

void EditProcessDialog::setFields(const PROCFIELDS &fields)
{
    m_ui->id200->setText(fields.fileName);
    m_ui->id201->setText(fields.params);
    m_ui->id202->setText(fields.name);
    m_ui->id203->setValue(fields.shortcut);
}

PROCENTRY EditProcessDialog::entry() const
{
    return applyProcFields(m_entry, fields());
}

void EditProcessDialog::find()
{
    if (!m_findFile)
        return;
    const QString path = m_findFile(this);
    if (!path.isEmpty())
        m_ui->id200->setText(path);
}
