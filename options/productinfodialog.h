// The product information dialog: the product's name and version, and the version of the page
// viewer that test mode uses.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class ProductInfoDialog;
}
struct APPDATA;

// "Using <viewer> v<major>.<minor>", the minor with at least two digits: version word 0x0604
// of "Qt WebEngine" gives "Using Qt WebEngine v6.04".
QString viewerVersionLine(const QString &viewerName, quint16 versionWord);

class ProductInfoDialog : public QDialog {
    Q_OBJECT

public:
    explicit ProductInfoDialog(const QString &versionLine, QWidget *parent = nullptr);
    ~ProductInfoDialog() override;

private:
    std::unique_ptr<Ui::ProductInfoDialog> m_ui;
};

// CmdHelpProductInfo: shows the dialog until OK or Escape.
void runProductInfoDialog(APPDATA &app);
