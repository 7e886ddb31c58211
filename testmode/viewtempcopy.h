// The temporary copy VIEWTEMP.HTM that the viewer shows a document from, so that its unsaved
// text shows. The save routine writes it in the document's own encoding, without asking. It is
// never written through a symbolic link, nor over a file of that name that this editor did not
// write (the user's own VIEWTEMP.HTM stays untouched), and it is removed only while it is still
// the file written. path() names it while it exists. Each copy is also recorded in
// the state directory while it exists, so that a copy left by an editor that was killed is known
// as this editor's own, and removed, by the next one.
#pragma once

#include "core/staterecord.h"
#include "ring/filestamp.h"

#include <QString>
#include <QUrl>

struct APPDATA;
struct RINGFILE;

class ViewTempCopy {
public:
    static const QString kName;

    explicit ViewTempCopy(APPDATA &app);

    // Removes the copy there is, then writes doc's text to VIEWTEMP.HTM in directory. False,
    // after the save routine's message, when it could not be written.
    bool write(RINGFILE *doc, const QString &directory);
    // Deletes the copy if it is still as written; path() becomes empty.
    void remove();

    [[nodiscard]] QString path() const;
    // The document whose text the copy holds; null when there is no copy.
    [[nodiscard]] RINGFILE *document() const { return m_document; }
    // What the viewer loads: the copy's file URL, "file:VIEWTEMP.HTM" for an untitled document.
    [[nodiscard]] QUrl url() const;

    ViewTempCopy(const ViewTempCopy &) = delete;
    ViewTempCopy &operator=(const ViewTempCopy &) = delete;

    // The folder of the state directory where the copies are recorded.
    static QString recordFolder();

private:
    [[nodiscard]] bool mayWrite(const QString &path) const;
    static void reclaimLeftovers();

    APPDATA &m_app;
    QString m_path; // empty when there is no copy
    RINGFILE *m_document = nullptr;
    FileStamp m_written; // the copy as it was written; invalid when there is none
    StateRecord m_record;
};
