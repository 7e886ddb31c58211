// Runs one REXX macro with Regina inside the editor's process. The macro runs
// on the macro thread; everything it does to the editor happens on the
// editor's thread while the macro waits, so the editor's code needs no locks:
// what it writes with SAY (and the interpreter's trace and error lines) comes
// back through the output signal in order and as it is written; host commands
// run as programs whose output joins it; macro functions reach the editor
// through callInEditorThread.
#pragma once

#include "procs/macrocontext.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>

class ProgramRunner;

class MacroRunner : public QObject {
    Q_OBJECT

public:
    // The interpreter takes at most this many arguments; further words are dropped.
    static constexpr int kMaxArguments = 32;

    explicit MacroRunner(QObject *parent = nullptr);
    // A macro still running is halted and waited for.
    ~MacroRunner() override;

    // Starts the macro file (a full path is best: the interpreter does not look
    // in the current directory) as a subroutine with one argument per word.
    // The context is in force from now until finished.
    void start(const QString &fileName, const QStringList &arguments, const MACROCONTEXT &context);
    [[nodiscard]] bool isRunning() const { return m_running; }

    // Raises the HALT condition in the macro and stops a command it runs.
    void halt();
    [[nodiscard]] bool wasHalted() const { return m_haltRequested; }

    // The interpreter's return value: 0 done, negative a REXX error (-3 the
    // file was not found, -4 halted, -40 a function refused its arguments),
    // positive when it could not be started at all.
    [[nodiscard]] int result() const { return m_result; }
    // The number the macro returned, 0 when none.
    [[nodiscard]] int returnCode() const { return m_returnCode; }

    // Runs work on the editor's thread and waits for it; called from a macro
    // function on the macro thread (directly when already on the editor's
    // thread). What the macro wrote before is delivered first. Requests to the
    // interpreter itself (RexxVariablePool) belong on the macro thread, outside
    // work.
    static void callInEditorThread(const std::function<void()> &work);

signals:
    void output(const QByteArray &bytes);
    void finished(int result);

private:
    void runOnMacroThread(const QByteArray &fileName, const QList<QByteArray> &arguments);
    void finishRun(int result, int returnCode);

    friend struct MacroExits;
    // Macro thread: what the macro wrote, held until the editor takes it.
    void write(const QByteArray &bytes);
    int runCommand(const QByteArray &command);
    // Editor thread.
    void deliverOutput();
    void startCommand(const QByteArray &command, std::promise<int> *done);

    bool m_running = false;
    int m_result = 0;
    int m_returnCode = 0;
    std::atomic<bool> m_haltRequested{false};
    QPointer<ProgramRunner> m_command;
    MACROCONTEXT m_context;

    std::mutex m_outputMutex;
    std::condition_variable m_outputTaken;
    QByteArray m_pending;
    bool m_deliveryPosted = false;
};
