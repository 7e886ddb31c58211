/*
 * Shows the values 0 to 9 as fixed texts and maps them back.
 */
#include "procs/shortcutspin.h"

#include <QLineEdit>

ShortcutSpin::ShortcutSpin(QWidget *parent) : QSpinBox(parent)
{
    setRange(0, 9);
    // The texts are picked, not typed.
    lineEdit()->setReadOnly(true);
}

QString ShortcutSpin::textFromValue(int value) const
{
    return value == 0 ? QStringLiteral("None") : QStringLiteral("#%1").arg(value);
}

// Inverts textFromValue by trying each value: "#3" matches at 3, and an unknown text gives 0.
int ShortcutSpin::valueFromText(const QString &text) const
{
    for (int value = minimum(); value <= maximum(); ++value) {
        if (textFromValue(value) == text)
            return value;
    }
    return 0;
}

// Nothing is Intermediate: a lone "#" is Invalid, like any other partial text.
QValidator::State ShortcutSpin::validate(QString &text, int &) const
{
    for (int value = minimum(); value <= maximum(); ++value) {
        if (textFromValue(value) == text)
            return QValidator::Acceptable;
    }
    return QValidator::Invalid;
}
