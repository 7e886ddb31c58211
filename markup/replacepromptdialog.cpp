/*
 * Each button closes the dialog with its own Answer code for the caller to switch on. None equals
 * QDialog's Rejected (0) or Accepted (1), so Cancel stays distinct.
 */
#include "markup/replacepromptdialog.h"

#include "ui_replaceprompt.h"

ReplacePromptDialog::ReplacePromptDialog(const QString &findText, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ReplacePromptDialog>())
{
    m_ui->setupUi(this);
    m_ui->question->setText(QStringLiteral("Replace this occurance of '%1'?").arg(findText));
    connect(m_ui->yesButton, &QPushButton::clicked, this, [this] { done(Yes); });
    connect(m_ui->noButton, &QPushButton::clicked, this, [this] { done(No); });
    connect(m_ui->changeAllButton, &QPushButton::clicked, this, [this] { done(ChangeAll); });
}

ReplacePromptDialog::~ReplacePromptDialog() = default;
