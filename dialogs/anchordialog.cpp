/*
 * Builds an A element from the user's entries and inserts it into the document. runAnchorDialog()
 * fills the dialog from the selection and a dropped file name, runs it through app.prompts, turns
 * fields() into text with anchorMarkup() and then places the cursor. The Find button and the
 * dropped name both set the target through setTarget().
 */
#include "dialogs/anchordialog.h"

#include "core/appdata.h"
#include "core/prompts.h"
#include "dialogs/dialogsupport.h"
#include "dialogs/relativelink.h"
#include "editor/editcontrol.h"
#include "markup/taginsertion.h"
#include "ring/ringfile.h"
#include "ui_anchordialog.h"

#include <QLineEdit>

QStringList urlSchemes()
{
    return {QStringLiteral("http://"),   QStringLiteral("ftp://"),    QStringLiteral("file:///"),
            QStringLiteral("mailto:"),   QStringLiteral("gopher://"), QStringLiteral("news: "),
            QStringLiteral("telnet://"), QStringLiteral("wais://"),   QStringLiteral("nntp://"),
            QStringLiteral("#")};
}

QString anchorMarkup(const AnchorFields &fields, bool lowercase)
{
    // HREF is written even when the target is empty, which the cursor placement in
    // runAnchorDialog() counts on; an empty name leaves NAME out.
    QString markup = QStringLiteral("<A HREF=\"") + fields.target + QLatin1Char('"');
    if (!fields.name.isEmpty())
        markup += QStringLiteral(" NAME=\"") + fields.name + QLatin1Char('"');
    markup += QLatin1Char('>') + fields.text + QStringLiteral("</A>");
    if (lowercase)
        convertTagCase(markup, false);
    return markup;
}

AnchorDialog::AnchorDialog(APPDATA &app, const RINGFILE *doc, QWidget *parent)
    : QDialog(parent), m_app(app), m_doc(doc), m_ui(std::make_unique<Ui::AnchorDialog>())
{
    m_ui->setupUi(this);
    m_ui->linkTo->lineEdit()->setMaxLength(kLinkLimit);
    m_ui->linkTo->addItems(urlSchemes());
    // Adding to an empty list makes its first entry current, so the choice and the text are
    // cleared for the target to start blank.
    m_ui->linkTo->setCurrentIndex(-1);
    m_ui->linkTo->setEditText(QString());
    connect(m_ui->findButton, &QPushButton::clicked, this, &AnchorDialog::find);
}

AnchorDialog::~AnchorDialog() = default;

void AnchorDialog::setTarget(const QString &target)
{
    m_ui->linkTo->setEditText(target);
}

void AnchorDialog::setAnchorText(const QString &text)
{
    offerText(m_ui->anchorText, text);
}

AnchorFields AnchorDialog::fields() const
{
    return {m_ui->linkTo->currentText(), m_ui->anchorName->text(), m_ui->anchorText->text()};
}

void AnchorDialog::find()
{
    const QString link = findFileLink(
        m_app, m_doc, this, optionText(m_app.options.htmlFilespec, sizeof m_app.options.htmlFilespec));
    // An empty link leaves the target already entered in place.
    if (!link.isEmpty())
        setTarget(link);
}

void runAnchorDialog(APPDATA &app, RINGFILE *doc)
{
    if (!doc)
        return;
    EditControl *edit = doc->hwndEdit;
    AnchorDialog dialog(app, doc, app.client);
    dialog.setAnchorText(edit->selectedText());
    if (!app.dropFileName.isEmpty()) {
        // Made relative in a copy, so app.dropFileName keeps its value.
        QString link = app.dropFileName;
        makeRelativeLink(linkBase(app, doc), link);
        dialog.setTarget(link);
    }
    if (app.prompts->runDialog(&dialog) != QDialog::Accepted)
        return;

    const AnchorFields fields = dialog.fields();
    // Read before the insertion replaces the selection; it is where the new element will begin.
    const int start = edit->selection(EditControl::MinSel);
    edit->insert(anchorMarkup(fields, app.options.tagsLowercase != 0));
    // The cursor waits where typing is likely to go on: in the empty HREF
    // value, else before "</A>" when the anchor text is missing.
    if (fields.target.isEmpty() && fields.name.isEmpty()) {
        // The opening up to and including the first quote of HREF is nine characters, so start + 9
        // lies between the two quotes.
        edit->setSelection(start + 9, start + 9);
    } else if (fields.text.isEmpty()) {
        // Read after the insertion, with the cursor taken to stand behind the element; the closing
        // tag is four characters long.
        const int end = edit->selection(EditControl::CursorSel);
        edit->setSelection(end - 4, end - 4);
    }
}
