/*
 * Lets the user pick a font size on a slider and wraps the selection in a FONT element. The scale
 * widget holds one text per slider position, and the text at the current position goes unchanged
 * into the opening tag. The choice between absolute and relative sizes therefore matters only when
 * the scale is built.
 */
#include "dialogs/fontsizedialog.h"

#include "core/appdata.h"
#include "core/prompts.h"
#include "markup/taginsertion.h"
#include "ring/ringfile.h"
#include "ui_fontsizedialog.h"

namespace {

constexpr int kPositions = 8;
constexpr int kDefaultPosition = 3;

} // namespace

QStringList fontSizeScale(bool relative)
{
    QStringList texts;
    for (int position = 0; position < kPositions; ++position) {
        // Relative sizes count from the default position: 0 gives -3, 3 gives +0 and 7 gives +4.
        // The plus is added by hand, since QString::number writes only a minus.
        const int size = relative ? position - kDefaultPosition : position;
        texts << (relative && size >= 0 ? QStringLiteral("+") : QString()) + QString::number(size);
    }
    return texts;
}

QString fontSizeOpening(const QString &sizeText)
{
    return QStringLiteral("<FONT SIZE=") + sizeText + QLatin1Char('>');
}

FontSizeDialog::FontSizeDialog(bool relative, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::FontSizeDialog>())
{
    m_ui->setupUi(this);
    m_ui->sizeSlider->setRange(0, kPositions - 1);
    m_ui->sizeSlider->setValue(kDefaultPosition);
    m_ui->scale->setSlider(m_ui->sizeSlider);
    m_ui->scale->setTexts(fontSizeScale(relative));
}

FontSizeDialog::~FontSizeDialog() = default;

QString FontSizeDialog::sizeText() const
{
    return m_ui->scale->currentText();
}

void runFontSizeDialog(APPDATA &app, RINGFILE *doc, int relativeFontSizes, int caseMode)
{
    if (!doc)
        return;
    FontSizeDialog dialog(relativeFontSizes != 0, app.client);
    if (app.prompts->runDialog(&dialog) != QDialog::Accepted)
        return;
    wrapSelection(fontSizeOpening(dialog.sizeText()), QStringLiteral("</FONT>"), doc->hwndEdit, caseMode);
}
