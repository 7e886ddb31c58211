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
    FileOverwriteDeclined = 99, // also: the file was changed by another program and is kept
};

// Size of the pieces in which files are read and written, with a progress text for each.
constexpr int kTransferChunk = 65535;

// Every save writes safely (see SafeFileWriter): a failure, reported as
// FileWriteFailed, leaves the old file as it was. Saving a document over its
// own file asks first when another program has changed that file since it
// was loaded or last saved; that question, like the overwrite question, is
// asked even when errors are not shown.
int saveText(APPDATA &app, RINGFILE *doc, const QString &fileName, QWidget *owner, bool confirmOverwrite,
             bool showErrors);
// Saves the current document with every tag removed.
int saveAsciiText(APPDATA &app, const QString &fileName, QWidget *owner, bool confirmOverwrite,
                  bool showErrors);
// Puts the file's text at the document's cursor; a selection is not replaced.
int insertFile(APPDATA &app, RINGFILE *doc, const QString &fileName, QWidget *owner, bool showErrors);
// Replaces the document's text with the file and gives the document its name.
int loadDocument(APPDATA &app, RINGFILE *doc, const QString &fileName, QWidget *owner, bool showErrors);
