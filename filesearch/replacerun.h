// Replace in Files on the files on disk, in the background on a pool of
// threads; each file's outcome reaches the window's thread as it is known.
// Each directory written in is flushed to disk once, after its last file,
// before the run says it is finished.
#pragma once

#include "filesearch/filereplace.h"
#include "filesearch/searchrequest.h"
#include "ring/filestamp.h"

#include <QMutex>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <set>
#include <vector>

struct ReplaceTarget {
    QString path;
    FileStamp stamp; // as searched
    int count = 0;   // matches when searched
};

struct ReplaceOutcome {
    QString path;
    FileReplacement replacement;
};

class ReplaceRun : public QObject {
    Q_OBJECT

public:
    ReplaceRun(const FileSearchRequest &request, std::vector<ReplaceTarget> targets,
               QObject *parent = nullptr);
    // Stops and waits for the files being written.
    ~ReplaceRun() override;

    void start();
    // The files not yet begun are left as they are; finished() still comes.
    void stop();
    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] bool wasStopped() const { return m_cancel.load(); }
    std::vector<ReplaceOutcome> takeOutcomes();

signals:
    void outcomesReady();
    void finished();

private:
    void replaceBatch(std::size_t from, std::size_t to);
    void taskDone();
    void syncDirectories();
    void deliver(std::vector<ReplaceOutcome> outcomes);
    void finish();

    const FileSearchRequest m_request;
    const std::vector<ReplaceTarget> m_targets;
    QThreadPool m_pool;
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_tasks{0};
    QMutex m_mutex; // guards what follows
    std::vector<ReplaceOutcome> m_outcomes;
    std::set<QByteArray> m_directories; // written in, not yet flushed
    bool m_notifying = false;
    bool m_running = false;
};
