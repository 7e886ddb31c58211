// One search in files, run in the background on a pool of threads (one per
// core): a walk over the folder hands the files to the pool in batches, each
// file is read and searched there, and what was found reaches the window's
// thread in batches as it comes. Open documents are searched in their
// unsaved text instead of their file. Nothing here touches a widget or a
// document: the caller takes the results and shows them.
#pragma once

#include "filesearch/filematches.h"
#include "filesearch/searchrequest.h"
#include "ring/filestamp.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <vector>

// An open document's text as the search is to see it.
struct OpenDocumentText {
    quint64 device = 0; // which file it is: its device and inode
    quint64 inode = 0;
    QString fileName; // the document's own name for its file
    QByteArray text;  // UTF-8, LF line breaks
};

struct FileResult {
    int sequence = 0; // where the walk met the file: the list keeps this order
    QString path;
    FileStamp stamp;          // the file as it was searched; none for an open document
    QString documentFileName; // the open document searched in place of the file, if any
    QByteArray searchedText;  // that document's text as searched
    FileMatches matches;
};

struct FileProblem {
    QString path;
    QString reason;
};

class SearchRun : public QObject {
    Q_OBJECT

public:
    // At most listLimit matches are described for the list; all are counted.
    SearchRun(const FileSearchRequest &request, std::vector<OpenDocumentText> openDocuments, int listLimit,
              QObject *parent = nullptr);
    // Stops the search and waits for the files being read.
    ~SearchRun() override;

    void start();
    // Asks the search to stop; finished() still comes.
    void stop();
    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] bool wasStopped() const { return m_cancel.load(); }

    // What was found since the last call.
    std::vector<FileResult> takeResults();
    std::vector<FileProblem> takeProblems();

    [[nodiscard]] int filesSearched() const { return m_searched.load(); }
    [[nodiscard]] int binaryFiles() const { return m_binary.load(); }
    [[nodiscard]] int largeFiles() const { return m_large.load(); }

signals:
    void resultsReady();
    // Every file was searched, or the search was stopped.
    void finished();

private:
    void walk();
    // A file to search and where the walk met it.
    using WalkedFile = std::pair<int, QString>;
    void searchBatch(const std::vector<WalkedFile> &files);
    void submit(std::vector<WalkedFile> files);
    void deliver(std::vector<FileResult> results, std::vector<FileProblem> problems);
    void taskDone();
    void finish();
    [[nodiscard]] const OpenDocumentText *openDocumentFor(const QString &path) const;

    const FileSearchRequest m_request;
    const std::vector<OpenDocumentText> m_openDocuments;
    const int m_listLimit;
    QThreadPool m_pool;
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_tasks{0};
    std::atomic<int> m_listed{0};
    std::atomic<int> m_searched{0};
    std::atomic<int> m_binary{0};
    std::atomic<int> m_large{0};
    QMutex m_mutex; // guards what follows
    std::vector<FileResult> m_results;
    std::vector<FileProblem> m_problems;
    bool m_notifying = false;
    bool m_running = false;
};
