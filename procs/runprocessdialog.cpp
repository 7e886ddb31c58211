/*
 * Joins the form to the process table. The constructor fills the combo box and sets the length
 * limits; request() builds its result from whatever is typed at that moment. The table is held by
 * reference, so it must outlive the dialog.
 */
#include "procs/runprocessdialog.h"

#include "options/utf8lengthvalidator.h"
#include "ui_runprocess.h"

#include <QLineEdit>

RunProcessDialog::RunProcessDialog(const ProcessTable &table, FindFileFunction findFile, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::RunProcessDialog>()), m_table(table),
      m_findFile(std::move(findFile))
{
    m_ui->setupUi(this);
    m_ui->fileName->addItems(table.names());
    // Filling an empty combo box selects its first name; this clears the text again.
    m_ui->fileName->setEditText(QString());
    m_ui->fileName->lineEdit()->setMaxLength(kProcFileNameLimit);
    m_ui->fileName->setValidator(new Utf8LengthValidator(kProcFileNameLimit, this));
    m_ui->parameters->setValidator(new Utf8LengthValidator(kProcParamsLimit, this));
    connect(m_ui->findButton, &QPushButton::clicked, this, &RunProcessDialog::find);
}

// Defined here, where the Ui class is complete, as unique_ptr needs to delete it.
RunProcessDialog::~RunProcessDialog() = default;

QString RunProcessDialog::typedName() const
{
    return m_ui->fileName->currentText();
}

QString RunProcessDialog::typedParams() const
{
    return m_ui->parameters->text();
}

void RunProcessDialog::setTyped(const QString &name, const QString &params)
{
    m_ui->fileName->setEditText(name);
    m_ui->parameters->setText(params);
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
    // An empty path leaves the typed name as it was.
    if (!path.isEmpty())
        m_ui->fileName->setEditText(path);
}
