#include "filesearch/filesearch.h"

#include "core/appdata.h"
#include "core/prompts.h"
#include "core/shell.h"
#include "editor/editcontrol.h"
#include "filesearch/filesearchsettings.h"
#include "filesearch/findinfilesdialog.h"
#include "filesearch/replacerun.h"
#include "filesearch/resultsmodel.h"
#include "filesearch/resultswindow.h"
#include "filesearch/searchrun.h"
#include "markup/replaceall.h"
#include "markup/searchcommand.h"
#include "markup/searchstate.h"
#include "markup/textpattern.h"
#include "ring/filestamp.h"
#include "ring/ring.h"
#include "ring/ringfile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>

FileSearch::FileSearch(Ring &ring, QObject *parent) : QObject(parent), m_ring(ring), m_app(ring.app())
{
}

FileSearch::~FileSearch()
{
    // The filter goes first and the runs next, while the members their slots use still exist.
    listenForEsc(false);
    m_run.reset();
    m_replace.reset();
}

ResultsWindow *FileSearch::resultsWindow() const
{
    return m_window;
}

bool FileSearch::isRunning() const
{
    // A finished run keeps its object until the next start or close, so the pointers alone do not
    // tell whether work is going on.
    return (m_run && m_run->isRunning()) || (m_replace && m_replace->isRunning());
}

QString FileSearch::defaultFolder() const
{
    // The current document's folder comes first; a document without a name has none, and then the
    // folder searched last is used, or else the working directory.
    if (m_ring.current() && !m_ring.current()->fileName.isEmpty())
        return QFileInfo(m_ring.current()->fileName).absolutePath();
    const QString last = FileSearchSettings::shared().folder;
    return last.isEmpty() ? QDir::currentPath() : last;
}

void FileSearch::command()
{
    FileSearchSettings &settings = FileSearchSettings::shared();
    SearchState &state = SearchState::shared();
    const QString patterns = settings.patterns.isEmpty()
                                 ? optionText(m_app.options.htmlFilespec, sizeof m_app.options.htmlFilespec)
                                 : settings.patterns;
    FindInFilesDialog dialog(
        settings, state, defaultFolder(), patterns,
        [this](const QString &from) {
            return m_app.prompts->fileDialog(m_app.client, tr("Find in Files"), from, {},
                                             Prompts::FileMode::Folder);
        },
        m_app.client);
    const int result = m_app.prompts->runDialog(&dialog);
    // Two results go on, and request() is given the code to build the right request. Another
    // result leaves histories and settings as they were.
    if (result != QDialog::Accepted && result != FindInFilesDialog::ReplaceResult)
        return;
    const FileSearchRequest request = dialog.request(result);
    // Histories and settings are stored before the checks below, so a mistyped expression or
    // folder is there to be corrected next time.
    state.findHistory.enter(request.find);
    if (request.replacing)
        state.replaceHistory.enter(request.replace);
    settings.folder = request.folder;
    settings.patterns = request.patterns;
    settings.subfolders = request.subfolders;
    settings.caseSensitive = request.caseSensitive;
    settings.regularExpression = request.regularExpression;
    // Bytes to whole megabytes, rounded down: 5242880 becomes 5.
    settings.sizeLimitMb = int(request.sizeLimit >> 20);

    const TextPattern pattern(request.find, request.caseSensitive ? LetterCase::Matched : LetterCase::Ignored,
                              request.regularExpression ? PatternKind::RegularExpression
                                                        : PatternKind::Plain);
    // start() is reached only after these three checks, so a request that fails one leaves the
    // earlier results and a run in progress alone.
    if (!pattern.isValid()) {
        m_app.shell->showStatus(patternProblem(pattern), 50);
        return;
    }
    if (request.find.isEmpty()) {
        m_app.shell->showStatus(tr(" Nothing to search for!"), 40);
        return;
    }
    if (!QFileInfo(request.folder).isDir()) {
        m_app.shell->showStatus(tr(" No such folder: %1").arg(request.folder), 50);
        return;
    }
    start(request);
}

void FileSearch::ensureWindow()
{
    // The window is made once and later only hidden; connecting it again would run each slot twice
    // for one signal.
    if (m_window)
        return;
    m_model = new ResultsModel(this);
    m_window = new ResultsWindow(m_model, m_app.client);
    connect(m_window, &ResultsWindow::openRequested, this, &FileSearch::openResult);
    connect(m_window, &ResultsWindow::stopRequested, this, &FileSearch::stop);
    connect(m_window, &ResultsWindow::replaceRequested, this, &FileSearch::replaceAll);
    connect(m_window, &ResultsWindow::closed, this, &FileSearch::closeResults);
}

std::vector<OpenDocumentText> FileSearch::openDocuments() const
{
    std::vector<OpenDocumentText> documents;
    for (RINGFILE *doc = m_ring.first(); doc; doc = doc->next) {
        if (doc->fileName.isEmpty())
            continue;
        // Device and inode identify the file whatever path leads to it. A document whose file
        // gives no valid stamp, such as a deleted one, is left out.
        const FileStamp stamp = FileStamp::of(doc->fileName);
        if (stamp.valid)
            documents.push_back({stamp.device, stamp.inode, doc->fileName, doc->hwndEdit->text()});
    }
    return documents;
}

void FileSearch::start(const FileSearchRequest &request)
{
    ensureWindow();
    leaveRun();
    m_replace.reset();
    m_request = request;
    m_counts = SearchCounts();
    m_counts.running = true;
    m_counts.replacing = request.replacing;
    m_counts.sizeLimitMb = int(request.sizeLimit >> 20);
    m_model->clear();
    m_model->setFolder(request.folder);
    m_window->setReplacing(request.replacing);
    m_window->setRunning(true);
    showSearchSummary();
    m_window->showWithoutActivating();

    m_run = std::make_unique<SearchRun>(request, openDocuments(), kListLimit);
    connect(m_run.get(), &SearchRun::resultsReady, this, &FileSearch::takeResults);
    connect(m_run.get(), &SearchRun::finished, this, &FileSearch::searchDone);
    listenForEsc(true);
    m_run->start();
}

void FileSearch::leaveRun()
{
    if (!m_run)
        return;
    // Its threads may be held by a read (a slow disk, a network folder):
    // waiting for them here would hold the window, so it ends on its own.
    SearchRun *run = m_run.release();
    disconnect(run, nullptr, this, nullptr);
    run->stop();
    if (!run->isRunning()) {
        delete run;
        return;
    }
    run->setParent(this);
    connect(run, &SearchRun::finished, run, &QObject::deleteLater);
}

// Only asks: the run objects stay, because searchDone() and replaceDone() still read wasStopped()
// from them.
void FileSearch::stop()
{
    if (m_run)
        m_run->stop();
    if (m_replace)
        m_replace->stop();
}

void FileSearch::takeResults()
{
    // closeResults() drops the run, and there is nothing to fetch after that.
    if (!m_run)
        return;
    std::vector<FileResult> results = m_run->takeResults();
    // Counted before the results are moved into the model. Files and matches are added up batch by
    // batch, while the three figures further down are the run's own totals and are simply set.
    m_counts.files += int(results.size());
    for (const FileResult &result : results)
        m_counts.matches += result.matches.count;
    m_model->addResults(std::move(results));
    for (const FileProblem &problem : m_run->takeProblems()) {
        ++m_counts.unreadable;
        m_model->addNote(problem.path, tr("could not be read: %1").arg(problem.reason));
    }
    m_counts.searched = m_run->filesSearched();
    m_counts.binary = m_run->binaryFiles();
    m_counts.large = m_run->largeFiles();
    showSearchSummary();
}

void FileSearch::searchDone()
{
    // Fetches what arrived last, so that the button and the message below go by the full count.
    takeResults();
    listenForEsc(false);
    m_counts.running = false;
    m_counts.stopped = m_run->wasStopped();
    m_window->setRunning(false);
    // A stopped search has seen only part of the folder, so it offers no replacement, and below it
    // does not claim that nothing was found.
    m_window->replaceButton()->setEnabled(m_request.replacing && m_counts.matches > 0 && !m_counts.stopped);
    showSearchSummary();
    if (m_counts.matches == 0 && !m_counts.stopped)
        m_app.shell->showStatus(QStringLiteral(" Could not find search term!"), 40);
    emit searchFinished();
}

void FileSearch::showSearchSummary()
{
    m_window->setSummary(searchSummary(m_counts));
}

void FileSearch::openResult(int row)
{
    const ResultsModel::Location at = m_model->location(row);
    if (at.path.isEmpty())
        return;
    // The name the document had in the search is tried first, as the path found may be spelled
    // differently. The path itself then finds a document opened since.
    RINGFILE *doc = at.documentFileName.isEmpty() ? nullptr : findByFileName(m_ring, at.documentFileName);
    if (!doc)
        doc = findByFileName(m_ring, QFileInfo(at.path).absoluteFilePath());
    if (doc) {
        m_ring.announceSwitch();
        m_ring.setCurrent(doc);
        activateCurrent(m_ring);
    } else if (!(doc =
                     openInNewDocument(m_ring, at.path, m_app.client, Errors::Shown, NewDocument::Current))) {
        return;
    }
    EditControl *edit = doc->hwndEdit;
    if (at.line > 0) {
        // Results count lines and columns from 1, the editor from 0: column 5 in a line starting
        // at 300 gives 304, and a length of 7 selects up to 311. The limits hold if the text has
        // become shorter since the search.
        const int line = std::min(at.line, edit->lineCount()) - 1;
        const int start = std::min(edit->charFromLine(line) + at.column - 1, edit->textLength());
        edit->setSelection(start, std::min(start + at.length, edit->textLength()));
    }
    m_app.client->activateWindow();
    edit->setFocus();
}

void FileSearch::replaceAll()
{
    if (!m_request.replacing || isRunning() || m_counts.matches == 0)
        return;
    // Taken out before the model is cleared, since from here on it lists what became of each file.
    std::vector<FileResult> files = m_model->files();
    m_model->clear();
    m_replaced = ReplaceCounts();
    m_replaced.running = true;
    m_window->offerReplace(false);
    m_window->setRunning(true);

    const TextPattern pattern(
        m_request.find, m_request.caseSensitive ? LetterCase::Matched : LetterCase::Ignored,
        m_request.regularExpression ? PatternKind::RegularExpression : PatternKind::Plain);
    std::vector<ReplaceTarget> targets;
    for (const FileResult &file : files) {
        if (file.documentFileName.isEmpty()) {
            // The stamp and the count go along so that replaceInFile() can tell whether the file
            // is still the one searched.
            targets.push_back({file.path, file.stamp, file.matches.count});
            continue;
        }
        // An open document was searched in its text: it changes in the editor, as one undo step.
        RINGFILE *doc = findByFileName(m_ring, file.documentFileName);
        // The whole text is compared, so a single edit since the search is enough to skip the
        // document. One closed in the meantime is skipped too, not replaced on disk.
        if (!doc || doc->hwndEdit->text() != file.searchedText) {
            ++m_replaced.changed;
            m_model->addNote(file.path, tr("the open document changed since the search, skipped"));
            continue;
        }
        EditControl *edit = doc->hwndEdit;
        const QByteArray text = edit->textView();
        // The result is complete before the editor's text is touched, and only the span it reports
        // is put back.
        const ReplaceAllResult result = ::replaceAll(text, 0, text.size(), pattern, m_request.replace);
        edit->beginUndoGroup();
        edit->replaceRange(result.spanStart, result.spanLength, result.replaced);
        edit->endUndoGroup();
        ++m_replaced.documents;
        m_replaced.matches += result.count;
        m_model->addNote(file.path, tr("%1 replaced in the open document, not saved").arg(result.count));
    }
    // Started even when only open documents had matches and there are no targets, because it is
    // replaceDone() that ends the running state.
    m_replace = std::make_unique<ReplaceRun>(m_request, std::move(targets));
    connect(m_replace.get(), &ReplaceRun::outcomesReady, this, &FileSearch::takeOutcomes);
    connect(m_replace.get(), &ReplaceRun::finished, this, &FileSearch::replaceDone);
    listenForEsc(true);
    showReplaceSummary();
    m_replace->start();
}

void FileSearch::takeOutcomes()
{
    if (!m_replace)
        return;
    for (const ReplaceOutcome &outcome : m_replace->takeOutcomes()) {
        const FileReplacement &r = outcome.replacement;
        switch (r.outcome) {
        case FileReplacement::Replaced:
            ++m_replaced.files;
            m_replaced.matches += r.count;
            m_model->addNote(outcome.path, tr("%1 replaced").arg(r.count));
            break;
        case FileReplacement::ChangedSinceSearch:
            ++m_replaced.changed;
            m_model->addNote(outcome.path, tr("changed on disk since the search, skipped"));
            break;
        case FileReplacement::Failed:
            ++m_replaced.failed;
            m_model->addNote(outcome.path, r.error);
            break;
        // Stands for a folder rather than a file, so it is counted apart and takes nothing from
        // the files replaced.
        case FileReplacement::FolderNotFlushed:
            ++m_replaced.unflushed;
            m_model->addNote(outcome.path, r.error);
            break;
        }
    }
    showReplaceSummary();
}

void FileSearch::replaceDone()
{
    takeOutcomes();
    listenForEsc(false);
    m_replaced.running = false;
    m_replaced.stopped = m_replace->wasStopped();
    m_window->setRunning(false);
    // The results are used up: with this cleared, replaceAll() returns at once if it is asked
    // again.
    m_request.replacing = false;
    showReplaceSummary();
    m_app.shell->showStatus(QLatin1Char(' ') + replaceSummary(m_replaced), 50);
    emit replaceFinished();
}

void FileSearch::showReplaceSummary()
{
    m_window->setSummary(replaceSummary(m_replaced));
}

void FileSearch::closeResults()
{
    // Closing the preview of a replacement drops it: nothing is written.
    leaveRun();
    if (m_replace)
        m_replace->stop();
    listenForEsc(m_replace && m_replace->isRunning());
    m_request.replacing = false;
    m_window->hide();
}

void FileSearch::listenForEsc(bool on)
{
    // Several paths may switch this off in turn, so a repeated call does nothing. The filter sees
    // every event of the program and is therefore installed only during a run.
    if (on == m_listening)
        return;
    m_listening = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool FileSearch::eventFilter(QObject *watched, QEvent *event)
{
    // With a modal dialog open, Esc belongs to the dialog.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape ||
        !isRunning() || QApplication::activeModalWidget())
        return false;
    // An application filter also sees the key on its way to the window object, which is no widget;
    // that pass is let through, and the key is caught when it reaches the widget.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || (widget->window() != m_app.client->window() && widget->window() != m_window))
        return false;
    stop();
    // Used up here, so that the widget with the focus does not act on the same Esc.
    return true;
}
