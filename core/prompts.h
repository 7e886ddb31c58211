// Every place where the editor asks the user goes through this interface, so
// that tests can answer instead of a person.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QDialog;
class QWidget;

class Prompts {
public:
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Icon { Error, Warning, Information, Question };
    enum class Answer { Ok, Yes, No, Cancel };
    enum class FileMode { Open, Save, Folder };

    virtual ~Prompts() = default;

    virtual Answer messageBox(QWidget *owner, const QString &text, const QString &title, Buttons buttons,
                              Icon icon) = 0;
    // The standard file dialog opened in directory with the given name patterns;
    // returns the chosen full path, or an empty string when cancelled. In
    // Folder mode it chooses a folder.
    virtual QString fileDialog(QWidget *owner, const QString &title, const QString &directory,
                               const QStringList &patterns, FileMode mode) = 0;
    virtual std::optional<QFont> fontDialog(QWidget *owner, const QFont &initial) = 0;
    // Runs a modal dialog and returns its result code (QDialog::Accepted or Rejected).
    virtual int runDialog(QDialog *dialog) = 0;
};
