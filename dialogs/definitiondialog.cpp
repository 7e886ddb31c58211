/*
 * Builds a definition-list entry and puts it where the selection was. The selected text goes in as
 * the proposed definition, the user's fields come back as a DefinitionFields value once the dialog
 * is accepted, and definitionMarkup turns them into tags. Nothing in the document changes before
 * that last insertion.
 */
#include "dialogs/definitiondialog.h"

#include "core/appdata.h"
#include "core/prompts.h"
#include "dialogs/dialogsupport.h"
#include "dialogs/plaintextlimit.h"
#include "editor/editcontrol.h"
#include "markup/taginsertion.h"
#include "ring/ringfile.h"
#include "ui_definitiondialog.h"

QString definitionMarkup(const DefinitionFields &fields, bool lowercase)
{
    QString markup = QStringLiteral("<DT>") + fields.term + QStringLiteral("<DD>") + fields.definition;
    if (lowercase)
        convertTagCase(markup, false);
    return markup;
}

DefinitionDialog::DefinitionDialog(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DefinitionDialog>())
{
    m_ui->setupUi(this);
    m_ui->term->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    // The edit field becomes the parent of the limiter and deletes it, so m_limit stays a plain
    // pointer.
    m_limit = new PlainTextLimit(m_ui->definition, kDefinitionLimit);
}

DefinitionDialog::~DefinitionDialog() = default;

void DefinitionDialog::setDefinition(const QString &text)
{
    // The definition replaces the selection it came from: cutting it would lose text.
    m_limit->setLimit(qMax(int(kDefinitionLimit), int(text.size())));
    // The limit has to be raised first: setting the text fires the document's change signal, and
    // the limiter would cut a 70000-character selection back to 64500.
    m_ui->definition->setPlainText(text);
}

void DefinitionDialog::setRequiredHighlighted(bool on)
{
    if (on) {
        markRequired(m_ui->termLabel);
        markRequired(m_ui->definitionLabel);
    }
}

DefinitionFields DefinitionDialog::fields() const
{
    return {m_ui->term->text(), plainTextOf(m_ui->definition)};
}

void runDefinitionDialog(APPDATA &app, RINGFILE *doc)
{
    if (!doc)
        return;
    EditControl *edit = doc->hwndEdit;
    DefinitionDialog dialog(app.client);
    dialog.setRequiredHighlighted(app.options.highlightRequired != 0);
    dialog.setDefinition(edit->selectedText());
    if (app.prompts->runDialog(&dialog) != QDialog::Accepted)
        return;

    const DefinitionFields fields = dialog.fields();
    if (app.options.requireRequired && (fields.term.isEmpty() || fields.definition.isEmpty()))
        return;
    // Read before the insertion, which moves the selection; start + 4 below then falls just behind
    // the four characters of "<DT>".
    const int start = edit->selection(EditControl::MinSel);
    edit->insert(definitionMarkup(fields, app.options.tagsLowercase != 0));
    // Without a term the cursor waits right after "<DT>".
    if (fields.term.isEmpty())
        edit->setSelection(start + 4, start + 4);
}
