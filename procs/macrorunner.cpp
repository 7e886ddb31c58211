#include "procs/macrorunner.h"

#include "core/programsignals.h"

#include "procs/macrothread.h"
#include "procs/programrunner.h"
#include "procs/rexxresult.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

char kSioExit[] = "VELLIXSIO";
char kCommandExit[] = "VELLIXCMD";
char kInitExit[] = "VELLIXINI";

// Held back from the editor before the macro has to wait for it to catch up.
constexpr qsizetype kMaxPending = 4 << 20;
// The return code of a host command that could not be started.
constexpr int kCommandFailed = -3;

thread_local MacroRunner *t_run = nullptr;
std::atomic<bool> g_inRexxStart{false};
std::atomic<bool> g_macroThreadKnown{false};
pthread_t g_macroThread;

int haltSignal()
{
    return SIGRTMIN + 4;
}

// The interpreter halts the thread that asks it to, so the request is made
// on the macro thread, interrupted by a signal, and only inside a run: a halt
// left pending would stop the next macro at its first clause.
void onHaltSignal(int)
{
    const int savedErrno = errno;
    if (g_macroThreadKnown && pthread_equal(pthread_self(), g_macroThread) && g_inRexxStart)
        RexxSetHalt(getpid(), 0);
    errno = savedErrno;
}

} // namespace

struct MacroExits {
    static LONG APIENTRY inputOutput(LONG, LONG subfunction, PEXIT parameters)
    {
        switch (subfunction) {
        case RXSIOSAY:
        case RXSIOTRC: {
            const RXSTRING &line = reinterpret_cast<RXSIOSAY_PARM *>(parameters)->rxsio_string;
            if (t_run)
                t_run->write(QByteArray(line.strptr, qsizetype(line.strlength)) + '\n');
            return RXEXIT_HANDLED;
        }
        // The macro has no console: PULL and interactive trace read empty lines.
        case RXSIOTRD:
            reinterpret_cast<RXSIOTRD_PARM *>(parameters)->rxsiotrd_retc.strlength = 0;
            return RXEXIT_HANDLED;
        case RXSIODTR:
            reinterpret_cast<RXSIODTR_PARM *>(parameters)->rxsiodtr_retc.strlength = 0;
            return RXEXIT_HANDLED;
        default:
            return RXEXIT_NOT_HANDLED;
        }
    }

    // Host commands run as programs through the shell, with their output in
    // the output window and stoppable like any program.
    static LONG APIENTRY command(LONG, LONG subfunction, PEXIT parameters)
    {
        if (subfunction != RXCMDHST || !t_run)
            return RXEXIT_NOT_HANDLED;
        auto *call = reinterpret_cast<RXCMDHST_PARM *>(parameters);
        const int rc = t_run->runCommand(
            QByteArray(call->rxcmd_command.strptr, qsizetype(call->rxcmd_command.strlength)));
        if (rc == kCommandFailed)
            call->rxcmd_flags.rxfcfail = 1;
        else if (rc != 0)
            call->rxcmd_flags.rxfcerr = 1;
        setRexxResult(call->rxcmd_retc, QByteArray::number(rc));
        return RXEXIT_HANDLED;
    }

    // The interpreter has set itself up, its signal handlers too, and the
    // macro has not begun: the program's handling of SIGTERM and the like comes
    // back, so that the editor still ends the ordinary way while a macro runs.
    static LONG APIENTRY initialize(LONG, LONG subfunction, PEXIT)
    {
        if (subfunction == RXINIEXT)
            restoreProgramSignals();
        return RXEXIT_NOT_HANDLED;
    }

    static void registerOnMacroThread()
    {
        g_macroThread = pthread_self();
        g_macroThreadKnown = true;
        RexxRegisterExitExe(kSioExit, reinterpret_cast<RexxExitHandler *>(&inputOutput), nullptr);
        RexxRegisterExitExe(kCommandExit, reinterpret_cast<RexxExitHandler *>(&command), nullptr);
        RexxRegisterExitExe(kInitExit, reinterpret_cast<RexxExitHandler *>(&initialize), nullptr);
    }

    // Runs an empty program to use up a halt that may have come too late for
    // the macro it was meant for.
    static void consumeHalt()
    {
        char source[] = "nop";
        RXSTRING instore[2];
        MAKERXSTRING(instore[0], source, 3);
        MAKERXSTRING(instore[1], nullptr, 0);
        RXSYSEXIT exits[] = {{kSioExit, RXSIO}, {nullptr, RXENDLST}};
        SHORT rc = 0;
        RXSTRING result;
        MAKERXSTRING(result, nullptr, 0);
        RexxStart(0, nullptr, "halt", instore, nullptr, RXCOMMAND, exits, &rc, &result);
        if (result.strptr)
            RexxFreeMemory(result.strptr);
        if (instore[1].strptr)
            RexxFreeMemory(instore[1].strptr);
    }
};

namespace {

void prepareMacroThread()
{
    static const bool prepared = [] {
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = onHaltSignal;
        sigemptyset(&action.sa_mask);
        // No SA_RESTART: a macro waiting in a read gets back to its clauses.
        action.sa_flags = 0;
        sigaction(haltSignal(), &action, nullptr);
        MacroThread::instance().post(&MacroExits::registerOnMacroThread);
        return true;
    }();
    Q_UNUSED(prepared);
}

} // namespace

MacroRunner::MacroRunner(QObject *parent) : QObject(parent)
{
}

MacroRunner::~MacroRunner()
{
    if (!m_running)
        return;
    halt();
    QEventLoop loop;
    connect(this, &MacroRunner::finished, &loop, &QEventLoop::quit);
    while (m_running)
        loop.exec();
}

void MacroRunner::start(const QString &fileName, const QStringList &arguments, const MACROCONTEXT &context)
{
    if (m_running)
        return;
    prepareMacroThread();
    m_running = true;
    m_result = 0;
    m_returnCode = 0;
    m_haltRequested = false;
    m_context = context;
    setMacroContext(context);
    QList<QByteArray> words;
    for (const QString &argument : arguments.mid(0, kMaxArguments))
        words << argument.toUtf8();
    const QByteArray file = QFile::encodeName(fileName);
    MacroThread::instance().post([this, file, words] { runOnMacroThread(file, words); });
}

void MacroRunner::runOnMacroThread(const QByteArray &fileName, const QList<QByteArray> &arguments)
{
    t_run = this;
    std::vector<RXSTRING> list(size_t(arguments.size()));
    for (qsizetype i = 0; i < arguments.size(); ++i)
        MAKERXSTRING(list[size_t(i)], const_cast<char *>(arguments[i].constData()),
                     ULONG(arguments[i].size()));
    RXSYSEXIT exits[] = {{kSioExit, RXSIO}, {kCommandExit, RXCMD}, {kInitExit, RXINI}, {nullptr, RXENDLST}};
    SHORT returnCode = 0;
    RXSTRING resultString;
    MAKERXSTRING(resultString, nullptr, 0);

    g_inRexxStart = true;
    long result = -4;
    if (!m_haltRequested) {
        result = long(RexxStart(LONG(list.size()), list.data(), fileName.constData(), nullptr, nullptr,
                                RXSUBROUTINE, exits, &returnCode, &resultString));
    }
    g_inRexxStart = false;
    if (resultString.strptr)
        RexxFreeMemory(resultString.strptr);
    t_run = nullptr;
    if (m_haltRequested)
        MacroExits::consumeHalt();
    // APIRET is unsigned: a REXX error comes back as a negative number cast to it.
    const int value = int(result);
    QMetaObject::invokeMethod(
        this, [this, value, returnCode] { finishRun(value, returnCode); }, Qt::QueuedConnection);
}

void MacroRunner::finishRun(int result, int returnCode)
{
    deliverOutput();
    m_result = result;
    m_returnCode = returnCode;
    m_running = false;
    setMacroContext(MACROCONTEXT());
    emit finished(result);
}

void MacroRunner::halt()
{
    if (!m_running)
        return;
    m_haltRequested = true;
    m_outputTaken.notify_all();
    if (m_command)
        m_command->stop();
    if (g_macroThreadKnown)
        pthread_kill(g_macroThread, haltSignal());
}

void MacroRunner::write(const QByteArray &bytes)
{
    std::unique_lock<std::mutex> lock(m_outputMutex);
    m_outputTaken.wait(lock, [this] { return m_pending.size() < kMaxPending || m_haltRequested; });
    m_pending += bytes;
    if (m_deliveryPosted)
        return;
    m_deliveryPosted = true;
    lock.unlock();
    QMetaObject::invokeMethod(this, &MacroRunner::deliverOutput, Qt::QueuedConnection);
}

void MacroRunner::deliverOutput()
{
    QByteArray bytes;
    {
        std::lock_guard<std::mutex> lock(m_outputMutex);
        bytes.swap(m_pending);
        m_deliveryPosted = false;
    }
    m_outputTaken.notify_all();
    if (!bytes.isEmpty())
        emit output(bytes);
}

int MacroRunner::runCommand(const QByteArray &command)
{
    std::promise<int> done;
    std::future<int> rc = done.get_future();
    QMetaObject::invokeMethod(
        this, [this, command, &done] { startCommand(command, &done); }, Qt::QueuedConnection);
    return rc.get();
}

void MacroRunner::startCommand(const QByteArray &command, std::promise<int> *done)
{
    deliverOutput();
    auto *runner = new ProgramRunner(this);
    if (m_haltRequested ||
        runner->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromLocal8Bit(command)}) !=
            ProgramRunner::Start::Started) {
        delete runner;
        done->set_value(kCommandFailed);
        return;
    }
    m_command = runner;
    connect(runner, &ProgramRunner::output, this, &MacroRunner::output);
    connect(runner, &ProgramRunner::finished, this, [runner, done] {
        const int status = runner->waitStatus();
        done->set_value(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        runner->deleteLater();
    });
}

void MacroRunner::callInEditorThread(const std::function<void()> &work)
{
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        work();
        return;
    }
    MacroRunner *run = t_run;
    if (!run)
        return;
    QMetaObject::invokeMethod(
        run,
        [run, &work] {
            run->deliverOutput();
            work();
        },
        Qt::BlockingQueuedConnection);
}
