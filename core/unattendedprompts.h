// The answers given when nobody is there to ask: while the editor ends on a
// signal, every question is answered the cautious way (Cancel, or No where
// there is no Cancel) at once, and no dialog opens.
#pragma once

#include "core/prompts.h"

class UnattendedPrompts : public Prompts {
public:
    Answer messageBox(QWidget *owner, const QString &text, const QString &title, Buttons buttons,
                      Icon icon) override;
    QString fileDialog(QWidget *owner, const QString &title, const QString &directory,
                       const QStringList &patterns, FileMode mode) override;
    std::optional<QFont> fontDialog(QWidget *owner, const QFont &initial) override;
    int runDialog(QDialog *dialog) override;
};
