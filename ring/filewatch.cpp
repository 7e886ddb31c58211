/*
 * Signals from the file system gather paths in m_changed; a short timer, restarted by each of
 * them, or a direct call of checkNow then deals with them together. checkNow first renews the
 * watches through follow, then compares the stamp of each document concerned with the file on
 * disk. A difference leads to a status line, a question or a reload. m_settled and m_deleted,
 * keyed by document serial, keep the user from being asked or told again about the same document
 * at each further signal.
 */
#include "ring/filewatch.h"

#include "core/appdata.h"
#include "core/prompts.h"
#include "core/regularfile.h"
#include "core/shell.h"
#include "editor/editcontrol.h"
#include "ring/documentjournal.h"
#include "ring/fileio.h"
#include "ring/ring.h"
#include "ring/ringfile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Long enough for a program's write to end; short enough to seem at once.
constexpr int kSettleMs = 150;
constexpr int kNoticeTicks = 50;

} // namespace

FileWatch::FileWatch(Ring &ring) : m_ring(ring)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &FileWatch::checkNow);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::noteChange);
    // A file deleted, or replaced by a rename, comes back in its folder.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString &directory) {
        for (RINGFILE *doc = m_ring.first(); doc; doc = doc->next) {
            // The signal names only the folder, so each document whose file belongs there is
            // queued; the stamps later sort out those that did not change.
            if (!doc->fileName.isEmpty() && QFileInfo(doc->fileName).absolutePath() == directory)
                noteChange(doc->fileName);
        }
    });
}

FileWatch::~FileWatch() = default;

void FileWatch::follow()
{
    QSet<QString> files;
    QSet<QString> folders;
    for (RINGFILE *doc = m_ring.first(); doc; doc = doc->next) {
        if (doc->fileName.isEmpty())
            continue;
        // A path that does not exist cannot be watched, so its folder stands in until the file is
        // back and a later follow returns to the file itself.
        if (QFileInfo::exists(doc->fileName))
            files.insert(doc->fileName);
        else
            folders.insert(QFileInfo(doc->fileName).absolutePath());
    }
    const QStringList watchedFiles = m_watcher.files();
    const QStringList watchedFolders = m_watcher.directories();
    for (const QString &path : watchedFiles) {
        // remove tells whether the path is still wanted and also takes it out, so what is left in
        // files after the loop is just what has to be added. With a and b watched and b and c
        // wanted, a is dropped and c remains.
        if (!files.remove(path))
            m_watcher.removePath(path);
    }
    for (const QString &path : watchedFolders) {
        if (!folders.remove(path))
            m_watcher.removePath(path);
    }
    if (!files.isEmpty())
        m_watcher.addPaths(files.values());
    if (!folders.isEmpty())
        m_watcher.addPaths(folders.values());
}

void FileWatch::noteChange(const QString &path)
{
    m_changed.insert(path);
    // Starting a running timer begins the wait anew: signals at 0, 100 and 200 ms lead to one look
    // at 350 ms.
    m_settle.start();
}

void FileWatch::checkNow()
{
    m_settle.stop();
    // Emptied before any check runs, so that changes arriving while a question is open gather for
    // the next round instead of altering the set being walked.
    const QSet<QString> changed = std::exchange(m_changed, {});
    // A file replaced by a rename (as editors and our own saves do) is
    // another file: the watch follows the name to it.
    follow();
    for (const QString &path : changed) {
        // A question below may close documents: look each one up again.
        for (RINGFILE *doc = findByFileName(m_ring, path); doc;
             doc = doc->next ? findByFileName(m_ring, path, doc->next) : nullptr)
            check(doc);
    }
}

void FileWatch::check(RINGFILE *doc)
{
    const FileStamp now = FileStamp::of(doc->fileName);
    // Two invalid stamps are equal too, so a document with neither a known file nor one on disk is
    // left alone.
    if (now == doc->diskStamp) {
        m_settled.remove(doc->serial);
        return;
    }
    // The journal's base is not on disk any more: it takes the whole text.
    if (doc->journal)
        doc->journal->fileChanged();
    const QString name = QFileInfo(doc->fileName).fileName();
    if (!now.valid) {
        if (!m_deleted.contains(doc->serial))
            m_ring.app().shell->showStatus(
                tr(" %1 was deleted by another program; its text stays open").arg(name), kNoticeTicks);
        // diskStamp keeps its value, so a file that comes back is compared with the one last
        // loaded or saved.
        m_deleted.insert(doc->serial);
        return;
    }
    m_deleted.remove(doc->serial);
    if (m_settled.contains(doc->serial))
        return;
    if (!isModified(doc)) {
        reload(doc, true);
        return;
    }
    // Noted before the question, not after: the message box may let another check of this document
    // run, which then stops at the test above instead of asking twice.
    m_settled.insert(doc->serial);
    const QString question =
        tr("%1 has been changed by another program.\n\nReload it and lose the unsaved changes? "
           "(They stay in the recovery journal until the document is next saved.)\n\n"
           "No: keep your text; a save then asks before it overwrites the file.")
            .arg(doc->fileName);
    const auto answer =
        m_ring.app().prompts->messageBox(m_ring.app().client, question, QStringLiteral("Warning"),
                                         Prompts::Buttons::YesNo, Prompts::Icon::Warning);
    // The question let other things happen: the document may be gone.
    const bool stillOpen = m_ring.contains(doc);
    if (answer == Prompts::Answer::Yes && stillOpen)
        reload(doc, false);
}

void FileWatch::reload(RINGFILE *doc, bool quietly)
{
    // Opened only as a test: a file that cannot be opened ends the reload here, before the journal
    // is given up or the text replaced.
    QFile probe;
    if (!openRegularFile(probe, doc->fileName))
        return;
    probe.close();
    EditControl *edit = doc->hwndEdit;
    const int line = edit->lineFromChar(edit->selection(EditControl::CursorSel));
    // A read that fails part-way empties the document: its text comes back then.
    const QByteArray before = edit->text();
    const bool wasModified = edit->isChanged();
    // The question promised that the unsaved edits stay in the journal, so that path retires it; a
    // quiet reload has no such edits and discards it.
    if (!quietly && doc->journal)
        doc->journal->retire();
    else if (doc->journal)
        doc->journal->discard();
    if (loadDocument(m_ring, doc, doc->fileName, m_ring.app().client, Errors::Quiet) != FileDone) {
        edit->setText(before);
        // Set after the text, so that the flag ends as it was whatever setText does to it.
        edit->setChanged(wasModified);
        m_ring.app().shell->showStatus(
            tr(" %1 was changed by another program and cannot be read").arg(doc->fileName), kNoticeTicks);
        return;
    }
    m_settled.remove(doc->serial);
    const int caret = edit->charFromLine(std::min(line, edit->lineCount() - 1));
    edit->setSelection(caret, caret);
    m_ring.app().shell->showStatus(
        tr(" %1 was changed by another program and is reloaded").arg(QFileInfo(doc->fileName).fileName()),
        kNoticeTicks);
}

void followDocumentFiles(Ring &ring)
{
    if (ring.fileWatch())
        ring.fileWatch()->follow();
}
