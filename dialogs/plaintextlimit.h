// Keeps a QPlainTextEdit at most a given number of characters long by cutting
// back what was just typed or pasted past the limit; text already there stays.
#pragma once

#include <QObject>

class QPlainTextEdit;

class PlainTextLimit : public QObject {
    Q_OBJECT

public:
    PlainTextLimit(QPlainTextEdit *edit, int limit);

    [[nodiscard]] int limit() const { return m_limit; }
    void setLimit(int limit) { m_limit = limit; }

private:
    void contentsChanged(int position, int removed, int added);

    QPlainTextEdit *m_edit;
    int m_limit;
};
