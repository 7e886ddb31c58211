/*
 * Carries out one run at a time and blocks its caller in a nested event loop until the run has
 * ended. runProcess prepares the output window, sends the entry to runMacro or runProgram by its
 * kind of file, then restores the focus and reports the result by signals. Both ways bracket the
 * wait with beginRun and endRun, which switch m_running, the guard and the busy cursor. Since
 * events are still handled meanwhile, stop can be called during the wait, and new runs are turned
 * away while m_running is set.
 */
#include "procs/processlauncher.h"

#include "procs/macrofunctiontable.h"
#include "procs/macrorunner.h"
#include "procs/outputwindow.h"
#include "procs/procarguments.h"
#include "procs/programlookup.h"
#include "procs/programrunner.h"
#include "procs/runguard.h"

#include <QApplication>
#include <QEventLoop>

namespace {

// What stands between the output of two runs when it is not cleared.
const QByteArray kSeparator("\r----------\r");

// Asks isRunning before waiting, because a runner that has already finished sends no further
// signal and the loop would never quit. The loop is entered again if it returns while the runner
// is still busy.
template <typename Runner> void waitUntilFinished(Runner *runner)
{
    QEventLoop loop;
    QObject::connect(runner, &Runner::finished, &loop, &QEventLoop::quit);
    while (runner->isRunning())
        loop.exec();
}

} // namespace

ProcessLauncher::ProcessLauncher(QWidget *mainWindow) : QObject(mainWindow), m_mainWindow(mainWindow)
{
}

ProcessLauncher::~ProcessLauncher()
{
    // Without a main window to own it, the output window is this launcher's.
    if (!m_mainWindow)
        delete m_output;
}

OutputWindow *ProcessLauncher::createOutputWindow()
{
    // m_output is a QPointer, so a window destroyed elsewhere reads as null here and a new one is
    // made.
    if (!m_output) {
        m_output = new OutputWindow(m_mainWindow);
        m_output->setPosition(m_storedPosition);
        connect(m_output, &OutputWindow::stopRequested, this, &ProcessLauncher::stop);
        emit outputWindowCreated(m_output);
    }
    return m_output;
}

void ProcessLauncher::showOutputWindow()
{
    createOutputWindow()->showAndActivate();
}

SWP ProcessLauncher::outputPosition() const
{
    return m_output ? m_output->position() : m_storedPosition;
}

ProcessLauncher::RunResult ProcessLauncher::runProcess(const PROCENTRY &entry, const RUNOPTIONS &options)
{
    // Reached when an event handled inside the wait asks for another run; it fails without any
    // signal.
    if (m_running)
        return RunResult::Failed;
    // Comes before the window is made: on a first run there is no older output to clear or to set
    // apart.
    if (m_output) {
        if (options.clearOutput)
            m_output->clearOutput();
        else
            m_output->appendOutput(kSeparator);
    }
    // Held in a QPointer because the widget may be destroyed by events handled during the run.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    createOutputWindow();
    if (focus && QApplication::focusWidget() != focus)
        focus->setFocus();
    // Remembered so that a user who was already in the output window is not taken out of it after
    // the run.
    const bool outputWasActive = QApplication::activeWindow() == m_output;
    if (options.openOutput)
        m_output->showWithoutActivating();

    const QString fileName = procFileName(entry);
    const QStringList words = buildArguments(procParams(entry), options.currentFile);
    const QString runningText = tr(" Running %1...  (Esc stops it)").arg(fileName);
    emit runStarted(runningText);
    m_stopRequested = false;

    RunResult result;
    if (procKind(fileName) == ProcKind::Macro) {
        // A macro that is not found is passed on under its own name, and the value runMacro
        // returns decides the result.
        const QString found = findMacroFile(fileName);
        result = macroResult(runMacro(found.isEmpty() ? fileName : found, words));
    } else {
        result = runProgram(fileName, words);
    }

    // Where the window system activates every window it shows, the output
    // window took the focus: the user goes on where he was.
    if (focus && !outputWasActive && QApplication::activeWindow() == m_output) {
        focus->activateWindow();
        focus->setFocus();
    }

    switch (result) {
    case RunResult::Done:
        emit runSucceeded(runningText);
        break;
    case RunResult::Failed:
        emit statusText(QStringLiteral(" Error running ExtProc"));
        break;
    case RunResult::Stopped:
        emit statusText(tr(" ExtProc stopped"));
        break;
    }
    return result;
}

void ProcessLauncher::runShortcut(const ProcessTable &table, int shortcut, const RUNOPTIONS &options)
{
    // The indexes are collected once, but the table can shrink while a run handles events, hence
    // the check against count. An entry that fails does not keep the next from running; a stop
    // does.
    for (int index : table.withShortcut(shortcut)) {
        if (index >= table.count())
            break;
        if (runProcess(table.at(index), options) == RunResult::Stopped)
            break;
    }
}

ProcessLauncher::RunResult ProcessLauncher::runProgram(const QString &fileName, const QStringList &words)
{
    auto program = std::make_unique<ProgramRunner>();
    program->setGracePeriod(m_gracePeriod);
    switch (program->start(fileName, words)) {
    case ProgramRunner::Start::Started:
        break;
    case ProgramRunner::Start::NotFound: {
        // A name that is no program may still be a command file: "tidy" is looked for as
        // "tidy.CMD", then "tidy.cmd", and run as a macro.
        const QString command = findCommandFile(fileName);
        if (command.isEmpty())
            return RunResult::Failed;
        return macroResult(runMacro(command, words));
    }
    case ProgramRunner::Start::Failed:
        return RunResult::Failed;
    }
    connect(program.get(), &ProgramRunner::output, m_output, &OutputWindow::appendOutput);
    // Also a QPointer: it turns null when the runner is destroyed on return, so a later stop does
    // not reach it.
    m_program = program.get();
    beginRun();
    waitUntilFinished(program.get());
    endRun();
    // The program's exit code is not looked at; once started, it counts as Done unless a stop was
    // requested.
    return m_stopRequested ? RunResult::Stopped : RunResult::Done;
}

int ProcessLauncher::runMacro(const QString &fileName, const QStringList &words)
{
    if (m_running)
        return -1;
    createOutputWindow();
    auto macro = std::make_unique<MacroRunner>();
    connect(macro.get(), &MacroRunner::output, m_output, &OutputWindow::appendOutput);
    m_macro = macro.get();
    // Begun before the start, unlike in runProgram, where a failed start returns with nothing to
    // undo. Here endRun follows in either case.
    beginRun();
    macro->start(fileName, words, m_context);
    waitUntilFinished(macro.get());
    // Still inside the run: m_running is set, so no other run can begin during this call.
    if (m_context.ring)
        endMacroRun(*m_context.ring);
    endRun();
    return macro->result();
}

ProcessLauncher::RunResult ProcessLauncher::macroResult(int value) const
{
    // A macro that returns 0 is Done even if a stop was requested meanwhile; for other values the
    // request tells Stopped from Failed.
    if (value == 0)
        return RunResult::Done;
    return m_stopRequested ? RunResult::Stopped : RunResult::Failed;
}

// The output window must exist by now, as it is used without a check; both callers see to that.
void ProcessLauncher::beginRun()
{
    m_running = true;
    m_output->setRunActive(true);
    m_guard = std::make_unique<RunGuard>(QList<QWidget *>{m_output.data()});
    connect(m_guard.get(), &RunGuard::stopRequested, this, &ProcessLauncher::stop);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    emit runningChanged(true);
}

void ProcessLauncher::endRun()
{
    // Override cursors are stacked, so the one set in beginRun needs exactly one restore.
    // m_running is cleared before the signal, so that receivers find the launcher free.
    QApplication::restoreOverrideCursor();
    m_guard.reset();
    if (m_output)
        m_output->setRunActive(false);
    m_running = false;
    emit runningChanged(false);
}

// Merely asks the runner to end; the run is over when the wait returns and endRun has been called.
void ProcessLauncher::stop()
{
    if (!m_running)
        return;
    m_stopRequested = true;
    if (m_program)
        m_program->stop();
    if (m_macro)
        m_macro->halt();
}
