// Find and Replace in Files as a user runs them in a real window: the
// dialog's answers, the menu command, and waiting for the search to end.
#pragma once

#include "core/commandids.h"
#include "core/menu.h"
#include "filesearch/filesearch.h"
#include "filesearch/resultsmodel.h"
#include "filesearch/resultswindow.h"
#include "support/editorfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include <functional>

// What the user fills in and presses in the Find in Files dialog.
struct FindInFilesAnswer {
    QString find;
    QString replace;
    QString folder; // empty: as the dialog offers it
    QString patterns = QStringLiteral("*.HTM?");
    bool subfolders = true;
    bool caseSensitive = false;
    bool regularExpression = false;
    int sizeLimitMb = 50;
    const char *button = "findButton";
};

inline std::function<int(QDialog *)> answerFindInFiles(const FindInFilesAnswer &a)
{
    return [a](QDialog *dialog) {
        auto field = [dialog](const char *name) {
            QWidget *widget = dialog->findChild<QWidget *>(QLatin1String(name));
            if (!widget)
                qFatal("%s has no %s", qPrintable(dialog->objectName()), name);
            return widget;
        };
        qobject_cast<QComboBox *>(field("findText"))->setEditText(a.find);
        qobject_cast<QComboBox *>(field("replaceText"))->setEditText(a.replace);
        if (!a.folder.isEmpty())
            qobject_cast<QLineEdit *>(field("folderField"))->setText(a.folder);
        qobject_cast<QLineEdit *>(field("filePatterns"))->setText(a.patterns);
        qobject_cast<QCheckBox *>(field("subfolders"))->setChecked(a.subfolders);
        qobject_cast<QCheckBox *>(field("caseSensitive"))->setChecked(a.caseSensitive);
        qobject_cast<QCheckBox *>(field("regularExpression"))->setChecked(a.regularExpression);
        qobject_cast<QSpinBox *>(field("sizeLimit"))->setValue(a.sizeLimitMb);
        qobject_cast<QPushButton *>(field(a.button))->click();
        return dialog->result();
    };
}

inline FileSearch *fileSearchOf(EditorFixture &f)
{
    return f.window->fileSearch();
}

// Runs Find in Files from the Search menu with these answers and waits for
// the search to end; false when the item was greyed or the search did not end in time.
inline bool runFindInFiles(EditorFixture &f, const FindInFilesAnswer &answer)
{
    QSignalSpy finished(fileSearchOf(f), &FileSearch::searchFinished);
    f.prompts.answerDialog(answerFindInFiles(answer));
    return f.trigger(CmdSearchFindInFiles) && finished.wait(20000);
}

// Presses a button of the results window and waits for the replacement to end.
inline bool pressReplace(EditorFixture &f)
{
    QSignalSpy finished(fileSearchOf(f), &FileSearch::replaceFinished);
    ResultsWindow *window = fileSearchOf(f)->resultsWindow();
    if (!window || !window->replaceButton()->isVisible() || !window->replaceButton()->isEnabled())
        return false;
    window->replaceButton()->click();
    return finished.wait(20000);
}

// Each line of the results list as it reads.
inline QStringList resultLines(EditorFixture &f)
{
    const ResultsModel *model = fileSearchOf(f)->resultsModel();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row)
        lines << model->index(row).data().toString();
    return lines;
}
