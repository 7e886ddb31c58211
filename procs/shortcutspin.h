// The shortcut of a process as a spin button over ten texts: "None", then
// "#1" to "#9". Its value is the index of the text shown.
#pragma once

#include <QSpinBox>

class ShortcutSpin : public QSpinBox {
    Q_OBJECT

public:
    explicit ShortcutSpin(QWidget *parent = nullptr);

protected:
    [[nodiscard]] QString textFromValue(int value) const override;
    [[nodiscard]] int valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &position) const override;
};
