// Moving text between files and documents: save, save without tags, insert, load.
#pragma once

#include <QString>

class QWidget;
struct APPDATA;
struct RINGFILE;

enum FileResult {
    FileDone = 0,
    FileCannotOpen = 1,
    FileWriteFailed = 2,
    FileOverwriteDeclined = 99,
};

// Size of the pieces in which files are read and written, with a progress text for each.
constexpr int kTransferChunk = 65535;

int saveText(APPDATA &app, RINGFILE *doc, const QString &fileName, QWidget *owner, bool confirmOverwrite,
             bool showErrors);
// Saves the current document with every tag removed.
int saveAsciiText(APPDATA &app, const QString &fileName, QWidget *owner, bool confirmOverwrite, bool showErrors);
// Puts the file's text at the document's cursor; a selection is not replaced.
int insertFile(APPDATA &app, RINGFILE *doc, const QString &fileName, QWidget *owner, bool showErrors);
// Replaces the document's text with the file and gives the document its name.
int loadDocument(APPDATA &app, RINGFILE *doc, const QString &fileName, QWidget *owner, bool showErrors);
