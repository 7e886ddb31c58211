// Every open document's file watched for changes made by other programs.
// A document without unsaved edits is reloaded quietly, its caret kept on
// its line; one with unsaved edits asks once whether to reload (the edits
// stay in the recovery journal until the document is next saved) or keep
// the text. The editor's own saves change nothing: a file that has the stamp
// its document knows is left alone.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QTimer>

class Ring;
struct RINGFILE;

class FileWatch : public QObject {
    Q_OBJECT

public:
    explicit FileWatch(Ring &ring);
    ~FileWatch() override;

    // Watches the files of the documents in the ring now, and only those;
    // for a file that is missing, its folder, to see it come back.
    void follow();
    // Looks at the files changed since the last look now instead of a moment later.
    void checkNow();

private:
    void noteChange(const QString &path);
    void check(RINGFILE *doc);
    void reload(RINGFILE *doc, bool quietly);

    Ring &m_ring;
    QFileSystemWatcher m_watcher;
    // Changes come in bursts while another program writes: looked at once it has paused.
    QTimer m_settle;
    QSet<QString> m_changed;
    // Documents (by serial) whose user chose to keep their text over a
    // changed file: not asked again until saved or reloaded.
    QSet<int> m_settled;
    // Documents whose file is gone, told once.
    QSet<int> m_deleted;
};

// The ring's watch follows it (after a document came, went or was renamed).
void followDocumentFiles(Ring &ring);
