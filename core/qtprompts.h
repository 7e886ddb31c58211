// The prompts a person answers: Qt's message boxes and standard dialogs.
#pragma once

#include "core/prompts.h"

class QtPrompts : public Prompts {
public:
    Answer messageBox(QWidget *owner, const QString &text, const QString &title, Buttons buttons,
                      Icon icon) override;
    QString fileDialog(QWidget *owner, const QString &title, const QString &directory,
                       const QStringList &patterns, FileMode mode) override;
    std::optional<QFont> fontDialog(QWidget *owner, const QFont &initial) override;
    int runDialog(QDialog *dialog) override;
};
