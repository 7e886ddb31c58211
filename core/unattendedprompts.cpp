/*
 * Gives each question its declining answer at once, without looking at the texts or the dialog, so
 * callers follow the path they take when a user backs out.
 */
#include "core/unattendedprompts.h"

#include <QDialog>

Prompts::Answer UnattendedPrompts::messageBox(QWidget *, const QString &, const QString &, Buttons buttons,
                                              Icon)
{
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::YesNoCancel:
        // Falls out to the common Cancel, which also covers a value outside the enumerators.
        break;
    }
    return Answer::Cancel;
}

QString UnattendedPrompts::fileDialog(QWidget *, const QString &, const QString &, const QStringList &,
                                      FileMode)
{
    return QString();
}

std::optional<QFont> UnattendedPrompts::fontDialog(QWidget *, const QFont &)
{
    return std::nullopt;
}

int UnattendedPrompts::runDialog(QDialog *)
{
    return QDialog::Rejected;
}
