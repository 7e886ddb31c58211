// A spin button over a list of texts: its value is the index of the text shown.
#pragma once

#include <QSpinBox>
#include <QStringList>

class TextSpinBox : public QSpinBox {
    Q_OBJECT

public:
    explicit TextSpinBox(QWidget *parent = nullptr);

    void setTexts(const QStringList &texts);
    QStringList texts() const { return m_texts; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &position) const override;

private:
    // Qt measures only the first and the last text; this is what the widest needs more.
    int extraWidth() const;

    QStringList m_texts;
};
