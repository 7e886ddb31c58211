#include "filesearch/searchrun.h"

#include "filesearch/filenamefilter.h"
#include "filesearch/sitefile.h"
#include "filesearch/sitewalker.h"
#include "markup/textpattern.h"

#include <QFile>
#include <QThread>

#include <sys/stat.h>

namespace {

// Files per batch: a few at first, so that the first results show at once,
// then more, so that handing them over costs little.
constexpr std::size_t kFirstBatch = 2;
constexpr std::size_t kLargestBatch = 64;

} // namespace

SearchRun::SearchRun(const FileSearchRequest &request, std::vector<OpenDocumentText> openDocuments,
                     int listLimit, QObject *parent)
    : QObject(parent), m_request(request), m_openDocuments(std::move(openDocuments)), m_listLimit(listLimit)
{
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
}

// The tasks use the members through this, so none may be left running when the members go.
SearchRun::~SearchRun()
{
    m_cancel = true;
    m_pool.waitForDone();
}

void SearchRun::start()
{
    m_running = true;
    // The walk holds a count of its own, so early batches cannot bring the number to zero while
    // files are still to come.
    m_tasks = 1;
    m_pool.start([this] {
        walk();
        taskDone();
    });
}

void SearchRun::stop()
{
    m_cancel = true;
}

std::vector<FileResult> SearchRun::takeResults()
{
    QMutexLocker lock(&m_mutex);
    // Lets the next deliver queue a signal again, which takeProblems does not do. Call this one
    // first: a problem delivered between the two calls then has either been signalled or is
    // fetched at once.
    m_notifying = false;
    return std::exchange(m_results, {});
}

std::vector<FileProblem> SearchRun::takeProblems()
{
    QMutexLocker lock(&m_mutex);
    return std::exchange(m_problems, {});
}

void SearchRun::walk()
{
    const FileNameFilter filter(m_request.patterns);
    SiteWalker walker(m_request.folder, filter, m_request.subfolders);
    std::vector<WalkedFile> batch;
    std::size_t batchSize = kFirstBatch;
    int sequence = 0;
    SiteWalker::Visitor visitor;
    visitor.file = [&](const QString &path) {
        batch.emplace_back(sequence++, path);
        // Batches hold 2, 4, 8 files and so on up to 64: files 0 and 1 go first, then 2 to 5.
        if (batch.size() < batchSize)
            return;
        submit(std::exchange(batch, {}));
        batchSize = std::min(batchSize * 2, kLargestBatch);
    };
    visitor.problem = [this](const QString &path, const QString &reason) { deliver({}, {{path, reason}}); };
    walker.walk(m_cancel, visitor);
    // After a stop this may still queue a last batch, which ends at its first look at m_cancel.
    if (!batch.empty())
        submit(std::move(batch));
}

void SearchRun::submit(std::vector<WalkedFile> files)
{
    // Counted before it is queued: a quick task could otherwise count itself down first and take
    // the number to zero too early.
    ++m_tasks;
    m_pool.start([this, files = std::move(files)] {
        searchBatch(files);
        taskDone();
    });
}

// Compares device and inode, not names, so a file reached through a link or another spelling of
// its path is still matched with its open document.
const OpenDocumentText *SearchRun::openDocumentFor(const QString &path) const
{
    if (m_openDocuments.empty())
        return nullptr;
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return nullptr;
    for (const OpenDocumentText &doc : m_openDocuments) {
        if (doc.device == quint64(status.st_dev) && doc.inode == quint64(status.st_ino))
            return &doc;
    }
    return nullptr;
}

void SearchRun::searchBatch(const std::vector<WalkedFile> &files)
{
    // A pattern of the batch's own: one compiled expression is not shared between threads.
    const TextPattern pattern(
        m_request.find, m_request.caseSensitive ? LetterCase::Matched : LetterCase::Ignored,
        m_request.regularExpression ? PatternKind::RegularExpression : PatternKind::Plain);
    std::vector<FileResult> results;
    std::vector<FileProblem> problems;
    for (const auto &[sequence, path] : files) {
        if (m_cancel.load(std::memory_order_relaxed))
            break;
        FileResult result;
        result.sequence = sequence;
        result.path = path;
        QByteArray text;
        if (const OpenDocumentText *doc = openDocumentFor(path)) {
            result.documentFileName = doc->fileName;
            result.searchedText = doc->text;
            text = doc->text;
        } else {
            SiteFile file = readSiteFile(path, m_request.sizeLimit, false, &pattern);
            if (file.kind == SiteFile::NoMatch) {
                ++m_searched;
                continue;
            }
            if (file.kind == SiteFile::Binary) {
                ++m_binary;
                continue;
            }
            if (file.kind == SiteFile::TooLarge) {
                ++m_large;
                continue;
            }
            if (file.kind == SiteFile::Unreadable) {
                problems.push_back({path, file.error});
                continue;
            }
            result.stamp = file.stamp;
            text = std::move(file.decoded.text);
        }
        const int budget = std::max(0, m_listLimit - m_listed.load(std::memory_order_relaxed));
        result.matches = findMatches(text, pattern, budget, &m_cancel);
        // Stopped part-way through the file: it is not listed half counted.
        if (m_cancel.load(std::memory_order_relaxed))
            break;
        ++m_searched;
        if (result.matches.count == 0)
            continue;
        // Reserved after the fact, so that threads together never list more than the limit.
        const int listed = int(result.matches.lines.size());
        const int before = m_listed.fetch_add(listed);
        if (before + listed > m_listLimit)
            result.matches.lines.resize(std::size_t(std::max(0, m_listLimit - before)));
        results.push_back(std::move(result));
    }
    deliver(std::move(results), std::move(problems));
}

void SearchRun::deliver(std::vector<FileResult> results, std::vector<FileProblem> problems)
{
    if (results.empty() && problems.empty())
        return;
    QMutexLocker lock(&m_mutex);
    std::move(results.begin(), results.end(), std::back_inserter(m_results));
    std::move(problems.begin(), problems.end(), std::back_inserter(m_problems));
    // One signal is pending at a time, so batches that finish before the receiver gets to run
    // share it.
    if (m_notifying)
        return;
    m_notifying = true;
    QMetaObject::invokeMethod(this, &SearchRun::resultsReady, Qt::QueuedConnection);
}

// A task delivers before it counts itself down, and queued calls arrive in order, so finished
// comes after the last resultsReady.
void SearchRun::taskDone()
{
    if (--m_tasks == 0)
        QMetaObject::invokeMethod(this, &SearchRun::finish, Qt::QueuedConnection);
}

void SearchRun::finish()
{
    // Cleared first, so that receivers of finished see isRunning() as false.
    m_running = false;
    emit finished();
}
