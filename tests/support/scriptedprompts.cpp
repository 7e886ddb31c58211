/*
 * Records each question, then answers it from the front of the queue for its kind. Message boxes,
 * file, font and other dialogs have separate queues, so the order of prepared answers matters only
 * within a kind. A question that finds its queue empty is still recorded.
 */
#include "support/scriptedprompts.h"

#include <QDialog>

QStringList ScriptedPrompts::askedTexts() const
{
    // File and font questions add an empty string, so positions match asked().
    QStringList texts;
    for (const Asked &a : m_asked)
        texts << a.text;
    return texts;
}

QStringList ScriptedPrompts::messageTexts() const
{
    QStringList texts;
    for (const Asked &a : m_asked) {
        if (a.kind == QLatin1String("message"))
            texts << a.text;
    }
    return texts;
}

bool ScriptedPrompts::allAnswersUsed() const
{
    // Only leftover answers make this false; questions that found none prepared do not.
    return m_messages.empty() && m_files.empty() && m_fonts.empty() && m_dialogs.empty();
}

// An unprepared question is answered the cautious way: No, Cancel or nothing chosen.
Prompts::Answer ScriptedPrompts::messageBox(QWidget *, const QString &text, const QString &title,
                                            Buttons buttons, Icon icon)
{
    m_asked.append({QStringLiteral("message"), text, title, buttons, icon});
    if (m_messages.empty())
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    const Answer answer = m_messages.front();
    m_messages.pop_front();
    return answer;
}

QString ScriptedPrompts::fileDialog(QWidget *, const QString &title, const QString &directory,
                                    const QStringList &patterns, FileMode)
{
    m_asked.append({QStringLiteral("file"), QString(), title});
    lastFileDirectory = directory;
    lastFilePatterns = patterns;
    if (m_files.empty())
        return QString();
    QString path = m_files.front();
    m_files.pop_front();
    return path;
}

std::optional<QFont> ScriptedPrompts::fontDialog(QWidget *, const QFont &initial)
{
    m_asked.append({QStringLiteral("font"), QString(), QString()});
    lastFontInitial = initial;
    if (m_fonts.empty())
        return std::nullopt;
    // A prepared nullopt reads like an empty queue: no font chosen.
    auto font = m_fonts.front();
    m_fonts.pop_front();
    return font;
}

int ScriptedPrompts::runDialog(QDialog *dialog)
{
    m_asked.append({QStringLiteral("dialog"), dialog->objectName(), dialog->windowTitle()});
    if (m_dialogs.empty())
        return QDialog::Rejected;
    // Taken off the queue before it runs, so a dialog opened inside the callback gets the next
    // answer, not this one again.
    auto answer = std::move(m_dialogs.front());
    m_dialogs.pop_front();
    return answer(dialog);
}
