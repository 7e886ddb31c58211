/*
 * Asks for a character code and inserts it as a numeric reference. After the dialog is accepted,
 * code() supplies the number, asciiCodeMarkup() checks and formats it, and the result replaces the
 * selection.
 */
#include "dialogs/asciicodedialog.h"

#include "core/appdata.h"
#include "core/prompts.h"
#include "editor/editcontrol.h"
#include "ring/ringfile.h"
#include "ui_asciicodedialog.h"

QString asciiCodeMarkup(int code)
{
    // Zero and 256 give an empty string, which runAsciiCodeDialog() takes as nothing to insert.
    if (code < 1 || code > 255)
        return QString();
    return QStringLiteral("&#") + QString::number(code) + QLatin1Char(';');
}

AsciiCodeDialog::AsciiCodeDialog(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::AsciiCodeDialog>())
{
    m_ui->setupUi(this);
}

AsciiCodeDialog::~AsciiCodeDialog() = default;

// A value still being typed counts when it is valid.
int AsciiCodeDialog::code() const
{
    // Makes the spin box take in typed text before its value is read.
    m_ui->characterCode->interpretText();
    return m_ui->characterCode->value();
}

void runAsciiCodeDialog(APPDATA &app, RINGFILE *doc)
{
    if (!doc)
        return;
    AsciiCodeDialog dialog(app.client);
    if (app.prompts->runDialog(&dialog) != QDialog::Accepted)
        return;
    const QString reference = asciiCodeMarkup(dialog.code());
    if (!reference.isEmpty())
        doc->hwndEdit->insert(reference);
}
