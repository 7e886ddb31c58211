// Prompts answered from a script, for tests: each question takes the next
// prepared answer and is recorded.
#pragma once

#include "core/prompts.h"

#include <QList>

#include <deque>
#include <functional>

class ScriptedPrompts : public Prompts {
public:
    struct Asked {
        QString kind; // "message", "file", "font" or "dialog"
        QString text;
        QString title;
        Buttons buttons = Buttons::Ok; // of a message box
        Icon icon = Icon::Information;
    };

    void answerMessage(Answer answer) { m_messages.push_back(answer); }
    void answerFile(const QString &path) { m_files.push_back(path); }
    void answerFont(std::optional<QFont> font) { m_fonts.push_back(std::move(font)); }
    // The callback fills in the dialog's fields and returns its result code.
    void answerDialog(std::function<int(QDialog *)> answer) { m_dialogs.push_back(std::move(answer)); }

    [[nodiscard]] const QList<Asked> &asked() const { return m_asked; }
    [[nodiscard]] QStringList askedTexts() const;
    // The texts of the message boxes only.
    [[nodiscard]] QStringList messageTexts() const;
    void clearAsked() { m_asked.clear(); }
    [[nodiscard]] bool allAnswersUsed() const;

    Answer messageBox(QWidget *owner, const QString &text, const QString &title, Buttons buttons,
                      Icon icon) override;
    QString fileDialog(QWidget *owner, const QString &title, const QString &directory,
                       const QStringList &patterns, FileMode mode) override;
    std::optional<QFont> fontDialog(QWidget *owner, const QFont &initial) override;
    int runDialog(QDialog *dialog) override;

    // What the last file dialog was opened with.
    QString lastFileDirectory;
    QStringList lastFilePatterns;
    // What the last font dialog started from.
    QFont lastFontInitial;

private:
    std::deque<Answer> m_messages;
    std::deque<QString> m_files;
    std::deque<std::optional<QFont>> m_fonts;
    std::deque<std::function<int(QDialog *)>> m_dialogs;
    QList<Asked> m_asked;
};
