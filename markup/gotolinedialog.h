// Asks for a line number between 1 and the number of lines.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class GoToLineDialog;
}

class GoToLineDialog : public QDialog {
    Q_OBJECT

public:
    // Both numbers count from 1.
    GoToLineDialog(int lineCount, int currentLine, QWidget *parent = nullptr);
    ~GoToLineDialog() override;

    [[nodiscard]] int lineNumber() const;

private:
    std::unique_ptr<Ui::GoToLineDialog> m_ui;
};
