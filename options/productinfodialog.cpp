/*
 * Formats the viewer's name and version word into one line and shows it below the product name in
 * a modal dialog.
 */
#include "options/productinfodialog.h"

#include "core/appdata.h"
#include "core/productname.h"
#include "core/prompts.h"

#include "ui_productinfodialog.h"

QString viewerVersionLine(const QString &viewerName, quint16 versionWord)
{
    // The high byte is the major version, the low byte the minor: 0x060C gives 6 and 12, shown as
    // "6.12".
    const int major = versionWord >> 8;
    const int minor = versionWord & 0xff;
    // All three strings go into one arg call, so a "%1" within the viewer's name is not replaced
    // in turn.
    return QStringLiteral("Using %1 v%2.%3")
        .arg(viewerName, QString::number(major), QStringLiteral("%1").arg(minor, 2, 10, QLatin1Char('0')));
}

ProductInfoDialog::ProductInfoDialog(const QString &versionLine, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ProductInfoDialog>())
{
    m_ui->setupUi(this);
    m_ui->product->setText(QString::fromLatin1(kProductName));
    m_ui->versionLine->setText(versionLine);
}

ProductInfoDialog::~ProductInfoDialog() = default;

void runProductInfoDialog(APPDATA &app)
{
    ProductInfoDialog dialog(viewerVersionLine(app.viewerName, app.viewerVersionWord), app.client);
    app.prompts->runDialog(&dialog);
}
