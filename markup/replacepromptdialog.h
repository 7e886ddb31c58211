// Asks whether to replace the match now selected: Yes, No, Change All or
// Cancel (the rejected dialog).
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ReplacePromptDialog;
}

class ReplacePromptDialog : public QDialog {
    Q_OBJECT

public:
    enum Answer { Yes = 6, No = 7, ChangeAll = 102 };

    explicit ReplacePromptDialog(const QString &findText, QWidget *parent = nullptr);
    ~ReplacePromptDialog() override;

private:
    std::unique_ptr<Ui::ReplacePromptDialog> m_ui;
};
