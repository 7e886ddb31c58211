/*
 * Puts the editor's questions to the user through modal Qt dialogs, each call returning only once
 * its dialog is closed. The requested icon, buttons and file mode are mapped to Qt's settings, and
 * the outcome is mapped back to the interface's own terms. Cancelling yields an empty path or no
 * font.
 */
#include "core/qtprompts.h"

#include "core/filepatterns.h"

#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

Prompts::Answer QtPrompts::messageBox(QWidget *owner, const QString &text, const QString &title,
                                      Buttons buttons, Icon icon)
{
    QMessageBox box(owner);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case Icon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        // Any outcome of a box with only an Ok button counts as Ok. For the other sets, an
        // unlisted result becomes Cancel, even for YesNo, which shows no such button.
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

QString QtPrompts::fileDialog(QWidget *owner, const QString &title, const QString &directory,
                              const QStringList &patterns, FileMode mode)
{
    QStringList globs;
    for (const QString &p : patterns)
        globs << dialogGlobs(p);
    QStringList filters;
    // Qt expects the globs in parentheses, separated by blanks. Both texts go into one arg() call,
    // so a "%2" inside a pattern is not taken for a placeholder.
    if (!globs.isEmpty())
        filters << QStringLiteral("%1 (%2)").arg(patterns.join(QLatin1Char(';')),
                                                 globs.join(QLatin1Char(' ')));
    // Added last because the dialog starts with the first filter; without globs this is the only
    // one.
    filters << QObject::tr("All files (*)");

    QFileDialog dialog(owner, title, directory);
    dialog.setNameFilters(filters);
    // In Save mode an existing file's name is returned without a question, so asking before
    // replacing it is left to the caller.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The filter shows the option's own pattern, not the globs it becomes.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (mode == FileMode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile accepts a name that does not exist yet, unlike the ExistingFile mode used for
        // opening.
        dialog.setFileMode(QFileDialog::AnyFile);
    } else if (mode == FileMode::Folder) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

std::optional<QFont> QtPrompts::fontDialog(QWidget *owner, const QFont &initial)
{
    bool ok = false;
    // getFont() returns the initial font on cancel, so only ok tells that apart from choosing the
    // same font again.
    const QFont font = QFontDialog::getFont(&ok, initial, owner);
    if (!ok)
        return std::nullopt;
    return font;
}

int QtPrompts::runDialog(QDialog *dialog)
{
    return dialog->exec();
}
