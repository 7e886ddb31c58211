// The Find in Files dialog: the text or pattern and its replacement (with
// the histories of Find and Replace), the folder, the file names and the
// options. Find searches; Replace... searches for a preview of the changes.
#pragma once

#include "filesearch/searchrequest.h"

#include <QDialog>

#include <functional>
#include <memory>

struct FileSearchSettings;
struct SearchState;

namespace Ui {
class FindInFilesDialog;
} // namespace Ui

class FindInFilesDialog : public QDialog {
    Q_OBJECT

public:
    enum { ReplaceResult = 2 };

    // folder and patterns: what the fields start with; chooseFolder asks for
    // a folder starting at the one given and returns it, or "" when cancelled.
    FindInFilesDialog(const FileSearchSettings &settings, const SearchState &state, const QString &folder,
                      const QString &patterns, std::function<QString(const QString &)> chooseFolder,
                      QWidget *parent = nullptr);
    ~FindInFilesDialog() override;

    // The request as filled in, for a dialog that ended with result.
    [[nodiscard]] FileSearchRequest request(int result) const;

private:
    std::unique_ptr<Ui::FindInFilesDialog> m_ui;
};
