/*
 * Collects a title, a base URL and further head tags and writes them as a HEAD element over the
 * selection. The selected text is offered as the further tags, so accepting the dialog puts it
 * back inside the new element. A missing title can stop the run after the dialog closes, with the
 * document still unchanged.
 */
#include "dialogs/headdialog.h"

#include "core/appdata.h"
#include "core/prompts.h"
#include "core/shell.h"
#include "dialogs/dialogsupport.h"
#include "editor/editcontrol.h"
#include "markup/taginsertion.h"
#include "ring/ringfile.h"
#include "ui_headdialog.h"

// Empty title and base URL leave out their elements; with all three fields empty the result is
// "<HEAD>\n</HEAD>\n".
QString headMarkup(const HeadFields &fields, bool lowercase)
{
    QString markup = QStringLiteral("<HEAD>\n");
    if (!fields.baseUrl.isEmpty())
        markup += QStringLiteral("<BASE HREF=\"") + fields.baseUrl + QStringLiteral("\">");
    if (!fields.title.isEmpty())
        markup += QStringLiteral("<TITLE>") + fields.title + QStringLiteral("</TITLE>\n");
    markup += fields.otherTags + QStringLiteral("</HEAD>\n");
    if (lowercase)
        convertTagCase(markup, false);
    return markup;
}

HeadDialog::HeadDialog(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::HeadDialog>())
{
    m_ui->setupUi(this);
    m_ui->title->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
}

HeadDialog::~HeadDialog() = default;

void HeadDialog::setOtherTags(const QString &text)
{
    m_ui->otherTags->setPlainText(text);
}

void HeadDialog::setRequiredHighlighted(bool on)
{
    if (on)
        markRequired(m_ui->titleLabel);
}

HeadFields HeadDialog::fields() const
{
    return {m_ui->title->text(), m_ui->baseUrl->text(), plainTextOf(m_ui->otherTags)};
}

void runHeadDialog(APPDATA &app, RINGFILE *doc)
{
    if (!doc)
        return;
    EditControl *edit = doc->hwndEdit;
    HeadDialog dialog(app.client);
    dialog.setOtherTags(edit->selectedText());
    dialog.setRequiredHighlighted(app.options.highlightRequired != 0);
    if (app.prompts->runDialog(&dialog) != QDialog::Accepted)
        return;

    const HeadFields fields = dialog.fields();
    // Checked before the insertion, so the selection is still there for another try.
    if (fields.title.isEmpty() && app.options.requireRequired) {
        app.shell->showStatus(kRequiredMissing, 50);
        return;
    }
    edit->insert(headMarkup(fields, app.options.tagsLowercase != 0));
    // An empty element waits for its contents: the cursor goes before "</HEAD>\n".
    if (fields.title.isEmpty() && fields.baseUrl.isEmpty()) {
        // The closing tag and its line break are eight characters. Inserted at 0, the empty
        // element ends at 15 and the cursor goes to 7, just behind "<HEAD>\n"; other tags, if
        // given, end up before the cursor.
        const int end = edit->selection(EditControl::CursorSel) - 8;
        edit->setSelection(end, end);
    }
    app.shell->showStatus(QString(), 0);
}
