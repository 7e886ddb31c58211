/*
 * Carries search choices into the dialog's widgets and back out as a request. The constructor
 * fills the fields from the remembered settings and histories; request() reads them once the
 * dialog has ended. The result code links the two, telling a replacement from a plain search.
 */
#include "filesearch/findinfilesdialog.h"

#include "filesearch/filesearchsettings.h"
#include "markup/searchdialog.h"
#include "markup/searchstate.h"
#include "ui_findinfilesdialog.h"

#include <QDir>
#include <QLineEdit>

FindInFilesDialog::FindInFilesDialog(const FileSearchSettings &settings, const SearchState &state,
                                     const QString &folder, const QString &patterns,
                                     std::function<QString(const QString &)> chooseFolder, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::FindInFilesDialog>())
{
    m_ui->setupUi(this);
    fillHistoryCombo(m_ui->findText, state.findHistory);
    fillHistoryCombo(m_ui->replaceText, state.replaceHistory);
    m_ui->folderField->setText(QDir::toNativeSeparators(folder));
    m_ui->filePatterns->setText(patterns);
    m_ui->subfolders->setChecked(settings.subfolders);
    m_ui->caseSensitive->setChecked(settings.caseSensitive);
    m_ui->regularExpression->setChecked(settings.regularExpression);
    m_ui->sizeLimit->setValue(settings.sizeLimitMb);
    // Ends with 2, distinct from QDialog's Rejected (0) and Accepted (1), so request() can
    // recognise a replacement.
    connect(m_ui->replaceButton, &QPushButton::clicked, this, [this] { done(ReplaceResult); });
    connect(m_ui->browseButton, &QPushButton::clicked, this, [this, chooseFolder = std::move(chooseFolder)] {
        const QString chosen = chooseFolder(m_ui->folderField->text());
        if (!chosen.isEmpty())
            m_ui->folderField->setText(QDir::toNativeSeparators(chosen));
    });
    m_ui->findText->setFocus();
}

// Defined here because destroying the unique_ptr needs the complete Ui type, which the header only
// forward-declares.
FindInFilesDialog::~FindInFilesDialog() = default;

FileSearchRequest FindInFilesDialog::request(int result) const
{
    FileSearchRequest request;
    // Cut to the length limit but not trimmed, unlike the folder and patterns: spaces at the ends
    // are part of the search.
    request.find = m_ui->findText->currentText().left(SearchState::kMaxTextLength);
    request.replace = m_ui->replaceText->currentText().left(SearchState::kMaxTextLength);
    request.replacing = result == ReplaceResult;
    request.caseSensitive = m_ui->caseSensitive->isChecked();
    request.regularExpression = m_ui->regularExpression->isChecked();
    request.folder = QDir::fromNativeSeparators(m_ui->folderField->text().trimmed());
    request.patterns = m_ui->filePatterns->text().trimmed();
    request.subfolders = m_ui->subfolders->isChecked();
    // Megabytes to bytes: 5 becomes 5242880. Widening before the shift keeps 2048 and above from
    // overflowing an int.
    request.sizeLimit = qint64(m_ui->sizeLimit->value()) << 20;
    return request;
}
