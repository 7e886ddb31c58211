#include "procs/runprocessdialog.h"

#include "options/utf8lengthvalidator.h"
#include "ui_runprocess.h"

#include <QLineEdit>

RunProcessDialog::RunProcessDialog(const ProcessTable &table, FindFileFunction findFile, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::RunProcessDialog>()), m_table(table),
      m_findFile(std::move(findFile))
{
    m_ui->setupUi(this);
    m_ui->id200->addItems(table.names());
    m_ui->id200->setEditText(QString());
    m_ui->id200->lineEdit()->setMaxLength(kProcFileNameLimit);
    m_ui->id200->setValidator(new Utf8LengthValidator(kProcFileNameLimit, this));
    m_ui->id201->setValidator(new Utf8LengthValidator(kProcParamsLimit, this));
    connect(m_ui->id900, &QPushButton::clicked, this, &RunProcessDialog::find);
}

RunProcessDialog::~RunProcessDialog() = default;

QString RunProcessDialog::typedName() const
{
    return m_ui->id200->currentText();
}

QString RunProcessDialog::typedParams() const
{
    return m_ui->id201->text();
}

void RunProcessDialog::setTyped(const QString &name, const QString &params)
{
    m_ui->id200->setEditText(name);
    m_ui->id201->setText(params);
}

RUNREQUEST RunProcessDialog::request() const
{
    return runProcessRequest(m_table, typedName(), typedParams());
}

void RunProcessDialog::find()
{
    if (!m_findFile)
        return;
    const QString path = m_findFile(this);
    if (!path.isEmpty())
        m_ui->id200->setEditText(path);
}
