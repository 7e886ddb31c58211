#include "procs/programrunner.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// The pipe holds this much, so that a program that writes a lot is seldom
// held up waiting for the editor, and the editor reads it in large pieces.
constexpr int kPipeBytes = 1 << 20;
// Read until the pipe is empty, but hand back to the event loop after this
// long, so that the windows keep painting under a flood of output.
constexpr int kReadBudgetMs = 20;

void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

ProgramRunner::ProgramRunner(QObject *parent) : QObject(parent)
{
    m_reapTimer.setSingleShot(true);
    connect(&m_reapTimer, &QTimer::timeout, this, &ProgramRunner::reap);
    m_killTimer.setSingleShot(true);
    connect(&m_killTimer, &QTimer::timeout, this, [this] { killGroup(SIGKILL); });
}

ProgramRunner::~ProgramRunner()
{
    if (m_pid > 0) {
        killGroup(SIGKILL);
        while (::waitpid(m_pid, &m_status, 0) < 0 && errno == EINTR) {
        }
    }
    closeOutput();
    delete m_exitNotifier;
    closeFd(m_exitFd);
}

ProgramRunner::Start ProgramRunner::start(const QString &program, const QStringList &arguments)
{
    if (isRunning() || program.isEmpty())
        return Start::Failed;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return Start::Failed;
    // Where the system allows less, the pipe keeps its size.
    ::fcntl(fds[0], F_SETPIPE_SZ, kPipeBytes);

    std::vector<QByteArray> words;
    words.reserve(std::size_t(arguments.size()) + 1);
    words.push_back(QFile::encodeName(program));
    for (const QString &argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    argv.reserve(words.size() + 1);
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Signals the editor ignores would stay ignored in the program.
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGALRM, SIGUSR1, SIGUSR2, SIGTSTP,
                       SIGTTIN, SIGTTOU})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const int error = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[1]);
    if (error != 0) {
        ::close(fds[0]);
        return (error == ENOENT || error == ENOTDIR) ? Start::NotFound : Start::Failed;
    }

    m_pid = pid;
    m_startedPid = pid;
    m_status = 0;
    m_stopRequested = false;
    m_reapTimer.setInterval(0);
    m_readFd = fds[0];
    ::fcntl(m_readFd, F_SETFL, ::fcntl(m_readFd, F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(qintptr(m_readFd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ProgramRunner::readOutput);
    watchExit();
    return Start::Started;
}

void ProgramRunner::watchExit()
{
    // A process the program leaves in the background keeps its output open,
    // so the end of the output cannot tell that the program has ended. (The
    // syscall, as Debian 12's header declares pidfd_open without C linkage.)
    m_exitFd = int(::syscall(SYS_pidfd_open, m_pid, 0U));
    if (m_exitFd >= 0) {
        m_exitNotifier = new QSocketNotifier(qintptr(m_exitFd), QSocketNotifier::Read, this);
        connect(m_exitNotifier, &QSocketNotifier::activated, this, &ProgramRunner::reap);
    } else {
        // Without pidfds, ask now and then.
        m_reapTimer.start();
    }
}

void ProgramRunner::readOutput()
{
    QElapsedTimer spent;
    spent.start();
    bool ended = false;
    while (readAvailable(kPipeBytes, &ended) > 0 && !spent.hasExpired(kReadBudgetMs)) {
    }
    if (ended) {
        closeOutput();
        reap();
    }
}

// One read of what the pipe holds, at most limit bytes; sets ended at the end
// of the output (or a failure to read it).
qsizetype ProgramRunner::readAvailable(qsizetype limit, bool *ended)
{
    int waiting = 0;
    if (::ioctl(m_readFd, FIONREAD, &waiting) != 0 || waiting <= 0)
        waiting = 4096;
    QByteArray bytes(qMin<qsizetype>(waiting, limit), Qt::Uninitialized);
    ssize_t got;
    do {
        got = ::read(m_readFd, bytes.data(), std::size_t(bytes.size()));
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        *ended = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        return 0;
    }
    bytes.truncate(got);
    emit output(bytes);
    return got;
}

void ProgramRunner::closeOutput()
{
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    closeFd(m_readFd);
}

void ProgramRunner::reap()
{
    if (m_pid > 0) {
        if (!hasExited()) {
            // Told of its end by the pidfd; else look again soon, less often
            // the longer it takes.
            if (!m_exitNotifier)
                m_reapTimer.start(qBound(5, m_reapTimer.interval() * 2, 100));
            return;
        }
        // Not yet waited for, the program still holds its group's id, which
        // so cannot have gone to another group: what a stopped program left
        // behind goes with it.
        if (m_stopRequested)
            killGroup(SIGKILL);
        while (::waitpid(m_pid, &m_status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
        if (m_exitNotifier) {
            m_exitNotifier->setEnabled(false);
            m_exitNotifier->deleteLater();
            m_exitNotifier = nullptr;
        }
        closeFd(m_exitFd);
    }
    if (m_readFd >= 0) {
        // All the program wrote is in the pipe now. A process it left behind
        // may write on, but is no longer listened to.
        int left = 0;
        bool ended = false;
        if (::ioctl(m_readFd, FIONREAD, &left) == 0) {
            while (left > 0 && !ended) {
                const qsizetype got = readAvailable(left, &ended);
                if (got == 0)
                    break;
                left -= int(got);
            }
        }
        closeOutput();
    }
    checkFinished();
}

bool ProgramRunner::hasExited() const
{
    siginfo_t info{};
    int result;
    do {
        result = ::waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOHANG | WNOWAIT);
    } while (result < 0 && errno == EINTR);
    // Someone else waited for it: it is gone all the same.
    if (result < 0)
        return errno == ECHILD;
    return info.si_pid == m_pid;
}

void ProgramRunner::checkFinished()
{
    if (isRunning())
        return;
    m_killTimer.stop();
    m_reapTimer.stop();
    emit finished();
}

void ProgramRunner::stop()
{
    if (!isRunning() || m_stopRequested)
        return;
    m_stopRequested = true;
    killGroup(SIGTERM);
    // A program stopped for reading the terminal takes SIGTERM only when continued.
    killGroup(SIGCONT);
    m_killTimer.start(m_gracePeriod);
}

void ProgramRunner::killGroup(int signal)
{
    // The group outlives the program while anything it started still runs,
    // and a group id is not reused while the group exists.
    if (m_startedPid > 0)
        ::kill(-m_startedPid, signal);
}
