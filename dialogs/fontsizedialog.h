// The font size dialog: a FONT element with a size picked on a slider.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class FontSizeDialog;
}
struct APPDATA;
struct RINGFILE;

// The sizes offered at slider positions 0 to 7: absolute 0 to 7, or relative
// -3 to +4 (the default size 3 being +0).
QStringList fontSizeScale(bool relative);

// The opening tag for a size text.
QString fontSizeOpening(const QString &sizeText);

class FontSizeDialog : public QDialog {
    Q_OBJECT

public:
    explicit FontSizeDialog(bool relative, QWidget *parent = nullptr);
    ~FontSizeDialog() override;

    // The size text under the slider's arm.
    [[nodiscard]] QString sizeText() const;

private:
    std::unique_ptr<Ui::FontSizeDialog> m_ui;
};

// CmdStylesFontSize: runs the dialog and wraps the selection in the FONT element.
// relativeFontSizes picks the scale; caseMode is that of wrapSelection.
void runFontSizeDialog(APPDATA &app, RINGFILE *doc, int relativeFontSizes, int caseMode);
