// The ring of open documents: the Ring owns them in ring order, knows which one
// is current and hands out their serial and untitled numbers. next, prev,
// first() and last() follow the order, kept by the Ring alone. The routines
// below it move through the ring and change the current document.
#pragma once

#include "ring/fileoptions.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class EditControl;
class FileWatch;
class Journals;
class QWidget;
struct APPDATA;
struct RINGFILE;

class Ring : public QObject {
    Q_OBJECT

public:
    // app: the window's services the documents need (shell, menu, options).
    explicit Ring(APPDATA &app, QObject *parent = nullptr);
    ~Ring() override;

    [[nodiscard]] APPDATA &app() const { return m_app; }
    [[nodiscard]] RINGFILE *current() const { return m_current; }
    [[nodiscard]] RINGFILE *first() const
    {
        return m_documents.empty() ? nullptr : m_documents.front().get();
    }
    [[nodiscard]] RINGFILE *last() const { return m_documents.empty() ? nullptr : m_documents.back().get(); }
    [[nodiscard]] int count() const { return static_cast<int>(m_documents.size()); }
    // The owned documents in ring order; next and prev follow it.
    [[nodiscard]] const std::vector<std::unique_ptr<RINGFILE>> &documents() const { return m_documents; }
    // The serial number of the document made last; 0 before the first.
    [[nodiscard]] int serial() const { return m_serial; }

    // Makes doc current as it stands: no announcement, no activation.
    void setCurrent(RINGFILE *doc) { m_current = doc; }
    // Announces that another document is about to become current (or that the
    // documents are about to close): test mode leaves itself then.
    void announceSwitch() { emit aboutToSwitch(); }
    // Links doc right after the current document (into an empty ring: as the
    // only one, current); returns it.
    RINGFILE *insertAfterCurrent(std::unique_ptr<RINGFILE> doc);
    bool contains(const RINGFILE *doc) const;
    // Destroys doc, which is not current; false when doc is not in the ring.
    bool erase(RINGFILE *doc);
    // Closes every document without any question; the anchors become null.
    void clear();
    int nextSerial() { return ++m_serial; }
    int nextUntitledNumber() { return ++m_untitledSerial; }
    // The untitled number handed out last; 0 before the first.
    [[nodiscard]] int untitledNumber() const { return m_untitledSerial; }

    // The recovery journals of the documents' unsaved edits; null while they are off.
    [[nodiscard]] Journals *journals() const { return m_journals.get(); }
    void setJournals(std::unique_ptr<Journals> journals);
    // Watches the documents' files for changes made by other programs; null until set.
    [[nodiscard]] FileWatch *fileWatch() const { return m_fileWatch.get(); }
    void setFileWatch(std::unique_ptr<FileWatch> watch);

signals:
    void aboutToSwitch();
    // makeDocument made doc, its edit control in the shell's document area.
    void documentMade(RINGFILE *doc);

private:
    void relink();

    APPDATA &m_app;
    // Before the documents, which go first and write to them as they go.
    std::unique_ptr<Journals> m_journals;
    std::unique_ptr<FileWatch> m_fileWatch;
    std::vector<std::unique_ptr<RINGFILE>> m_documents;
    RINGFILE *m_current = nullptr;
    int m_serial = 0;
    int m_untitledSerial = 0;
};

// Links doc after the current document and turns ring navigation on once there
// are two; returns doc.
RINGFILE *insertAfterCurrent(Ring &ring, std::unique_ptr<RINGFILE> doc);
// Closes a document without any question; never the only one of the ring.
void removeFromRing(Ring &ring, RINGFILE *doc);
// Closes every document without any question; the anchors become null.
void closeRing(Ring &ring);
// Gives doc the next untitled number and its title.
void makeUntitled(Ring &ring, RINGFILE *doc);
void activateCurrent(Ring &ring);
void ringRight(Ring &ring);
void ringLeft(Ring &ring);
RINGFILE *findByFileName(const Ring &ring, const QString &name, RINGFILE *start = nullptr);
void assignCopyNumber(const Ring &ring, RINGFILE *doc);
// The first document whose title (without "Vellix - ") equals text, in any letter case.
RINGFILE *findByTitle(const Ring &ring, const QString &text);
// Makes the first document whose title (without "Vellix - ") equals text current;
// returns 0, or 1 when none matches.
int switchToTitle(Ring &ring, const QString &text);
void buildTitle(RINGFILE *doc);
// The title without its leading "Vellix - ": the name the ring list shows.
QString titleWithoutPrefix(const RINGFILE *doc);
QString untitledTitle(int number);
// A document's title for a name: "Vellix - " and the name.
QString documentTitle(const QString &name);
bool menuWordWrap(const Ring &ring);
bool isModified(const RINGFILE *doc);
// The current document's edit control; null only after the last document closed.
EditControl *currentEdit(const Ring &ring);
int ringCount(const Ring &ring);
// Loads a file into a new document after the current one; null when it failed.
RINGFILE *openInNewDocument(Ring &ring, const QString &fileName, QWidget *owner, Errors errors,
                            NewDocument place);
