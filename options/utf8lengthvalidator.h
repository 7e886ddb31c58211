// Accepts a text only while its UTF-8 form fits a fixed field of the options
// block, so that what the field shows is what is stored.
#pragma once

#include <QValidator>

class Utf8LengthValidator : public QValidator {
    Q_OBJECT

public:
    Utf8LengthValidator(int maxBytes, QObject *parent = nullptr);

    State validate(QString &text, int &position) const override;

private:
    int m_maxBytes;
};
