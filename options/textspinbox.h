// A spin button over a list of texts: its value is the index of the text shown.
#pragma once

#include <QSpinBox>
#include <QStringList>

class TextSpinBox : public QSpinBox {
    Q_OBJECT

public:
    explicit TextSpinBox(QWidget *parent = nullptr);

    void setTexts(const QStringList &texts);
    [[nodiscard]] QStringList texts() const { return m_texts; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    [[nodiscard]] QString textFromValue(int value) const override;
    [[nodiscard]] int valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &position) const override;

private:
    // Qt measures only the first and the last text; this is what the widest needs more.
    [[nodiscard]] int extraWidth() const;

    QStringList m_texts;
};
