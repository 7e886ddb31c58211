/*
 * Spreads the targets over a thread pool in batches and gathers their outcomes under a mutex. A
 * queued outcomesReady() asks the receiver to call takeOutcomes(), which also rearms that signal.
 * When the task count reaches zero, one last pool task flushes the directories, then finish() is
 * queued to this object's thread.
 */
#include "filesearch/replacerun.h"

#include "markup/textpattern.h"
#include "ring/safefilewriter.h"

#include <QFile>
#include <QThread>

namespace {

constexpr std::size_t kBatch = 16;
constexpr int kWriters = 8;

} // namespace

ReplaceRun::ReplaceRun(const FileSearchRequest &request, std::vector<ReplaceTarget> targets, QObject *parent)
    : QObject(parent), m_request(request), m_targets(std::move(targets))
{
    // Each file waits for its data to reach the disk before its rename: more
    // writers than cores let those waits overlap, and the file system flush
    // several files at once.
    m_pool.setMaxThreadCount(std::max(kWriters, QThread::idealThreadCount()));
}

ReplaceRun::~ReplaceRun()
{
    // Set before the wait, so that batches still queued end at their first check; the tasks use
    // this object's members and must not outlive it.
    m_cancel = true;
    m_pool.waitForDone();
}

void ReplaceRun::start()
{
    m_running = true;
    // One count for the start itself, so that no batch can finish the run early.
    m_tasks = 1;
    // 40 targets make batches 0-16, 16-32 and 32-40. With no targets, the closing taskDone() alone
    // leads to finished().
    for (std::size_t from = 0; from < m_targets.size(); from += kBatch) {
        ++m_tasks;
        const std::size_t to = std::min(from + kBatch, m_targets.size());
        m_pool.start([this, from, to] { replaceBatch(from, to); });
    }
    taskDone();
}

void ReplaceRun::stop()
{
    m_cancel = true;
}

std::vector<ReplaceOutcome> ReplaceRun::takeOutcomes()
{
    QMutexLocker lock(&m_mutex);
    // Cleared under the same lock that empties the list, so an outcome added afterwards posts a
    // new signal.
    m_notifying = false;
    return std::exchange(m_outcomes, {});
}

void ReplaceRun::replaceBatch(std::size_t from, std::size_t to)
{
    const TextPattern pattern(
        m_request.find, m_request.caseSensitive ? LetterCase::Matched : LetterCase::Ignored,
        m_request.regularExpression ? PatternKind::RegularExpression : PatternKind::Plain);
    std::vector<ReplaceOutcome> done;
    for (std::size_t i = from; i < to && !m_cancel.load(std::memory_order_relaxed); ++i) {
        const ReplaceTarget &target = m_targets[i];
        done.push_back({target.path, replaceInFile(target.path, target.stamp, target.count, pattern,
                                                   m_request.replace, m_request.sizeLimit)});
    }
    // A stopped batch still delivers what it has done and counts itself off; without that the run
    // would never finish.
    deliver(std::move(done));
    taskDone();
}

void ReplaceRun::deliver(std::vector<ReplaceOutcome> outcomes)
{
    QMutexLocker lock(&m_mutex);
    for (ReplaceOutcome &outcome : outcomes) {
        if (!outcome.replacement.directory.isEmpty())
            m_directories.insert(outcome.replacement.directory);
        m_outcomes.push_back(std::move(outcome));
    }
    // One signal stands for all outcomes added until they are taken; an empty delivery posts none.
    if (!m_notifying && !m_outcomes.empty()) {
        m_notifying = true;
        QMetaObject::invokeMethod(this, &ReplaceRun::outcomesReady, Qt::QueuedConnection);
    }
}

void ReplaceRun::taskDone()
{
    // The decrement is atomic, so just one caller sees zero and starts the flush.
    if (--m_tasks == 0)
        m_pool.start([this] { syncDirectories(); });
}

// After every file: the new names flushed, a directory at a time.
void ReplaceRun::syncDirectories()
{
    std::set<QByteArray> directories;
    {
        // Held for the swap alone, not during the slow flushes.
        QMutexLocker lock(&m_mutex);
        directories.swap(m_directories);
    }
    std::vector<ReplaceOutcome> failed;
    for (const QByteArray &directory : directories) {
        if (SafeFileWriter::syncDirectory(directory))
            continue;
        FileReplacement replacement;
        replacement.outcome = FileReplacement::FolderNotFlushed;
        replacement.error = tr("its files were written, but the folder could not be flushed to disk");
        failed.push_back({QFile::decodeName(directory), replacement});
    }
    // Delivered before finish() is queued, so the receiver hears of failed flushes ahead of
    // finished().
    deliver(std::move(failed));
    QMetaObject::invokeMethod(this, &ReplaceRun::finish, Qt::QueuedConnection);
}

void ReplaceRun::finish()
{
    m_running = false;
    emit finished();
}
