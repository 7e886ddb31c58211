// The texts of a process entry live in fixed fields of bytes: a field takes
// no more text than fits there in UTF-8, which for text beyond ASCII is less
// than its character limit.
#pragma once

#include <QValidator>

class Utf8Limit : public QValidator {
    Q_OBJECT

public:
    Utf8Limit(int maxBytes, QObject *parent);

    State validate(QString &input, int &position) const override;

private:
    int m_maxBytes;
};
