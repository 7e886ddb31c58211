// The ASCII code dialog: a numeric character reference for a code from 1 to 255.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class AsciiCodeDialog;
}
struct APPDATA;
struct RINGFILE;

// "&#" code ";" for codes 1 to 255; nothing for any other code.
QString asciiCodeMarkup(int code);

class AsciiCodeDialog : public QDialog {
    Q_OBJECT

public:
    explicit AsciiCodeDialog(QWidget *parent = nullptr);
    ~AsciiCodeDialog() override;

    [[nodiscard]] int code() const;

private:
    std::unique_ptr<Ui::AsciiCodeDialog> m_ui;
};

// CmdPageAsciiCode: runs the dialog and puts the reference in place of the selection.
void runAsciiCodeDialog(APPDATA &app, RINGFILE *doc);
