// Runs one program as a child process: the argument words as its argv,
// without a shell; its standard output read as it comes, without ever
// blocking the editor; its standard input and standard error the editor's
// own. The program gets a process group of its own, so that stopping it also
// ends whatever it started. The run ends when the program has ended and its
// output has been read: a process it left running in the background may hold
// the output open, but is no longer listened to (nor stopped).
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <sys/types.h>

class QSocketNotifier;

class ProgramRunner : public QObject {
    Q_OBJECT

public:
    enum class Start { Started, NotFound, Failed };

    explicit ProgramRunner(QObject *parent = nullptr);
    // A program still running is killed and waited for.
    ~ProgramRunner() override;

    // Starts program (searched along PATH when its name holds no "/") with
    // the arguments after argv[0]. One program per runner.
    Start start(const QString &program, const QStringList &arguments);

    // Until the program has been waited for and its output read.
    [[nodiscard]] bool isRunning() const { return m_pid > 0 || m_readFd >= 0; }
    [[nodiscard]] pid_t processId() const { return m_startedPid; }
    // The waitpid status once finished.
    [[nodiscard]] int waitStatus() const { return m_status; }
    [[nodiscard]] bool wasStopped() const { return m_stopRequested; }

    // SIGTERM to the program's process group, SIGKILL after the grace period;
    // once the program has ended, SIGKILL to what is left of its group.
    void stop();
    void setGracePeriod(int milliseconds) { m_gracePeriod = milliseconds; }

signals:
    // What the program wrote, in order, as it was read.
    void output(const QByteArray &bytes);
    // The program has been waited for and its output read.
    void finished();

private:
    void watchExit();
    void readOutput();
    qsizetype readAvailable(qsizetype limit, bool *ended);
    void closeOutput();
    void reap();
    [[nodiscard]] bool hasExited() const;
    void killGroup(int signal);
    void checkFinished();

    pid_t m_pid = -1;        // the child until it has been waited for
    pid_t m_startedPid = -1; // also its process group
    int m_readFd = -1;
    int m_exitFd = -1; // a pidfd of the program, readable once it has ended
    int m_status = 0;
    int m_gracePeriod = 1000;
    bool m_stopRequested = false;
    QSocketNotifier *m_notifier = nullptr;
    QSocketNotifier *m_exitNotifier = nullptr;
    QTimer m_reapTimer;
    QTimer m_killTimer;
};
