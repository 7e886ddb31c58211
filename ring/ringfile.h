// One open document of the ring: its edit control, its file and its title.
// Documents are made by makeDocument and owned by the Ring.
#pragma once

#include "core/filecodec.h"
#include "ring/filestamp.h"

#include <QString>

#include <memory>

class DocumentJournal;
class EditControl;
class Ring;

struct RINGFILE {
    RINGFILE *next = nullptr; // right neighbour; null for the last document
    RINGFILE *prev = nullptr; // left neighbour; null for the first document
    EditControl *hwndEdit = nullptr;
    QString fileName; // absolute path; empty for an untitled document
    QString title;    // shown in the title bar while the document is current
    int serial = 0;
    int number = 0;      // untitled number, or copy number of a named document
    FileFormat format;   // encoding and line ends of the file, kept for saving
    FileStamp diskStamp; // the file as loaded or last saved, to notice changes made by others
    // The recovery journal of its unsaved edits; null while journaling is off.
    std::unique_ptr<DocumentJournal> journal;

    // Destroys the edit control.
    ~RINGFILE();

    RINGFILE(const RINGFILE &) = delete;
    RINGFILE &operator=(const RINGFILE &) = delete;

private:
    RINGFILE(Ring &ring, int serial, bool wordWrap);
    friend std::unique_ptr<RINGFILE> makeDocument(Ring &ring, bool wordWrap);
};

// The one way to make a document: the next serial number, number 0, an empty
// edit control in the shell's document area with the editor font and the given
// word wrap. Not yet in the ring; insertAfterCurrent puts it there.
std::unique_ptr<RINGFILE> makeDocument(Ring &ring, bool wordWrap);
