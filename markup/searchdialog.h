// The Search and Search/Replace dialogs: filled from the saved search state,
// read back as texts and option bits.
#pragma once

#include "markup/searchoptions.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QRadioButton;
class SearchHistory;
struct SearchState;

// A history as the choices of a search text's combination box, with the
// entry field itself left empty and limited to the length of a search text.
void fillHistoryCombo(QComboBox *combo, const SearchHistory &history);

namespace Ui {
class SearchDialog;
class SearchReplaceDialog;
} // namespace Ui

class SearchDialog : public QDialog {
    Q_OBJECT

public:
    enum { ChangeAllResult = 102 };

    SearchDialog(bool replaceMode, const SearchState &state, QWidget *parent = nullptr);
    ~SearchDialog() override;

    [[nodiscard]] QString findText() const;
    [[nodiscard]] QString replaceText() const; // empty in the Search dialog
    // The choices as made, for a dialog that ended with result.
    [[nodiscard]] SearchChoices choices(int result) const;

private:
    void setUp(const SearchState &state);

    std::unique_ptr<Ui::SearchDialog> m_findUi;
    std::unique_ptr<Ui::SearchReplaceDialog> m_replaceUi;
    QComboBox *m_find = nullptr;
    QComboBox *m_replace = nullptr;
    QCheckBox *m_caseSensitive = nullptr;
    QCheckBox *m_regularExpression = nullptr;
    QCheckBox *m_prompt = nullptr;
    QRadioButton *m_fromCursor = nullptr;
    QRadioButton *m_entireScope = nullptr;
    QRadioButton *m_global = nullptr;
    QRadioButton *m_selected = nullptr;
};
