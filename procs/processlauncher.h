// Runs process entries on the current document: the program or macro started
// with the entry's words, its output collected in the output window, the run
// waited for while the editor paints but takes no commands, Esc or the output
// window's Stop ending it. Owned by the main window; it knows the editor only
// through the plain data it is given and the signals it sends.
#pragma once

#include "core/windowpos.h"
#include "procs/macrocontext.h"
#include "procs/outputwindow.h"
#include "procs/processtable.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class MacroRunner;
class ProgramRunner;
class RunGuard;
class QWidget;

// What a run needs to know of the editor.
struct RUNOPTIONS {
    QString currentFile; // the current document's full path; empty when untitled
    bool clearOutput = true;
    bool openOutput = false;
};

class ProcessLauncher : public QObject {
    Q_OBJECT

public:
    enum class RunResult { Done, Failed, Stopped };

    explicit ProcessLauncher(QWidget *mainWindow);
    ~ProcessLauncher() override;

    // The editor a macro works on while it runs.
    void setMacroContext(const MACROCONTEXT &context) { m_context = context; }
    // How long a stopped program has between SIGTERM and SIGKILL.
    void setGracePeriod(int milliseconds) { m_gracePeriod = milliseconds; }

    // The table the ExtProc commands and Run Process choose from, read from PROCS.INI.
    ProcessTable &processTable() { return m_table; }
    [[nodiscard]] const ProcessTable &processTable() const { return m_table; }

    // The output window, or null before it was first needed.
    [[nodiscard]] OutputWindow *outputWindow() const { return m_output; }
    // Makes the output window, hidden, at the stored position, unless it exists.
    OutputWindow *createOutputWindow();
    // The Output Window command: shown and given the focus.
    void showOutputWindow();
    // The position stored in the profile, taken when the window is made.
    void setStoredOutputPosition(const SWP &swp) { m_storedPosition = swp; }
    // The window's position when it exists, else the stored one.
    [[nodiscard]] SWP outputPosition() const;

    // Runs the entry and returns when it has ended.
    RunResult runProcess(const PROCENTRY &entry, const RUNOPTIONS &options);
    // ExtProc n: every entry with that shortcut, in table order; the rest are
    // left out once the user stops one.
    void runShortcut(const ProcessTable &table, int shortcut, const RUNOPTIONS &options);
    // Runs a macro file with the words as its arguments and returns the
    // interpreter's value (negative: a REXX error; positive: not started).
    int runMacro(const QString &fileName, const QStringList &words);

    [[nodiscard]] bool isRunning() const { return m_running; }
    void stop();

signals:
    // What runs, at the start of a run: for the status line until the run ends.
    void runStarted(const QString &runningText);
    // Texts for the status line, without a countdown of their own: " Error
    // running ExtProc"; the note that the user stopped it.
    void statusText(const QString &text);
    // A run ended as it should: the status line may go back to its idle text
    // if it still shows runningText (a macro may have put its own text there).
    void runSucceeded(const QString &runningText);
    void runningChanged(bool running);
    // The output window was made, hidden, on first need.
    void outputWindowCreated(OutputWindow *window);

private:
    RunResult runProgram(const QString &fileName, const QStringList &words);
    [[nodiscard]] RunResult macroResult(int value) const;
    void beginRun();
    void endRun();

    QWidget *m_mainWindow;
    QPointer<OutputWindow> m_output;
    SWP m_storedPosition{};
    MACROCONTEXT m_context;
    ProcessTable m_table;
    int m_gracePeriod = 1000;
    bool m_running = false;
    bool m_stopRequested = false;
    QPointer<ProgramRunner> m_program;
    QPointer<MacroRunner> m_macro;
    std::unique_ptr<RunGuard> m_guard;
};
