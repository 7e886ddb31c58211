/*
 * Builds an HR tag from a width, a thickness and an alignment and inserts it into the current
 * document. The slider sets the width text through its change signal, and fields() reads that text
 * back rather than the slider, so ruleWidthText alone decides what a position means. Parts left at
 * their empty or zero value add no attribute.
 */
#include "dialogs/ruledialog.h"

#include "core/appdata.h"
#include "core/prompts.h"
#include "core/shell.h"
#include "editor/editcontrol.h"
#include "markup/taginsertion.h"
#include "ring/ringfile.h"
#include "ui_ruledialog.h"

QString ruleWidthText(int position)
{
    // Position 0 means no width, and the empty text makes ruleMarkup leave WIDTH out. Position 3
    // gives "30%".
    if (position <= 0)
        return QString();
    return QString::number(position * 10) + QLatin1Char('%');
}

QString ruleMarkup(const RuleFields &fields, bool lowercase)
{
    QString tag = QStringLiteral("<HR");
    if (!fields.width.isEmpty())
        tag += QStringLiteral(" WIDTH=") + fields.width;
    if (fields.size != 0)
        tag += QStringLiteral(" SIZE=") + QString::number(fields.size);
    // A 50% width, size 3 and centre alignment end up as "<HR WIDTH=50% SIZE=3 ALIGN=CENTER>".
    switch (fields.align) {
    case RuleAlign::Left:
        tag += QStringLiteral(" ALIGN=LEFT");
        break;
    case RuleAlign::Center:
        tag += QStringLiteral(" ALIGN=CENTER");
        break;
    case RuleAlign::Right:
        tag += QStringLiteral(" ALIGN=RIGHT");
        break;
    case RuleAlign::None:
        break;
    }
    tag += QLatin1Char('>');
    if (lowercase)
        convertTagCase(tag, false);
    return tag;
}

RuleDialog::RuleDialog(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::RuleDialog>())
{
    m_ui->setupUi(this);
    m_ui->widthSlider->setMinimumWidth(fontMetrics().averageCharWidth() * 33);
    // A fixed width keeps the text's changing length from shifting the layout while the slider
    // moves.
    m_ui->width->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    connect(m_ui->widthSlider, &QSlider::valueChanged, this,
            [this](int position) { m_ui->width->setText(ruleWidthText(position)); });
}

RuleDialog::~RuleDialog() = default;

RuleFields RuleDialog::fields() const
{
    RuleFields f;
    f.width = m_ui->width->text();
    f.size = m_ui->height->value();
    // No checked button leaves align at the value RuleFields starts with.
    if (m_ui->positionLeft->isChecked())
        f.align = RuleAlign::Left;
    else if (m_ui->positionCenter->isChecked())
        f.align = RuleAlign::Center;
    else if (m_ui->positionRight->isChecked())
        f.align = RuleAlign::Right;
    return f;
}

void runRuleDialog(APPDATA &app, RINGFILE *doc)
{
    if (!doc)
        return;
    RuleDialog dialog(app.client);
    if (app.prompts->runDialog(&dialog) != QDialog::Accepted)
        return;
    // The closed dialog can still be read here, since its widgets live until the local object is
    // destroyed.
    doc->hwndEdit->insert(ruleMarkup(dialog.fields(), app.options.tagsLowercase != 0));
    app.shell->showStatus(QString(), 0);
}
