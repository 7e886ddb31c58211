/*
 * Serves two generated forms with one class: the constructor points the shared widget pointers at
 * the form it builds, and the remaining code works through those pointers. m_replace and m_prompt
 * stay null in the Search form, so they are tested before use. setUp loads the saved options, and
 * the getters read the widgets back without changing the saved state.
 */
#include "markup/searchdialog.h"

#include "markup/searchstate.h"
#include "ui_searchdialog.h"
#include "ui_searchreplacedialog.h"

#include <QLineEdit>

// The field takes the text as typed: a completer would extend it to a
// longer entry or recase it to an entry that differs only in case.
void fillHistoryCombo(QComboBox *combo, const SearchHistory &history)
{
    combo->setCompleter(nullptr);
    combo->addItems(history.entries());
    // Adding items to an empty combination box selects the first one, so the selection and the
    // entry text are cleared afterwards.
    combo->setCurrentIndex(-1);
    combo->clearEditText();
    combo->lineEdit()->setMaxLength(SearchState::kMaxTextLength);
}

SearchDialog::SearchDialog(bool replaceMode, const SearchState &state, QWidget *parent) : QDialog(parent)
{
    if (replaceMode) {
        m_replaceUi = std::make_unique<Ui::SearchReplaceDialog>();
        Ui::SearchReplaceDialog &ui = *m_replaceUi;
        ui.setupUi(this);
        m_find = ui.findText;
        m_replace = ui.replaceText;
        m_caseSensitive = ui.caseSensitive;
        m_regularExpression = ui.regularExpression;
        m_prompt = ui.promptOnReplace;
        m_fromCursor = ui.fromCursor;
        m_entireScope = ui.entireScope;
        m_global = ui.global;
        m_selected = ui.selected;
        // Closes the dialog with its own result code, which choices() later turns into changeAll.
        connect(ui.changeAllButton, &QPushButton::clicked, this, [this] { done(ChangeAllResult); });
    } else {
        m_findUi = std::make_unique<Ui::SearchDialog>();
        Ui::SearchDialog &ui = *m_findUi;
        ui.setupUi(this);
        m_find = ui.findText;
        m_caseSensitive = ui.caseSensitive;
        m_regularExpression = ui.regularExpression;
        m_fromCursor = ui.fromCursor;
        m_entireScope = ui.entireScope;
        m_global = ui.global;
        m_selected = ui.selected;
    }
    setUp(state);
}

SearchDialog::~SearchDialog() = default;

void SearchDialog::setUp(const SearchState &state)
{
    fillHistoryCombo(m_find, state.findHistory);
    if (m_replace)
        fillHistoryCombo(m_replace, state.replaceHistory);
    // With options 0, before the first search, From cursor and Global are checked, since only the
    // opposite bit of each pair is tested.
    const quint32 options = state.options;
    (options & SearchEntireScope ? m_entireScope : m_fromCursor)->setChecked(true);
    (options & SearchSelected ? m_selected : m_global)->setChecked(true);
    m_caseSensitive->setChecked(options & SearchCaseSensitive);
    m_regularExpression->setChecked(options & SearchRegularExpression);
    if (m_prompt)
        m_prompt->setChecked(options & SearchPrompt);
    m_find->setFocus();
}

QString SearchDialog::findText() const
{
    // Cut to 127 UTF-16 units here as well, so the limit does not rest on the entry field alone.
    return m_find->currentText().left(SearchState::kMaxTextLength);
}

QString SearchDialog::replaceText() const
{
    return m_replace ? m_replace->currentText().left(SearchState::kMaxTextLength) : QString();
}

SearchChoices SearchDialog::choices(int result) const
{
    SearchChoices c;
    c.replaceMode = m_replace != nullptr;
    c.changeAll = result == ChangeAllResult;
    c.caseSensitive = m_caseSensitive->isChecked();
    c.regularExpression = m_regularExpression->isChecked();
    c.prompt = m_prompt && m_prompt->isChecked();
    // These two are read from the opposite button of each pair: if neither were checked, the
    // result would be entire scope and selected.
    c.entireScope = !m_fromCursor->isChecked();
    c.selected = !m_global->isChecked();
    return c;
}
