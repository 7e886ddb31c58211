// Answers for the Search and Search/Replace dialogs: what the user types,
// ticks and presses in them.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include <functional>

// The child of a dialog by its name; a missing one ends the test program.
template <class T> T *child(QDialog *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("%s has no %s", qPrintable(dialog->objectName()), name);
    return widget;
}

// What the user does in the Search or Search/Replace dialog.
struct SearchAnswer {
    QString find;
    QString replace;
    bool caseSensitive = false;
    bool regularExpression = false;
    bool prompt = false;
    bool entireScope = false;
    bool selected = false;
    const char *button = "okButton";
};

inline std::function<int(QDialog *)> answerSearch(const SearchAnswer &a)
{
    return [a](QDialog *dialog) {
        child<QComboBox>(dialog, "findText")->setEditText(a.find);
        if (auto *replace = dialog->findChild<QComboBox *>(QStringLiteral("replaceText")))
            replace->setEditText(a.replace);
        child<QCheckBox>(dialog, "caseSensitive")->setChecked(a.caseSensitive);
        child<QCheckBox>(dialog, "regularExpression")->setChecked(a.regularExpression);
        if (auto *prompt = dialog->findChild<QCheckBox *>(QStringLiteral("promptOnReplace")))
            prompt->setChecked(a.prompt);
        child<QRadioButton>(dialog, a.entireScope ? "entireScope" : "fromCursor")->setChecked(true);
        child<QRadioButton>(dialog, a.selected ? "selected" : "global")->setChecked(true);
        child<QPushButton>(dialog, a.button)->click();
        return dialog->result();
    };
}

inline SearchAnswer findAnswer(const QString &find)
{
    SearchAnswer a;
    a.find = find;
    return a;
}

inline SearchAnswer replaceAnswer(const QString &find, const QString &replace, bool changeAll)
{
    SearchAnswer a;
    a.find = find;
    a.replace = replace;
    a.button = changeAll ? "changeAllButton" : "okButton";
    return a;
}
