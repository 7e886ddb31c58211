// One open document of the ring: its edit control, its file and its title.
#pragma once

#include "core/filecodec.h"
#include "ring/filestamp.h"

#include <QString>

class EditControl;
class QWidget;
struct APPDATA;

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

    // Creates the document's edit control inside area, empty and not yet in the ring.
    RINGFILE(int serial, QWidget *area, bool wordWrap, APPDATA &app, int number, RINGFILE *next,
             RINGFILE *prev);
    // Destroys the edit control and unlinks the document from its neighbours.
    ~RINGFILE();

    RINGFILE(const RINGFILE &) = delete;
    RINGFILE &operator=(const RINGFILE &) = delete;
};
