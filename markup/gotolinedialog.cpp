/*
 * Shows the line count and starts on the current line, selected so that typing replaces it.
 */
#include "markup/gotolinedialog.h"

#include "ui_gotoline.h"

GoToLineDialog::GoToLineDialog(int lineCount, int currentLine, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::GoToLineDialog>())
{
    m_ui->setupUi(this);
    // The range comes before the value, which the spin box keeps within it.
    m_ui->lineNumber->setRange(1, lineCount);
    m_ui->lineNumber->setValue(currentLine);
    m_ui->lineCount->setText(QStringLiteral("of %1").arg(lineCount));
    m_ui->lineNumber->selectAll();
    m_ui->lineNumber->setFocus();
}

GoToLineDialog::~GoToLineDialog() = default;

int GoToLineDialog::lineNumber() const
{
    return m_ui->lineNumber->value();
}
