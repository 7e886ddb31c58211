// Find and Replace in Files as the editor runs them: the dialog, one search
// at a time in the background with its results window, opening a result in
// the ring, and the replacement, on disk through the ring's safe writer and
// in open documents as one undo step each. It reaches the main window only
// through the ring and its APPDATA: the shell and the prompts.
#pragma once

#include "filesearch/searchrequest.h"
#include "filesearch/searchsummary.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class ReplaceRun;
class ResultsModel;
class ResultsWindow;
class SearchRun;
class Ring;
struct APPDATA;
struct OpenDocumentText;

class FileSearch : public QObject {
    Q_OBJECT

public:
    // Matches described in the list at most; every match is counted.
    static constexpr int kListLimit = 50000;

    explicit FileSearch(Ring &ring, QObject *parent = nullptr);
    // Stops what runs and waits for the files being read or written.
    ~FileSearch() override;

    // The Find in Files command: asks in the dialog, then searches.
    void command();
    [[nodiscard]] bool isRunning() const;
    // Null until the first search.
    [[nodiscard]] ResultsWindow *resultsWindow() const;
    [[nodiscard]] ResultsModel *resultsModel() const { return m_model; }

signals:
    // The search has ended, whether every file was searched or it was stopped.
    void searchFinished();
    void replaceFinished();

protected:
    // Esc in the editor or the results window stops what runs.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start(const FileSearchRequest &request);
    void stop();
    // Stops the search, if any, and lets it end without waiting for it.
    void leaveRun();
    void takeResults();
    void searchDone();
    void openResult(int row);
    void replaceAll();
    void replaceInDocuments();
    void takeOutcomes();
    void replaceDone();
    void closeResults();
    void ensureWindow();
    void listenForEsc(bool on);
    void showSearchSummary();
    void showReplaceSummary();
    [[nodiscard]] std::vector<OpenDocumentText> openDocuments() const;
    [[nodiscard]] QString defaultFolder() const;

    Ring &m_ring;
    APPDATA &m_app;
    FileSearchRequest m_request;
    std::unique_ptr<SearchRun> m_run;
    std::unique_ptr<ReplaceRun> m_replace;
    ResultsModel *m_model = nullptr;
    QPointer<ResultsWindow> m_window;
    SearchCounts m_counts;
    ReplaceCounts m_replaced;
    bool m_listening = false;
};
